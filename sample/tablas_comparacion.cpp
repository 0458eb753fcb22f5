// The comparison of the two inventory editions: the columns "VXA2" and "VXA3" side by side.
#include <QStringList>

#include "sample/tablas_comun.h"

namespace muestra::tablas {
namespace {

// Strata of the stock tables as the inventory writes them: numeric text, one below 10 without
// its zero, so the list's "03" and the stored "3" differ and the numeric order is not the text's.
const QStringList kEstratosComparacion = {"3", "10", "11", "12", "13", "14", "15", "16", "17", "18"};

TablaResultado dosEdiciones(const QString& codigo, const QString& titulo, const QStringList& filas,
                            const QString& campoFila, const QString& tituloFila,
                            const QString& formato = kHa) {
  Cruce c{codigo, titulo, campoFila, tituloFila, filas, {"VXA2", "VXA3"}, formato};
  c.total = false;
  TablaResultado r = cruzada(c, aleatorio(codigo, 500, 90000));
  r.campos[1].campo = "VXA2";
  r.campos[2].campo = "VXA3";
  r.campos << numero("Diferencia", "Diferencia", 4, formato);
  for (QVariantList& f : r.filas) f << redondea(f[2].toDouble() - f[1].toDouble(), 2);
  return r;
}

// The same with a filter field (species or stratum) leading each block of rows. A numeric filter
// field holds the values as numbers.
TablaResultado dosEdicionesPor(const QString& codigo, const QString& titulo, const QString& campoFiltro,
                               const QStringList& valores, const QStringList& filas, const QString& campoFila,
                               const QString& tituloFila, const QString& formato = kHa,
                               bool filtroNumerico = false) {
  Cruce c{codigo, titulo, campoFila, tituloFila, filas, {"VXA2", "VXA3"}, formato};
  c.total = false;
  c.filaTotal = false;
  c.campoFiltro = campoFiltro;
  c.valoresFiltro = valores;
  TablaResultado r = cruzada(c, aleatorio(codigo, 0, 900));
  r.campos[1].campo = "VXA2";
  r.campos[2].campo = "VXA3";
  if (filtroNumerico) {
    r.campos.last().tipo = QStringLiteral("LONG");
    for (QVariantList& f : r.filas) f.last() = f.last().toString().toInt();
  }
  return r;
}

// Block b, row f of a table written by dosEdicionesPor with n rows per block.
QVariantList& Fila(TablaResultado& t, int b, int f, int n) { return t.filas[b * n + f]; }

}  // namespace

void tablasComparacion(const Provincia& p, QVector<TablaResultado>& t) {
  const QStringList especies = nombresCientificos(p).mid(0, 12);
  QStringList conTodas = especies;
  conTodas << "Todas las especies";
  const QStringList estratos = codigosEstrato(p);
  t << dosEdiciones("T901", "901. COMPARACIÓN DE SUPERFICIES POR USO ENTRE EL VXA2 Y EL VXA3", kUsos, "Uso",
                    "Uso");
  t << dosEdiciones("T902", "902. COMPARACIÓN DE LA BIOMASA PRINCIPAL (VCC m³) POR ESPECIE", especies,
                    "Especie", "Especie");
  // Tree counts per species and diameter class: Especie, CD, VXA2, VXA3 (the charts read them by name).
  const QStringList clases = kClasesDiametricas;
  const int n = clases.size();
  TablaResultado t903 = dosEdicionesPor("T903", "903. CANTIDAD DE PIES POR ESPECIE Y CLASE DIAMÉTRICA",
                                        "Especie", conTodas, clases, "CD", "Clase diamétrica", kEntero);
  // The first species: counts whose rounding shows (halves go to the even number); the second: a
  // class without a third-edition count.
  Fila(t903, 0, 0, n)[1] = 4564.5;
  Fila(t903, 0, 1, n)[1] = 4565.5;
  Fila(t903, 0, 2, n)[1] = 999.0;
  Fila(t903, 1, 3, n)[2] = QVariant();
  t << t903;
  for (const char* codigo : {"T910Todos", "T910May"}) {
    const bool todos = qstrcmp(codigo, "T910Todos") == 0;
    TablaResultado t910 =
        dosEdicionesPor(codigo,
                        todos ? "910. DISTRIBUCIÓN DIAMÉTRICA DE TODOS LOS PIES. PORCENTAJE (%)"
                              : "910. DISTRIBUCIÓN DIAMÉTRICA DE LOS PIES MAYORES. PORCENTAJE (%)",
                        "Especie", conTodas, clases, "CD", "Clase diamétrica", kPorcentaje);
    Fila(t910, 0, 0, n)[1] = 12.5;
    Fila(t910, 1, 4, n)[1] = QVariant();
    t << t910;
  }
  // The remeasurement and dasometric tables name the species by its code as a number; two codes
  // are below 10, which the dasometric list writes with a leading zero.
  QStringList codigosNumericos = {"3", "7"};
  for (const Especie& e : p.especies.mid(0, especies.size() - 2))
    codigosNumericos << QString::number(e.codigo.toInt());
  // Remeasured trees, by species.
  struct Dendro {
    const char *codigo, *titulo, *filtro;
    QStringList filas;
    const char* campoFila;
  };
  const QVector<Dendro> dendro = {
      {"T920",
       "920. CANTIDAD DE PIES REMEDIDOS POR ESPECIE, FORMA DE CUBICACIÓN Y CALIDAD",
       "Especie",
       {"Forma 1", "Forma 2", "Forma 3", "Forma 4", "Forma 5"},
       "Forma"},
      {"T921", "921. DATOS DE LOS PIES REMEDIDOS POR ESPECIE, ÁRBOL Y CLASE DIAMÉTRICA", "Especie", clases,
       "CD"},
      {"T922", "922. DATOS DE LOS PIES REMEDIDOS POR ESPECIE, ÁRBOL Y DIÁMETRO NORMAL", "Especie", clases,
       "CD"},
      {"T924",
       "924. MEDIAS Y DESVIACIONES TÍPICAS DE LOS INCREMENTOS ENTRE INVENTARIOS",
       "EspecieVxa",
       {"Incremento de diámetro (mm)", "Incremento de altura (dm)", "Incremento de volumen (dm³)"},
       "Variable"}};
  for (const Dendro& d : dendro)
    t << dosEdicionesPor(d.codigo, d.titulo, d.filtro, codigosNumericos, d.filas, d.campoFila, d.campoFila,
                         kHa, true);
  // Dasometric changes by stratum, for each species (second and third edition).
  const QStringList metodos = {"CANT. P. MA. Método PZT SC", "CANT. P. MA. Método KRUL", "VCC. Método PZT SC",
                               "VCC. Método KRUL"};
  for (int e = 0; e < 2; ++e)
    for (int k = 0; k < 5; ++k) {
      const int numero = (e == 0 ? 933 : 943) + k;
      const QString titulo =
          k < 4 ? QStringLiteral("%1. CAMBIOS POR ESTRATO, ESPECIE Y UNIDAD DE SUPERFICIE DE %2")
                      .arg(numero)
                      .arg(metodos[k])
                : QStringLiteral("%1. RELACIÓN ENTRE LAS PARCELAS REPETIDAS Y EL TOTAL DE LEVANTADAS")
                      .arg(numero);
      t << dosEdicionesPor(QStringLiteral("T%1").arg(numero), titulo, "Especie", codigosNumericos, estratos,
                           "Estrato", "Estrato", kHa, true);
    }
  for (const char* codigo : {"T938", "T948"})
    t << dosEdicionesPor(
        codigo,
        QString::fromLatin1(codigo).mid(1) + ". DATOS DE EXISTENCIAS PARA TODAS LAS ESPECIES POR ESTRATO",
        "Estrato", kEstratosComparacion, especies, "Especie", "Especie");
  t << dosEdiciones("T2001", "2001. RESULTADOS DE LOS DISTINTOS GRUPOS DEL VXA2", kFormaciones, "Grupo",
                    "Grupo");
  t << dosEdiciones("T3001", "3001. RESULTADOS DE LOS DISTINTOS GRUPOS DEL VXA3", kFormaciones, "Grupo",
                    "Grupo");
}

}  // namespace muestra::tablas
