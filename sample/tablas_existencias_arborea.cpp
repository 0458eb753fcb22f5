// The tables of the tree-cover stocks window: stocks by species, concept, stratum and errors,
// cork oak, dasometric and dendrometric indicators, and the volume and height models.

#include <QStringList>
#include <cmath>

#include "sample/azar.h"
#include "sample/tablas_comun.h"

namespace muestra::tablas {
namespace {

// A poplar clone whose name holds an apostrophe: the lists and filters must take it as it is.
const QString kClon = QStringLiteral("Populus x canadensis 'I-214'");

// The expression of every model that has a rule of its own, and model 9, which has none.
struct Modelo {
  // Key that ties a row of T401Datos to its expression. Each number used in kAjustes and in the
  // generic rows further down has an entry here, so a new model number there needs a new entry
  // here too.
  int numero;
  // Holds characters beyond ASCII such as ² and ·, so it has to be decoded with fromUtf8;
  // fromLatin1 would turn each of them into two wrong characters.
  const char* expresion;
};
const Modelo kModelos[] = {
    {1, "VCC = a + b  (D.n.)²"},
    {7, "VCC = a + b (D.n.)² H.t. + c D.n."},
    {8, "VCC = a + b D.n. + c (D.n.)²"},
    {9, "VCC = a · b^D.n."},
    {10, "VSC = a + b D.n. + c (D.n.)² H.t."},
    {11, "VCC = p (D.n.)^q (H.t.)^r"},
    {12, "H.t. = p (D.n.)^q"},
    {13, "VCC = a + b (D.n. - D.n.m.)"},
    {14, "VSC = p (D.n.)^q"},
    {15, "H.t. = a + b ln(D.n.)"},
    {16, "IAVC = a + b (D.n.)²"},
    {17, "VCC = a + b D.n. + c (D.n.)²"},
    {18, "H.t. = p + q ln(D.n.)"},
    {19, "VCC = a + b D.n. + c (D.n.)² + d (D.n.)³"},
    {20, "VCC = a + b D.n. + d (D.n.)³"},
    {21, "VCC = c (D.n.)² + d (D.n.)³"},
    {25, "VCC = p + q D.n. + r (D.n.)²"},
};

// Hand-written rows of T401Datos: species, parameter, form, model and a, b, c, d, p, q, r, Dnm
// (Null where the text is empty).
struct Ajuste {
  // An empty parametro becomes Null in the table, while especie and forma are stored as they are.
  // The three are read with fromLatin1, so they must stay plain ASCII.
  const char *especie, *parametro, *forma;
  int modelo;
  // Texts and not doubles, so that an absent coefficient ("") can be told from a real 0. Position
  // gives the meaning: a, b, c, d, p, q, r, Dnm, the same order as the list coef below. All eight
  // must be written, because a missing one would be a null pointer and the loop that fills the
  // rows reads its first character.
  const char* coeficientes[8];
};
const Ajuste kAjustes[] = {
    // The three worked examples.
    {"Quercus ilex", "VCC", "Forma 1", 8, {"12.5", "-0.75", "0.031", "", "", "", "", ""}},
    {"Quercus ilex", "Altura total", "Forma 1", 15, {"1.3", "0.85", "", "", "", "", "", ""}},
    {"Quercus ilex", "IAVC", "Forma 1", 20, {"12.5", "-0.75", "", "0.002", "", "", "", ""}},
    // One row for each other rule.
    {"Quercus ilex", "VCC", "Forma 2", 1, {"2.1", "0.045", "", "", "", "", "", ""}},
    {"Quercus ilex", "VCC", "Forma 3", 7, {"-3.2", "0.0245", "1.5", "", "", "", "", ""}},
    {"Quercus ilex", "VCC", "Forma 4", 13, {"4.75", "0.6", "", "", "", "", "", "225.5"}},
    {"Quercus ilex", "VCC", "Forma 5", 17, {"1", "2", "3", "", "", "", "", ""}},
    {"Quercus ilex", "VCC", "Forma 6", 19, {"0.5", "-1.5", "0.25", "0.001", "", "", "", ""}},
    {"Quercus ilex", "VSC", "Forma 1", 10, {"1.25", "0.5", "", "", "", "", "", ""}},
    {"Quercus ilex", "VSC", "Forma 2", 11, {"", "", "", "", "0.0003", "2.1", "0.9", ""}},
    {"Quercus ilex", "VSC", "Forma 3", 14, {"", "", "", "", "0.12", "2.05", "", ""}},
    {"Quercus ilex", "VSC", "Forma 4", 21, {"", "", "0.05", "-0.0002", "", "", "", ""}},
    {"Quercus ilex", "VSC", "Forma 5", 25, {"", "", "", "", "1.5", "-0.2", "0.04", ""}},
    {"Quercus ilex", "IAVC", "Forma 2", 16, {"0.3", "0.0012", "", "", "", "", "", ""}},
    {"Quercus ilex", "Altura total", "Forma 2", 12, {"", "", "", "", "1.9", "0.42", "7", ""}},
    {"Quercus ilex", "Altura total", "Forma 3", 18, {"", "", "", "", "2.5", "3.75", "", ""}},
    {"Quercus ilex", "Altura total", "Forma 4", 9, {"1", "2", "", "", "", "", "", ""}},
    // A row without parameter: the parameter list leaves it out.
    {"Quercus ilex", "", "Forma 9", 8, {"1", "1", "1", "", "", "", "", ""}},
    // Forms in Orden order, one of them twice.
    {"Quercus suber", "VCC", "Forma 3", 8, {"6.5", "0.4", "0.02", "", "", "", "", ""}},
    {"Quercus suber", "VCC", "Forma 1", 8, {"5.5", "0.3", "0.01", "", "", "", "", ""}},
    {"Quercus suber", "VCC", "Forma 3", 8, {"7.5", "0.5", "0.03", "", "", "", "", ""}},
    {"Quercus suber", "Altura total", "Forma 1", 15, {"1.1", "0.7", "", "", "", "", "", ""}},
};

// Builds the tables one after another and appends each to t. Most go through a Cruce, which
// describes rows, columns and filter, and cruzada, which fills it from a value function of block,
// row and column. T202, T301CD and the two T401 tables are put together by hand because their
// shape does not fit that pattern.
void existenciasArborea(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p);
  QStringList conClon = especies;
  // The clone goes last, so the index of every other species is the same in both lists. It is used
  // as a filter value and in T401Datos, but not as a row of the tables that list species.
  conClon << kClon;
  const QStringList estratos = codigosEstrato(p);
  QStringList estratosTodos = estratos;
  estratosTodos << "Todos los estratos";

  // 201: totals per stratum for the chosen species (filter EspecieVXA3).
  Cruce c201{"T201",      "201. EXISTENCIAS TOTALES POR ESPECIE Y ESTRATO", "Estrato", "Estrato", estratos,
             kExistencias};
  c201.total = false;
  c201.campoFiltro = "EspecieVXA3";
  c201.valoresFiltro = conClon;
  c201.huecos = true;
  t << cruzada(c201, aleatorio("T201", 0, 90000, 0.35));
  // 202: stocks by classification concept (filter Concepto).
  {
    const QStringList conceptos = {"Propiedad", "Área protegida", "Formación forestal", "Estado de masa"};
    // Runs parallel to conceptos: clases[b] holds the row labels of conceptos[b]. A new concept
    // needs an entry in both lists at the same position, or the loop below reads past the end of
    // this one.
    const QVector<QStringList> clases = {
        kPropiedad, kAreasProtegidas, kFormaciones, {"Repoblado", "Monte bravo", "Latizal", "Fustal"}};
    // Filled by hand because each concept has row labels of its own, whereas a Cruce carries a
    // single row list.
    TablaResultado c;
    c.codigo = "T202";
    c.titulo = "202. EXISTENCIAS POR CONCEPTO DE CLASIFICACIÓN";
    c.campos << etiqueta("Clase", "Clase", 1, 4300);
    QStringList columnas = kExistencias;
    columnas << "Cantidad pies menores";
    // Field names count from 1 but headings from 2, since heading 1 belongs to the label: k = 0
    // gives field Clase1 under heading 2.
    for (int k = 0; k < columnas.size(); ++k)
      c.campos << numero(QStringLiteral("Clase%1").arg(k + 1), columnas[k], k + 2, kEntero);
    // Declared last, so the concept must also be the last cell of each row. Cells and fields are
    // matched by position alone.
    c.campos << oculto("Concepto");
    const Valor v = aleatorio("T202", 100, 500000);
    for (int b = 0; b < conceptos.size(); ++b)
      for (int f = 0; f < clases[b].size(); ++f) {
        QVariantList fila{clases[b][f]};
        for (int k = 0; k < columnas.size(); ++k) fila << std::round(v(b, f, k));
        fila << conceptos[b];
        c.filas << fila;
      }
    t << c;
  }
  Cruce c203{"T203",    "203. CANTIDAD DE PIES MAYORES POR ESPECIE Y ESTRATO.",
             "Especie", "Especie",
             especies,  estratos,
             kEntero};
  c203.huecos = true;
  t << cruzada(c203, aleatorio("T203", 0, 400000, 0.5));
  // Works on t.last(), the T203 table appended just above. A table inserted between the two lines
  // would make these the percentages of the wrong table; the same holds for T204 and T204p.
  t << porcentajes(t.last(), "T203p", "203. CANTIDAD DE PIES MAYORES POR ESPECIE Y ESTRATO. PORCENTAJE (%)");
  Cruce c204{"T204",    "204. VOLUMEN MADERABLE CON CORTEZA POR ESPECIE Y ESTRATO.",
             "Especie", "Especie",
             especies,  estratos,
             kHa};
  c204.huecos = true;
  t << cruzada(c204, aleatorio("T204", 0, 250000, 0.5));
  t << porcentajes(t.last(), "T204p",
                   "204. VOLUMEN MADERABLE CON CORTEZA POR ESPECIE Y ESTRATO. PORCENTAJE (%)");
  const QStringList errores = {"CANT. P. MA.", "A.b.m²", "VCC m³", "VSC m³", "IAVC m³"};
  Cruce c211e{"T211E",    "211. ERRORES RELATIVOS DE MUESTREO EN EXISTENCIAS (%) POR ESTRATO",
              "Estrato",  "Estrato",
              estratos,   errores,
              kPorcentaje};
  // Relative errors of different magnitudes cannot be added, neither across the columns nor down
  // the strata, so both totals are switched off. T211T does the same for species.
  c211e.total = false;
  c211e.filaTotal = false;
  t << cruzada(c211e, aleatorio("T211E", 3, 45));
  Cruce c211t{"T211T",    "211. ERRORES RELATIVOS DE MUESTREO EN EXISTENCIAS (%)",
              "Especie",  "Especie",
              especies,   errores,
              kPorcentaje};
  c211t.total = false;
  c211t.filaTotal = false;
  c211t.huecos = true;
  t << cruzada(c211t, aleatorio("T211T", 2, 60, 0.1));
  // 213: cork oak by stratum (filter Estrato, with "Todos los estratos").
  Cruce c213{"T213",
             "213. EXISTENCIAS DE ALCORNOQUE: PIES, LONGITUD Y SUPERFICIE DE DESCORCHE",
             "ClaseDiametrica",
             "Clase diamétrica",
             kClasesDiametricas,
             {"Pies", "Pies descorchados", "Longitud media de descorche (m)", "Superficie descorchada (m²)"},
             kEntero};
  // The columns count trees, average a length and measure an area, so a sum across them would have
  // no meaning.
  c213.total = false;
  c213.campoFiltro = "Estrato";
  c213.valoresFiltro = estratosTodos;
  t << cruzada(c213, aleatorio("T213", 0, 60000, 0.2));

  // Dasometric indicators. Column headings as the window's column boxes name them; T301CD has no
  // "Cant. p. me.".
  const QStringList dasometricos = {"Cantidad de pies", "A.b.m²", "VCC m³", "VSC m³", "IAVC m³", "VLE m³"};
  Cruce c301{"T301",    "301. INDICADORES DASOMÉTRICOS POR ESPECIE Y ESTRATO",
             "Estrato", "Estrato",
             estratos,  {"CANT.P.MA", "A.b.m²", "VCC m³", "VSC m³", "IAVC m³", "VLE m³", "Cant. p. me."},
             kHa};
  c301.total = false;
  c301.filaTotal = false;
  c301.campoFiltro = "EspecieVXA3";
  c301.valoresFiltro = conClon;
  c301.huecos = true;
  t << cruzada(c301, aleatorio("T301", 0, 300, 0.4));
  {
    TablaResultado cd;
    cd.codigo = "T301CD";
    cd.titulo = "301. INDICADORES DASOMÉTRICOS POR ESPECIE, ESTRATO Y CLASE DIAMÉTRICA";
    cd.campos << etiqueta("Estrato", "Estrato", 1, 800)
              << etiqueta("ClaseDiametrica", "Clase diamétrica", 2, 1200);
    for (int k = 0; k < dasometricos.size(); ++k)
      cd.campos << numero(QStringLiteral("Clase%1").arg(k + 1), dasometricos[k], k + 3, kHa);
    cd.campos << oculto("EspecieVXA3");
    const Valor v = aleatorio("T301CD", 0, 120, 0.3);
    for (int b = 0; b < especies.size(); ++b)
      for (int e = 0; e < 3; ++e)
        for (int f = 0; f < kClasesDiametricas.size(); ++f) {
          QVariantList fila{estratos[(b + e) % estratos.size()], kClasesDiametricas[f]};
          for (int k = 0; k < dasometricos.size(); ++k) {
            // Stratum and diameter class are packed into one row index so that each pair draws its
            // own value: e = 2 and f = 5 give 205. This stays unique while there are fewer than
            // 100 diameter classes.
            const double x = redondea(v(b, e * 100 + f, k), 2);
            // The test comes after rounding, so a value such as 0.004 is also stored as Null and
            // not as a printed zero.
            fila << (x == 0 ? QVariant() : QVariant(x));
          }
          fila << especies[b];
          cd.filas << fila;
        }
    t << cd;
  }
  Cruce c304{"T304",
             "304. PORCENTAJE DE PIES DE ALCORNOQUE POR CLASE DE DESCORCHE",
             "ClaseDiametrica",
             "Clase diamétrica",
             kClasesDiametricas,
             {"Bornizo", "Segundero", "Reproducción", "Sin descorchar"},
             kPorcentaje};
  c304.filaTotal = false;
  c304.campoFiltro = "Estrato";
  c304.valoresFiltro = estratosTodos;
  // The amounts from cruzada serve only as input and are not appended. Just the percentages reach
  // t, under the plain code T304, unlike T203 and T204, which keep both versions.
  t << porcentajes(cruzada(c304, aleatorio("T304", 0, 50)), "T304", c304.titulo);

  // Dendrometric indicators per species.
  struct Dendro {
    const char *codigo, *titulo;
    QStringList clases;
  };
  const QVector<Dendro> dendro = {
      {"T402", "402. DISTRIBUCIÓN DE PIES POR CALIDAD", {"Calidad 1", "Calidad 2", "Calidad 3"}},
      {"T403",
       "403. VOLUMEN CON CORTEZA POR FORMA DE CUBICACIÓN",
       {"Forma 1", "Forma 2", "Forma 3", "Forma 4", "Forma 5"}},
      {"T406", "406. ALTURA MEDIA POR CALIDAD", {"Calidad 1", "Calidad 2", "Calidad 3"}},
      {"T407",
       "407. ALTURA MEDIA POR FORMA DE CUBICACIÓN",
       {"Forma 1", "Forma 2", "Forma 3", "Forma 4", "Forma 5"}}};
  for (const Dendro& d : dendro) {
    // A QString makes the comparisons below compare text; comparing d.codigo itself with a literal
    // would compare addresses.
    const QString codigo = QString::fromLatin1(d.codigo);
    Cruce c{d.codigo, d.titulo, "ClaseDiametrica", "Clase diamétrica", kClasesDiametricas, d.clases, kHa};
    c.campoFiltro = "Especie";
    c.valoresFiltro = codigo == "T402" ? conClon : especies;
    c.huecos = true;
    // Trees and volumes can be added across qualities or forms, but the mean heights of T406 and
    // T407 cannot.
    c.total = codigo == "T402" || codigo == "T403";
    c.filaTotal = false;
    t << cruzada(c, aleatorio(d.codigo, 0, 40, 0.3));
    if (codigo == "T403") {
      // A row without species, which the species list skips.
      QVariantList sinEspecie = t.last().filas.first();
      sinEspecie.last() = QVariant();
      t.last().filas << sinEspecie;
    }
  }

  // Volume and height models.
  {
    TablaResultado datos;
    datos.codigo = "T401Datos";
    datos.titulo = "401. MODELOS DE CUBICACIÓN Y DE ALTURA";
    datos.campos << etiqueta("Especie", "Especie", 1) << etiqueta("Parametro", "Parámetro", 2, 1500)
                 << etiqueta("Forma", "Forma", 3, 1200) << numero("Modelo", "Modelo", 4, {}, "SHORT");
    // Must keep the order of Ajuste::coeficientes, as values are appended by position. Headings
    // start at 5, after species, parameter, form and model.
    const QStringList coef = {"a", "b", "c", "d", "p", "q", "r", "Dnm"};
    for (int k = 0; k < coef.size(); ++k) datos.campos << numero(coef[k], coef[k], k + 5, {});
    auto texto = [](const char* s) { return *s ? QVariant(QString::fromLatin1(s)) : QVariant(); };
    for (const Ajuste& a : kAjustes) {
      QVariantList fila{QString::fromLatin1(a.especie), texto(a.parametro), QString::fromLatin1(a.forma),
                        a.modelo};
      for (const char* v : a.coeficientes)
        fila << (*v ? QVariant(QString::fromLatin1(v).toDouble()) : QVariant());
      datos.filas << fila;
    }
    // The other species: fitted models 11, 7, 20 and 12 with values of their own.
    struct Generico {
      const char* parametro;
      int modelo;
    };
    // VCC stands here twice and both entries number their forms from 1, so a species has a VCC
    // Forma 1 with model 11 and another with model 7. Species, parameter and form are therefore no
    // unique key of T401Datos.
    const Generico genericos[] = {{"VCC", 11}, {"VCC", 7}, {"IAVC", 20}, {"Altura total", 12}};
    // One generator feeds all the rows in turn, so adding a species or a form in the middle
    // changes the coefficients of the rows after it.
    Azar azar(4013);
    for (const QString& e : conClon) {
      // These two already have their rows from kAjustes.
      if (e == "Quercus ilex" || e == "Quercus suber") continue;
      for (const Generico& g : genericos)
        for (int forma = 1; forma <= (g.modelo == 12 ? 1 : 2); ++forma) {
          QVariantList fila{e, QString::fromLatin1(g.parametro), QStringLiteral("Forma %1").arg(forma),
                            g.modelo};
          // Fills a to r whether or not the model uses them all. The Null that follows is Dnm,
          // which only the expression of model 13 needs; together they make the eight cells that
          // coef declares.
          for (int k = 0; k < 7; ++k) fila << redondea(azar.entre(-2, 2), 4);
          fila << QVariant();
          datos.filas << fila;
        }
    }
    t << datos;
    TablaResultado modelos;
    modelos.codigo = "T401Modelos";
    modelos.titulo = "401. ECUACIONES DE LOS MODELOS";
    modelos.campos << etiqueta("Modelo", "Modelo", 1, 800) << etiqueta("Expresion", "Expresión", 2, 6000);
    // The number is written as text here but as a number in T401Datos, so matching the two tables
    // takes a conversion.
    for (const Modelo& m : kModelos)
      modelos.filas << QVariantList{QString::number(m.numero), QString::fromUtf8(m.expresion)};
    t << modelos;
  }
}

}  // namespace

// Sole way in from outside, as the rest sits in the unnamed namespace. It appends to t and leaves
// the tables already there untouched.
void tablasExistenciasArborea(const Provincia& p, QVector<TablaResultado>& t) { existenciasArborea(p, t); }

}  // namespace muestra::tablas
