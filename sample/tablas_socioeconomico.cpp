// The tables of the socio-economic and economic valuation windows. Municipios is also the
// municipality look-up of the map tooltip (CODIGO, MUNICIPIO).
#include <QStringList>
#include <cmath>

#include "sample/tablas_comun.h"

namespace muestra::tablas {

void tablasSocioeconomico(const Provincia& p, QVector<TablaResultado>& t) {
  TablaResultado m;
  m.codigo = "Municipios";
  m.titulo = "411. SUPERFICIE FORESTAL POR HABITANTE Y TÉRMINO MUNICIPAL";
  m.campos << etiqueta("CODIGO", "Código", 1, 800) << etiqueta("MUNICIPIO", "Municipio", 2, 3200)
           << numero("Superficie", "Superficie del término (ha)", 3, kHa)
           << numero("SupForestal", "Superficie forestal (ha)", 4, kHa)
           << numero("Habitantes", "Habitantes", 5, kEntero, "LONG")
           << numero("SupForestalHabitante", "Sup. forestal por habitante (ha)", 6, "0.00");
  QVector<double> forestal(p.municipios.size(), 0.0);
  for (const Recinto& r : p.recintos)
    if (r.uso <= UsoDesarbolado) forestal[r.municipio] += r.superficieHa;
  for (int i = 0; i < p.municipios.size(); ++i) {
    const Municipio& mu = p.municipios[i];
    const int habitantes = static_cast<int>(800 + 60000 * std::pow(Azar::hash01(i, 411), 3));
    m.filas << QVariantList{mu.codigo,
                            mu.nombre,
                            redondea(mu.superficieHa, 2),
                            redondea(forestal[i], 2),
                            habitantes,
                            redondea(forestal[i] / habitantes, 2)};
  }
  t << m;

  // Orden, Año and the four sectors in the chart's order; the window charts the last row. The
  // sectors are whole numbers in DOUBLE fields, so a test can write halves.
  TablaResultado po;
  po.codigo = "PersonasOcupadas";
  po.titulo = "412. PERSONAS OCUPADAS POR SECTOR DE ACTIVIDAD";
  po.campos << numero("Año", "Año", 1, "0", "SHORT");
  const QStringList sectores = {"Agricultura", "Industria", "Construcción", "Servicios"};
  for (int k = 0; k < sectores.size(); ++k)
    po.campos << numero(QStringLiteral("Sector%1").arg(k + 1), sectores[k], k + 2, kEntero);
  for (int anio = 2001; anio <= 2006; ++anio) {
    QVariantList f{anio};
    for (int k = 0; k < sectores.size(); ++k) f << static_cast<int>(200 + 30000 * Azar::hash01(anio, k, 412));
    po.filas << f;
  }
  t << po;

  // Forest industries: the sector repeats down the first column (the window joins it).
  TablaResultado ind;
  ind.codigo = "T430";
  ind.titulo = "430. INDUSTRIAS FORESTALES";
  ind.campos << etiqueta("Sector", "Sector", 1, 2600) << etiqueta("Actividad", "Actividad", 2, 3400)
             << numero("Empresas", "Nº de empresas", 3, kEntero, "LONG")
             << numero("Empleo", "Empleo", 4, kEntero, "LONG");
  const QVector<QStringList> actividades = {
      {"Primera transformación", "Aserraderos", "Chapas y tableros"},
      {"Primera transformación", "Preparación de corcho", ""},
      {"Segunda transformación", "Carpintería y mueble", "Envases de madera"},
      {"Segunda transformación", "Manufacturas de corcho", ""},
      {"Celulosa y papel", "Pasta y papel", ""}};
  int n = 0;
  for (const QStringList& a : actividades)
    for (int k = 1; k < a.size(); ++k)
      if (!a[k].isEmpty())
        ind.filas << QVariantList{a[0], a[k], static_cast<int>(2 + 80 * Azar::hash01(430, n)),
                                  static_cast<int>(20 + 900 * Azar::hash01(431, n++))};
  t << ind;

  // Economic value: one table for the four aspects.
  Cruce c850{"T850",
             "850. VALORACIÓN ECONÓMICA DE LOS MONTES",
             "Aspecto",
             "Aspecto",
             {"Aspecto productivo", "Aspecto recreativo", "Aspecto ambiental", "Valor económico total"},
             {"Valor (miles de euros)", "Valor por hectárea (euros/ha)"}};
  c850.total = false;
  c850.filaTotal = false;
  t << cruzada(c850, aleatorio("T850", 100, 90000));
}

}  // namespace muestra::tablas
