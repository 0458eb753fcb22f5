#pragma once

// A small writer of SQLite database files with the declared column types the data layer reads
// (TEXT(n), MEMO, LONG, SHORT, BYTE, SINGLE, DOUBLE, CURRENCY, DATETIME, BIT). Every failure throws
// std::runtime_error with the engine's message.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace muestra {

struct Columna {
  QString nombre;
  QString tipo;  // declared type, e.g. "TEXT(20)", "LONG"
};

class BaseDatos {
 public:
  // Creates the file anew (an existing one is replaced).
  explicit BaseDatos(const QString& ruta);
  ~BaseDatos();
  BaseDatos(const BaseDatos&) = delete;
  BaseDatos& operator=(const BaseDatos&) = delete;

  void ejecuta(const QString& sql);
  void creaTabla(const QString& tabla, const QVector<Columna>& columnas);
  // Inserts the rows in order; each row holds one value per column (a null QVariant is Null).
  void inserta(const QString& tabla, const QVector<QVariantList>& filas);
  // Ends the write: commits and closes the file.
  void cierra();

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace muestra
