/*
 * Builds the list of result tables that the sample data offers. The physiography and strata tables
 * are worked out here from the polygons and plots, and the other groups come from the functions of
 * the tablas namespace. All of them receive the same vector, so the order of the calls sets the
 * order of the tables. Percentage tables are derived from the table just appended, which makes the
 * order inside a group matter too.
 */
#include "sample/tablas.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

#include "sample/azar.h"
#include "sample/tablas_comun.h"

namespace muestra {
namespace {

using namespace tablas;

// Cross tables of area. Small functions map a polygon to its row or column number, and
// superficieDe combines two of them over the polygons. The row functions for formation and stratum
// give -1 for a polygon that is not wooded, which matches no row.
void fisiografia(const Provincia& p, QVector<TablaResultado>& t) {
  auto alt = [](const Recinto& r) { return claseAltitud(r.altitud); };
  auto pen = [](const Recinto& r) { return clasePendiente(r.pendiente); };
  auto ori = [](const Recinto& r) { return r.orientacion; };
  auto form = [](const Recinto& r) { return arbolado(r) ? formacionDeEstrato(r.estrato) : -1; };
  const QStringList estratos = codigosEstrato(p);
  auto est = [estratos](const Recinto& r) {
    return arbolado(r) ? static_cast<int>(estratos.indexOf(r.estrato)) : -1;
  };

  // Here the land use itself is the row number, so kUsos has to keep the order of the enum Uso.
  Cruce c105{"T105", "105. SUPERFICIE POR USO Y ALTITUD.", "Uso", "Uso", kUsos, kAltitudes};
  t << cruzada(c105, superficieDe(
                         p, [](const Recinto& r) { return r.uso; }, alt, kUsos.size(), 5));
  // Reads the table appended just before, so nothing may be inserted between the two statements.
  t << porcentajes(t.last(), "T105p", "105. SUPERFICIE POR USO Y ALTITUD. PORCENTAJE (%)");

  // std::function lets lambdas of different types share one list, so a new table of the same shape
  // is a new entry. The classes in clases must be in the order of the numbers that clase returns.
  struct Fisio {
    const char *codigo, *titulo;
    std::function<int(const Recinto&)> clase;
    QStringList clases;
  };
  const QVector<Fisio> formaciones = {
      {"T108", "108. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ALTITUD.", alt,
       kAltitudes},
      {"T109", "109. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y PENDIENTE.", pen,
       kPendientes},
      {"T113", "113. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ORIENTACIÓN.", ori,
       kOrientaciones}};
  for (const Fisio& f : formaciones) {
    Cruce c{f.codigo, f.titulo, "Formacion", "Formación forestal dominante", kFormaciones, f.clases};
    t << cruzada(c, superficieDe(p, form, f.clase, kFormaciones.size(), 5));
    t << porcentajes(t.last(), QString::fromLatin1(f.codigo) + "p",
                     QString::fromUtf8(f.titulo) + " PORCENTAJE (%)");
  }
  const QVector<Fisio> porEstrato = {
      {"T119", "119. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y ALTITUD.", alt, kAltitudes},
      {"T120", "120. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y PENDIENTE.", pen, kPendientes},
      {"T124", "124. SUPERFICIE FORESTAL ARBOLADA POR (ha) POR ESTRATO Y ORIENTACION.", ori, kOrientaciones}};
  for (const Fisio& f : porEstrato) {
    // The row headings are the same list in which est looks up the stratum, so heading and row
    // number cannot drift apart.
    Cruce c{f.codigo, f.titulo, "Estrato", "Estrato", estratos, f.clases};
    t << cruzada(c, superficieDe(p, est, f.clase, estratos.size(), 5));
  }
}

// Writes the strata table and the smaller one of the previous edition.
void vegetacion(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p);
  // 116: the strata of the province; a stratum of two species has a row for each, and the
  // grid joins the repeated cells of the stratum, its formation, its name, its area and plots.
  {
    TablaResultado s;
    s.codigo = "T116";
    s.titulo = "116. ESTRATOS DEL VXA3";
    s.campos << etiqueta("Estrato", "Estrato", 1, 800) << etiqueta("Formacion", "Formación", 2, 2600)
             << etiqueta("Descripcion", "Descripción", 3, 4200) << etiqueta("Especie", "Especie", 4, 2400)
             << etiqueta("Fcc", "Fcc", 5, 1000) << numero("Superficie", "Superficie (ha)", 6, kHa)
             << numero("Parcelas", "Nº de parcelas", 7, kEntero, "LONG");
    // Strata missing from this list fall back to the main species of their definition, or to an
    // empty name when the province does not know that code.
    const QHash<QString, QStringList> especiesEstrato = {
        {"05", {"Pinus pinaster", "Pinus halepensis"}},
        {"06", {"Eucalyptus camaldulensis", "Eucalyptus globulus"}},
        {"08", {"Populus alba", "Fraxinus angustifolia"}},
        {"09", {"Quercus faginea", "Arbutus unedo"}},
        {"10", {"Juniperus phoenicea", "Juniperus oxycedrus"}}};
    for (const EstratoDef& e : p.estratos) {
      double sup = 0;
      int parcelas = 0;
      // Area counts all the polygons of the stratum, while the plot count takes just those of type
      // "1".
      for (const Recinto& r : p.recintos)
        if (r.estrato == e.codigo) sup += r.superficieHa;
      for (const Parcela& pc : p.parcelas)
        if (pc.estrato == e.codigo && pc.tipo == "1") ++parcelas;
      const Especie* esp = p.especie(e.especie);
      const QStringList especies = especiesEstrato.value(e.codigo, {esp ? esp->cientifico : QString()});
      const QString fcc = e.codigo == "01" ? "< 40 %" : e.codigo == "02" ? ">= 40 %" : ">= 5 %";
      // Rows of one stratum differ in the species alone, since equal cells are what the grid
      // joins. The area is therefore repeated: a stratum "05" of 1000 ha has two rows of 1000, and
      // adding up the column would count it twice.
      for (const QString& especie : especies)
        s.filas.append({e.codigo, kFormaciones[formacionDeEstrato(e.codigo)], e.descripcion, especie, fcc,
                        redondea(sup, 2), parcelas});
    }
    t << s;
    // The strata of the previous edition, for the comparisons.
    TablaResultado v2;
    v2.codigo = "T116VXA2";
    v2.titulo = "116. ESTRATOS DEL VXA2";
    v2.campos << etiqueta("Estrato", "Estrato", 1, 800) << etiqueta("Descripcion", "Descripción", 2, 5200)
              << numero("Superficie", "Superficie (ha)", 3, kHa);
    const QStringList antiguos = {"Encinares",     "Alcornocales", "Pinares de pino piñonero",
                                  "Otros pinares", "Eucaliptales", "Riberas y otras frondosas"};
    // These areas do not come from the polygons: a hash of the row number spreads them from 5000
    // to 125000 ha, 0.25 giving 35000. They stay the same whatever the scale of the province.
    for (int i = 0; i < antiguos.size(); ++i)
      v2.filas.append({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), antiguos[i],
                       redondea(5000 + 120000 * Azar::hash01(i, 1162), 2)});
    t << v2;
  }
}

}  // namespace

// Starts with an empty vector that each group receives by reference. Moving a call changes the
// position of its tables in the result.
QVector<TablaResultado> tablasResultado(const Provincia& provincia) {
  QVector<TablaResultado> t;
  fisiografia(provincia, t);
  vegetacion(provincia, t);
  tablas::tablasExistenciasArborea(provincia, t);
  tablas::tablasSueloDesarbolado(provincia, t);
  tablas::tablasEstructuraRegeneracion(provincia, t);
  tablas::tablasOtrosAmbitos(provincia, t);
  tablas::tablasInstitucionalPrados(provincia, t);
  tablas::tablasIncendios(provincia, t);
  tablas::tablasErosionFitosanitario(provincia, t);
  tablas::tablasComparacion(provincia, t);
  tablas::tablasIndicadores(provincia, t);
  tablas::tablasTecnico(provincia, t);
  tablas::tablasSocioeconomico(provincia, t);
  return t;
}

}  // namespace muestra
