/*
 * Shows the table CodigosPropiedad in a reference window: the base receives the measures and the
 * table name, and AjustaRejilla styles its grid.
 */
#include "themes_physical/CodPropiedad.h"

#include "core/CatalogoVentanas.h"
#include "platform/grid/TablaVXA3.h"

CodPropiedad::CodPropiedad(QWidget* parent)
    : VentanaReferencia({CatalogoVentanas::CodPropiedad, 11400, 4335, 113, 135, 11175, 5115,
                         QStringLiteral("CodigosPropiedad"), false},
                        parent) {
  // Called from this body because virtual calls reach this class's AjustaRejilla only once the
  // base is built.
  Carga();
}

void CodPropiedad::AjustaRejilla() {
  grdDatos()->setColorFondoTabla(kColorFondoInfo);
  grdDatos()->setAjusteTabla(13);
  grdDatos()->setVisible(true);
}
