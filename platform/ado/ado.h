#pragma once

// Connections, static client-side recordsets and commands with bound parameters: what the program
// had of ADO over Jet. Every call that fails throws RunTimeError.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/ado/saved_queries.h"
#include "platform/base/run_time_error.h"

struct sqlite3;

namespace ado {

// ADO type codes of fields.
enum DataType : int {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBoolean = 11,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adGUID = 72,
  adBinary = 128,
  adNumeric = 131,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adLongVarBinary = 205,
};

// Values: a null QVariant (isNull(), !isValid()) is Null; texts QString; whole numbers int
// (qlonglong for adBigInt); adSingle/adDouble/adCurrency/adNumeric double; adDate QDateTime
// (local, no zone); adBoolean int -1 (True) or 0; binaries QByteArray.

class Connection;
using ConnectionPtr = std::shared_ptr<Connection>;

class Connection {
 public:
  enum class Format { Sqlite, Jet3, Jet4, Ace };

  // Opens a database file read-only; the format is told from the file's first bytes. Tables are
  // copied into an in-memory database that answers Jet SQL (docs/data-layer.md) when a statement
  // first names them; those of Access files are read by the child process vxa-mdb-reader, so that
  // a damaged file can only give an error; their saved select queries answer by name like tables
  // (the tables they read are copied at open). The file itself is
  // never written.
  static ConnectionPtr open(const QString& path);

  // The format told by the first bytes of a file; throws RunTimeError when none fits.
  static Format formatOf(const QByteArray& head);

  // How long the Access reader may go without progress before the file counts as damaged
  // (default 20 s).
  static void setReaderTimeout(int milliseconds);
  // The Access reader that is run: the one installed beside the running program, never one
  // found elsewhere. Tests and benchmarks, which run from folders of their own, name the
  // program folder's reader here; an empty path restores the default.
  static QString readerProgram();
  static void setReaderProgram(const QString& path);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const QString& path() const { return path_; }
  Format format() const { return format_; }

  // Whether a table, or a saved query that answers rows, of that name exists (letter case
  // ignored), as the catalog answered.
  bool tableExists(const QString& name);
  // The tables only, without the saved queries.
  QStringList tableNames();

  // The saved select queries of an Access file that answer by name like tables (letter case
  // ignored), and the file's tables one of them reads (empty for a name that is none). Other
  // saved queries are never run: asked for by name, they give a message that names them.
  QStringList savedQueryNames() const;
  QStringList savedQueryTables(const QString& query) const;

  // Runs a statement that returns no rows; returns the rows affected. The files are never
  // written: on this read-only connection any change fails with a RunTimeError.
  long execute(const QString& sql, const QVariantList& params = {});

  // An index on a look-up column of the in-memory copy, made once per connection, so that an
  // equality look-up repeated at every mouse move does not scan the table. Rows, their order and
  // their types are the same with or without it; the file is untouched. A missing table or column
  // leaves the copy as it is.
  void indexColumn(const QString& table, const QString& column);

  // The engine behind the connection (the data layer's own use).
  sqlite3* handle() const { return db_; }
  // Copies the file's table of that name (letter case as the engine ignores it; "main." or "temp." allowed)
  // if it is not in the copy yet; whether it did (the data layer's own use).
  bool copyOnFirstUse(const QString& name);

 private:
  struct Pending;
  Connection();
  // Copies those of the named tables that are not in the copy yet, an Access file's in one run of
  // the reader; how many it copied.
  int copyTables(const QStringList& names);
  QString path_;
  Format format_ = Format::Sqlite;
  sqlite3* db_ = nullptr;
  QVector<savedqueries::Query> queries_;
  std::unique_ptr<Pending> pending_;  // the file's tables not copied yet
};

struct Field {
  QString name;
  DataType type = adEmpty;
  QVariant value;
  bool isNull() const { return value.isNull(); }
};

class Recordset {
 public:
  Recordset() = default;

  // Opens the SQL text on the connection; each value of params is bound in order to a "?" of the
  // text. Reads every row at once: the recordset is static and read-only.
  void open(const QString& sql, const ConnectionPtr& connection, const QVariantList& params = {});
  void close();
  bool isOpen() const { return open_; }

  const QString& source() const { return source_; }
  long recordCount() const;
  bool eof() const;
  bool bof() const;
  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrevious();
  // 1-based position of the current row; 0 when there is none.
  long absolutePosition() const;
  void setAbsolutePosition(long position);

  int fieldCount() const;
  // Index of the field of that name (letter case ignored), -1 when there is none.
  int fieldIndex(const QString& name) const;
  // The current row's field by position or by name; an unknown name or a position out of range
  // throws error 3265, no current row error 3021.
  Field field(int index) const;
  Field field(const QString& name) const;
  QVariant value(int index) const { return field(index).value; }
  QVariant value(const QString& name) const { return field(name).value; }
  QString fieldName(int index) const;
  DataType fieldType(int index) const;

  // Whole result table (the grid fills read it without copying).
  const QVector<QVector<QVariant>>& rows() const { return rows_; }

 private:
  void requireOpen() const;
  void requireRow() const;

  bool open_ = false;
  QString source_;
  QStringList names_;
  QVector<DataType> types_;
  QVector<QVector<QVariant>> rows_;
  long position_ = 0;  // 0-based; == size at EOF, -1 at BOF
};

// A command with positional input parameters bound to "?" placeholders.
class Command {
 public:
  explicit Command(ConnectionPtr connection = {}) : connection_(std::move(connection)) {}
  void setActiveConnection(ConnectionPtr connection) { connection_ = std::move(connection); }
  void setCommandText(const QString& text) { text_ = text; }
  const QString& commandText() const { return text_; }
  void appendParameter(const QVariant& value) { params_.append(value); }
  void clearParameters() { params_.clear(); }
  const QVariantList& parameters() const { return params_; }

  Recordset open() const;
  long execute() const;

 private:
  ConnectionPtr connection_;
  QString text_;
  QVariantList params_;
};

}  // namespace ado
