/*
 * Appends two fixed look-up tables to the catalogue: the ownership codes, whose texts come from
 * the shared kPropiedad list, and thirteen fuel models written out here. Both are built from
 * parallel lists read by position, so an insertion in one list has to be matched in its partners.
 * Nothing is drawn from the province, which is why the entry point leaves that parameter unnamed.
 */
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
  // The loop runs to the length of kPropiedad and indexes codigos with it, so a sixth ownership
  // text needs a sixth code here.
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
  // The order carries meaning: some texts cite another model by number, so the sixth must stay
  // model 6, likened to 5, and the ninth model 9, likened to 8.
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
  // The model number is the position plus one, stored as text: i = 3 gives "4", the first Matorral
  // row.
  for (int i = 0; i < grupos.size(); ++i)
    mod.filas << QVariantList{QString::number(i + 1), grupos[i], descripciones[i]};
  t << mod;
}

}  // namespace

void tablasOtrosAmbitos(const Provincia&, QVector<TablaResultado>& t) { codigosYCombustibles(t); }

}  // namespace muestra::tablas
