// Any bytes given to the Access reader must end in a copy or in mdbcopy::Damaged.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

#include "platform/ado/reader/mdb_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 0;
  mdbcopy::registerPlaceholderCollation(db);
  try {
    mdbcopy::copyBuffer(data, size, db);
  } catch (const mdbcopy::Damaged&) {
  }
  sqlite3_close(db);
  return 0;
}
