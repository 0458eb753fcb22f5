#pragma once

// The yearly series the fire charts draw. The queries of those charts ask for no order, so the
// stored order of a table would scramble the time axis: the rows are put in year order here, and a
// row without a year (a period total) has no place on the axis and is left out.

#include <QList>
#include <QString>
#include <QVariantList>

struct FilaAnual {
  qint64 anio = 0;
  QVariantList valores;  // the fields after the year, in query order
};

// Opens sql (year first) through AbreRecordset on ConexionBD; errors are raised again.
QList<FilaAnual> LeeSerieAnual(const QString& sql);

// A chart cell: the value rounded to a whole number, halves to the even neighbour; "" (no value,
// drawn as 0) for Null.
QString DatoRedondeado(const QVariant& v);
// The value as it is; "" for Null.
QString DatoExacto(const QVariant& v);
// The difference of the two rounded values; "" when either is Null.
QString DiferenciaRedondeada(const QVariant& a, const QVariant& b);
