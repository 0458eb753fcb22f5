// The tables of the institutional and meadows-with-hedgerows windows.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "sample/tablas_comun.h"

namespace muestra::tablas {

namespace {

// Land by use, formation or stratum, crossed with ownership and protection: from the forest map.
void propiedadProteccion(const Provincia& p, QVector<TablaResultado>& t) {
  // This lambda and the ones below turn a Recinto into a row or column index for superficieDe.
  // Where one has no place in the table, the result is -1.
  auto uso = [](const Recinto& r) { return r.uso; };
  // Only wooded land has a dominant formation, so the rest gets -1 and T106 and T107 cover the
  // wooded area alone.
  auto form = [](const Recinto& r) { return arbolado(r) ? formacionDeEstrato(r.estrato) : -1; };
  const QStringList estratos = codigosEstrato(p);
  // Takes its own copy of the list, so the lambda does not depend on the local variable; copying
  // is cheap because Qt shares the data. A stratum that is not in the list also gives -1, from
  // indexOf. The cast keeps the result an int like that of the other lambdas, as Qt 6 returns a
  // wider type.
  auto est = [estratos](const Recinto& r) {
    return arbolado(r) ? static_cast<int>(estratos.indexOf(r.estrato)) : -1;
  };
  // The use code is used directly as row number. This works only while the codes up to
  // UsoDesarbolado match the first three entries of kUsos, which are the row labels in forestales.
  auto forestal = [](const Recinto& r) { return r.uso <= UsoDesarbolado ? r.uso : -1; };
  const int nProp = kPropiedad.size(), nProt = kAreasProtegidas.size();
  auto prop = [](const Recinto& r) { return propiedadDe(r); };
  auto prot = [](const Recinto& r) { return proteccionDe(r); };
  const QStringList forestales = kUsos.mid(0, 3);
  Cruce c103{"T103", "103. SUPERFICIE FORESTAL POR USO Y PROPIEDAD", "Uso", "Uso", forestales, kPropiedad};
  // The counts given to superficieDe must agree with the labels of the Cruce: 3 is the size of
  // forestales, and nProp that of kPropiedad.
  t << cruzada(c103, superficieDe(p, forestal, prop, 3, nProp));
  // Reads the table appended on the line before, so the two must stay together. The same pairing
  // is used for T104, T106 and T107.
  t << porcentajes(t.last(), "T103p", "103. SUPERFICIE FORESTAL POR USO Y PROPIEDAD. PORCENTAJE (%)");
  Cruce c104{"T104", "104. SUPERFICIE POR USO Y ÁREA PROTEGIDA", "Uso", "Uso", kUsos, kAreasProtegidas};
  t << cruzada(c104, superficieDe(p, uso, prot, kUsos.size(), nProt));
  t << porcentajes(t.last(), "T104p", "104. SUPERFICIE POR USO Y ÁREA PROTEGIDA. PORCENTAJE (%)");
  Cruce c106{"T106",       "106. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y PROPIEDAD",
             "Formacion",  "Formación forestal dominante",
             kFormaciones, kPropiedad};
  t << cruzada(c106, superficieDe(p, form, prop, kFormaciones.size(), nProp));
  t << porcentajes(t.last(), "T106p", c106.titulo + ". PORCENTAJE (%)");
  Cruce c107{
      "T107",       "107. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ÁREA PROTEGIDA",
      "Formacion",  "Formación forestal dominante",
      kFormaciones, kAreasProtegidas};
  t << cruzada(c107, superficieDe(p, form, prot, kFormaciones.size(), nProt));
  t << porcentajes(t.last(), "T107p", c107.titulo + ". PORCENTAJE (%)");
  Cruce c117{"T117",    "117. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y PROPIEDAD",
             "Estrato", "Estrato",
             estratos,  kPropiedad};
  // T117 and T118 hold hectares only; no percentage table is derived from them.
  t << cruzada(c117, superficieDe(p, est, prop, estratos.size(), nProp));
  Cruce c118{"T118",    "118. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y ÁREA PROTEGIDA",
             "Estrato", "Estrato",
             estratos,  kAreasProtegidas};
  t << cruzada(c118, superficieDe(p, est, prot, estratos.size(), nProt));

  // Institutional regimes.
  TablaResultado t620;
  t620.codigo = "T620";
  t620.titulo = "620. RÉGIMEN DE PROTECCIÓN";
  t620.campos << etiqueta("Espacio", "Espacio protegido", 1, 4000)
              << etiqueta("Figura", "Figura de protección", 2, 2200)
              << numero("Superficie", "Superficie (ha)", 3, kHa)
              << numero("SupForestal", "Superficie forestal (ha)", 4, kHa);
  const QStringList espacios = {"Sierra Norte",        "Doñana (entorno)",
                                "Brazo del Este",      "Complejo endorreico de Utrera",
                                "Peñón de Zaframagón", "Cola del embalse de Arcos"};
  // Parallel to espacios: entry i is the figure of protection of space i, so both lists must keep
  // the same length and order.
  const QStringList figuras = {"Parque natural",  "Parque natural",  "Paraje natural",
                               "Reserva natural", "Reserva natural", "Paraje natural"};
  Azar azar(4620);
  for (int i = 0; i < espacios.size(); ++i) {
    const double sup = std::round(azar.entre(300, 170000) * 100) / 100;
    // The forest area is 30 to 95 % of the whole space, so it can never exceed it: 1000 ha would
    // give between 300 and 950.
    t620.filas << QVariantList{espacios[i], figuras[i], sup,
                               std::round(sup * azar.entre(0.3, 0.95) * 100) / 100};
  }
  t << t620;
  TablaResultado t621;
  t621.codigo = "T621";
  t621.titulo = "621. MONUMENTOS NATURALES";
  t621.campos << etiqueta("Monumento", "Monumento natural", 1, 4000)
              << etiqueta("Municipio", "Municipio", 2, 3000) << etiqueta("Tipo", "Tipo", 3, 2000);
  // The municipalities are picked by fixed positions, the highest being 60, so the province must
  // have at least 61 of them. The apostrophe in "l'Algaida" has to come through unchanged, like
  // the one in the clone name.
  t621.filas << QVariantList{"Cerro del Hierro", p.municipios[4].nombre, "Geológico"}
             << QVariantList{"Encina de los Perros", p.municipios[17].nombre, "Árbol singular"}
             << QVariantList{"Acebuche de l'Algaida", p.municipios[60].nombre, "Árbol singular"}
             << QVariantList{"Cascadas del Huéznar", p.municipios[8].nombre, "Hidrológico"};
  t << t621;
  Cruce c630{"T630",
             "630. RÉGIMEN CINEGÉTICO",
             "Regimen",
             "Régimen cinegético",
             {"Coto privado de caza mayor", "Coto privado de caza menor", "Coto intensivo", "Reserva de caza",
              "Zona de caza controlada", "Terreno no cinegético"},
             {"Número", "Superficie (ha)"}};
  // One column is a count and the other an area, so they cannot be added together.
  c630.total = false;
  // Each column needs a scale of its own, which one aleatorio range could not give. A hash of 0.5
  // gives 25 in the first column and 32000 ha in the second. The different first arguments, 630
  // and 631, keep the two from rising and falling together.
  t << cruzada(c630, [](int, int f, int k) {
    return k == 0 ? std::round(5 + 40 * Azar::hash01(630, f)) : 2000 + 60000 * Azar::hash01(631, f);
  });
  Cruce c640{
      "T640",
      "640. RÉGIMEN DE GESTIÓN TÉCNICA",
      "Gestion",
      "Instrumento de gestión",
      {"Proyecto de ordenación", "Plan técnico", "Plan de aprovechamientos", "Sin instrumento de gestión"},
      {"Montes públicos (ha)", "Montes privados (ha)"}};
  t << cruzada(c640, aleatorio("T640", 500, 80000));
}

// Meadows with hedgerows: the indicators of forest land, for that land class.
void pradosSebes(const Provincia& p, QVector<TablaResultado>& t) {
  // Takes up to eight species from the seventh on, so the province needs more than six for these
  // tables to have species rows.
  const QStringList especies = nombresCientificos(p).mid(6, 8);
  // A cultivar whose name holds apostrophes: the typed species must reach the filter as a value.
  const QStringList especiesT201s = especies + QStringList{QStringLiteral("Populus x canadensis 'I-214'")};
  const QStringList estratos = {"Prados con sebes"};
  // Common path of the percentage tables: it draws amounts, converts them with porcentajes and
  // appends only the result. The argument campo serves both as field name and as heading, and is
  // Especie unless the rows are strata.
  auto porcentual = [&](const char* codigo, const char* titulo, const QStringList& filas,
                        const QStringList& clases, const char* campo = "Especie") {
    Cruce c{codigo, titulo, campo, campo, filas, clases, kPorcentaje};
    c.filaTotal = false;
    // Each row keeps one class above zero, so every row adds to 100.
    const Valor azar = aleatorio(codigo, 0, 50, 0.2);
    // An int, to match the row index in the remainder below. The class list must not be empty,
    // since a remainder by zero is undefined.
    const int n = static_cast<int>(clases.size());
    t << porcentajes(cruzada(c,
                             [azar, n](int b, int f, int k) {
                               const double v = azar(b, f, k);
                               // Row f protects class f % n: with three classes, row 4 protects
                               // class 1. There a drawn 0 is raised to at least 1, while a drawn
                               // 35 stays when the alternative is, say, 1 + 0.5 * 40 = 21. Without
                               // this, a row of zeros would leave nothing to divide by.
                               return k == f % n ? std::max(v, 1.0 + Azar::hash01(b, f, 77) * 40) : v;
                             }),
                     codigo, titulo);
  };
  Cruce c201s{"T201s",
              "201s. EXISTENCIAS POR CLASE DIAMÉTRICA Y ESPECIE EN PRADOS CON SEBES",
              "ClaseDiametrica",
              "Clase diamétrica",
              kClasesDiametricas,
              kExistencias,
              kEntero};
  c201s.total = false;
  // The rows are diameter classes and the species is only a filter, so the whole block of classes
  // is repeated for each value, the cultivar included.
  c201s.campoFiltro = "EspecieVXA3";
  c201s.valoresFiltro = especiesT201s;
  c201s.huecos = true;
  t << cruzada(c201s, aleatorio("T201s", 0, 9000, 0.3));
  Cruce c301s{
      "T301s",  "301s. DENSIDAD DE MASA. EXISTENCIAS POR HECTÁREA DE CADA ESPECIE",  "Especie", "Especie",
      especies, {"N pies/ha", "A.b. m²/ha", "VCC m³/ha", "VSC m³/ha", "IAVC m³/ha"}, kHa};
  // Trees, areas and volumes per hectare have different units, and densities of separate species
  // are not summed here either, so both totals are off.
  c301s.total = false;
  c301s.filaTotal = false;
  t << cruzada(c301s, aleatorio("T301s", 0, 200, 0.2));
  Cruce c502s{"T502s",   "502s. MATORRAL POR ESPECIE EN PRADOS CON SEBES",     "Especie",  "Especie",
              kMatorral, {"Presencia (%)", "F.c.c. (%)", "Altura media (dm)"}, kPorcentaje};
  c502s.total = false;
  c502s.filaTotal = false;
  t << cruzada(c502s, aleatorio("T502s", 1, 80));
  Cruce c210s{"T210s",   "210s. CANTIDAD DE PIES MAYORES (CATEGORÍA DE DESARROLLO 4) EN PRADOS CON SEBES",
              "Especie", "Especie",
              especies,  {"Pies"},
              kEntero};
  // With a single column, a total across would only repeat it.
  c210s.total = false;
  t << cruzada(c210s, aleatorio("T210s", 100, 30000));
  porcentual("T501sa", "501sa. TIPO DE REGENERACIÓN. PORCENTAJE (%)", especies,
             {"Sin regeneración", "Brinzales", "Chirpiales", "Mixta"});
  porcentual("T501sb", "501sb. CATEGORÍA DE DESARROLLO. PORCENTAJE (%)", especies,
             {"CATEGORÍA 1 (Altura<30cm)", "CATEGORÍA 2 (30cm<=Altura<130cm)",
              "CATEGORÍA 3 (Altura>=130cm, D<2,5cm)", "CATEGORÍA 4 (2,5cm<=D<7,5cm)"});
  porcentual("T501sc",
             "501sc. DENSIDAD DE LA REGENERACIÓN EN LAS CATEGORÍAS DE DESARROLLO 1,2 Y 3. PORCENTAJE (%)",
             especies, {"Escasa", "Normal", "Abundante"});
  porcentual("T108s", "108s. PRESENCIA DE LAS ESPECIES VEGETALES POR ALTITUD (m). PORCENTAJE (%)", especies,
             kAltitudes);
  porcentual("T109s", "109s. PRESENCIA DE LAS ESPECIES VEGETALES POR PENDIENTE. PORCENTAJE (%)", especies,
             kPendientes);
  porcentual("T113s", "113s. PRESENCIA DE LAS ESPECIES VEGETALES POR ORIENTACIÓN. PORCENTAJE (%)", especies,
             kOrientaciones);
  // From here on the only row is the land class itself, so f is 0 and the protected class is
  // always the first one listed.
  porcentual("T503s", "503s. CLASE DE SUELO. PORCENTAJE (%)", estratos,
             {"Arenoso", "Franco", "Arcilloso", "Limoso"}, "Estrato");
  porcentual("T514sa", "514sa. TIPO DE SUELO. PORCENTAJE (%)", estratos,
             {"Silíceo", "Calizo", "Yesoso", "Salino"}, "Estrato");
  porcentual("T514sb", "514sb. REACCIÓN DEL SUELO. PORCENTAJE (%)", estratos, {"Ácido", "Neutro", "Básico"},
             "Estrato");
  porcentual("T515s", "515s. CONTENIDO EN MATERIA ORGÁNICA. PORCENTAJE (%)", estratos,
             {"Bajo", "Medio", "Alto"}, "Estrato");
  porcentual("T507s", "507s. MANIFESTACIONES EROSIVAS. PORCENTAJE (%)", estratos,
             {"Sin manifestaciones", "Laminar", "Regueros", "Cárcavas"}, "Estrato");
  // Same thirteen headings as in the fire tables. They are built again because the function that
  // makes them there is local to its own file, so a change to one has to be repeated in the other.
  QStringList modelos;
  for (int i = 1; i <= 13; ++i) modelos << QStringLiteral("Modelo %1").arg(i);
  porcentual("T516s", "516s. MODELO DE COMBUSTIBLE. PORCENTAJE (%)", estratos, modelos, "Estrato");
  // These thickness classes repeat those of T504 in the fire tables, and the dynamics of T517s
  // repeat those of T517; both are separate copies to be kept in step by hand.
  porcentual("T504s", "504s. ESPESOR DE LA CAPA PROTECTORA. PORCENTAJE (%)", estratos,
             {"< 1 cm", "1-3 cm", "3-5 cm", "5-10 cm", "> 10 cm"}, "Estrato");
  porcentual("T517s", "517s. DINÁMICA DE LA VEGETACIÓN. PORCENTAJE (%)", estratos,
             {"Regeneración natural", "Matorral de sustitución", "Repoblación"}, "Estrato");
  porcentual("T512s", "512s. CORTAS DE REGENERACIÓN. PORCENTAJE (%)", estratos,
             {"Sin cortas", "Cortas a hecho", "Aclareo sucesivo", "Entresaca"}, "Estrato");
  porcentual("T510s", "510s. TRABAJOS DE PREPARACIÓN DEL SUELO. PORCENTAJE (%)", estratos,
             {"Sin tratamiento", "Desbroce", "Laboreo", "Subsolado", "Ahoyado"}, "Estrato");
  porcentual("T511s", "511s. TRATAMIENTOS CULTURALES DEL VUELO. PORCENTAJE (%)", estratos,
             {"Sin tratamiento", "Clareo", "Claras", "Podas", "Resalveo"}, "Estrato");
}

}  // namespace

// The two groups are independent of each other: each only reads p and appends to t, and t.last()
// is used only after an append of its own. Their order decides just the order of the tables.
void tablasInstitucionalPrados(const Provincia& p, QVector<TablaResultado>& t) {
  propiedadProteccion(p, t);
  pradosSebes(p, t);
}

}  // namespace muestra::tablas
