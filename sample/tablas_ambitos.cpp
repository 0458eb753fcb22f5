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
  // Erosion manifestations: the six types of the erosion window's column boxes.
  const QStringList erosivas = {
      "Tipo 1. Ninguna manifestación",         "Tipo 2. Cuellos de raíces al descubierto",
      "Tipo 3. Regueros de 20 cm como máximo", "Tipo 4. Cárcavas y barrancos en V",
      "Tipo 5. Cárcavas y barrancos en U",     "Tipo 6. Deslizamientos del terreno"};
  porEstrato("T507", "507. MANIFESTACIONES EROSIVAS. PORCENTAJE (%)", erosivas, false);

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
