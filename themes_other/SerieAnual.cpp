/*
 * Reads a query into rows sorted by year and turns their values into the texts of chart cells.
 * Null gives an empty text in all the formatters, so a gap stays distinct from a zero.
 */
#include "themes_other/SerieAnual.h"

#include <algorithm>
#include <cmath>

#include "core/Globales.h"
#include "core/Procedimientos.h"
#include "platform/ado/ado.h"

namespace {

// Halves to the even neighbour (the default rounding mode), in 64 bits: a count has no 16-bit limit.
qint64 Redondea(const QVariant& v) { return static_cast<qint64>(std::nearbyint(v.toDouble())); }

}  // namespace

QList<FilaAnual> LeeSerieAnual(const QString& sql) {
  ado::Recordset rs;
  AbreRecordset(Globales::ConexionBD, rs, sql);
  QList<FilaAnual> filas;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const QVariant anio = rs.value(0);
    if (anio.isNull()) continue;
    FilaAnual f;
    f.anio = anio.toLongLong();
    for (int i = 1; i < rs.fieldCount(); ++i) f.valores << rs.value(i);
    filas << f;
  }
  rs.close();
  // A stable sort keeps rows of the same year in query order.
  std::stable_sort(filas.begin(), filas.end(),
                   [](const FilaAnual& a, const FilaAnual& b) { return a.anio < b.anio; });
  return filas;
}

QString DatoRedondeado(const QVariant& v) { return v.isNull() ? QString() : QString::number(Redondea(v)); }

QString DatoExacto(const QVariant& v) {
  return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

QString DiferenciaRedondeada(const QVariant& a, const QVariant& b) {
  // Each value is rounded before subtracting, so the result agrees with the rounded figures: 3.5
  // and 1.4 give 4 - 1 = 3, not 2.
  return a.isNull() || b.isNull() ? QString() : QString::number(Redondea(a) - Redondea(b));
}
