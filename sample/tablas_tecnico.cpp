// The tables of the technical theme: works and treatments by stratum, and the repopulated area.
#include <QStringList>

#include "sample/tablas_comun.h"

namespace muestra::tablas {

void tablasTecnico(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList estratos = codigosEstrato(p);
  // Percentages by stratum; the column headings are the captions of the window's column boxes.
  auto porEstrato = [&](const char* codigo, const char* titulo, const QStringList& clases) {
    Cruce c{codigo, titulo, "Estrato", "Estrato", estratos, clases, kPorcentaje};
    c.total = false;
    c.filaTotal = false;
    t << porcentajes(cruzada(c, aleatorio(codigo, 0, 50, 0.2)), codigo, titulo);
  };
  porEstrato("T510", "510. TRABAJOS DE PREPARACIÓN DEL SUELO. PORCENTAJE (%)",
             {"No se observan", "Ahoyados manuales", "Ahoyados mecanizados", "Subsolados", "Acaballonados",
              "Aterrazados", "No se identifican", "Otros", "Sin datos"});
  porEstrato("T511", "511. TRATAMIENTOS CULTURALES DEL VUELO. PORCENTAJE (%)",
             {"No se observan", "Limpias", "Cortas", "Podas", "Otr. Trat. Vuelo", "Cortas y Otr. Trat. Vuelo",
              "Cortas y podas", "Cortas y limpias"});
  porEstrato("T512", "512. CORTAS DE REGENERACIÓN. PORCENTAJE (%)",
             {"No se observan", "A hecho en fajas", "A hecho en bosquetes", "Por aclareos sucesivos",
              "Entresaca", "Otros, no se sabe", "Sin datos"});

  // Repopulated area: Orden, Año and four classes, ten years and a Total row (11 x 6). A class
  // with nothing repopulated in a year is Null, as the charts meet it.
  auto repoblado = [&](const char* codigo, const char* titulo, const QStringList& clases) {
    QStringList anios;
    for (int a = 1996; a <= 2005; ++a) anios << QString::number(a);
    Cruce c{codigo, titulo, "Año", "Año", anios, clases};
    c.total = false;
    c.huecos = true;
    const Valor azar = aleatorio(codigo, 0, 900, 0.1);
    t << cruzada(c, [azar](int b, int f, int k) { return f == 3 && k == 1 ? 0.0 : azar(b, f, k); });
  };
  repoblado("T311", "311. SUPERFICIE REPOBLADA (ha) POR AÑO Y PROMOTOR",
            {"Administración autonómica", "Ayuntamientos", "Particulares", "Otros"});
  repoblado("T310", "310. SUPERFICIE REPOBLADA (ha) POR AÑO Y ESPECIE",
            {"Pinus pinea", "Quercus ilex", "Quercus suber", "Otras"});
}

}  // namespace muestra::tablas
