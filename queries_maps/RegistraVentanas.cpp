/*
 * Gives the window catalogue a name and a factory for four query windows. Nothing is built here:
 * each factory makes a new window only when the catalogue calls it.
 */
#include "queries_maps/RegistraVentanas.h"

#include "core/CatalogoVentanas.h"
#include "queries_maps/ConsultaInfraestructura.h"
#include "queries_maps/ConsultaParcelas.h"
#include "queries_maps/ConsultaRecintos.h"
#include "queries_maps/frmObservaciones.h"

namespace queries_maps {

void RegistraVentanas() {
  namespace C = CatalogoVentanas;
  C::Registra(C::ConsultaParcelas, [] { return new ConsultaParcelas; });
  C::Registra(C::frmObservaciones, [] { return new frmObservaciones; });
  C::Registra(C::ConsultaRecintos, [] { return new ConsultaRecintos; });
  C::Registra(C::ConsultaInfraestructura, [] { return new ConsultaInfraestructura; });
}

}  // namespace queries_maps
