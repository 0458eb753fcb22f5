// The tables of the vegetation-structure, regeneration and shrub-cover windows.
#include "sample/tablas_comun.h"

namespace muestra::tablas {

namespace {

// A shrub whose name holds an apostrophe: the shrub window's typed species must reach the filter
// as a value, never as SQL text.
const QString kMatorralApostrofo = QStringLiteral("Retama monosperma 'Blanca'");

// Mixes tables measured on the map, T111 and T122, with drawn ones that are stored as percentages.
void estructura(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p);
  const QStringList estratos = codigosEstrato(p);
  // Returns the row for superficieDe; -1 keeps unwooded polygons, and strata without a formation,
  // out of the sums.
  auto form = [](const Recinto& r) { return arbolado(r) ? formacionDeEstrato(r.estrato) : -1; };
  // The row is the stratum's position in the list that also labels the rows of T122, so both must
  // use the same order. A stratum missing from the list gives -1 and is left out.
  auto est = [estratos](const Recinto& r) {
    return arbolado(r) ? static_cast<int>(estratos.indexOf(r.estrato)) : -1;
  };
  // Canopy cover by formation and by stratum, from the map.
  auto fcc = [](const Recinto& r) { return arbolado(r) ? claseFcc(r.fcc) : -1; };
  Cruce c111{
      "T111",
      "111. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y FRACCIÓN DE CABIDA CUBIERTA",
      "Formacion",
      "Formación forestal dominante",
      kFormaciones,
      kFcc};
  // The sizes passed must match the rows and classes of the Cruce: nine formations by five cover
  // classes make 45 sums.
  t << cruzada(c111, superficieDe(p, form, fcc, kFormaciones.size(), 5));
  // t.last() is the table appended just above, so nothing may be appended in between. Its twin is
  // complete before the vector grows.
  t << porcentajes(
      t.last(), "T111p",
      "111. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y FRACCIÓN DE CABIDA CUBIERTA. "
      "PORCENTAJE (%)");
  Cruce c122{"T122",    "122. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y FRACCIÓN DE CABIDA CUBIERTA",
             "Estrato", "Estrato",
             estratos,  kFcc};
  t << cruzada(c122, superficieDe(p, est, fcc, estratos.size(), 5));

  Cruce c151{
      "T151",       "151. ESTADO DE MASA POR FORMACIÓN FORESTAL DOMINANTE", "Formacion", "Formación forestal",
      kFormaciones, {"Repoblado", "Monte bravo", "Latizal", "Fustal"},      kPorcentaje};
  // A total row would turn into shares of summed random draws, so it is left out; the total column
  // stays and porcentajes sets it to 100.
  c151.filaTotal = false;
  // The draws start at 2, so no row adds up to zero and each can be scaled to 100.
  t << porcentajes(cruzada(c151, aleatorio("T151", 2, 60)), "T151",
                   "151. ESTADO DE MASA POR FORMACIÓN FORESTAL DOMINANTE. PORCENTAJE (%)");
  const QStringList procedencia = {"Autóctono", "Alóctono", "Asilvestrado"};
  Cruce c152a{"T152Arb",  "152. Procedencia geográfica de las especies vegetales arbóreas",
              "Especie",  "Especie",
              especies,   procedencia,
              kPorcentaje};
  c152a.filaTotal = false;
  // With three classes and three zeros in ten draws, about 0.3 * 0.3 * 0.3, or 3 rows in 100, come
  // out all zero, and porcentajes leaves them at 0.
  t << porcentajes(cruzada(c152a, aleatorio("T152Arb", 0, 50, 0.3)), "T152Arb", c152a.titulo);
  Cruce c152m{"T152Mat",  "152. Procedencia geográfica de las especies vegetales arbustivas",
              "Especie",  "Especie",
              kMatorral,  procedencia,
              kPorcentaje};
  c152m.filaTotal = false;
  // The code given to aleatorio differs from that of the tree table, so the two parts of 152 get
  // different numbers.
  t << porcentajes(cruzada(c152m, aleatorio("T152Mat", 0, 50, 0.4)), "T152Mat", c152m.titulo);
  Cruce c153{"T153",
             "153. Origen de la masa por especie",
             "Especie",
             "Especie",
             especies,
             {"Semilla", "Plantación", "Brote de cepa o raíz", "Mixto semilla y brote de cepa",
              "Mixto semilla y plantación", "Mixto plantación y brote de cepa"},
             kPorcentaje};
  c153.filaTotal = false;
  t << porcentajes(cruzada(c153, aleatorio("T153", 0, 50, 0.2)), "T153", c153.titulo);
  Cruce c154{"T154",   "154. Formas fundamentales de masa por especie", "Especie",  "Especie",
             especies, {"Monte Alto", "Monte Medio", "Monte Bajo"},     kPorcentaje};
  c154.filaTotal = false;
  t << porcentajes(cruzada(c154, aleatorio("T154", 0, 50, 0.25)), "T154", c154.titulo);
}

// Writes seedling counts by species and stratum, then tables by stratum with one block per species
// or shrub.
void regeneracion(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p);
  const QStringList estratos = codigosEstrato(p);
  Cruce c210{"T210",    "210. Cantidad de pies menores. (Categoría de desarrollo 4)",
             "Especie", "Especie",
             especies,  estratos,
             kEntero};
  // Half of the cells are drawn as zero and written as Null, and T210p takes over these gaps.
  c210.huecos = true;
  t << cruzada(c210, aleatorio("T210", 0, 300000, 0.5));
  t << porcentajes(t.last(), "T210p",
                   "210. Cantidad de pies menores. (Categoría de desarrollo 4). Porcentaje (%)");

  // By stratum for each species (filter Especie); the headings are the window's box captions
  // or tool tips.
  struct Rege {
    // The row labels and the filter are the same for the three tables, so an entry holds what
    // differs; the number of classes may vary, six in the first and four in the others.
    const char *codigo, *titulo;
    QStringList clases;
  };
  const QVector<Rege> rege = {
      {"T501a",
       "501a. Tipos de regeneración por estrato. Porcentaje (%)",
       {"Siembra o semilla", "Plantación", "Brote de cepa o raíz", "Desconocido", "Dudoso", "Mixto"}},
      {"T501b",
       "501b. Regeneración por categoría de desarrollo. Porcentaje (%)",
       {"h<30cm", "30<=h<130cm", "h>=130cm D.n.<2,5cm", "2,5cm<=D.n<7,5cm"}},
      {"T501c",
       "501c. Densidad de la regeneración en las categorías de desarrollo 1,2 y 3. Porcentaje (%)",
       {"Nula", "Escaso", "Normal", "Abundante"}}};
  for (const Rege& r : rege) {
    Cruce c{r.codigo, r.titulo, "Estrato", "Estrato", estratos, r.clases, kPorcentaje};
    c.total = false;
    c.filaTotal = false;
    // Each species repeats all strata, so 12 species and 10 strata would give 120 rows, with the
    // species in the last, hidden field.
    c.campoFiltro = "Especie";
    c.valoresFiltro = especies;
    // Shares are taken within one stratum of one species. The field after the last class is
    // Especie, not Total, so it is left as it is.
    t << porcentajes(cruzada(c, aleatorio(r.codigo, 0, 50, 0.2)), r.codigo, r.titulo);
  }

  // Shrub cover by species: presence, cover and mean height per stratum.
  Cruce c502{"T502",     "502. MATORRAL POR ESPECIE Y ESTRATO",
             "Estrato",  "Estrato",
             estratos,   {"Presencia (%)", "F.c.c. (%)", "Altura media (dm)"},
             kPorcentaje};
  // The three columns measure different things, so neither a sum over them nor a share of it would
  // mean anything; the draws are stored as they are, at one decimal.
  c502.total = false;
  c502.filaTotal = false;
  c502.campoFiltro = "Especie";
  c502.valoresFiltro = kMatorral;
  // Appending changes this table's own copy of the list, not the shared kMatorral: 10 shrubs and
  // this one make 11 blocks.
  c502.valoresFiltro << kMatorralApostrofo;
  c502.huecos = true;
  t << cruzada(c502, aleatorio("T502", 0, 80, 0.2));
}

}  // namespace

void tablasEstructuraRegeneracion(const Provincia& p, QVector<TablaResultado>& t) {
  estructura(p, t);
  regeneracion(p, t);
}

}  // namespace muestra::tablas
