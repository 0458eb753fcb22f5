/*
 * Shows table T116VXA2 in a reference window: the constructor passes the measures to the base and
 * loads, and AjustaRejilla merges cells in the first column only.
 */
#include "themes_physical/EstratosVXA2.h"

#include "core/CatalogoVentanas.h"
#include "platform/grid/TablaVXA3.h"

EstratosVXA2::EstratosVXA2(QWidget* parent)
    : VentanaReferencia({CatalogoVentanas::EstratosVXA2, 11190, 4950, 225, 225, 10755, 5025,
                         QStringLiteral("T116VXA2"), false},
                        parent) {
  Carga();
}

void EstratosVXA2::AjustaRejilla() {
  grdDatos()->setAjusteTabla(15);
  grdDatos()->setCombinaCeldas(3);
  grdDatos()->setCombinaColumna(0, true);
}
