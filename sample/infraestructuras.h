#pragma once

// The point infrastructure of the other-information query: one table per kind (its rows, with the
// point also kept in the table) and its coordinate table "<code>Coord".

#include <QStringList>

#include "sample/tablas.h"

namespace muestra {

struct TablaInfraestructura {
  TablaResultado tabla;
  QStringList camposTexto, camposNumero;  // searchable fields (ConsultasInfraest)
  QVector<QVariantList> coordenadas;      // Codigo, X, Y
};

// Every kind but the winter stations, which the province has none of.
QVector<TablaInfraestructura> infraestructuras(const Provincia& provincia);

}  // namespace muestra
