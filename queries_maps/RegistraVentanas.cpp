#include "queries_maps/RegistraVentanas.h"

#include "core/RegistroVentanas.h"
#include "queries_maps/ConsultaParcelas.h"
#include "queries_maps/frmObservaciones.h"

namespace queries_maps {

void RegistraVentanas() {
  using RegistroVentanas::Tipo;
  RegistroVentanas::Registra(
      QStringLiteral("ConsultaParcelas"), [] { return new ConsultaParcelas; }, Tipo::Hija);
  RegistroVentanas::Registra(
      QStringLiteral("frmObservaciones"), [] { return new frmObservaciones; }, Tipo::Superior);
}

}  // namespace queries_maps
