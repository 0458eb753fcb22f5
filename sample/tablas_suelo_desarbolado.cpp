/*
 * Appends the tables to the caller's list in three steps. The land-use and wooded-area figures are
 * summed from the province's recintos, while the shrub and soil figures come from aleatorio,
 * called with each table's code. T101 is written row by row; the others are described by a Cruce
 * (row labels, column classes, format and total flags), which cruzada fills by asking a function
 * for each value. Row labels and the vectors behind those functions must therefore keep the same
 * order.
 */
#include <QStringList>
#include <functional>

#include "sample/tablas_comun.h"

// The tables of the soil, treeless-land physical and vegetation-units windows.

namespace muestra::tablas {
namespace {

// 101: land uses in six levels; 125 and 126: wooded area by conifers/broadleaves and by species.
void unidadesVegetacion(const Provincia& p, QVector<TablaResultado>& t) {
  // Must list the names in the order of p.especies, because row f of T126 is labelled especies[f]
  // but takes its area from porEspecie[f].
  const QStringList especies = nombresCientificos(p);
  // 101: land uses in six levels; the grid joins equal cells of the first six columns.
  {
    TablaResultado u;
    u.codigo = "T101";
    u.titulo = "101. USOS DEL SUELO";
    const QStringList niveles = {"Nivel1", "Nivel2", "Nivel3", "Nivel4", "Nivel5", "Nivel6"};
    const QStringList titulos = {"Uso", "Tipo", "Subtipo", "Clase", "Subclase", "Detalle"};
    for (int i = 0; i < 6; ++i) u.campos << etiqueta(niveles[i], titulos[i], i + 1, 1500);
    u.campos << numero("Superficie", "Superficie (ha)", 7, kHa) << numero("Porcentaje", "%", 8, kPorcentaje);
    double total = 0;
    QVector<double> porUso(NumUsos, 0.0);
    // Both sums run over the same recintos, so the shares are parts of one whole: 250 ha of a use
    // in a total of 1000 ha gives 25.0 %. r.uso is used directly as an index and must lie between
    // 0 and NumUsos - 1.
    for (const Recinto& r : p.recintos) porUso[r.uso] += r.superficieHa, total += r.superficieHa;
    // Indexed by land use like kUsos, so a new use needs an entry here at the same position.
    const QStringList grupo = {"Forestal",    "Forestal",    "Forestal",   "No forestal",
                               "No forestal", "No forestal", "No forestal"};
    for (int k = 0; k < NumUsos; ++k) {
      const QString arbol = k == UsoArbolado ? "Fcc >= 20 %" : k == UsoArboladoRalo ? "Fcc 5-19 %" : "-";
      u.filas.append({grupo[k], kUsos[k], arbol, "-", "-", "-", redondea(porUso[k], 2),
                      redondea(porUso[k] * 100 / total, 1)});
    }
    // The share is written as a fixed 100.0 rather than added up from the rows, whose separately
    // rounded percentages can differ from it slightly.
    u.filas.append({"Total", "Total", "Total", "Total", "Total", "Total", redondea(total, 2), 100.0});
    t << u;
  }
  // 125 and 126: wooded area by conifers/broadleaves and by species.
  {
    QVector<double> porGrupo(2, 0.0), porEspecie(p.especies.size(), 0.0);
    for (const Recinto& r : p.recintos) {
      if (!arbolado(r)) continue;
      const Especie* e = p.especie(r.esp1);
      // Index 0 is conifers and 1 broadleaves, matching the row labels of T125. A species code
      // that p.especie doesn't find gives a null pointer and counts in group 1, yet it matches no
      // entry in the loop below, so its area enters T125 but not T126.
      porGrupo[e && e->conifera ? 0 : 1] += r.superficieHa;
      for (int k = 0; k < p.especies.size(); ++k)
        if (p.especies[k].codigo == r.esp1) porEspecie[k] += r.superficieHa;
    }
    Cruce c125{"T125",
               "125. SUPERFICIE FORESTAL ARBOLADA POR NIVEL MORFOESPECÍFICO",
               "Grupo",
               "Grupo",
               {"Coníferas", "Frondosas"},
               {"Superficie (ha)"}};
    // Turns off only the total column. The Total row keeps its default, since areas of different
    // rows can be added, unlike the percentages further down.
    c125.total = false;
    // The function gets the row as its second argument; the other two are ignored because there is
    // a single value column. The vector is captured by value, so the function doesn't depend on
    // this block's locals.
    t << cruzada(c125, [porGrupo](int, int f, int) { return porGrupo[f]; });
    Cruce c126{"T126",    "126. SUPERFICIE FORESTAL ARBOLADA POR ESPECIE DOMINANTE",
               "Especie", "Especie",
               especies,  {"Superficie (ha)"}};
    c126.total = false;
    t << cruzada(c126, [porEspecie](int, int f, int) { return porEspecie[f]; });
  }
}

void fisiografiaDesarbolado(QVector<TablaResultado>& t) {
  auto alt = [](const Recinto& r) { return claseAltitud(r.altitud); };
  auto pen = [](const Recinto& r) { return clasePendiente(r.pendiente); };
  auto ori = [](const Recinto& r) { return r.orientacion; };
  struct Clases {
    const char *codigo, *titulo;
    std::function<int(const Recinto&)> clase;
    QStringList clases;
  };
  // Treeless land: presence of shrub species by altitude, slope and aspect, in percent.
  const QVector<Clases> desarbolado = {
      {"T108d", "108d. Presencia de las especies vegetales por altitud en monte desarbolado. Porcentaje (%)",
       alt, kAltitudes},
      {"T109d",
       "109d. Presencia de las especies vegetales por pendiente en monte desarbolado. Porcentaje (%)", pen,
       kPendientes},
      {"T113d",
       "113d. Presencia de las especies vegetales por orientación en monte desarbolado. Porcentaje (%)", ori,
       kOrientaciones}};
  // The three tables share the shrub species as rows and differ in their column classes and in the
  // code given to aleatorio. Nothing makes a row or column add up to 100, so both totals are off.
  // With huecos on, a zero is left as Null, as in the repopulated-area tables.
  for (const Clases& f : desarbolado) {
    Cruce c{f.codigo, f.titulo, "Especie", "Especie", kMatorral, f.clases, kPorcentaje};
    c.total = false;
    c.filaTotal = false;
    c.huecos = true;
    t << cruzada(c, aleatorio(f.codigo, 0, 60, 0.15));
  }
}

// Shrub cover of treeless land, and the soil tables by stratum (T5xx) and by shrub species (T5xxd).
// The two tables of soil type and reaction are shown together under the first one's title, which
// therefore names both.
void suelos(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList estratos = codigosEstrato(p);
  // The columns hold different measures, two percentages and a height in decimetres, under one
  // number format. A sum across or down them would mean nothing, hence both flags below are off.
  Cruce c502d{"T502d",   "502d. Matorral por especie en monte desarbolado",    "Especie",  "Especie",
              kMatorral, {"Presencia (%)", "F.c.c. (%)", "Altura media (dm)"}, kPorcentaje};
  c502d.total = false;
  c502d.filaTotal = false;
  t << cruzada(c502d, aleatorio("T502d", 1, 80));

  struct Suelo {
    const char *codigo, *titulo;
    QStringList clases;
    // Chooses the rows: true gives one row per shrub species, false one per stratum.
    bool desarbolado;
  };
  // Inside this body the name hides the function suelos. Soil type and reaction are separate
  // entries because their classes differ, four against three, so each needs its own column set and
  // code.
  const QVector<Suelo> suelos = {
      {"T503", "503. CLASE DE SUELO. PORCENTAJE (%)", {"Arenoso", "Franco", "Arcilloso", "Limoso"}, false},
      {"T503d",
       "503d. Clase de suelo en monte desarbolado. Porcentaje (%)",
       {"Arenoso", "Franco", "Arcilloso", "Limoso"},
       true},
      {"T514a",
       "514. TIPO Y REACCIÓN DEL SUELO. PORCENTAJE (%)",
       {"Silíceo", "Calizo", "Yesoso", "Salino"},
       false},
      {"T514b", "514b. REACCIÓN DEL SUELO. PORCENTAJE (%)", {"Ácido", "Neutro", "Básico"}, false},
      {"T514dTipo",
       "514d. Tipo y reacción del suelo en monte desarbolado. Porcentaje (%)",
       {"Silíceo", "Calizo", "Yesoso", "Salino"},
       true},
      {"T514dReaccion",
       "514d. Reacción del suelo en monte desarbolado. Porcentaje (%)",
       {"Ácido", "Neutro", "Básico"},
       true},
      {"T515", "515. CONTENIDO EN MATERIA ORGÁNICA. PORCENTAJE (%)", {"Bajo", "Medio", "Alto"}, false},
      {"T515d",
       "515d. Contenido de materia orgánica en monte desarbolado. Porcentaje (%)",
       {"Bajo", "Medio", "Alto"},
       true}};
  for (const Suelo& s : suelos) {
    // The heading and the labels must switch together: T503 gets "Estrato" with the stratum codes,
    // T503d gets "Especie" with kMatorral, and both have the same four soil classes as columns.
    Cruce c{s.codigo,
            s.titulo,
            s.desarbolado ? "Especie" : "Estrato",
            s.desarbolado ? "Especie" : "Estrato",
            s.desarbolado ? kMatorral : estratos,
            s.clases,
            kPorcentaje};
    // Only the Total row is turned off; the total column keeps its default here.
    c.filaTotal = false;
    t << porcentajes(cruzada(c, aleatorio(s.codigo, 0, 50, 0.1)), s.codigo, s.titulo);
  }
}

}  // namespace

// The order of the calls is the order of the tables in t. Tables already in the list are left
// alone.
void tablasSueloDesarbolado(const Provincia& p, QVector<TablaResultado>& t) {
  unidadesVegetacion(p, t);
  fisiografiaDesarbolado(t);
  suelos(p, t);
}

}  // namespace muestra::tablas
