#include "queries_maps/ConsultaRecintos.h"
#include "queries_maps/ImpresionMapa.h"

// The page of the screen view: the found polygons outlined (or the picked one filled) by the
// canvas's Paint(-1); the layer "Teselas" stays hidden on paper as on screen.
void ConsultaRecintos::ImprimeMapa() {
  ImpresionMapa::Imprime(*Ventana_, QStringLiteral("Rerazer"),
                         {QStringLiteral("Consulta de Recintos"), TextoLibre, false, nullptr});
}
