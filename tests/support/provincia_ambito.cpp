/*
 * Builds the throwaway province the window tests load: a SQLite file with two metadata tables and
 * one data table per requested code, and stub map files beside it. Statements run in one
 * transaction, and a failed one does not stop the rest but turns the result false.
 */
#include "tests/support/provincia_ambito.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

namespace {

bool Ejecuta(sqlite3* db, const QString& sql) {
  return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

bool CreaProvinciaPrueba(const QString& ruta, const QList<TablaPrueba>& tablas, const QStringList& vacias,
                         const QStringList& rotas) {
  // An old file has to go first, or the CREATE TABLE statements would fail on the tables it
  // already holds.
  QFile::remove(ruta);
  sqlite3* db = nullptr;
  if (sqlite3_open(QFile::encodeName(ruta).constData(), &db) != SQLITE_OK) return false;
  bool ok = Ejecuta(db, "PRAGMA synchronous=OFF; BEGIN;");
  ok &= Ejecuta(db,
                "CREATE TABLE NombresTablas (CodTabla TEXT(20), Titulo TEXT(255), ColorTitulo LONG, "
                "ColorCabecera LONG, ConMarco BIT);"
                "CREATE TABLE NombresCampos (CodTabla TEXT(20), NumCabecera SHORT, NomCampo TEXT(64), "
                "Ancho SINGLE, TituloCabecera TEXT(255), Alineacion SHORT, Formato TEXT(32), AExcel BIT);");
  for (const TablaPrueba& t : tablas) {
    const QString c = QString::fromUtf8(t.codigo);
    const QString titulo = QString::fromUtf8(t.titulo);
    // Codes and titles go into the SQL as they are, so a code must be a valid table name and
    // neither may contain a single quote.
    ok &= Ejecuta(
        db, QStringLiteral("INSERT INTO NombresTablas VALUES ('%1', '%2', NULL, NULL, 1);").arg(c, titulo));
    // A stratum-like layout: a key, a name and five measures.
    const QStringList campos = {"Clave", "Nombre", "Valor1", "Valor2", "Valor3", "Valor4", "Total"};
    // Headings are numbered from 1 to 7. The two text columns get alignment 1 and no format; the
    // five measures get 7 and a number format.
    for (int i = 0; i < campos.size(); ++i)
      ok &= Ejecuta(
          db, QStringLiteral("INSERT INTO NombresCampos VALUES ('%1', %2, '%3', 1200, '%4', %5, %6, 1);")
                  .arg(c)
                  .arg(i + 1)
                  .arg(campos[i], campos[i].toUpper())
                  .arg(i < 2 ? 1 : 7)
                  .arg(i < 2 ? QStringLiteral("NULL") : QStringLiteral("'#,##0.00'")));
    if (rotas.contains(c))
      ok &= Ejecuta(
          db, QStringLiteral("INSERT INTO NombresCampos VALUES ('%1', 8, 'NoEsta', 1200, 'X', 1, NULL, 1);")
                  .arg(c));
    ok &= Ejecuta(db, QStringLiteral("CREATE TABLE %1 (Orden LONG, Clave TEXT, Nombre TEXT, Valor1 DOUBLE, "
                                     "Valor2 DOUBLE, Valor3 DOUBLE, Valor4 DOUBLE, Total DOUBLE);")
                          .arg(c));
    // The table is created before this skip, so an empty one still exists and loads without rows.
    if (vacias.contains(c)) continue;
    // Rows pair up by key: 1 and 2 get G1, 3 and 4 get G2. Row 3 has Valor1 3.5, and Total is a
    // fixed 10, not the sum.
    for (int fila = 1; fila <= 4; ++fila)
      ok &= Ejecuta(db, QStringLiteral("INSERT INTO %1 VALUES (%2, 'G%3', '%4 %2', %2.5, 2, 3, 4, 10);")
                            .arg(c)
                            .arg(fila)
                            .arg((fila + 1) / 2)
                            .arg(c));
  }
  ok &= Ejecuta(db, "COMMIT;");
  sqlite3_close(db);
  return ok;
}

void CreaMapasPdf(const QString& carpetaDatos, const QList<int>& numeros) {
  QDir().mkpath(carpetaDatos + QStringLiteral("/PDF"));
  for (int n : numeros) {
    // The number is not padded: 7 gives mapa7.pdf.
    QFile f(carpetaDatos + QStringLiteral("/PDF/mapa%1.pdf").arg(n));
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4\n%%EOF\n");
  }
}
