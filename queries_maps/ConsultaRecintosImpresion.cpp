#include "queries_maps/ConsultaRecintos.h"

// The printed page of the map view: the printer dialog, then one page with the view "Impresion"
// painted by the canvas (Ventana()->Paint(-1)), the frame and the title block; TextoLibre keeps
// the dialog's free text. Until the page is built the button enables as a search leaves it and
// prints nothing.
void ConsultaRecintos::ImprimeMapa() {}
