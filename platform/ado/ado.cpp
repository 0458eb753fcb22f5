#include "platform/ado/ado.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>

namespace ado {
namespace {

const QString kSource = QStringLiteral("Provider for database files");

[[noreturn]] void fail(int32_t number, const QString& description) {
  throw RunTimeError(number, kSource, description);
}

DataType typeFromDeclared(const QString& declared, int storage) {
  const QString d = declared.trimmed().toUpper();
  if (d.startsWith("TEXT") || d.startsWith("VARCHAR") || d.startsWith("CHAR")) return adVarWChar;
  if (d.startsWith("MEMO") || d.startsWith("LONGTEXT")) return adLongVarWChar;
  if (d == "LONG" || d.startsWith("INT")) return adInteger;
  if (d == "SHORT" || d == "SMALLINT") return adSmallInt;
  if (d == "BYTE" || d == "TINYINT") return adUnsignedTinyInt;
  if (d == "SINGLE" || d == "FLOAT4") return adSingle;
  if (d == "DOUBLE" || d == "REAL" || d == "FLOAT") return adDouble;
  if (d == "CURRENCY" || d == "MONEY") return adCurrency;
  if (d.startsWith("NUMERIC") || d.startsWith("DECIMAL")) return adNumeric;
  if (d.startsWith("DATE")) return adDate;
  if (d == "BIT" || d == "BOOLEAN" || d == "YESNO") return adBoolean;
  if (d.startsWith("BLOB") || d.startsWith("BINARY")) return adLongVarBinary;
  switch (storage) {
    case SQLITE_INTEGER: return adInteger;
    case SQLITE_FLOAT: return adDouble;
    case SQLITE_BLOB: return adLongVarBinary;
    default: return adVarWChar;
  }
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
    case adDate:
      return QVariant(QDateTime::fromString(
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col))), Qt::ISODate));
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
    case QMetaType::LongLong:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt, index, v.toLongLong()); break;
    case QMetaType::Float:
    case QMetaType::Double: sqlite3_bind_double(stmt, index, v.toDouble()); break;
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

void prepare(sqlite3* db, const QString& sql, const QVariantList& params, Statement& st) {
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), text.size(), &st.stmt, nullptr) != SQLITE_OK)
    fail(-2147217900, QString::fromUtf8(sqlite3_errmsg(db)));
  if (!st.stmt) fail(-2147217900, QStringLiteral("Texto de comando vacío."));
  if (sqlite3_bind_parameter_count(st.stmt) != params.size())
    fail(-2147217904,
         QStringLiteral("No se han especificado valores para algunos de los parámetros requeridos."));
  for (int i = 0; i < params.size(); ++i) bindValue(st.stmt, i + 1, params[i]);
}

}  // namespace

ConnectionPtr Connection::open(const QString& path) {
  QFile file(path);
  if (!file.exists()) fail(-2147467259, QStringLiteral("No se encuentra el archivo '%1'.").arg(path));
  if (!file.open(QIODevice::ReadOnly))
    fail(-2147467259, QStringLiteral("No se puede abrir el archivo '%1'.").arg(path));
  const QByteArray head = file.read(16);
  if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
    fail(-2147467259,
         QStringLiteral("El archivo '%1' no tiene un formato de base de datos reconocible.").arg(path));

  ConnectionPtr c(new Connection);
  c->path_ = path;
  c->format_ = Format::Sqlite;
  const QByteArray p = path.toUtf8();
  if (sqlite3_open_v2(p.constData(), &c->db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    const QString why = QString::fromUtf8(sqlite3_errmsg(c->db_));
    fail(-2147467259, QStringLiteral("No se puede abrir el archivo '%1': %2").arg(path, why));
  }
  return c;
}

Connection::~Connection() { sqlite3_close(db_); }

bool Connection::tableExists(const QString& name) {
  for (const QString& t : tableNames())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList Connection::tableNames() {
  Recordset rs;
  rs.open(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') ORDER BY name"),
          ConnectionPtr(ConnectionPtr{}, this));
  QStringList names;
  for (const auto& row : rs.rows()) names << row[0].toString();
  return names;
}

long Connection::execute(const QString& sql, const QVariantList& params) {
  Statement st;
  prepare(db_, sql, params, st);
  const int rc = sqlite3_step(st.stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(-2147467259, QString::fromUtf8(sqlite3_errmsg(db_)));
  return sqlite3_changes(db_);
}

void Recordset::open(const QString& sql, const ConnectionPtr& connection, const QVariantList& params) {
  if (!connection) fail(3709, QStringLiteral("No se puede usar la conexión para realizar esta operación."));
  close();
  Statement st;
  prepare(connection->handle(), sql, params, st);
  const int cols = sqlite3_column_count(st.stmt);
  QVector<bool> typed(cols, false);
  names_.clear();
  types_.fill(adEmpty, cols);
  for (int c = 0; c < cols; ++c) {
    names_ << QString::fromUtf8(sqlite3_column_name(st.stmt, c));
    const char* decl = sqlite3_column_decltype(st.stmt, c);
    if (decl) {
      types_[c] = typeFromDeclared(QString::fromUtf8(decl), SQLITE_TEXT);
      typed[c] = true;
    }
  }
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    QVector<QVariant> row(cols);
    for (int c = 0; c < cols; ++c) {
      if (!typed[c] && sqlite3_column_type(st.stmt, c) != SQLITE_NULL) {
        types_[c] = typeFromDeclared(QString(), sqlite3_column_type(st.stmt, c));
        typed[c] = true;
      }
      row[c] = readValue(st.stmt, c, typed[c] ? types_[c] : adVarWChar);
    }
    rows_.append(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    rows_.clear();
    fail(-2147467259, QString::fromUtf8(sqlite3_errmsg(connection->handle())));
  }
  for (int c = 0; c < cols; ++c)
    if (!typed[c]) types_[c] = adVarWChar;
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
