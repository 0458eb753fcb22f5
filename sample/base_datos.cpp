/*
 * Wraps one SQLite connection that writes a new database inside a single transaction. The
 * constructor opens the file and begins the transaction, creaTabla and inserta fill it, and cierra
 * commits. An object destroyed without cierra closes the connection without committing, so cierra
 * must be the last step of a successful write.
 */
#include "sample/base_datos.h"

#include <sqlite3.h>

#include <QFile>
#include <stdexcept>

namespace muestra {
namespace {

// Brackets let names with spaces or reserved words pass as identifiers; a name must not contain a
// closing bracket itself.
QString entreCorchetes(const QString& nombre) { return QLatin1Char('[') + nombre + QLatin1Char(']'); }

// Parameter numbers start at 1. True is stored as -1, and types without a case of their own go in
// as UTF-8 text.
void liga(sqlite3_stmt* stmt, int indice, const QVariant& v) {
  if (v.isNull()) {
    sqlite3_bind_null(stmt, indice);
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, indice, v.toBool() ? -1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt, indice, v.toLongLong()); break;
    case QMetaType::Float:
    case QMetaType::Double: sqlite3_bind_double(stmt, indice, v.toDouble()); break;
    default: {
      const QByteArray t = v.toString().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because t is destroyed before
      // the statement runs.
      sqlite3_bind_text(stmt, indice, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
  }
}

}  // namespace

BaseDatos::BaseDatos(const QString& ruta) {
  QFile::remove(ruta);
  if (sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // The message belongs to the connection, so it is copied before closing. The close has to
    // happen here because a destructor does not run when its constructor throws.
    const std::string mensaje = db_ ? sqlite3_errmsg(db_) : "sin memoria";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("No se puede crear " + ruta.toStdString() + ": " + mensaje);
  }
  // No journal and one transaction: the file is written once, fast, with the same bytes every time.
  ejecuta(QStringLiteral("PRAGMA journal_mode=OFF"));
  ejecuta(QStringLiteral("PRAGMA synchronous=OFF"));
  // The page size only takes effect while the database is still empty, so it must come before the
  // first table.
  ejecuta(QStringLiteral("PRAGMA page_size=4096"));
  ejecuta(QStringLiteral("BEGIN"));
}

BaseDatos::~BaseDatos() {
  if (db_) sqlite3_close(db_);
}

void BaseDatos::ejecuta(const QString& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocates this text; it is copied first and then released with sqlite3_free.
    const std::string mensaje = error ? error : "error";
    sqlite3_free(error);
    throw std::runtime_error(mensaje + " en: " + sql.toStdString());
  }
}

void BaseDatos::creaTabla(const QString& tabla, const QVector<Columna>& columnas) {
  QStringList partes;
  for (const Columna& c : columnas) partes << entreCorchetes(c.nombre) + QLatin1Char(' ') + c.tipo;
  ejecuta(
      QStringLiteral("CREATE TABLE %1 (%2)").arg(entreCorchetes(tabla), partes.join(QStringLiteral(", "))));
}

void BaseDatos::inserta(const QString& tabla, const QVector<QVariantList>& filas) {
  // The number of placeholders is taken from the first row, so there must be one.
  if (filas.isEmpty()) return;
  const qsizetype n = filas.first().size();
  QStringList marcas;
  for (qsizetype i = 0; i < n; ++i) marcas << QStringLiteral("?");
  // No column names are given, so values must follow the order of the table's columns.
  const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                             .arg(entreCorchetes(tabla), marcas.join(QLatin1Char(',')))
                             .toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " en: " + sql.toStdString());
  for (const QVariantList& fila : filas) {
    // Each exit by exception finalizes the statement first, as an open one would keep the
    // connection from closing.
    if (fila.size() != n) {
      sqlite3_finalize(stmt);
      throw std::runtime_error("Fila de longitud distinta en " + tabla.toStdString());
    }
    for (qsizetype i = 0; i < n; ++i) liga(stmt, static_cast<int>(i + 1), fila[i]);
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      const std::string mensaje = sqlite3_errmsg(db_);
      sqlite3_finalize(stmt);
      throw std::runtime_error(mensaje + " al insertar en " + tabla.toStdString());
    }
    // A statement must be reset before new values can be bound to it.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  sqlite3_finalize(stmt);
}

void BaseDatos::cierra() {
  if (!db_) return;
  ejecuta(QStringLiteral("COMMIT"));
  sqlite3_close(db_);
  // Makes a second cierra harmless and keeps the destructor from closing the connection again.
  db_ = nullptr;
}

}  // namespace muestra
