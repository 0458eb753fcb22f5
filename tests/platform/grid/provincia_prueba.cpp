/*
 * Builds the province database the grid tests load, as one long SQL script run through SQLite in a
 * single go. The metadata tables say which columns a data table shows, in what order, width,
 * alignment and format, and the data tables carry the rows. Fixed parts of the script are
 * literals; the columns and rows of T105 and T105p come from loops, because the tests expect
 * figures that follow from a formula. Changing a row, a NULL or a heading number here changes what
 * the grid tests must expect.
 */
#include "provincia_prueba.h"

#include <sqlite3.h>

#include <QDir>
#include <stdexcept>

namespace prueba {

// Creates the file if it does not exist, then runs the statements in order and stops at the first
// that fails. Those before it stay in effect unless the script opens a transaction itself.
void ejecuta(const QString& ruta, const QString& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(ruta.toUtf8().constData(), &db) != SQLITE_OK) throw std::runtime_error("open");
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it. It is null when all went well, which a
  // std::string cannot be built from, and freeing null does nothing.
  const std::string why = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  // Thrown only after the message is freed and the database closed, so an error leaves neither
  // behind.
  if (rc != SQLITE_OK) throw std::runtime_error(why);
}

// Needs a directory without an earlier 41.mdb: the CREATE TABLE statements would fail on tables
// that exist, and ejecuta would throw. SQLite goes by the content of the file, not by its
// extension.
QString creaProvincia(const QString& dir) {
  const QString ruta = QDir(dir).filePath(QStringLiteral("41.mdb"));
  // T900 has a title but no columns, T901 will list a column its table lacks, and T902 lists a
  // column but has no table. TSin leaves its presentation values NULL to bring out the defaults.
  // In T116 stratum 02 runs across two formations, which the joining of repeated cells depends on.
  QString sql = QStringLiteral(
      "CREATE TABLE NombresTablas (CodTabla TEXT(20), Titulo TEXT(255), ColorTitulo LONG,"
      " ColorCabecera LONG, ConMarco BIT);"
      "CREATE TABLE NombresCampos (CodTabla TEXT(20), NumCabecera SHORT, NomCampo TEXT(64), Ancho SINGLE,"
      " TituloCabecera TEXT(255), Alineacion SHORT, Formato TEXT(32), AExcel BIT);"
      "CREATE TABLE PCDetTabla (CodTabla LONG, Valor TEXT(50), DenValor TEXT(255));"
      "CREATE TABLE ConsultasInfraest (CodTabla TEXT(20), NomCampo TEXT(64), TipoConsulta TEXT(1));"
      "INSERT INTO NombresTablas VALUES ('T105', '105. SUPERFICIE POR USO Y ALTITUD.', 16384, 8388608, 1);"
      "INSERT INTO NombresTablas VALUES ('T105p', '105. SUPERFICIE POR USO Y ALTITUD. PORCENTAJE (%)', NULL,"
      " NULL, 0);"
      "INSERT INTO NombresTablas VALUES ('T900', 'Sin columnas', NULL, NULL, 0);"
      "INSERT INTO NombresTablas VALUES ('T901', 'Columna ausente', NULL, NULL, 0);"
      "INSERT INTO NombresTablas VALUES ('T902', 'Sin tabla de datos', NULL, NULL, 0);"
      "INSERT INTO NombresTablas VALUES ('T201', '201. EXISTENCIAS POR ESPECIE', NULL, NULL, 0);"
      "INSERT INTO NombresTablas VALUES ('T120', '120. BASES DE INCENDIOS', NULL, NULL, 0);"
      "INSERT INTO NombresTablas VALUES ('T116', '116. ESTRATOS', NULL, NULL, 0);"
      "INSERT INTO NombresTablas VALUES ('TSin', NULL, NULL, NULL, NULL);"
      "CREATE TABLE T105 (Orden LONG, Uso TEXT(100), Clase1 DOUBLE, Clase2 DOUBLE, Clase3 DOUBLE,"
      " Clase4 DOUBLE, Clase5 DOUBLE, Total DOUBLE);"
      "CREATE TABLE T105p (Orden LONG, Uso TEXT(100), Clase1 DOUBLE, Clase2 DOUBLE, Clase3 DOUBLE,"
      " Clase4 DOUBLE, Clase5 DOUBLE, Total DOUBLE);"
      "CREATE TABLE T901 (Orden LONG, Uso TEXT(100));"
      "INSERT INTO T901 VALUES (1, 'Monte arbolado');"
      "CREATE TABLE T201 (Orden LONG, Concepto TEXT(50), Valor DOUBLE, EspecieVXA3 TEXT(100));"
      "INSERT INTO T201 VALUES (1, 'Pies', 1520, 'Pinus pinea');"
      "INSERT INTO T201 VALUES (2, 'Volumen', 33.25, 'Pinus pinea');"
      "INSERT INTO T201 VALUES (3, 'Pies', 871, 'Quercus d''Oro');"
      "CREATE TABLE T120 (Orden LONG, Codigo LONG, X DOUBLE, Y DOUBLE, Nombre TEXT(100));"
      "INSERT INTO T120 VALUES (1, 7, 235000, 4140000, 'Base de Cazalla');"
      "INSERT INTO T120 VALUES (2, 8, 250000, 4150000, 'Base de Osuna');"
      "INSERT INTO T120 VALUES (3, 9, 260000, 4160000, NULL);"
      "CREATE TABLE TSin (Orden LONG, Campo1 TEXT(20), Campo2 LONG);"
      "INSERT INTO TSin VALUES (1, 'uno', 1);"
      "CREATE TABLE T116 (Orden LONG, Formacion TEXT(50), Estrato TEXT(5), Especie TEXT(50));"
      "INSERT INTO T116 VALUES (1, 'Encinares', '01', 'Quercus ilex');"
      "INSERT INTO T116 VALUES (2, 'Encinares', '01', 'Quercus suber');"
      "INSERT INTO T116 VALUES (3, 'Encinares', '02', 'Quercus ilex');"
      "INSERT INTO T116 VALUES (4, 'Pinares', '02', 'Quercus ilex');"
      "INSERT INTO T116 VALUES (5, 'Pinares', '03', 'Pinus pinea');"
      "INSERT INTO PCDetTabla VALUES (31, '1', 'Pinus pinea');"
      "INSERT INTO PCDetTabla VALUES (31, '2', 'Quercus ilex');"
      "INSERT INTO ConsultasInfraest VALUES ('T120', 'Nombre', 't');"
      "INSERT INTO ConsultasInfraest VALUES ('T120', 'Codigo', 'n');"
      "INSERT INTO ConsultasInfraest VALUES ('T116', 'NoExiste', 't');");

  const char* clases[] = {"< 200 m", "200-400 m", "400-600 m", "600-800 m", "> 800 m"};
  for (const char* cod : {"T105", "T105p"}) {
    const bool p = QString::fromLatin1(cod).endsWith(u'p');
    // The quotes are part of the value because it goes into the SQL as it stands.
    const QString f = p ? QStringLiteral("'0.0'") : QStringLiteral("'#,##0.00'");
    sql += QStringLiteral("INSERT INTO NombresCampos VALUES ('%1', 1, 'Uso', 2400, 'Uso', 0, NULL, 1);")
               .arg(cod);
    // Heading 1 is Uso, so class k takes heading k + 2 and field k + 1: k = 1 gives Clase2 under
    // heading 3, titled 200-400 m. The NULL width leaves the grid to choose one.
    for (int k = 0; k < 5; ++k)
      sql += QStringLiteral("INSERT INTO NombresCampos VALUES ('%1', %2, 'Clase%3', NULL, '%4', 7, %5, 1);")
                 .arg(cod)
                 .arg(k + 2)
                 .arg(k + 1)
                 .arg(QString::fromLatin1(clases[k]), f);
    sql += QStringLiteral("INSERT INTO NombresCampos VALUES ('%1', 7, 'Total', 1200, 'Total', 7, %2, 1);")
               .arg(cod, f);
  }
  // One label for each data row; the loop below indexes this list up to kFilasT105, so the two
  // must grow together.
  const char* usos[] = {"Monte arbolado",    "Monte arbolado ralo",
                        "Monte desarbolado", "Agrícola y prados artificiales",
                        "Humedal",           "Agua",
                        "Artificial",        "Total"};
  // QString::number writes a decimal point whatever the default locale is. The grid tests set a
  // Spanish one first, and a decimal comma would split the SQL value in two.
  auto n = [](double x) { return QString::number(x, 'f', 6); };
  for (int u = 0; u < prueba::kFilasT105; ++u) {
    double v[5], total = 0;
    // The first row runs from 1000.25 to 1502.25 and totals 6256.25. The last row, though labelled
    // Total, follows the same formula instead of adding up the others: 8000.25 in the first class
    // and 41256.25 in all.
    for (int k = 0; k < 5; ++k) total += v[k] = 1000.0 * (u + 1) + 125.5 * k + 0.25;
    // Row 6 (Agua) has NULL in Clase5, yet its total still counts the 6502.25 that would stand
    // there.
    sql += QStringLiteral("INSERT INTO T105 VALUES (%1, '%2', %3, %4, %5, %6, %7, %8);")
               .arg(u + 1)
               .arg(QString::fromUtf8(usos[u]))
               .arg(n(v[0]))
               .arg(n(v[1]))
               .arg(n(v[2]))
               .arg(n(v[3]))
               .arg(u == 5 ? QStringLiteral("NULL") : n(v[4]))
               .arg(n(total));
    // The same figures as shares of the row total: the first is 1000.25 * 100 / 6256.25, about
    // 15.99. Here row 6 has no gap.
    sql += QStringLiteral("INSERT INTO T105p VALUES (%1, '%2', %3, %4, %5, %6, %7, 100);")
               .arg(u + 1)
               .arg(QString::fromUtf8(usos[u]))
               .arg(n(v[0] * 100 / total))
               .arg(n(v[1] * 100 / total))
               .arg(n(v[2] * 100 / total))
               .arg(n(v[3] * 100 / total))
               .arg(n(v[4] * 100 / total));
  }
  // Heading -1 in T201 marks a field that is loaded but not shown. T120 keeps its X and Y out of
  // the export with a 0 in AExcel.
  sql += QStringLiteral(
      "INSERT INTO NombresCampos VALUES ('T901', 1, 'Uso', NULL, NULL, NULL, NULL, NULL);"
      "INSERT INTO NombresCampos VALUES ('T901', 2, 'Falta', NULL, NULL, NULL, NULL, NULL);"
      "INSERT INTO NombresCampos VALUES ('T902', 1, 'Uso', NULL, NULL, NULL, NULL, NULL);"
      "INSERT INTO NombresCampos VALUES ('T201', -1, 'EspecieVXA3', NULL, NULL, NULL, NULL, NULL);"
      "INSERT INTO NombresCampos VALUES ('T201', 1, 'Concepto', 1800, 'Concepto', 0, NULL, 1);"
      "INSERT INTO NombresCampos VALUES ('T201', 2, 'Valor', NULL, 'Valor', 7, '#,##0.00', 1);"
      "INSERT INTO NombresCampos VALUES ('T120', 1, 'X', NULL, 'X', 7, NULL, 0);"
      "INSERT INTO NombresCampos VALUES ('T120', 2, 'Y', NULL, 'Y', 7, NULL, 0);"
      "INSERT INTO NombresCampos VALUES ('T120', 3, 'Codigo', NULL, 'Código', 7, '#,##0', 1);"
      "INSERT INTO NombresCampos VALUES ('T120', 4, 'Nombre', NULL, 'Nombre de la base', 0, NULL, 1);"
      "INSERT INTO NombresCampos VALUES ('TSin', 1, 'Campo1', NULL, NULL, NULL, NULL, NULL);"
      "INSERT INTO NombresCampos VALUES ('TSin', 2, 'Campo2', NULL, NULL, NULL, NULL, NULL);"
      "INSERT INTO NombresCampos VALUES ('T116', 1, 'Formacion', NULL, 'Formación', 0, NULL, 1);"
      "INSERT INTO NombresCampos VALUES ('T116', 2, 'Estrato', NULL, 'Estrato', 4, NULL, 1);"
      "INSERT INTO NombresCampos VALUES ('T116', 3, 'Especie', NULL, 'Especie', 0, NULL, 1);");
  ejecuta(ruta, sql);
  return ruta;
}

}  // namespace prueba
