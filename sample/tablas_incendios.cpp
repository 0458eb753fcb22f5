// The fire tables and their treeless-land twins (Incendios, DesarboladoRiesgos).
#include <QStringList>
#include <cmath>

#include "sample/tablas_comun.h"

namespace muestra::tablas {

namespace {

// Column headings shared by T504 and T504d, so the wooded and the treeless table always show the
// same thickness classes.
const QStringList kEspesores = {"< 1 cm", "1-3 cm", "3-5 cm", "5-10 cm", "> 10 cm"};

QStringList modelosCombustible() {
  QStringList modelos;
  for (int i = 1; i <= 13; ++i) modelos << QStringLiteral("Modelo %1").arg(i);
  return modelos;
}

void reaccionAlFuego(const Provincia& p, QVector<TablaResultado>& t) {
  // The strata are written out here and do not come from the province, unlike T504 below, so this
  // table has ten rows whatever strata the province has.
  Cruce c516{"T516",     "516. MODELO DE COMBUSTIBLE POR ESTRATO. PORCENTAJE (%)",     "Estrato",
             "Estrato",  {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}, modelosCombustible(),
             kPorcentaje};
  c516.filaTotal = false;
  // The amounts from cruzada are only an intermediate step: the percentages take over the code and
  // title, and they alone are appended.
  t << porcentajes(cruzada(c516, aleatorio("T516", 0, 40, 0.5)), "T516", c516.titulo);
  Cruce c504{"T504",
             "504. ESPESOR DE LA CAPA PROTECTORA. PORCENTAJE (%)",
             "Estrato",
             "Estrato",
             codigosEstrato(p),
             kEspesores,
             kPorcentaje};
  c504.filaTotal = false;
  t << porcentajes(cruzada(c504, aleatorio("T504", 0, 50, 0.2)), "T504", c504.titulo);

  // One code serves as table name and as the key of the random values, so each treeless table
  // draws figures of its own. The lambda holds t by reference and appends directly to the caller's
  // list.
  auto desarbolado = [&](const char* codigo, const char* titulo, const QStringList& clases) {
    Cruce c{codigo, titulo, "Especie", "Especie", kMatorral, clases, kPorcentaje};
    c.filaTotal = false;
    t << porcentajes(cruzada(c, aleatorio(codigo, 0, 50, 0.2)), codigo, titulo);
  };
  desarbolado("T504d", "504d. Espesor de la capa protectora en monte desarbolado. Porcentaje (%)",
              kEspesores);
  desarbolado("T507d", "507d. Manifestaciones erosivas en monte desarbolado. Porcentaje (%)",
              {"Tipo 1. Ninguna manifestación", "Tipo 2. Cuellos de raíces al descubierto",
               "Tipo 3. Regueros de 20 cm como máximo", "Tipo 4. Cárcavas y barrancos en V",
               "Tipo 5. Cárcavas y barrancos en U", "Tipo 6. Deslizamientos del terreno"});
  desarbolado("T516d", "516d. Combustibilidad en monte desarbolado. Porcentaje (%)", modelosCombustible());
}

// Fires by year, 1996 to 2007. The rows are stored as a table grows: 1998 onwards first, the two
// earliest years appended later, and a last row of period totals without a year. 2001 burnt
// 120.5 ha of which 40.5 ha wooded (halves that round to the even neighbour: 80 and 40 on the
// charts); the mean area of 2004 is 12.25 ha; the treeless area of 2003 is 312.5 ha.
void evolucion(QVector<TablaResultado>& t) {
  TablaResultado t250;
  t250.codigo = "T250";
  t250.titulo = "250. EVOLUCIÓN DE LOS INCENDIOS FORESTALES";
  t250.campos << numero("Año", "Año", 1, "0", "SHORT")
              << numero("NumIncendios", "Nº de incendios", 2, kEntero, "LONG")
              << numero("SupQuemada", "Superficie quemada (ha)", 3, kHa)
              << numero("SupArboladaQuemada", "Superficie arbolada quemada (ha)", 4, kHa)
              << numero("SuperficieMedia", "Superficie media por incendio (ha)", 5, kHa);
  TablaResultado t250d;
  t250d.codigo = "T250d";
  t250d.titulo = "250d. Superficie quemada de monte desarbolado";
  t250d.campos << numero("Año", "Año", 1, "0", "SHORT")
               << numero("SupNoArboladaQuemada", "Superficie no arbolada quemada (ha)", 2, kHa);
  struct Anio {
    int anio, incendios;
    double sup, arbolada;
  };
  QVector<Anio> anios;
  Azar azar(4250);
  for (int anio = 1996; anio <= 2007; ++anio) {
    // Braces evaluate from left to right, so the number of fires is always drawn before the area.
    // The fixed years draw as well before they are overwritten, which leaves the figures of the
    // other years independent of them.
    Anio a{anio, azar.entero(60, 260), std::round(azar.entre(150, 4200) * 100) / 100, 0};
    // The wooded part is a share between 0.2 and 0.7 of the total, so it cannot exceed the burnt
    // area and the treeless remainder in T250d stays positive.
    a.arbolada = std::round(a.sup * azar.entre(0.2, 0.7) * 100) / 100;
    if (anio == 2001) a = {anio, 8, 120.5, 40.5};
    if (anio == 2003) a = {anio, a.incendios, 1012.75, 700.25};
    if (anio == 2004) a = {anio, 12, 147.0, 61.3};
    anios << a;
  }
  // Moves the third element to the front, which gives 1998 to 2007 and then 1996 and 1997. Whoever
  // needs the years in sequence has to sort by Año.
  std::rotate(anios.begin(), anios.begin() + 2, anios.end());
  int incendios = 0;
  double sup = 0, arbolada = 0;
  for (const Anio& a : anios) {
    t250.filas << QVariantList{a.anio, a.incendios, a.sup, a.arbolada,
                               std::round(a.sup / a.incendios * 100) / 100};
    // The difference of two decimals held in binary can carry a tiny tail, so it is rounded again
    // to hundredths.
    t250d.filas << QVariantList{a.anio, std::round((a.sup - a.arbolada) * 100) / 100};
    incendios += a.incendios;
    sup += a.sup;
    arbolada += a.arbolada;
  }
  sup = std::round(sup * 100) / 100;
  arbolada = std::round(arbolada * 100) / 100;
  // The mean is total area over total fires, not the average of the yearly means. For 2001 and
  // 2004 alone it would be 267.5 / 20 = 13.38, whereas averaging 15.06 and 12.25 gives 13.66.
  t250.filas << QVariantList{QVariant(), incendios, sup, arbolada, std::round(sup / incendios * 100) / 100};
  t250d.filas << QVariantList{QVariant(), std::round((sup - arbolada) * 100) / 100};
  t << t250 << t250d;
}

// Vegetation after fire: three dynamics per former formation; the formation repeats down the
// first column, which the window joins.
void dinamica(QVector<TablaResultado>& t) {
  TablaResultado t517;
  t517.codigo = "T517";
  t517.titulo = "517. DINÁMICA DE LA VEGETACIÓN TRAS LOS INCENDIOS";
  t517.campos << etiqueta("Formacion", "Formación anterior", 1, 2600)
              << etiqueta("Dinamica", "Dinámica", 2, 2600)
              << numero("Porcentaje", "Porcentaje (%)", 3, kPorcentaje);
  const QStringList dinamicas = {"Regeneración natural", "Matorral de sustitución", "Repoblación"};
  for (int f = 0; f < 4; ++f) {
    double resto = 100;
    for (int d = 0; d < dinamicas.size(); ++d) {
      // Each dynamic but the last takes at most 80 % of what is left, and the last takes the
      // remainder, so a formation adds up to 100. With a hash of 0.5 each time: 40 from 100, 24
      // from 60, and then the remaining 36.
      const double v = d + 1 == dinamicas.size() ? resto : redondea(resto * Azar::hash01(517, f, d) * 0.8, 1);
      resto = redondea(resto - v, 1);
      t517.filas << QVariantList{kFormaciones[f], dinamicas[d], redondea(v, 1)};
    }
  }
  t << t517;
  // Copied once the rows are complete, so T517d has the same fields and figures and differs only
  // in code and title.
  TablaResultado t517d = t517;
  t517d.codigo = "T517d";
  t517d.titulo = "517d. Dinámica de la vegetación de monte desarbolado";
  t << t517d;
}

}  // namespace

// Only the first call depends on the province; the other two give the same tables for any p.
void tablasIncendios(const Provincia& p, QVector<TablaResultado>& t) {
  reaccionAlFuego(p, t);
  evolucion(t);
  dinamica(t);
}

}  // namespace muestra::tablas
