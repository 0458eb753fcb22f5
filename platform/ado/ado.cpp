#include "platform/ado/ado.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>

#include "platform/ado/jet_functions.h"
#include "platform/ado/jet_sql.h"
#include "platform/ado/reader/copy_names.h"
#include "platform/ado/reader/jet_dates.h"
#include "platform/ado/saved_queries.h"

namespace ado {
namespace {

const QString kSource = QStringLiteral("Proveedor de bases de datos");
constexpr int32_t kGeneric = -2147467259;            // 0x80004005
constexpr int32_t kSyntax = -2147217900;             // 0x80040E14
constexpr int32_t kMissingParameters = -2147217904;  // 0x80040E10
constexpr int32_t kNoTable = -2147217865;            // 0x80040E37
constexpr int32_t kReadOnly = -2147217911;           // 0x80040E09

std::atomic<int> readerTimeoutMs{20000};

[[noreturn]] void fail(int32_t number, const QString& description) {
  throw RunTimeError(number, kSource, description);
}

DataType typeFromDeclared(const QString& declared, int storage) {
  const QString d = declared.trimmed().toUpper();
  if (d.startsWith("TEXT") || d.startsWith("VARCHAR") || d.startsWith("CHAR")) return adVarWChar;
  if (d.startsWith("MEMO") || d.startsWith("LONGTEXT")) return adLongVarWChar;
  if (d == "LONG" || d.startsWith("INT")) return adInteger;
  if (d == "BIGINT") return adBigInt;
  if (d == "SHORT" || d == "SMALLINT") return adSmallInt;
  if (d == "BYTE" || d == "TINYINT") return adUnsignedTinyInt;
  if (d == "SINGLE" || d == "FLOAT4") return adSingle;
  if (d == "DOUBLE" || d == "REAL" || d == "FLOAT") return adDouble;
  if (d == "CURRENCY" || d == "MONEY") return adCurrency;
  if (d.startsWith("NUMERIC") || d.startsWith("DECIMAL")) return adNumeric;
  if (d.startsWith("DATE")) return adDate;
  if (d == "BIT" || d == "BOOLEAN" || d == "YESNO") return adBoolean;
  if (d == "GUID") return adGUID;
  if (d.startsWith("BINARY")) return adBinary;
  if (d.startsWith("BLOB") || d.startsWith("LONGBINARY")) return adLongVarBinary;
  switch (storage) {
    case SQLITE_INTEGER: return adInteger;
    case SQLITE_FLOAT: return adDouble;
    case SQLITE_BLOB: return adLongVarBinary;
    default: return adVarWChar;
  }
}

// Declared type of the in-memory copy of a column of a SQLite source.
QString copyType(const QString& declared) {
  const QString d = declared.trimmed();
  if (d.isEmpty()) return QString();
  const DataType t = typeFromDeclared(d, SQLITE_TEXT);
  switch (t) {
    case adVarWChar: {
      const qsizetype open = d.indexOf('(');
      return (open > 0 ? QStringLiteral("TEXT") + d.mid(open) : QStringLiteral("TEXT(255)")) +
             QStringLiteral(" COLLATE JET");
    }
    case adLongVarWChar: return QStringLiteral("LONGTEXT COLLATE JET");
    case adInteger: return QStringLiteral("LONG");
    case adBigInt: return QStringLiteral("BIGINT");
    case adSmallInt: return QStringLiteral("SHORT");
    case adUnsignedTinyInt: return QStringLiteral("BYTE");
    case adSingle: return QStringLiteral("SINGLE");
    case adDouble: return QStringLiteral("DOUBLE");
    case adCurrency: return QStringLiteral("CURRENCY");
    case adNumeric: return d.toUpper().startsWith("NUMERIC") ? QStringLiteral("DECIMAL") + d.mid(7) : d;
    case adDate: return QStringLiteral("DATETIME");
    case adBoolean: return QStringLiteral("BIT");
    case adGUID: return QStringLiteral("GUID");
    case adBinary: return d;
    case adLongVarBinary: return QStringLiteral("LONGBINARY");
    default: return d;
  }
}

QString quotedName(const QString& name) {
  QString n = name;
  n.replace('"', QLatin1String("\"\""));
  return '"' + n + '"';
}

// "YYYY-MM-DD HH:MM:SS" (also with T, without time, or with fractions) as a local date-time.
QDateTime dateFromText(const char* s, int n) {
  auto num = [s, n](int from, int len, int& out) {
    if (from + len > n) return false;
    out = 0;
    for (int i = from; i < from + len; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      out = out * 10 + (s[i] - '0');
    }
    return true;
  };
  int y, mo, d, h = 0, mi = 0, se = 0;
  if (!num(0, 4, y) || n < 10 || s[4] != '-' || !num(5, 2, mo) || s[7] != '-' || !num(8, 2, d)) {
    return QDateTime::fromString(QString::fromUtf8(s, n), Qt::ISODate);
  }
  int ms = 0;
  if (n >= 19 && (s[10] == ' ' || s[10] == 'T')) {
    num(11, 2, h);
    num(14, 2, mi);
    num(17, 2, se);
    // Extended dates keep a fraction of a second (ticks of 100 ns): milliseconds, rounded down.
    if (n >= 23 && s[19] == '.') num(20, 3, ms);
  }
  return QDateTime(QDate(y, mo, d), QTime(h, mi, se, ms));
}

QDateTime dateFromNumber(double v) {
  const std::string t = mdbcopy::jetDateText(v);
  return t.empty() ? QDateTime() : dateFromText(t.data(), static_cast<int>(t.size()));
}

QVariant readValue(sqlite3_stmt* stmt, int col, DataType type) {
  const int storage = sqlite3_column_type(stmt, col);
  if (storage == SQLITE_NULL) return QVariant();
  switch (type) {
    case adBoolean: return QVariant(sqlite3_column_int64(stmt, col) != 0 ? -1 : 0);
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt: return QVariant(static_cast<int>(sqlite3_column_int64(stmt, col)));
    case adBigInt: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, col)));
    case adSingle:
    case adDouble:
    case adCurrency:
    case adNumeric: return QVariant(sqlite3_column_double(stmt, col));
    case adDate: {
      if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        const QDateTime dt = dateFromNumber(sqlite3_column_double(stmt, col));
        return dt.isValid() ? QVariant(dt) : QVariant();
      }
      const QDateTime dt = dateFromText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                        sqlite3_column_bytes(stmt, col));
      return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case adBinary:
    case adLongVarBinary:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)),
                                 sqlite3_column_bytes(stmt, col)));
    default:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                        sqlite3_column_bytes(stmt, col)));
  }
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
  if (v.isNull()) {
    sqlite3_bind_null(stmt, index);
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, v.toBool() ? -1 : 0); break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt, index, v.toLongLong()); break;
    case QMetaType::Float:
    case QMetaType::Double: sqlite3_bind_double(stmt, index, v.toDouble()); break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
      const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
      sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
      break;
    }
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      sqlite3_bind_blob(stmt, index, b.constData(), b.size(), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray t = v.toString().toUtf8();
      sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
  }
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// A column the Access reader left out of the copy for its kind: named with its table.
void failIfRefused(sqlite3* db, const QString& missing) {
  const qsizetype dot = missing.lastIndexOf('.');
  const QByteArray column = missing.mid(dot + 1).toUtf8();
  const QByteArray table = dot < 0 ? QByteArray() : missing.left(dot).toUtf8();
  const QByteArray sql = QByteArray("SELECT tabla, columna FROM ") + mdbcopy::kRefusedColumns +
                         " WHERE columna = ?1 COLLATE NOCASE ORDER BY tabla = ?2 COLLATE NOCASE DESC";
  Statement st;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.stmt, nullptr) != SQLITE_OK) return;
  sqlite3_bind_text(st.stmt, 1, column.constData(), column.size(), SQLITE_TRANSIENT);
  sqlite3_bind_text(st.stmt, 2, table.constData(), table.size(), SQLITE_TRANSIENT);
  if (sqlite3_step(st.stmt) != SQLITE_ROW) return;
  fail(kGeneric,
       QStringLiteral("La columna '%1' de la tabla '%2' es de un tipo de datos que no se puede leer.")
           .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1))),
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0)))));
}

// The engine's message in the words the program's users know from Jet.
// A name the engine gives from inside a view ("main.X", "temp.X") without its schema.
QString withoutSchema(const QString& name) {
  for (const QLatin1String schema : {QLatin1String("main."), QLatin1String("temp.")})
    if (name.startsWith(schema)) return name.mid(schema.size());
  return name;
}

[[noreturn]] void failPrepare(sqlite3* db, int rc) {
  const QString why = QString::fromUtf8(sqlite3_errmsg(db));
  if (rc == SQLITE_AUTH || why.contains(QLatin1String("readonly")) ||
      why.contains(QLatin1String("not authorized")))
    fail(kReadOnly,
         QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura."));
  if (why.startsWith(QLatin1String("no such table: "))) {
    // A saved query that is not offered is named with the reason.
    const QString refused = savedqueries::refusal(db, withoutSchema(why.mid(15)));
    if (!refused.isEmpty()) fail(kGeneric, refused);
    fail(kNoTable,
         QStringLiteral("No se encuentra la tabla o consulta de entrada '%1'. Asegúrese de que existe "
                        "y de que su nombre está escrito correctamente.")
             .arg(why.mid(15)));
  }
  if (why.startsWith(QLatin1String("no such column: "))) {
    failIfRefused(db, why.mid(16));
    fail(kMissingParameters,
         QStringLiteral("No se han especificado valores para algunos de los parámetros requeridos (%1).")
             .arg(why.mid(16)));
  }
  fail(kSyntax, QStringLiteral("Error de sintaxis en la instrucción SQL: %1").arg(why));
}

// An error while the rows are read: a Jet function refusing its argument, mostly.
[[noreturn]] void failStep(sqlite3* db, int rc) {
  if (rc == SQLITE_AUTH || rc == SQLITE_READONLY) failPrepare(db, rc);
  fail(kGeneric, QString::fromUtf8(sqlite3_errmsg(db)));
}

void prepare(Connection& connection, const QString& sql, const QVariantList& params, Statement& st) {
  sqlite3* db = connection.handle();
  const QByteArray text = jetsql::toSqlite(sql).toUtf8();
  const char* tail = nullptr;
  // The engine names the first table it lacks: each one the file has is copied and the text
  // prepared again, until every table the statement reads is in the copy.
  for (;;) {
    const int rc = sqlite3_prepare_v2(db, text.constData(), text.size(), &st.stmt, &tail);
    if (rc == SQLITE_OK) break;
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    if (!why.startsWith(QLatin1String("no such table: ")) || !connection.copyOnFirstUse(why.mid(15)))
      failPrepare(db, rc);
  }
  if (!st.stmt) fail(kSyntax, QStringLiteral("Texto de comando vacío."));
  // One statement per text, as Jet runs it; a second one is refused, not silently dropped.
  for (const char* p = tail; p && p < text.constData() + text.size(); ++p)
    if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p)))
      fail(kSyntax, QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL."));
  if (sqlite3_bind_parameter_count(st.stmt) != params.size())
    fail(kMissingParameters,
         QStringLiteral("No se han especificado valores para algunos de los parámetros requeridos."));
  for (int i = 0; i < params.size(); ++i) bindValue(st.stmt, i + 1, params[i]);
}

// Only reading is allowed once the copy is made: no change, no attached file, no pragma.
int readOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    default: return SQLITE_DENY;
  }
}

void exec(sqlite3* db, const QString& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
    const QString why = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    fail(kGeneric, why);
  }
}

QString damaged(const QString& path) {
  return QStringLiteral("El archivo '%1' está dañado o no es una base de datos que se pueda leer.").arg(path);
}

// The same, naming the table where the damage lies.
QString damagedTable(const QString& path, const QString& table) {
  if (table.isEmpty()) return damaged(path);
  return QStringLiteral(
             "El archivo '%1' está dañado o no es una base de datos que se pueda leer: "
             "no se puede leer la tabla '%2'.")
      .arg(path, table);
}

// The column's value brought into the copy the way Jet holds it: Booleans -1/0, dates as text.
void transferValue(sqlite3_stmt* to, int index, sqlite3_stmt* from, int col, DataType type) {
  sqlite3_value* v = sqlite3_column_value(from, col);
  const int storage = sqlite3_value_type(v);
  if (storage == SQLITE_NULL) {
    sqlite3_bind_null(to, index);
  } else if (type == adBoolean) {
    sqlite3_bind_int(to, index, sqlite3_value_double(v) != 0.0 ? -1 : 0);
  } else if (type == adDate) {
    QDateTime dt = storage == SQLITE_TEXT ? dateFromText(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                                         sqlite3_value_bytes(v))
                                          : dateFromNumber(sqlite3_value_double(v));
    if (!dt.isValid()) {
      sqlite3_bind_null(to, index);
    } else {
      const QByteArray t = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
      sqlite3_bind_text(to, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
  } else {
    sqlite3_bind_value(to, index, v);
  }
}

// A SQLite file held open for copies on first use. The open file stays the one that was opened
// when the updater puts a new one in its place (a rename); no lock is held between copies, so
// that nothing else waits for the viewer.
struct SqliteSource {
  sqlite3* db = nullptr;
  ~SqliteSource() { sqlite3_close(db); }
};

// Opens the file read-only and lists its tables in the file's order; throws RunTimeError.
QStringList openSqliteSource(const QString& path, SqliteSource& source) {
  const QByteArray p = path.toUtf8();
  if (sqlite3_open_v2(p.constData(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    const QString why = QString::fromUtf8(sqlite3_errmsg(source.db));
    fail(kGeneric, QStringLiteral("No se puede abrir el archivo '%1': %2").arg(path, why));
  }
  QStringList tables;
  try {
    Statement st;
    if (sqlite3_prepare_v2(source.db,
                           "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
                           "ESCAPE '\\' ORDER BY rowid",
                           -1, &st.stmt, nullptr) != SQLITE_OK)
      fail(kGeneric, damaged(path));
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW)
      tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0)));
    if (rc != SQLITE_DONE) fail(kGeneric, damaged(path));
  } catch (const RunTimeError& e) {
    throw RunTimeError(e.number(), kSource, e.description().isEmpty() ? damaged(path) : e.description());
  }
  return tables;
}

// Copies one table of the file, whole and in its rowid order, with the types Jet gives it.
void copySqliteTable(sqlite3* src, sqlite3* dest, const QString& path, const QString& table) {
  try {
    QStringList names, decls;
    QVector<DataType> types;
    {
      Statement st;
      const QByteArray q = QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)).toUtf8();
      if (sqlite3_prepare_v2(src, q.constData(), -1, &st.stmt, nullptr) != SQLITE_OK)
        fail(kGeneric, damaged(path));
      while (sqlite3_step(st.stmt) == SQLITE_ROW) {
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1)));
        const QString decl =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 2)));
        decls << copyType(decl);
        types << (decl.trimmed().isEmpty() ? adEmpty : typeFromDeclared(decl, SQLITE_TEXT));
      }
    }
    if (names.isEmpty()) return;
    QString create = QStringLiteral("CREATE TABLE %1 (").arg(quotedName(table));
    QString select = QStringLiteral("SELECT ");
    QString insert = QStringLiteral("INSERT INTO %1 VALUES (").arg(quotedName(table));
    for (int i = 0; i < names.size(); ++i) {
      const QString sep = i ? QStringLiteral(", ") : QString();
      create += sep + quotedName(names[i]) + (decls[i].isEmpty() ? QString() : ' ' + decls[i]);
      select += sep + quotedName(names[i]);
      insert += sep + '?';
    }
    exec(dest, create + ')');
    Statement from, to;
    const QByteArray s = (select + QStringLiteral(" FROM ") + quotedName(table)).toUtf8();
    const QByteArray ins = (insert + ')').toUtf8();
    if (sqlite3_prepare_v2(src, s.constData(), -1, &from.stmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(dest, ins.constData(), -1, &to.stmt, nullptr) != SQLITE_OK)
      fail(kGeneric, damaged(path));
    int rc;
    while ((rc = sqlite3_step(from.stmt)) == SQLITE_ROW) {
      for (int i = 0; i < names.size(); ++i) transferValue(to.stmt, i + 1, from.stmt, i, types[i]);
      if (sqlite3_step(to.stmt) != SQLITE_DONE) fail(kGeneric, damaged(path));
      sqlite3_reset(to.stmt);
    }
    if (rc != SQLITE_DONE) fail(kGeneric, damaged(path));
  } catch (const RunTimeError& e) {
    // A damaged SQLite file is named as such, whatever step noticed.
    throw RunTimeError(e.number(), kSource, e.description().isEmpty() ? damaged(path) : e.description());
  }
}

// The engine's own letter-case rule for names: ASCII letters only.
QString engineKey(const QString& name) {
  QString k = name;
  for (QChar& ch : k)
    if (ch.unicode() < 128) ch = QChar::fromLatin1(static_cast<char>(std::tolower(ch.unicode())));
  return k;
}

QString& readerOverride() {
  static QString path;
  return path;
}

// Runs the reader on the file with those arguments and returns what it wrote: a SQLite image.
QByteArray runReader(const QString& path, const QStringList& arguments) {
  QProcess child;
  child.setProcessChannelMode(QProcess::SeparateChannels);
  const QString reader = Connection::readerProgram();
  const QFileInfo installed(reader);
  if (!installed.isFile() || !installed.isExecutable())
    fail(kGeneric,
         QStringLiteral("No se puede leer el archivo '%1': falta el lector de bases de datos Access.")
             .arg(path));
  child.start(reader, arguments, QIODevice::ReadOnly);
  if (!child.waitForStarted(30000))
    fail(kGeneric,
         QStringLiteral("No se puede leer el archivo '%1': falta el lector de bases de datos Access.")
             .arg(path));
  // The reader writes a dot to its error channel after every table and every few thousand rows;
  // one that goes quiet for the set time, or runs past ten minutes, is stuck on a damaged file.
  QByteArray image;
  QElapsedTimer total, quiet;
  total.start();
  quiet.start();
  while (!child.waitForFinished(100)) {
    if (child.state() == QProcess::NotRunning) break;
    image += child.readAllStandardOutput();
    if (!child.readAllStandardError().isEmpty()) quiet.restart();
    if (quiet.elapsed() > readerTimeoutMs.load() || total.elapsed() > 600000) {
      child.kill();
      child.waitForFinished(5000);
      fail(kGeneric, damaged(path));
    }
  }
  image += child.readAllStandardOutput();
  if (child.exitStatus() != QProcess::NormalExit) fail(kGeneric, damaged(path));
  // A refusal writes only the damaged table's name, if any.
  if (child.exitCode() == 2)
    fail(kGeneric, damagedTable(path, image.size() <= 1024 ? QString::fromUtf8(image) : QString()));
  if (child.exitCode() != 0) fail(kGeneric, QStringLiteral("No se puede abrir el archivo '%1'.").arg(path));
  return image;
}

// Attaches an image the reader wrote beside the copy, moves its tables in (rows in their order;
// the columns it could not read added to those already listed) and lets the image go. Returns
// the list of the file's tables when the image holds one (the catalog run), not moved.
QStringList moveIn(sqlite3* dest, const QString& path, const QByteArray& image) {
  exec(dest, QStringLiteral("ATTACH ':memory:' AS vxa_carga"));
  struct Detach {
    sqlite3* db;
    ~Detach() { sqlite3_exec(db, "DETACH vxa_carga", nullptr, nullptr, nullptr); }
  } detach{dest};
  auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(image.size())));
  if (!buf) fail(kGeneric, QStringLiteral("No hay memoria suficiente para abrir '%1'.").arg(path));
  memcpy(buf, image.constData(), static_cast<size_t>(image.size()));
  if (sqlite3_deserialize(dest, "vxa_carga", buf, image.size(), image.size(),
                          SQLITE_DESERIALIZE_FREEONCLOSE) != SQLITE_OK)
    fail(kGeneric, damaged(path));
  QList<QPair<QString, QString>> tables;
  {
    Statement st;
    if (sqlite3_prepare_v2(
            dest, "SELECT name, sql FROM vxa_carga.sqlite_master WHERE type = 'table' ORDER BY rowid", -1,
            &st.stmt, nullptr) != SQLITE_OK)
      fail(kGeneric, damaged(path));
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW)
      tables.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0))),
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1)))});
    if (rc != SQLITE_DONE) fail(kGeneric, damaged(path));
  }
  QStringList list;
  exec(dest, QStringLiteral("SAVEPOINT vxa_copia"));
  try {
    for (const auto& [name, sql] : tables) {
      if (name == QLatin1String(mdbcopy::kTableList)) {
        Statement st;
        const QByteArray q = QStringLiteral("SELECT nombre FROM vxa_carga.%1 ORDER BY rowid")
                                 .arg(QLatin1String(mdbcopy::kTableList))
                                 .toUtf8();
        if (sqlite3_prepare_v2(dest, q.constData(), -1, &st.stmt, nullptr) != SQLITE_OK)
          fail(kGeneric, damaged(path));
        int rc;
        while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW)
          list << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0)));
        if (rc != SQLITE_DONE) fail(kGeneric, damaged(path));
        continue;
      }
      if (name == QLatin1String(mdbcopy::kRefusedColumns)) {
        exec(dest, QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1 (tabla TEXT, columna TEXT)")
                       .arg(QLatin1String(mdbcopy::kRefusedColumns)));
      } else {
        if (!sql.startsWith(QLatin1String("CREATE TABLE "))) fail(kGeneric, damaged(path));
        exec(dest, sql);
      }
      exec(dest, QStringLiteral("INSERT INTO main.%1 SELECT * FROM vxa_carga.%1 ORDER BY rowid")
                     .arg(quotedName(name)));
    }
  } catch (const RunTimeError&) {
    sqlite3_exec(dest, "ROLLBACK TO vxa_copia; RELEASE vxa_copia", nullptr, nullptr, nullptr);
    fail(kGeneric, damaged(path));
  }
  exec(dest, QStringLiteral("RELEASE vxa_copia"));
  return list;
}

// The user tables of an Access file, in its catalog's order, as the reader lists them; its query
// catalogue goes into the copy.
QStringList accessCatalog(sqlite3* dest, const QString& path) {
  const QByteArray image = runReader(path, {QStringLiteral("--catalogo"), path});
  if (image.isEmpty()) fail(kGeneric, damaged(path));
  return moveIn(dest, path, image);
}

// Copies tables of an Access file through one run of the reader.
void copyAccessTables(sqlite3* dest, const QString& path, const QStringList& tables) {
  const QByteArray image = runReader(path, QStringList{path} + tables);
  if (!image.isEmpty()) moveIn(dest, path, image);  // empty: the reader found none of them
}

}  // namespace

// Tables of a SQLite file are copied when a statement first names them: opening costs the
// catalog read only, and a window reading a few tables does not wait for all of them.
struct Connection::Pending {
  QString path;
  SqliteSource source;             // SQLite files; Access files are read again by the reader for each table
  QHash<QString, QString> tables;  // by engineKey, the file's own name
  bool guarded = false;            // the read-only guard is on
};

void Connection::setReaderTimeout(int milliseconds) { readerTimeoutMs = milliseconds; }

QString Connection::readerProgram() {
  if (!readerOverride().isEmpty()) return readerOverride();
  // Beside the program: a path fixed when it was built may be anybody's to write.
  return QCoreApplication::applicationDirPath() + QStringLiteral("/vxa-mdb-reader");
}

void Connection::setReaderProgram(const QString& path) { readerOverride() = path; }

Connection::Format Connection::formatOf(const QByteArray& head) {
  if (head.startsWith(QByteArray("SQLite format 3\0", 16))) return Format::Sqlite;
  // Jet and ACE: page 0 starts 00 01 00 00, the engine's name, and the version at offset 0x14.
  if (head.size() >= 0x15 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4))) {
    const QByteArray name = head.mid(4, 16);
    if (name == QByteArray("Standard Jet DB\0", 16) || name == QByteArray("Standard ACE DB\0", 16)) {
      const unsigned char version = static_cast<unsigned char>(head[0x14]);
      if (version == 0) return Format::Jet3;
      if (version == 1) return Format::Jet4;
      return Format::Ace;
    }
  }
  fail(kGeneric, QStringLiteral("El archivo no tiene un formato de base de datos reconocible."));
}

ConnectionPtr Connection::open(const QString& path) {
  // Only a regular file is a database: a named pipe or a device would block the open or the
  // read for good, so the file is opened without blocking and looked at before it is read.
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd < 0 && errno != ENOENT && errno != ENOTDIR && ::stat(name.constData(), &st) == 0 &&
      S_ISREG(st.st_mode))
    fail(kGeneric, QStringLiteral("No se puede abrir el archivo '%1'.").arg(path));
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    fail(kGeneric, QStringLiteral("No se encuentra el archivo '%1'.").arg(path));
  }
  QByteArray head(64, '\0');
  const ssize_t got = ::pread(fd, head.data(), size_t(head.size()), 0);
  ::close(fd);
  head.truncate(got > 0 ? qsizetype(got) : 0);
  Format format;
  try {
    format = formatOf(head);
  } catch (const RunTimeError&) {
    fail(kGeneric,
         QStringLiteral("El archivo '%1' no tiene un formato de base de datos reconocible.").arg(path));
  }

  ConnectionPtr c(new Connection);
  c->path_ = path;
  c->format_ = format;
  if (sqlite3_open_v2(":memory:", &c->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK)
    fail(kGeneric, QStringLiteral("No hay memoria suficiente para abrir '%1'.").arg(path));
  jet::registerAll(c->db_);
  // An unknown name in double quotes must not become a text: a missing column is an error.
  sqlite3_db_config(c->db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(c->db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  if (format == Format::Sqlite) {
    c->pending_ = std::make_unique<Pending>();
    c->pending_->path = path;
    for (const QString& t : openSqliteSource(path, c->pending_->source))
      c->pending_->tables.insert(engineKey(t), t);
  } else {
    c->pending_ = std::make_unique<Pending>();
    c->pending_->path = path;
    for (const QString& t : accessCatalog(c->db_, path)) c->pending_->tables.insert(engineKey(t), t);
    // The views are read back as they are made: the tables they read are copied first, in one
    // run of the reader.
    c->copyTables(savedqueries::sourceNames(c->db_));
    Connection* self = c.get();
    c->queries_ =
        savedqueries::offer(c->db_, [self](const QString& table) { return self->copyOnFirstUse(table); });
  }
  sqlite3_set_authorizer(c->db_, readOnlyAuthorizer, nullptr);
  c->pending_->guarded = true;
  return c;
}

Connection::Connection() = default;

Connection::~Connection() {
  pending_.reset();
  sqlite3_close(db_);
}

bool Connection::copyOnFirstUse(const QString& name) {
  QString key = engineKey(name);
  if (pending_ && !pending_->tables.contains(key)) key = withoutSchema(key);
  return pending_ && pending_->tables.contains(key) && copyTables({key}) > 0;
}

int Connection::copyTables(const QStringList& names) {
  if (!pending_) return 0;
  QStringList tables;
  for (const QString& n : names) {
    const auto it = pending_->tables.constFind(engineKey(n));
    if (it != pending_->tables.constEnd() && !tables.contains(it.value())) tables << it.value();
  }
  if (tables.isEmpty()) return 0;
  // The read-only guard is lifted for the copy alone (and put back once open has set it); a
  // failed copy leaves no part of the table.
  sqlite3_set_authorizer(db_, nullptr, nullptr);
  struct Guard {
    sqlite3* db;
    bool guarded;
    ~Guard() {
      if (guarded) sqlite3_set_authorizer(db, readOnlyAuthorizer, nullptr);
    }
  } guard{db_, pending_->guarded};
  if (format_ == Format::Sqlite) {
    for (const QString& table : tables) {
      exec(db_, QStringLiteral("SAVEPOINT vxa_copia"));
      try {
        copySqliteTable(pending_->source.db, db_, pending_->path, table);
      } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO vxa_copia; RELEASE vxa_copia", nullptr, nullptr, nullptr);
        throw;
      }
      exec(db_, QStringLiteral("RELEASE vxa_copia"));
      pending_->tables.remove(engineKey(table));
    }
  } else {
    copyAccessTables(db_, pending_->path, tables);
    for (const QString& table : tables) pending_->tables.remove(engineKey(table));
  }
  return int(tables.size());
}

bool Connection::tableExists(const QString& name) {
  for (const QString& t : tableNames())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
  for (const savedqueries::Query& q : queries_)
    if (q.givesRows && q.name.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList Connection::savedQueryNames() const {
  QStringList names;
  for (const savedqueries::Query& q : queries_)
    if (q.offered) names << q.name;
  return names;
}

QStringList Connection::savedQueryTables(const QString& query) const {
  for (const savedqueries::Query& q : queries_)
    if (q.name.compare(query, Qt::CaseInsensitive) == 0) return q.tables;
  return {};
}

void Connection::indexColumn(const QString& table, const QString& column) {
  try {
    copyOnFirstUse(table);
  } catch (const RunTimeError&) {
    return;  // the look-up itself reports the damaged table
  }
  const QString name = QStringLiteral("vxa_indice_%1_%2").arg(table, column);
  // Only this one statement may change the copy: the read-only guard is lifted around it.
  sqlite3_set_authorizer(db_, nullptr, nullptr);
  const QByteArray sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                             .arg(quotedName(name), quotedName(table), quotedName(column))
                             .toUtf8();
  sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr);
  sqlite3_set_authorizer(db_, readOnlyAuthorizer, nullptr);
}

QStringList Connection::tableNames() {
  Statement st;
  const QByteArray sql =
      QByteArray("SELECT name FROM main.sqlite_master WHERE type='table' AND name NOT IN ('") +
      mdbcopy::kRefusedColumns + "', '" + mdbcopy::kQueryNames + "', '" + mdbcopy::kQueryRows +
      "') ORDER BY name";
  if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st.stmt, nullptr) != SQLITE_OK)
    failPrepare(db_, SQLITE_ERROR);
  QStringList names;
  while (sqlite3_step(st.stmt) == SQLITE_ROW)
    names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0)));
  if (pending_ && !pending_->tables.isEmpty()) {
    // In the engine's order of names (their UTF-8 bytes), copied or not.
    names += pending_->tables.values();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
  }
  return names;
}

long Connection::execute(const QString& sql, const QVariantList& params) {
  Statement st;
  prepare(*this, sql, params, st);
  const int rc = sqlite3_step(st.stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) failStep(db_, rc);
  return sqlite3_changes(db_);
}

void Recordset::open(const QString& sql, const ConnectionPtr& connection, const QVariantList& params) {
  if (!connection) fail(3709, QStringLiteral("No se puede usar la conexión para realizar esta operación."));
  close();
  Statement st;
  prepare(*connection, sql, params, st);
  const int cols = sqlite3_column_count(st.stmt);
  QVector<bool> typed(cols, false);
  // For expressions (no declared type) the kinds of value met decide the field's type.
  QVector<int> seen(cols, 0);
  enum { kInt = 1, kFloat = 2, kText = 4, kBlob = 8, kWide = 16 };
  names_.clear();
  types_.fill(adEmpty, cols);
  for (int c = 0; c < cols; ++c) {
    names_ << QString::fromUtf8(sqlite3_column_name(st.stmt, c));
    const char* decl = sqlite3_column_decltype(st.stmt, c);
    if (decl && *decl) {
      types_[c] = typeFromDeclared(QString::fromUtf8(decl), SQLITE_TEXT);
      typed[c] = true;
    }
  }
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    QVector<QVariant> row(cols);
    for (int c = 0; c < cols; ++c) {
      if (typed[c]) {
        row[c] = readValue(st.stmt, c, types_[c]);
        continue;
      }
      switch (sqlite3_column_type(st.stmt, c)) {
        case SQLITE_INTEGER: {
          const qlonglong v = sqlite3_column_int64(st.stmt, c);
          seen[c] |= kInt | ((v < INT32_MIN || v > INT32_MAX) ? kWide : 0);
          row[c] = v;
          break;
        }
        case SQLITE_FLOAT:
          seen[c] |= kFloat;
          row[c] = sqlite3_column_double(st.stmt, c);
          break;
        case SQLITE_TEXT:
          seen[c] |= kText;
          row[c] = readValue(st.stmt, c, adVarWChar);
          break;
        case SQLITE_BLOB:
          seen[c] |= kBlob;
          row[c] = readValue(st.stmt, c, adLongVarBinary);
          break;
        default: break;
      }
    }
    rows_.append(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    rows_.clear();
    failStep(connection->handle(), rc);
  }
  for (int c = 0; c < cols; ++c) {
    if (typed[c]) continue;
    const int s = seen[c];
    DataType t = adVarWChar;
    if (s & kText)
      t = adVarWChar;
    else if (s & kBlob)
      t = adLongVarBinary;
    else if (s & kFloat)
      t = adDouble;
    else if (s & kWide)
      t = adBigInt;
    else if (s & kInt)
      t = adInteger;
    types_[c] = t;
    for (auto& row : rows_) {
      QVariant& v = row[c];
      if (v.isNull()) continue;
      switch (t) {
        case adVarWChar:
          if (v.typeId() == QMetaType::Double)
            v = QString::number(v.toDouble(), 'g', 15);
          else if (v.typeId() == QMetaType::LongLong)
            v = QString::number(v.toLongLong());
          break;
        case adDouble: v = v.toDouble(); break;
        case adInteger: v = v.toInt(); break;
        default: break;
      }
    }
  }
  source_ = sql;
  position_ = 0;
  open_ = true;
}

void Recordset::close() {
  open_ = false;
  names_.clear();
  types_.clear();
  rows_.clear();
  position_ = 0;
}

void Recordset::requireOpen() const {
  if (!open_) fail(3704, QStringLiteral("No se permite realizar la operación si el objeto está cerrado."));
}

void Recordset::requireRow() const {
  requireOpen();
  if (position_ < 0 || position_ >= rows_.size())
    fail(3021, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó; la operación solicitada "
                              "requiere un registro actual."));
}

long Recordset::recordCount() const {
  requireOpen();
  return rows_.size();
}
bool Recordset::eof() const {
  requireOpen();
  return rows_.isEmpty() || position_ >= rows_.size();
}
bool Recordset::bof() const {
  requireOpen();
  return rows_.isEmpty() || position_ < 0;
}
void Recordset::moveFirst() {
  requireOpen();
  position_ = 0;
}
void Recordset::moveLast() {
  requireOpen();
  position_ = rows_.isEmpty() ? 0 : rows_.size() - 1;
}
void Recordset::moveNext() {
  requireRow();
  ++position_;
}
void Recordset::movePrevious() {
  requireRow();
  --position_;
}
long Recordset::absolutePosition() const {
  requireOpen();
  return (position_ >= 0 && position_ < rows_.size()) ? position_ + 1 : 0;
}
void Recordset::setAbsolutePosition(long position) {
  requireOpen();
  if (position < 1 || position > rows_.size()) fail(3001, QStringLiteral("Argumentos incorrectos."));
  position_ = position - 1;
}
int Recordset::fieldCount() const {
  requireOpen();
  return names_.size();
}
int Recordset::fieldIndex(const QString& name) const {
  for (int i = 0; i < names_.size(); ++i)
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
QString Recordset::fieldName(int index) const {
  requireOpen();
  if (index < 0 || index >= names_.size())
    fail(3265,
         QStringLiteral(
             "No se encontró el elemento en la colección que corresponde al nombre o al ordinal pedido."));
  return names_[index];
}
DataType Recordset::fieldType(int index) const {
  fieldName(index);
  return types_[index];
}
Field Recordset::field(int index) const {
  const QString name = fieldName(index);
  requireRow();
  return Field{name, types_[index], rows_[position_][index]};
}
Field Recordset::field(const QString& name) const {
  requireOpen();
  const int i = fieldIndex(name);
  if (i < 0)
    fail(3265,
         QStringLiteral(
             "No se encontró el elemento en la colección que corresponde al nombre o al ordinal pedido."));
  return field(i);
}

Recordset Command::open() const {
  Recordset rs;
  rs.open(text_, connection_, params_);
  return rs;
}

long Command::execute() const {
  if (!connection_) fail(3709, QStringLiteral("No se puede usar la conexión para realizar esta operación."));
  return connection_->execute(text_, params_);
}

}  // namespace ado
