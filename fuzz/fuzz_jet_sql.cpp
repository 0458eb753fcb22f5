// Any SQL text must be rewritten and then answered or refused, with no crash.

#include <sqlite3.h>

#include <QString>
#include <cstddef>
#include <cstdint>

#include "platform/ado/jet_functions.h"
#include "platform/ado/jet_sql.h"
#include "platform/base/run_time_error.h"

namespace {

sqlite3* database() {
  // Built once and shared by all inputs; the table is filled before the authorizer goes on, since
  // that would deny CREATE and INSERT.
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    sqlite3_open(":memory:", &d);
    jet::registerAll(d);
    sqlite3_exec(
        d,
        "CREATE TABLE T (a TEXT(20) COLLATE JET, b LONG, c DOUBLE, d DATETIME, e BIT);"
        "INSERT INTO T VALUES ('Ñandú', 1, 2.5, '2003-01-02 00:00:00', -1), ('abc', NULL, -1e300, NULL, 0);",
        nullptr, nullptr, nullptr);
    // Only reading, as in the data layer; keeps the fuzzer from building huge tables.
    sqlite3_set_authorizer(
        d,
        [](void*, int action, const char*, const char*, const char*, const char*) {
          return action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_FUNCTION ? SQLITE_OK
                                                                                               : SQLITE_DENY;
        },
        nullptr);
    // A nonzero return interrupts the statement, so one that runs for about 10000 engine
    // instructions ends with an error instead of hanging the run.
    sqlite3_progress_handler(
        d, 10000, [](void*) { return 1; }, nullptr);
    return d;
  }();
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const QString jet = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString sql;
  try {
    sql = jetsql::toSqlite(jet);
  } catch (const RunTimeError&) {
    // A refusal by the rewriter is a valid outcome; an exception of another type escapes and
    // counts as a crash.
    return 0;
  }
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  // Empty or comment-only text prepares without error but leaves st null, hence the second test.
  if (sqlite3_prepare_v2(database(), text.constData(), static_cast<int>(text.size()), &st, nullptr) ==
          SQLITE_OK &&
      st) {
    // Stops after 100 rows, or sooner at the end or on an error.
    for (int i = 0; i < 100 && sqlite3_step(st) == SQLITE_ROW; ++i) {
    }
  }
  sqlite3_finalize(st);
  return 0;
}
