/*
 * Shows table T116 in a reference window: the constructor passes the measures to the base and
 * loads, and AjustaRejilla turns on cell merging for five columns.
 */
#include "themes_physical/Estratos.h"

#include "core/CatalogoVentanas.h"
#include "platform/grid/TablaVXA3.h"

Estratos::Estratos(QWidget* parent)
    : VentanaReferencia(
          {CatalogoVentanas::Estratos, 10830, 6210, 225, 225, 10395, 5865, QStringLiteral("T116"), true},
          parent) {
  Carga();
}

void Estratos::AjustaRejilla() {
  grdDatos()->setAjusteTabla(17);
  grdDatos()->setCombinaCeldas(3);
  for (int columna : {0, 1, 2, 5, 6}) grdDatos()->setCombinaColumna(columna, true);
}
