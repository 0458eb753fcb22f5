// The erosion table T507 and the eight plant-health tables (T214a/b, T215a/b and their twins).
#include <QStringList>

#include "sample/tablas_comun.h"

namespace muestra::tablas {

namespace {

// Species of the plant-health tables; one name holds an accent and apostrophes.
const QStringList kEspeciesSanidad = {"Eucalyptus camaldulensis", "Pinus pinea",
                                      "Quercus canariensis 'Quejigo de Andalucía'", "Quercus ilex",
                                      "Quercus suber"};
// The twin of 214a has no rows of this species (the window must not show another species' table).
const QString kSinGemela214a = QStringLiteral("Eucalyptus camaldulensis");

// These become the row labels of the tables by agent, and the next list those of the tables by
// severity.
const QStringList kAgentes = {"Insectos",          "Hongos",       "Agentes abióticos", "Fuego",
                              "Acción del hombre", "Otros agentes"};
const QStringList kImportancia = {"Daños leves", "Daños moderados", "Daños graves", "Pies muertos"};

// Stores T507 as percentages alone: the cross table is a temporary whose draws porcentajes
// rescales to row shares.
void erosion(const Provincia& p, QVector<TablaResultado>& t) {
  // Column i + 1 is the type of the window's box i.
  const QStringList tipos = {
      "Tipo 1. Ninguna manifestación",         "Tipo 2. Cuellos de raíces al descubierto",
      "Tipo 3. Regueros de 20 cm como máximo", "Tipo 4. Cárcavas y barrancos en V",
      "Tipo 5. Cárcavas y barrancos en U",     "Tipo 6. Deslizamientos del terreno"};
  const char* titulo = "507. MANIFESTACIONES EROSIVAS. PORCENTAJE (%)";
  Cruce c{"T507", titulo, "Estrato", "Estrato", codigosEstrato(p), tipos, kPorcentaje};
  // With neither total column nor total row, the table holds one row per stratum and the six
  // types, nothing else.
  c.total = false;
  c.filaTotal = false;
  t << porcentajes(cruzada(c, aleatorio("T507", 0, 50, 0.2)), "T507", titulo);
}

// Writes each indicator as a base table followed by its twin, whose code adds a "p": T214a, then
// T214ap.
void sanidad(QVector<TablaResultado>& t) {
  // porAgente picks the row labels and their headings; volumen picks two decimals and the smaller
  // range instead of whole counts.
  struct Indicador {
    const char* codigo;
    const char* titulo;
    bool porAgente;
    bool volumen;
  };
  const Indicador indicadores[] = {
      {"T214a", "214a. CANTIDAD DE PIES MAYORES AFECTADOS SEGÚN EL AGENTE CAUSANTE DEL DAÑO", true, false},
      {"T214b", "214b. CANTIDAD DE PIES MAYORES AFECTADOS SEGÚN LA IMPORTANCIA DEL DAÑO", false, false},
      {"T215a", "215a. VOLUMEN MADERABLE CON CORTEZA (m³) AFECTADO SEGÚN EL AGENTE CAUSANTE DEL DAÑO", true,
       true},
      {"T215b", "215b. VOLUMEN MADERABLE CON CORTEZA (m³) AFECTADO SEGÚN LA IMPORTANCIA DEL DAÑO", false,
       true},
  };
  for (const Indicador& i : indicadores) {
    Cruce c{i.codigo,
            i.titulo,
            i.porAgente ? "Agente" : "Importancia",
            i.porAgente ? "Agente causante" : "Importancia del daño",
            i.porAgente ? kAgentes : kImportancia,
            kClasesDiametricas,
            i.volumen ? kHa : kEntero};
    c.campoFiltro = "Especie";
    c.valoresFiltro = kEspeciesSanidad;
    // About three cells in ten are drawn as zero; they are written as Null here and stay Null in
    // the twin.
    c.huecos = true;
    const TablaResultado base = cruzada(c, aleatorio(i.codigo, 0, i.volumen ? 9000 : 20000, 0.3));
    t << base;
    TablaResultado gemela =
        porcentajes(base, base.codigo + "p", base.titulo + QStringLiteral(". PORCENTAJE (%)"));
    if (base.codigo == QStringLiteral("T214a")) {
      // cruzada puts the filter field last: label, ten classes, Total and Especie make 13 fields,
      // so the index is 12.
      const int especie = static_cast<int>(gemela.campos.size()) - 1;
      // Takes out the species' whole block, six agents and the total row, leaving 28 of 35 rows.
      // The base table was appended before and keeps them.
      gemela.filas.removeIf([&](const QVariantList& f) { return f[especie].toString() == kSinGemela214a; });
    }
    t << gemela;
  }
}

}  // namespace

// Only the erosion table needs the province, for its strata; the species of the others are a fixed
// list.
void tablasErosionFitosanitario(const Provincia& p, QVector<TablaResultado>& t) {
  erosion(p, t);
  sanidad(t);
}

}  // namespace muestra::tablas
