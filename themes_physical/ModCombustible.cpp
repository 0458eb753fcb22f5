/*
 * Sets up a look-up window on top of VentanaReferencia: the constructor passes its settings and
 * then calls Carga, while AjustaRejilla styles the grid, turns on merging for columns 0 and 1 and
 * shows it.
 */
#include "themes_physical/ModCombustible.h"

#include "core/CatalogoVentanas.h"
#include "platform/grid/TablaVXA3.h"

ModCombustible::ModCombustible(QWidget* parent)
    : VentanaReferencia({CatalogoVentanas::ModCombustible, 11415, 5790, 105, 135, 11220, 5775,
                         QStringLiteral("ModCombustible"), false},
                        parent) {
  Carga();
}

void ModCombustible::AjustaRejilla() {
  grdDatos()->setColorFondoTabla(kColorFondoInfo);
  grdDatos()->setAjusteTabla(18);
  grdDatos()->setCombinaCeldas(3);
  for (int columna : {0, 1}) grdDatos()->setCombinaColumna(columna, true);
  grdDatos()->setVisible(true);
}
