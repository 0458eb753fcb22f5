/*
 * Builds in a temporary folder the small province the map tests run on, and points the program's
 * shared state at it. The constructor writes two map files, four rasters and a SQLite database,
 * closes that database, and then opens it again as the program's connection. The destructor resets
 * the shared state, so one tree at a time can be in force.
 */
#include "tests/queries_maps/arbol_datos.h"

#include <sqlite3.h>

#include <QDir>
#include <stdexcept>

#include "core/Globales.h"
#include "tests/platform/maps/map_fixtures.h"

namespace {

// Copies SQLite's message into a string before freeing it, since the exception outlives that
// buffer.
void ejecuta(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string m = error ? error : "sqlite";
    sqlite3_free(error);
    throw std::runtime_error(m);
  }
}

}  // namespace

ArbolDatos::ArbolDatos() {
  rutaDatos_ = dir_.filePath("41");
  QDir().mkpath(rutaDatos_ + "/Mapas/Mapas");
  // As the sample province writes them: themes named by a table "temas".
  fixtures::Capa limites = fixtures::capaMunicipios();
  limites.nombre = QStringLiteral("LIMITES");
  limites.tema.clear();
  fixtures::escribeMapa(ruta("Mapas/Mapas/muni41.ddm"), {limites}, {}, {{"LIMITES", "LIMITES"}});
  fixtures::Capa teselas = fixtures::capaTeselas(30);
  teselas.tema.clear();
  // Turned white only now that muni41.ddm is written, so the white outline goes to mapa41.ddm
  // alone.
  limites.linea = QStringLiteral("#ffffff");
  fixtures::escribeMapa(ruta("Mapas/Mapas/mapa41.ddm"), {teselas, limites}, {},
                        {{"MAPA", "Teselas"}, {"LIMITES", "LIMITES"}});
  const struct {
    const char* nombre;
    QColor tinte;
    bool paleta;
  } rasters[] = {{"41.ecw", QColor(180, 140, 90), false},
                 {"41_fcc.ecw", QColor(0, 160, 0), true},
                 {"41_ce.ecw", QColor(40, 90, 200), false},
                 {"41_de.ecw", QColor(200, 40, 160), false}};
  for (const auto& r : rasters)
    fixtures::escribeRaster(ruta(QStringLiteral("Mapas/Raster/") + r.nombre), fixtures::kProvincia, 350, 350,
                            r.tinte, r.paleta);

  sqlite3* db = nullptr;
  if (sqlite3_open(ruta("41.mdb").toUtf8().constData(), &db) != SQLITE_OK) throw std::runtime_error("db");
  ejecuta(db, "create table Municipios (CODIGO text, MUNICIPIO text)");
  // 41017 stands before 41007: a look-up by the code's tail would find it first.
  ejecuta(db, "insert into Municipios values ('41017', 'Municipio diecisiete')");
  for (int n = 1; n <= 20; ++n) {
    if (n == 17) continue;
    // The number is padded to three digits: n = 7 gives 41007 and n = 20 gives 41020.
    const QString sql = QStringLiteral("insert into Municipios values ('41%1', 'Municipio %2')")
                            .arg(n, 3, 10, QLatin1Char('0'))
                            .arg(n);
    ejecuta(db, sql.toUtf8().constData());
  }
  ejecuta(db, "create table Poligon (POLYGON integer, Superficie double)");
  for (int n = 1; n <= 20; ++n) {
    const QString sql = QStringLiteral("insert into Poligon values (%1, %2)").arg(n).arg(n * 10000.0);
    ejecuta(db, sql.toUtf8().constData());
  }
  sqlite3_close(db);

  // The reset comes before the assignments, so that nothing an earlier test set is left and
  // nothing set below is lost.
  Globales::Reinicia();
  Globales::RutaDatos = rutaDatos_;
  Globales::CodigoProvincia = QStringLiteral("41");
  Globales::NombreProvincia = QStringLiteral("Sevilla");
  Globales::ConexionBD = ado::Connection::open(ruta("41.mdb"));
}

ArbolDatos::~ArbolDatos() { Globales::Reinicia(); }

QString ArbolDatos::ruta(const QString& relativa) const { return QDir(rutaDatos_).filePath(relativa); }

// For province 41 this ends in \Mapas\Mapas\Muni41.DDM while the disk holds
// Mapas/Mapas/muni41.ddm, so whoever opens it has to settle the separators as well as the letter
// case.
QString ArbolDatos::mapaMunicipios() const {
  return Globales::RutaDatos + "\\Mapas\\Mapas\\Muni" + Globales::CodigoProvincia + ".DDM";
}

QString ArbolDatos::mapaRecintos() const {
  return Globales::RutaDatos + "\\Mapas\\Mapas\\Mapa" + Globales::CodigoProvincia + ".DDM";
}
