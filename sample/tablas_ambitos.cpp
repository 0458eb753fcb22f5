#include <QStringList>
#include <cmath>

#include "sample/tablas_comun.h"

namespace muestra::tablas {
namespace {

void codigosYCombustibles(QVector<TablaResultado>& t) {
  // Look-up tables of property codes and fuel models.
  TablaResultado prop;
  prop.codigo = "CodigosPropiedad";
  prop.titulo = "CÓDIGOS DE PROPIEDAD";
  prop.campos << etiqueta("Codigo", "Código", 1, 900) << etiqueta("Descripcion", "Descripción", 2, 9000);
  const QStringList codigos = {"1", "2", "3", "4", "5"};
  for (int i = 0; i < kPropiedad.size(); ++i) prop.filas << QVariantList{codigos[i], kPropiedad[i]};
  t << prop;
  TablaResultado mod;
  mod.codigo = "ModCombustible";
  mod.titulo = "MODELOS DE COMBUSTIBLE";
  mod.campos << etiqueta("Modelo", "Modelo", 1, 900) << etiqueta("Grupo", "Grupo", 2, 1500)
             << etiqueta("Descripcion", "Descripción", 3, 8000);
  const QStringList grupos = {"Pastos",   "Pastos",   "Pastos",    "Matorral",  "Matorral",
                              "Matorral", "Matorral", "Hojarasca", "Hojarasca", "Hojarasca",
                              "Restos",   "Restos",   "Restos"};
  const QStringList descripciones = {"Pasto fino, seco y bajo que recubre completamente el suelo",
                                     "Pasto fino, seco y bajo con presencia de matorral o arbolado claro",
                                     "Pasto grueso, denso, seco y alto (más de 1 m)",
                                     "Matorral o plantación joven muy densa, de más de 2 m de altura",
                                     "Matorral denso y verde, de menos de 1 m de altura",
                                     "Parecido al modelo 5, con especies más inflamables",
                                     "Matorral de especies muy inflamables, de 0,5 a 2 m, bajo arbolado",
                                     "Bosque denso sin matorral; hojarasca compacta",
                                     "Parecido al modelo 8, con hojarasca menos compacta",
                                     "Bosque con gran cantidad de leña y árboles caídos",
                                     "Bosque claro o fuertemente aclarado; restos de poda o aclareo",
                                     "Predominio de los restos sobre el arbolado",
                                     "Grandes acumulaciones de restos gruesos y pesados"};
  for (int i = 0; i < grupos.size(); ++i)
    mod.filas << QVariantList{QString::number(i + 1), grupos[i], descripciones[i]};
  t << mod;
  // 516: fuel model by stratum.
  QStringList modelos;
  for (int i = 1; i <= 13; ++i) modelos << QStringLiteral("Modelo %1").arg(i);
  Cruce c516{"T516",     "516. MODELO DE COMBUSTIBLE POR ESTRATO. PORCENTAJE (%)",     "Estrato",
             "Estrato",  {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}, modelos,
             kPorcentaje};
  c516.filaTotal = false;
  t << porcentajes(cruzada(c516, aleatorio("T516", 0, 40, 0.5)), "T516", c516.titulo);
}

// Risks, erosion, fires, technical works and economic value.
void riesgosTecnicos(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList estratos = codigosEstrato(p);
  auto porEstrato = [&](const char* codigo, const char* titulo, const QStringList& clases,
                        bool total = true) {
    Cruce c{codigo, titulo, "Estrato", "Estrato", estratos, clases, kPorcentaje};
    c.total = total;
    c.filaTotal = false;
    t << porcentajes(cruzada(c, aleatorio(codigo, 0, 50, 0.2)), codigo, titulo);
  };
  const QStringList espesores = {"< 1 cm", "1-3 cm", "3-5 cm", "5-10 cm", "> 10 cm"};
  // Erosion manifestations: the six types of the erosion window's column boxes.
  const QStringList erosivas = {
      "Tipo 1. Ninguna manifestación",         "Tipo 2. Cuellos de raíces al descubierto",
      "Tipo 3. Regueros de 20 cm como máximo", "Tipo 4. Cárcavas y barrancos en V",
      "Tipo 5. Cárcavas y barrancos en U",     "Tipo 6. Deslizamientos del terreno"};
  porEstrato("T504", "504. ESPESOR DE LA CAPA PROTECTORA. PORCENTAJE (%)", espesores);
  porEstrato("T507", "507. MANIFESTACIONES EROSIVAS. PORCENTAJE (%)", erosivas, false);
  auto desarbolado = [&](const char* codigo, const char* titulo, const QStringList& clases) {
    Cruce c{codigo, titulo, "Especie", "Especie", kMatorral, clases, kPorcentaje};
    c.filaTotal = false;
    t << porcentajes(cruzada(c, aleatorio(codigo, 0, 50, 0.2)), codigo, titulo);
  };
  desarbolado("T504d", "504d. Espesor de la capa protectora en monte desarbolado. Porcentaje (%)", espesores);
  desarbolado("T507d", "507d. Manifestaciones erosivas en monte desarbolado. Porcentaje (%)", erosivas);
  QStringList modelos;
  for (int i = 1; i <= 13; ++i) modelos << QStringLiteral("Modelo %1").arg(i);
  desarbolado("T516d", "516d. Combustibilidad en monte desarbolado. Porcentaje (%)", modelos);

  // Fires by year: the columns the charts read by name.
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
  Azar azar(4250);
  for (int anio = 1996; anio <= 2007; ++anio) {
    const int n = azar.entero(60, 260);
    const double sup = std::round(azar.entre(150, 4200) * 100) / 100;
    const double arb = std::round(sup * azar.entre(0.2, 0.7) * 100) / 100;
    t250.filas << QVariantList{anio, n, sup, arb, std::round(sup / n * 100) / 100};
    t250d.filas << QVariantList{anio, std::round((sup - arb) * 100) / 100};
  }
  t << t250 << t250d;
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
      const double v = d + 1 == dinamicas.size() ? resto : redondea(resto * Azar::hash01(517, f, d) * 0.8, 1);
      resto = redondea(resto - v, 1);
      t517.filas << QVariantList{kFormaciones[f], dinamicas[d], redondea(v, 1)};
    }
  }
  t << t517;
  TablaResultado t517d = t517;
  t517d.codigo = "T517d";
  t517d.titulo = "517d. Dinámica de la vegetación de monte desarbolado";
  t << t517d;

  // Plant health: damage per species with the percentage twins.
  const QStringList especies = nombresCientificos(p);
  const QStringList danos = {"Sin daños", "Daños leves", "Daños moderados", "Daños graves", "Pies muertos"};
  for (const char* codigo : {"T215a", "T215b"}) {
    const bool a = QString::fromLatin1(codigo).endsWith('a');
    Cruce c{codigo,
            a ? "215a. ESTADO FITOSANITARIO: PIES MAYORES POR AGENTE Y CLASE DIAMÉTRICA"
              : "215b. ESTADO FITOSANITARIO: PIES MAYORES POR AGENTE Y ESTRATO",
            a ? "ClaseDiametrica" : "Estrato",
            a ? "Clase diamétrica" : "Estrato",
            a ? kClasesDiametricas : estratos,
            danos,
            kEntero};
    c.campoFiltro = "Especie";
    c.valoresFiltro = {"Quercus ilex", "Quercus suber", "Pinus pinea", "Eucalyptus camaldulensis"};
    c.huecos = true;
    t << cruzada(c, aleatorio(codigo, 0, 20000, 0.3));
  }
  for (const char* codigo : {"T214a", "T214b", "T215a", "T215b"}) {
    for (const TablaResultado& base : QVector<TablaResultado>(t))
      if (base.codigo == QString::fromLatin1(codigo)) {
        t << porcentajes(base, base.codigo + "p", base.titulo + ". PORCENTAJE (%)");
        break;
      }
  }
}

}  // namespace

void tablasOtrosAmbitos(const Provincia& p, QVector<TablaResultado>& t) {
  codigosYCombustibles(t);
  riesgosTecnicos(p, t);
}

}  // namespace muestra::tablas
