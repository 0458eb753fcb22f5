/*
 * Turns a description of rows, classes and an optional filter into a finished result table. A
 * Cruce holds the description and a Valor supplies the number for a block, row and class; cruzada
 * asks the Valor for its cells, rounds them and adds the totals. The Valor comes from aleatorio,
 * repeatable numbers seeded by the table code, or from superficieDe, areas summed over the map's
 * polygons. porcentajes then derives shares from a table that cruzada built, finding the classes
 * by the field names cruzada gave them. The class functions return positions in the heading lists,
 * so a list and its function have to change together.
 */
#pragma once

// Builders of result tables shared by the catalogue files: cross tables with totals, their
// percentage twins, and the class lists the tables share.

#include <QHash>
#include <QStringList>
#include <cmath>
#include <functional>
#include <memory>

#include "sample/azar.h"
#include "sample/tablas.h"

namespace muestra::tablas {

// The three formats also decide the rounding in cruzada: kEntero gives no decimals, kPorcentaje
// one, and kHa or another text two.
inline const QString kHa = QStringLiteral("#,##0.00");
inline const QString kPorcentaje = QStringLiteral("0.0");
inline const QString kEntero = QStringLiteral("#,##0");

inline const QStringList kUsos = {
    "Monte arbolado", "Monte arbolado ralo", "Monte desarbolado", "Agrícola y prados artificiales", "Humedal",
    "Agua",           "Artificial"};
// Order and length follow claseAltitud, and the next list follows clasePendiente: the function's
// result is the position here.
inline const QStringList kAltitudes = {"< 200 m", "200-400 m", "400-600 m", "600-800 m", "> 800 m"};
inline const QStringList kPendientes = {"< 3 %", "3-12 %", "12-20 %", "20-35 %", "> 35 %"};
inline const QStringList kOrientaciones = {"Norte", "Este", "Sur", "Oeste", "Llano"};
// Positions are the results of claseFcc.
inline const QStringList kFcc = {"5-9%", "10-19%", "20-39%", "40-69%", "70-100%"};
// Positions are the values in the map of formacionDeEstrato; reordering the names would put areas
// under the wrong formation.
inline const QStringList kFormaciones = {
    "Encinares",      "Alcornocales", "Pinares de pino piñonero", "Pinares de pino resinero y carrasco",
    "Eucaliptales",   "Acebuchales",  "Bosques de ribera",        "Quejigares y otras frondosas",
    "Otras coníferas"};
inline const QStringList kPropiedad = {"Montes de utilidad pública", "Montes públicos no catalogados",
                                       "Montes de particulares", "Montes vecinales en mano común",
                                       "Consorcios y convenios"};
inline const QStringList kAreasProtegidas = {"Parque natural", "Paraje natural", "Reserva natural",
                                             "Espacio Red Natura 2000", "Sin protección"};
inline const QStringList kClasesDiametricas = {"CD 10", "CD 15", "CD 20", "CD 25", "CD 30",
                                               "CD 35", "CD 40", "CD 45", "CD 50", "CD >= 55"};
inline const QStringList kExistencias = {"CANT. P. MA.", "A.b.m²", "VCC m³", "VSC m³", "IAVC m³", "VLE m³"};
inline const QStringList kMatorral = {"Cistus ladanifer",       "Pistacia lentiscus",  "Quercus coccifera",
                                      "Rosmarinus officinalis", "Chamaerops humilis",  "Erica arborea",
                                      "Lavandula stoechas",     "Retama sphaerocarpa", "Ulex parviflorus",
                                      "Phillyrea angustifolia"};

// Strata "01" and "02" share formation 0, so ten strata give nine formations. The code must be
// text with its leading zero: "3" is not found and gives -1, as does "00", and superficieDe leaves
// such polygons out.
inline int formacionDeEstrato(const QString& e) {
  static const QHash<QString, int> m = {{"01", 0}, {"02", 0}, {"03", 1}, {"04", 2}, {"05", 3},
                                        {"06", 4}, {"07", 5}, {"08", 6}, {"09", 7}, {"10", 8}};
  return m.value(e, -1);
}

// Lower bounds belong to the class they open: 199 gives 0, 200 gives 1 and 800 gives 4. The same
// holds for slope and canopy cover below, where a cover of 9 gives 0 and 10 gives 1.
inline int claseAltitud(int a) { return a < 200 ? 0 : a < 400 ? 1 : a < 600 ? 2 : a < 800 ? 3 : 4; }
inline int clasePendiente(int p) { return p < 3 ? 0 : p < 12 ? 1 : p < 20 ? 2 : p < 35 ? 3 : 4; }
inline int claseFcc(int f) { return f < 10 ? 0 : f < 20 ? 1 : f < 40 ? 2 : f < 70 ? 3 : 4; }

// Halves go away from zero, so 2.5 without decimals becomes 3 and -2.5 becomes -3. The result is
// still a binary double, so sums of rounded values need rounding again.
inline double redondea(double v, int decimales) {
  const double f = std::pow(10.0, decimales);
  return std::round(v * f) / f;
}

// A left-aligned text column; n is its place in the grid, counted from 1, and ancho is in twips.
inline CampoTabla etiqueta(const QString& campo, const QString& titulo, int n, int ancho = 2400) {
  return {campo, QStringLiteral("TEXT(100)"), titulo, n, ancho, 0, {}};
}
// Right-aligned, with a Null width so that the grid's default applies.
inline CampoTabla numero(const QString& campo, const QString& titulo, int n, const QString& formato,
                         const QString& tipo = QStringLiteral("DOUBLE")) {
  return {campo, tipo, titulo, n, QVariant(), 7, formato};
}
// The -1 keeps the field out of the grid while it still gets a metadata row, with its own name as
// the heading.
inline CampoTabla oculto(const QString& campo, const QString& tipo = QStringLiteral("TEXT(100)")) {
  return {campo, tipo, campo, -1, QVariant(), 0, {}};
}

// A table of rows by classes with a total column and, at the end of each block, a total row.
// When filtro names a field, one block of rows is written per filter value; that field has no
// grid column of its own (the windows show the value in the title).
struct Cruce {
  // Takes what a table cannot do without; the filter and the switches keep their defaults until
  // the caller sets them, which must happen before cruzada reads the object.
  Cruce(QString codigo_, QString titulo_, QString campoFila_, QString tituloFila_, QStringList filas_,
        QStringList clases_, QString formato_ = kHa)
      : codigo(std::move(codigo_)),
        titulo(std::move(titulo_)),
        campoFila(std::move(campoFila_)),
        tituloFila(std::move(tituloFila_)),
        filas(std::move(filas_)),
        clases(std::move(clases_)),
        formato(std::move(formato_)) {}
  QString codigo, titulo;
  QString campoFila, tituloFila;
  QStringList filas, clases;
  QString formato;
  QString campoFiltro;
  QStringList valoresFiltro;
  bool total = true;      // total column
  bool filaTotal = true;  // total row per block
  bool huecos = false;    // zero cells written as Null
};

using Valor = std::function<double(int bloque, int fila, int clase)>;

// Fields come out in a fixed order: row label, Clase1 onwards, Total if wanted, and the filter
// field last. Callers address columns by these positions, and porcentajes relies on the Clase
// fields being contiguous with Total right after them.
inline TablaResultado cruzada(const Cruce& c, const Valor& valor) {
  TablaResultado t;
  t.codigo = c.codigo;
  t.titulo = c.titulo;
  int n = 1;
  t.campos.append(etiqueta(c.campoFila, c.tituloFila, n++));
  for (int k = 0; k < c.clases.size(); ++k)
    t.campos.append(numero(QStringLiteral("Clase%1").arg(k + 1), c.clases[k], n++, c.formato));
  if (c.total) t.campos.append(numero(QStringLiteral("Total"), QStringLiteral("Total"), n++, c.formato));
  if (!c.campoFiltro.isEmpty()) t.campos.append(oculto(c.campoFiltro));
  // Without a filter one nameless block makes the loop run once; a filter field with no values
  // gives a table without rows.
  const QStringList bloques = c.campoFiltro.isEmpty() ? QStringList{QString()} : c.valoresFiltro;
  const int decimales = c.formato == kEntero ? 0 : c.formato == kPorcentaje ? 1 : 2;
  for (int b = 0; b < bloques.size(); ++b) {
    // The extra slot at the end collects the grand total of the block.
    QVector<double> suma(c.clases.size() + 1, 0.0);
    for (int f = 0; f < c.filas.size(); ++f) {
      QVariantList fila{c.filas[f]};
      double total = 0;
      for (int k = 0; k < c.clases.size(); ++k) {
        // Rounding comes before adding so that the totals agree with the cells on view: 1.26 twice
        // at one decimal gives 1.3 + 1.3 = 2.6, where the raw sum would show 2.5.
        const double v = redondea(valor(b, f, k), decimales);
        total += v;
        suma[k] += v;
        // The test is on the rounded value, so 0.004 at two decimals also becomes Null; the sums
        // are unaffected.
        fila << (c.huecos && v == 0 ? QVariant() : QVariant(v));
      }
      suma[c.clases.size()] += total;
      if (c.total) fila << redondea(total, decimales);
      if (!c.campoFiltro.isEmpty()) fila << bloques[b];
      t.filas.append(fila);
    }
    // The total row carries the filter value too, so it stays with its block when the rows are
    // filtered.
    if (c.filaTotal) {
      QVariantList fila{QStringLiteral("Total")};
      for (int k = 0; k < c.clases.size(); ++k) fila << redondea(suma[k], decimales);
      if (c.total) fila << redondea(suma[c.clases.size()], decimales);
      if (!c.campoFiltro.isEmpty()) fila << bloques[b];
      t.filas.append(fila);
    }
  }
  return t;
}

// The percentage twin of a cross table: each row's classes as a share of its total, one decimal,
// summing to exactly 100 (the largest share takes the rounding rest).
inline TablaResultado porcentajes(const TablaResultado& base, const QString& codigo, const QString& titulo) {
  // Works on a copy, so the base keeps its amounts. Total rows are treated like the others and
  // become the shares of the whole block.
  TablaResultado t = base;
  t.codigo = codigo;
  t.titulo = titulo;
  // The base needs at least one field whose name starts with Clase, since these two positions
  // index the rows below; a row-label field must not start that way or it would be counted as a
  // class.
  int primera = -1, ultima = -1;
  for (int i = 0; i < t.campos.size(); ++i) {
    if (t.campos[i].campo.startsWith(QStringLiteral("Clase"))) {
      if (primera < 0) primera = i;
      ultima = i;
      t.campos[i].formato = kPorcentaje;
    }
    if (t.campos[i].campo == QStringLiteral("Total")) t.campos[i].formato = kPorcentaje;
  }
  for (QVariantList& fila : t.filas) {
    double total = 0;
    for (int i = primera; i <= ultima; ++i) total += fila[i].toDouble();
    // A row without amounts has no shares: its cells become 0 or stay Null, and its Total is not
    // set to 100.
    if (total <= 0) {
      for (int i = primera; i <= ultima; ++i) fila[i] = fila[i].isNull() ? QVariant() : QVariant(0.0);
      continue;
    }
    double suma = 0;
    int mayor = primera;
    for (int i = primera; i <= ultima; ++i) {
      // Null cells stay Null, so the gaps of the base show in the twin as well.
      if (fila[i].isNull()) continue;
      const double v = redondea(fila[i].toDouble() * 100.0 / total, 1);
      if (v > fila[mayor].toDouble() * 100.0 / total || fila[mayor].isNull()) mayor = i;
      fila[i] = v;
      suma += v;
    }
    // One cell takes what rounding left over: amounts 1, 1, 1 give 33.3 three times, 99.9 in sum,
    // and the first becomes 33.4.
    fila[mayor] = redondea(fila[mayor].toDouble() + (100.0 - suma), 1);
    // The name is checked because a table without a total column may have its filter field in this
    // place.
    if (ultima + 1 < t.campos.size() && t.campos[ultima + 1].campo == QStringLiteral("Total"))
      fila[ultima + 1] = 100.0;
  }
  return t;
}

// Random values, the same every run: a table's seed is its code.
inline Valor aleatorio(const QString& codigo, double minimo, double maximo, double pCero = 0.0) {
  uint64_t semilla = 1469598103934665603ull;  // FNV-1a of the code
  // The unsigned product wraps around on overflow, which the hash relies on. Renaming a table
  // changes its numbers.
  for (const QChar ch : codigo) semilla = (semilla ^ ch.unicode()) * 1099511628211ull;
  // The captures are copies, so the function outlives this call, and a value depends on b, f and k
  // alone, not on the order of the calls. Rows are numbered b * 1000 + f, block 2 row 7 being
  // 2007, which stays unique below 1000 rows per block.
  return [=](int b, int f, int k) {
    // The offset of 500 gives the choice of a zero other arguments than the value drawn below, as
    // long as a table has fewer than 500 classes.
    if (pCero > 0 && Azar::hash01(semilla, b * 1000 + f, k + 500) < pCero) return 0.0;
    return minimo + (maximo - minimo) * Azar::hash01(semilla, b * 1000 + f, k);
  };
}

inline QStringList nombresCientificos(const Provincia& p) {
  QStringList l;
  for (const Especie& e : p.especies) l << e.cientifico;
  return l;
}

inline QStringList codigosEstrato(const Provincia& p) {
  QStringList l;
  for (const EstratoDef& e : p.estratos) l << e.codigo;
  return l;
}

// Areas of the forest map added up by two properties of each polygon.
inline Valor superficieDe(const Provincia& p, const std::function<int(const Recinto&)>& fila,
                          const std::function<int(const Recinto&)>& clase, int filas, int clases) {
  // The areas are added once, here, and shared by the copies of the returned function. Cells lie
  // row by row: with 5 classes, row 2 class 3 is cell 13.
  auto suma = std::make_shared<QVector<double>>(filas * clases, 0.0);
  for (const Recinto& r : p.recintos) {
    const int f = fila(r), k = clase(r);
    // A negative position drops the polygon; the upper bounds are not tested, so fila and clase
    // must stay below filas and clases.
    if (f >= 0 && k >= 0) (*suma)[f * clases + k] += r.superficieHa;
  }
  // The block is ignored, so a table with a filter would repeat the same areas in every block.
  return [suma, clases](int, int f, int k) { return (*suma)[f * clases + k]; };
}

inline bool arbolado(const Recinto& r) { return r.estrato != QStringLiteral("00"); }

// Ownership of a polygon: mostly the one that prevails in its municipality.
inline int propiedadDe(const Recinto& r) {
  // The draw depends on the municipality alone, so its polygons share one prevailing owner, class
  // 0 or 2.
  const int dominante = static_cast<int>(Azar::hash01(r.municipio, 42) * 3) == 0 ? 0 : 2;
  // The remaining draws pick among all five classes, the prevailing one included, so with even
  // draws it gets about 0.7 + 0.3 / 5 = 76 % of the polygons.
  return Azar::hash01(r.numero, 42) < 0.7 ? dominante : static_cast<int>(Azar::hash01(r.numero, 43) * 5);
}

// Protection of a polygon: protected spaces cover blocks of about 20 km.
inline int proteccionDe(const Recinto& r) {
  const QPointF c = r.centro();
  // The cast cuts the fraction off, so centres with x of 20000 and 39999 both give 1; polygons in
  // one block share u and with it their protection.
  const double u =
      Azar::hash01(static_cast<uint64_t>(c.x() / 20000), static_cast<uint64_t>(c.y() / 20000), 7);
  // The limits are cumulative: u = 0.16 passes 0.08 and 0.14 and gives 2, a class 0.03 wide.
  return u < 0.08 ? 0 : u < 0.14 ? 1 : u < 0.17 ? 2 : u < 0.35 ? 3 : 4;
}

// The catalogue's other files.
void tablasOtrosAmbitos(const Provincia& p, QVector<TablaResultado>& t);
void tablasComparacion(const Provincia& p, QVector<TablaResultado>& t);
void tablasIndicadores(const Provincia& p, QVector<TablaResultado>& t);
void tablasEstructuraRegeneracion(const Provincia& p, QVector<TablaResultado>& t);
void tablasTecnico(const Provincia& p, QVector<TablaResultado>& t);
void tablasExistenciasArborea(const Provincia& p, QVector<TablaResultado>& t);
void tablasSueloDesarbolado(const Provincia& p, QVector<TablaResultado>& t);
void tablasInstitucionalPrados(const Provincia& p, QVector<TablaResultado>& t);
void tablasSocioeconomico(const Provincia& p, QVector<TablaResultado>& t);
void tablasIncendios(const Provincia& p, QVector<TablaResultado>& t);
void tablasErosionFitosanitario(const Provincia& p, QVector<TablaResultado>& t);

}  // namespace muestra::tablas
