#pragma once

// The kinds of point infrastructure of the other-information query and the join of a kind with its
// coordinate table. The field condition itself is core/BusquedaCampo's.

#include <QColor>
#include <QString>
#include <vector>

// One kind: its option button, caption, table code (and, with "Coord", its coordinate table), the
// colour of its points and the name its "no information" box gives.
struct ClaseInfraestructura {
  const char* opcion;
  const char* caption;
  const char* tabla;
  QColor color;
  const char* mensaje;
};

// The nine kinds in the order of their options.
const std::vector<ClaseInfraestructura>& ClasesInfraestructura();
// The points' colour of a table code; black for any other.
QColor ColorInfraestructura(const QString& tabla);

// The SELECT of a kind joined with its coordinate table; campos as ListaCamposTabla gives them.
QString ConsultaInfraestructuraSql(const QString& tabla, const QString& campos);
