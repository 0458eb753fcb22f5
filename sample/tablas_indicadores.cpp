// The pan-European indicator tables: one table per indicator, loaded whole by the indicator window.
#include <QStringList>

#include "sample/tablas_comun.h"

namespace muestra::tablas {
namespace {

// The number is plain ASCII, while the text has accents and needs fromUtf8. Passing both to a
// single arg call replaces the two markers at once, so nothing inside the texts can be taken for a
// marker.
QString titulo(const char* numero, const char* texto) {
  return QStringLiteral("Indicador %1. %2").arg(QString::fromLatin1(numero), QString::fromUtf8(texto));
}

// Rows by class with the figures of both editions.
TablaResultado porEdicion(const QString& codigo, const QString& tituloTabla, const QStringList& filas,
                          const QString& tituloFila, const QString& formato = kHa, double maximo = 90000) {
  // The two columns are the same quantity at two dates, so a total across them would count it
  // twice and is switched off.
  Cruce c{codigo, tituloTabla, "Clase", tituloFila, filas, {"VXA2", "VXA3"}, formato};
  c.total = false;
  // The lower bound is a hundredth of the upper one, which keeps the figures above zero and in
  // scale: the default gives 900 to 90000, and a maximum of 5 gives 0.05 to 5. Since maximo is a
  // double, that division does not truncate.
  TablaResultado t = cruzada(c, aleatorio(codigo, maximo / 100, maximo));
  // Field 0 is the row label, so 1 and 2 are the two editions. Only the field names are replaced
  // here; the headings were already given through the Cruce.
  t.campos[1].campo = "VXA2";
  t.campos[2].campo = "VXA3";
  return t;
}

// A first column whose values repeat down the rows (the window joins them), a second column and
// one figure per row.
TablaResultado agrupada(const QString& codigo, const QString& tituloTabla, const QString& tituloGrupo,
                        const QStringList& grupos, const QString& tituloFila, const QStringList& filas,
                        const QString& tituloValor, const QString& formato = kHa) {
  TablaResultado t;
  t.codigo = codigo;
  t.titulo = tituloTabla;
  t.campos << etiqueta("Grupo", tituloGrupo, 1) << etiqueta("Clase", tituloFila, 2)
           << numero("Valor", tituloValor, 3, formato);
  // The group acts as the block and the class as the row, with a single column 0. Two groups of
  // five classes, as in Criterio22, thus give ten rows, each carrying its group name in full.
  const Valor v = aleatorio(codigo, 10, 5000);
  for (int g = 0; g < grupos.size(); ++g)
    for (int f = 0; f < filas.size(); ++f)
      t.filas << QVariantList{grupos[g], filas[f], redondea(v(g, f, 0), 2)};
  return t;
}

// Defoliation by year and species group, written as the inventory publishes it: percentages as
// texts with a decimal comma, an empty cell where a group was not sampled.
TablaResultado defoliacion() {
  TablaResultado t;
  t.codigo = "Criterio21";
  t.titulo = titulo("2.1", "PORCENTAJES DE DEFOLIACIÓN EN LOS ÚLTIMOS AÑOS");
  // Template for the three group columns, which are text because a number field could not hold
  // "sin dato" or a decimal comma. Values have to fit in ten characters.
  const CampoTabla texto{{}, QStringLiteral("TEXT(10)"), {}, 0, QVariant(), 7, {}};
  t.campos << etiqueta("Anio", "Año", 1, 1200);
  const QStringList grupos = {"Coníferas", "Frondosas", "Todas las especies"};
  for (int i = 0; i < grupos.size(); ++i) {
    // Each column starts as a copy of the template and gets its own name, title and heading
    // number, which starts at 2 because the year has heading 1.
    CampoTabla c = texto;
    c.campo = QStringLiteral("Grupo%1").arg(i + 1);
    c.titulo = grupos[i];
    c.numCabecera = i + 2;
    t.campos << c;
  }
  // Every band of the legend and its edges: 10 | 10,5 25 25,5 | 60 60,5 | 75 | 100.
  const QVector<QStringList> filas = {
      {"1995", "10", "10,5", "8,2"},  {"1998", "25", "25,5", "12"},   {"2001", "60", "60,5", ""},
      {"2004", "75", "100", " 30,0"}, {"2007", "0", "sin dato", "5"},
  };
  for (const QStringList& f : filas) {
    QVariantList fila;
    // Only a truly empty text becomes Null. The leading space of " 30,0" and the words "sin dato"
    // are kept, so the reader must cope with both. Each list needs four entries, the year and one
    // per group, as cells are matched to fields by position.
    for (const QString& v : f) fila << (v.isEmpty() ? QVariant() : QVariant(v));
    t.filas << fila;
  }
  return t;
}

}  // namespace

void tablasIndicadores(const Provincia& p, QVector<TablaResultado>& t) {
  // The first eight species, used by indicators 1.6 and 3.1. If the province has fewer, mid simply
  // returns those there are.
  const QStringList especies = nombresCientificos(p).mid(0, 8);
  // The first three entries of kUsos are taken as the forest uses, so the order of that list
  // matters here.
  const QStringList usosForestales = kUsos.mid(0, 3);
  t << porEdicion("Criterio11", titulo("1.1", "SUPERFICIE DE BOSQUE Y OTROS TERRENOS FORESTALES"),
                  usosForestales, "Uso");
  t << porEdicion("Criterio12", titulo("1.2", "SUPERFICIE FORESTAL ARBOLADA SEGÚN TIPOS DE VEGETACIÓN"),
                  kFormaciones, "Formación forestal");
  // Use and ownership are both label columns, hence agrupada: one figure for each pair, and no
  // comparison between editions.
  t << agrupada("Criterio13",
                titulo("1.3", "SUPERFICIE DE BOSQUE Y OTROS TERRENOS FORESTALES SEGÚN USO Y PROPIEDAD"),
                "Uso", usosForestales, "Propiedad", kPropiedad, "Superficie (ha)");
  t << porEdicion("Criterio14", titulo("1.4", "SUPERFICIE FORESTAL ARBOLADA SEGÚN EL ESTADO DE LA MASA"),
                  {"Repoblado", "Monte bravo", "Latizal", "Fustal"}, "Estado de la masa");
  t << porEdicion("Criterio15", titulo("1.5", "SUPERFICIE FORESTAL ARBOLADA SEGÚN EL ORIGEN DE LA MASA"),
                  {"Natural", "Repoblación", "Mixta"}, "Origen de la masa");
  // The last argument sets the scale: volumes run from 9000 to 900000, instead of the default that
  // suits areas in hectares.
  t << porEdicion("Criterio16", titulo("1.6", "VARIACIÓN DEL VOLUMEN DE LA BIOMASA ARBÓREA (VCC m³)"),
                  especies, "Especie", kEntero, 900000);
  t << porEdicion("Criterio17", titulo("1.7", "VARIACIÓN DE LA ESTRUCTURA DE CLASES DIAMÉTRICAS (PIES)"),
                  kClasesDiametricas, "Clase diamétrica", kEntero, 2000000);
  t << porEdicion("Criterio18", titulo("1.8", "ALMACENAMIENTO TOTAL DE CARBONO EN LA BIOMASA ARBÓREA (t)"),
                  kFormaciones, "Formación forestal", kEntero, 400000);
  // Shares the number 1.8 with the table above but is drawn separately under its own code. It is
  // not calculated from Criterio18, and the columns do not add up to 100.
  t << porEdicion("Criterio18p", titulo("1.8", "VARIACIÓN DEL CARBONO ALMACENADO. PORCENTAJE (%)"),
                  kFormaciones, "Formación forestal", kPorcentaje, 100);
  t << defoliacion();
  t << agrupada("Criterio22", titulo("2.2", "DAÑOS IMPORTANTES CAUSADOS POR AGENTES BIÓTICOS Y ABIÓTICOS"),
                "Agente", {"Bióticos", "Abióticos"}, "Daño",
                {"Insectos", "Hongos", "Sequía", "Viento", "Incendios"}, "Superficie afectada (ha)");
  // The years are row labels here, while the columns are still the two editions that porEdicion
  // gives to each of its tables.
  t << porEdicion("Criterio23", titulo("2.3", "SUPERFICIE FORESTAL ANUALMENTE QUEMADA"),
                  {"1999", "2000", "2001", "2002", "2003", "2004"}, "Año", kHa, 6000);
  t << agrupada("Criterio24",
                titulo("2.4", "VARIACIÓN DE LA ACIDEZ Y DE LA ENTRADA DE NUTRIENTES POR LA LLUVIA"),
                "Parámetro", {"pH", "Nitrógeno (kg/ha)", "Azufre (kg/ha)"}, "Año", {"2000", "2002", "2004"},
                "Valor", kPorcentaje);
  t << porEdicion("Criterio31", titulo("3.1", "BALANCE ENTRE CRECIMIENTO Y CORTAS DE MADERA (m³)"), especies,
                  "Especie", kEntero, 300000);
  // The maximum of 100 keeps the figures valid as percentages; they start at 1.
  t << porEdicion("Criterio32",
                  titulo("3.2", "SUPERFICIE FORESTAL SOMETIDA A UN PLAN DE GESTIÓN. PORCENTAJE (%)"),
                  kPropiedad, "Propiedad", kPorcentaje, 100);
  t << porEdicion("Criterio33", titulo("3.3", "VALOR Y CANTIDAD DE FRUTOS"), {"Piñón", "Bellota", "Castaña"},
                  "Producto", kEntero, 50000);
  // The code does not follow the number in the title: Criterio33b is shown as indicator 3.5. A
  // table has to be looked up by its code, not by the number the user sees.
  t << porEdicion("Criterio33b", titulo("3.5", "VALOR Y CANTIDAD DE CORCHO"),
                  {"Corcho de reproducción", "Bornizo"}, "Producto", kEntero, 80000);
  // Criterio34 (hunting) is not calculated for this province: the database has no such table.
  t << porEdicion("Criterio41", titulo("4.1", "SUPERFICIE FORESTAL ARBOLADA NATURAL Y SEMINATURAL ANTIGUA"),
                  kFormaciones, "Formación forestal");
  // Only the first four kinds of protected area count as reserves here, while 4.3 below lists them
  // all; reordering kAreasProtegidas would change this table.
  t << porEdicion("Criterio42", titulo("4.2", "SUPERFICIE DE RESERVAS FORESTALES ESTRICTAMENTE PROTEGIDAS"),
                  kAreasProtegidas.mid(0, 4), "Área protegida", kHa, 20000);
  t << porEdicion("Criterio43",
                  titulo("4.3", "SUPERFICIE FORESTAL ARBOLADA CON RÉGIMEN ESPECIAL DE PROTECCIÓN"),
                  kAreasProtegidas, "Área protegida");
  t << porEdicion("Criterio44", titulo("4.4", "ESPECIES AMENAZADAS Y TOTAL DE ESPECIES FORESTALES"),
                  {"Especies amenazadas", "Total de especies"}, "Especies", kEntero, 300);
  t << porEdicion("Criterio45", titulo("4.5", "SUPERFICIE GESTIONADA PARA LOS RECURSOS GENÉTICOS FORESTALES"),
                  {"Rodales selectos", "Huertos semilleros", "Áreas de conservación"}, "Unidad", kHa, 3000);
  t << porEdicion("Criterio46", titulo("4.6", "PROPORCIÓN DE BOSQUES CON MEZCLA DE DOS O MÁS ESPECIES (%)"),
                  {"Una especie", "Dos especies", "Tres o más especies"}, "Mezcla", kPorcentaje, 100);
  t << porEdicion("Criterio51",
                  titulo("5.1", "SUPERFICIE GESTIONADA PARA LA PROTECCIÓN DEL SUELO Y DEL AGUA"),
                  {"Protección del suelo", "Protección del agua", "Ambas"}, "Función");
  t << porEdicion("Criterio61", titulo("6.1", "CUOTA DEL SECTOR FORESTAL EN EL PRODUCTO INTERIOR BRUTO (%)"),
                  {"Selvicultura", "Industria de la madera", "Industria del corcho"}, "Sector", kPorcentaje,
                  5);
  // kPorcentaje only lends its number format: the title gives the figures in hectares per
  // inhabitant, not as percentages.
  t << porEdicion("Criterio62", titulo("6.2", "DISPONIBILIDAD DE RECREO (ha por habitante)"),
                  {"Áreas recreativas", "Sendas", "Refugios"}, "Servicio", kPorcentaje, 10);
  t << porEdicion("Criterio63", titulo("6.3", "SUPERFICIE FORESTAL DEDICADA A USO RECREATIVO"),
                  {"Parques periurbanos", "Áreas recreativas", "Zonas de acampada"}, "Uso", kHa, 5000);
  t << porEdicion("Criterio64", titulo("6.4", "VARIACIÓN DE LAS TASAS DE EMPLEO FORESTAL"),
                  {"Selvicultura", "Corta y saca", "Industria forestal"}, "Actividad", kEntero, 4000);
}

}  // namespace muestra::tablas
