/*
 * Writes the province database from the in-memory Provincia and can later alter such a file with
 * SQL statements. escribeBaseProvincia joins result tables and infrastructure tables in one list,
 * from which both the descriptive metadata and the tables themselves are written, so the two
 * agree. Code lists, infrastructure queries, map polygons and plots follow in the same
 * transaction, closed at the end. Values invented for plots come from a hash of the plot and the
 * criterion, so they repeat exactly from run to run.
 */
#include <sqlite3.h>

#include <QHash>
#include <cmath>
#include <stdexcept>

#include "sample/azar.h"
#include "sample/base_datos.h"
#include "sample/bases.h"
#include "sample/criterios.h"
#include "sample/infraestructuras.h"
#include "sample/tablas.h"
#include "sample/tablas_consultaparcelas.h"

namespace muestra {
namespace {

const int kColorTitulo = 0x004000;    // dark green, BGR
const int kColorCabecera = 0xC0E0C0;  // pale green, BGR

// Adds one NombresTablas row per table and one NombresCampos row per described field, and leaves
// the number of field rows in resumen.
void escribeMetadatos(BaseDatos& bd, const QVector<TablaResultado>& tablas, ResumenBase& resumen) {
  bd.creaTabla("NombresTablas", {{"CodTabla", "TEXT(20)"},
                                 {"Titulo", "TEXT(255)"},
                                 {"ColorTitulo", "LONG"},
                                 {"ColorCabecera", "LONG"},
                                 {"ConMarco", "BIT"}});
  bd.creaTabla("NombresCampos", {{"CodTabla", "TEXT(20)"},
                                 {"NumCabecera", "SHORT"},
                                 {"NomCampo", "TEXT(64)"},
                                 {"Ancho", "SINGLE"},
                                 {"TituloCabecera", "TEXT(255)"},
                                 {"Alineacion", "SHORT"},
                                 {"Formato", "TEXT(32)"},
                                 {"AExcel", "BIT"}});
  QVector<QVariantList> nt, nc;
  for (const TablaResultado& t : tablas) {
    nt.append({t.codigo, t.titulo, kColorTitulo, kColorCabecera, t.conMarco ? -1 : 0});
    for (const CampoTabla& c : t.campos) {
      // The sign of numCabecera decides: 0 gives no row, a negative number gives a row with AExcel
      // 0, and a positive one a row with AExcel -1, the stored form of true.
      if (c.numCabecera == 0) continue;
      nc.append({t.codigo, c.numCabecera, c.campo, c.ancho,
                 c.titulo.isEmpty() ? QVariant() : QVariant(c.titulo), c.alineacion,
                 c.formato.isEmpty() ? QVariant() : QVariant(c.formato), c.numCabecera < 0 ? 0 : -1});
    }
  }
  bd.inserta("NombresTablas", nt);
  bd.inserta("NombresCampos", nc);
  resumen.filasNombresCampos = static_cast<int>(nc.size());
}

// Creates each table with an Orden column in front. A data row must hold one value for each field
// that is not soloMetadatos, in the same order, or the insert fails.
void escribeTablas(BaseDatos& bd, const QVector<TablaResultado>& tablas) {
  for (const TablaResultado& t : tablas) {
    QVector<Columna> columnas{{"Orden", "LONG"}};
    for (const CampoTabla& c : t.campos)
      if (!c.soloMetadatos) columnas.append({c.campo, c.tipo});
    bd.creaTabla(t.codigo, columnas);
    QVector<QVariantList> filas;
    int orden = 0;
    for (const QVariantList& f : t.filas) {
      // Orden restarts at 1 in each table and keeps the order of the source rows as data.
      QVariantList fila{++orden};
      fila.append(f);
      filas.append(fila);
    }
    bd.inserta(t.codigo, filas);
  }
}

void escribeListasCodigos(BaseDatos& bd) {
  bd.creaTabla("PCDetTabla", {{"CodTabla", "LONG"}, {"Valor", "TEXT(10)"}, {"DenValor", "TEXT(100)"}});
  QVector<QVariantList> filas;
  QVector<const CriterioMorfologico*> porTabla;
  // Criteria with tabla 0 are plain numbers and have no list of values to describe.
  for (const CriterioMorfologico& c : criteriosMorfologicos())
    if (c.tabla != 0) porTabla.append(&c);
  std::sort(porTabla.begin(), porTabla.end(), [](auto a, auto b) { return a->tabla < b->tabla; });
  // Valor is the position counted from 1, written as text: the third value of a list is "3".
  // escribeConsultas stores codes on this same base in Parcela, so the two must change together.
  for (const CriterioMorfologico* c : porTabla)
    for (int i = 0; i < c->valores.size(); ++i)
      filas.append({c->tabla, QString::number(i + 1), c->valores[i]});
  bd.inserta("PCDetTabla", filas);
}

// Writes the species, strata, polygon and plot tables. Recintos and plots refer to other lists by
// index, so the municipio and recinto numbers must be valid positions in the vectors of p.
void escribeConsultas(BaseDatos& bd, const Provincia& p) {
  bd.creaTabla("DescEspecie",
               {{"Especie", "TEXT(3)"}, {"NOMBREVXA3", "TEXT(100)"}, {"NOMBREVXA", "TEXT(100)"}});
  QVector<QVariantList> filas;
  // Values go in by position: the scientific name lands in NOMBREVXA3 and the common name in
  // NOMBREVXA.
  for (const Especie& e : p.especies) filas.append({e.codigo, e.cientifico, e.vulgar});
  bd.inserta("DescEspecie", filas);

  bd.creaTabla("estratos", {{"Estrato", "TEXT(10)"}, {"Descripcion", "TEXT(255)"}});
  // Assigning replaces the species rows and starts the list with an entry that stands for all
  // strata.
  filas = {{"Todos", "Todos los estratos"}};
  for (const EstratoDef& e : p.estratos) filas.append({e.codigo, e.descripcion});
  bd.inserta("estratos", filas);

  bd.creaTabla("Poligon", {{"POLYGON", "LONG"},
                           {"Superficie", "DOUBLE"},
                           {"Estrato", "TEXT(2)"},
                           {"Esp1", "TEXT(3)"},
                           {"O1", "BYTE"},
                           {"E1", "TEXT(2)"},
                           {"Fcc", "SHORT"},
                           {"Municipio", "TEXT(5)"}});
  filas.clear();
  filas.reserve(p.recintos.size());
  for (const Recinto& r : p.recintos) {
    // Recintos of stratum "00" get Null in O1 and Fcc, which keeps them apart from a measured 0.
    const bool arbolado = r.estrato != "00";
    filas.append({r.numero, r.superficieHa, r.estrato, r.esp1.isEmpty() ? QVariant() : QVariant(r.esp1),
                  arbolado ? QVariant(r.o1) : QVariant(), r.e1.isEmpty() ? QVariant() : QVariant(r.e1),
                  arbolado ? QVariant(r.fcc) : QVariant(), p.municipios[r.municipio].codigo});
  }
  bd.inserta("Poligon", filas);

  QVector<Columna> columnas = {{"Estadillo", "LONG"},  {"Cla", "TEXT(1)"},  {"Subclase", "TEXT(2)"},
                               {"Estrato", "TEXT(2)"}, {"Tipo", "TEXT(1)"}, {"Municipio", "TEXT(5)"},
                               {"Recinto", "LONG"},    {"CX", "LONG"},      {"CY", "LONG"},
                               {"FccTot", "SHORT"},    {"FccArb", "SHORT"}, {"Altitud", "SHORT"},
                               {"Pendiente", "SHORT"}};
  // One column per criterion, after the 13 fixed ones. The row loop below walks the same list in
  // the same order, which is what keeps values and columns aligned.
  for (const CriterioMorfologico& c : criteriosMorfologicos())
    columnas.append({c.columna, c.tabla == 0 ? "SHORT" : "TEXT(2)"});
  bd.creaTabla("Parcela", columnas);
  filas.clear();
  for (const Parcela& pc : p.parcelas) {
    // Municipality, altitude and slope are read from the recinto, so plots in the same one share
    // them.
    const Recinto& r = p.recintos[pc.recinto];
    QVariantList f{pc.estadillo, pc.cla, pc.subclase, pc.estrato, pc.tipo,   p.municipios[r.municipio].codigo,
                   r.numero,     pc.x,   pc.y,        pc.fccTot,  pc.fccArb, r.altitud,
                   r.pendiente};
    int k = 0;
    for (const CriterioMorfologico& c : criteriosMorfologicos()) {
      ++k;
      // u lies in [0, 1) and depends on the plot number, the position of the criterion and whether
      // the class is "A". Reordering the criteria therefore changes the data generated.
      const double u = Azar::hash01(pc.estadillo, k, pc.cla == "A" ? 1 : 2);
      if (c.tabla == 0) {
        // Both ends can occur: with limits 1 and 5, u = 0 gives 1 and u = 0.99 gives 1 +
        // floor(4.95) = 5.
        f << static_cast<int>(c.minimo + std::floor(u * (c.maximo - c.minimo + 1)));
      } else if (c.tabla == 43) {
        // Taken from the recinto instead of the hash, so the plot agrees with the map; the 1 is
        // added because codes start at 1.
        f << QString::number(r.uso + 1);
      } else if (c.tabla == 17) {
        f << (r.e1.isEmpty() ? QVariant() : QVariant(r.e1));
      } else if (Azar::hash01(pc.estadillo, k, 9) < 0.05) {
        f << QVariant();  // not recorded on this plot
      } else {
        // With four values, u = 0.8 gives 1 + 3 = "4"; as u stays below 1, the code never passes
        // the length of the list.
        f << QString::number(1 + static_cast<int>(u * c.valores.size()));
      }
    }
    filas.append(f);
  }
  bd.inserta("Parcela", filas);

  bd.creaTabla("EspecieParcela", {{"Estadillo", "LONG"},
                                  {"Cla", "TEXT(1)"},
                                  {"Subclase", "TEXT(2)"},
                                  {"Especie", "TEXT(3)"},
                                  {"PiesMayores", "LONG"},
                                  {"AreaBasimetrica", "DOUBLE"},
                                  {"VCC", "DOUBLE"},
                                  {"DiametroMedio", "DOUBLE"},
                                  {"AlturaMedia", "DOUBLE"}});
  filas.clear();
  // One row per species in each plot, tied to Parcela by Estadillo, Cla and Subclase.
  for (const Parcela& pc : p.parcelas)
    for (const EspecieEnParcela& e : pc.especies)
      filas.append({pc.estadillo, pc.cla, pc.subclase, e.especie, e.piesMayores, e.areaBasimetrica, e.vcc,
                    e.diametroMedio, e.alturaMedia});
  bd.inserta("EspecieParcela", filas);
}

}  // namespace

ResumenBase escribeBaseProvincia(const Provincia& provincia, const QString& ruta) {
  ResumenBase resumen;
  QVector<TablaResultado> tablas = tablasResultado(provincia);
  const QVector<TablaInfraestructura> infra = infraestructuras(provincia);
  // The infrastructure tables must join the list before the metadata is written, or they would
  // have neither descriptions nor data tables. They also count in resumen.tablasResultado.
  for (const TablaInfraestructura& i : infra) tablas.append(i.tabla);
  BaseDatos bd(ruta);
  escribeMetadatos(bd, tablas, resumen);
  escribeTablas(bd, tablas);
  escribeListasCodigos(bd);
  bd.creaTabla("ConsultasInfraest",
               {{"CodTabla", "TEXT(20)"}, {"NomCampo", "TEXT(64)"}, {"TipoConsulta", "TEXT(1)"}});
  QVector<QVariantList> consultas;
  for (const TablaInfraestructura& i : infra) {
    // The type tells text fields ("t") from numeric ones ("n"). Rows gather over all the tables
    // and are inserted once, after the loop.
    for (const QString& campo : i.camposTexto) consultas.append({i.tabla.codigo, campo, "t"});
    for (const QString& campo : i.camposNumero) consultas.append({i.tabla.codigo, campo, "n"});
    // Coordinates go to a companion table named after the main one: code "X" would give "XCoord".
    bd.creaTabla(i.tabla.codigo + "Coord", {{"Codigo", "LONG"}, {"X", "DOUBLE"}, {"Y", "DOUBLE"}});
    bd.inserta(i.tabla.codigo + "Coord", i.coordenadas);
  }
  bd.inserta("ConsultasInfraest", consultas);
  escribeConsultas(bd, provincia);
  escribeParcelasConsulta(bd, provincia);
  bd.cierra();
  resumen.tablasResultado = static_cast<int>(tablas.size());
  return resumen;
}

// Runs the statements in order on an existing file. No transaction is opened here, so ordinary
// statements take effect one by one, and those before a failing one stay applied.
void modificaBase(const QString& ruta, const QStringList& sentencias) {
  sqlite3* db = nullptr;
  // Without the create flag a missing file is an error instead of a new empty database.
  if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails, and it still has to be closed;
    // closing a null one does nothing.
    sqlite3_close(db);
    throw std::runtime_error("No se puede abrir " + ruta.toStdString());
  }
  for (const QString& s : sentencias) {
    char* error = nullptr;
    if (sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string mensaje = error ? error : "error";
      sqlite3_free(error);
      sqlite3_close(db);
      throw std::runtime_error(mensaje + " en: " + s.toStdString());
    }
  }
  // Rebuilds the file so that pages freed by deleted rows or dropped tables do not remain in it.
  // It comes after the loop because it has to see the final contents.
  sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace muestra
