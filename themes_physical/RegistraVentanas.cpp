#include "themes_physical/RegistraVentanas.h"

#include "core/RegistroVentanas.h"
#include "themes_physical/CodPropiedad.h"
#include "themes_physical/Estratos.h"
#include "themes_physical/EstratosVXA2.h"
#include "themes_physical/Fisiografia.h"
#include "themes_physical/ModCombustible.h"

namespace themes_physical {

void RegistraVentanas() {
  using RegistroVentanas::Tipo;
  RegistroVentanas::Registra(
      QStringLiteral("Fisiografia"), [] { return new Fisiografia; }, Tipo::Hija);
  RegistroVentanas::Registra(
      QStringLiteral("Estratos"), [] { return new Estratos; }, Tipo::Superior);
  RegistroVentanas::Registra(
      QStringLiteral("EstratosVXA2"), [] { return new EstratosVXA2; }, Tipo::Superior);
  RegistroVentanas::Registra(
      QStringLiteral("CodPropiedad"), [] { return new CodPropiedad; }, Tipo::Superior);
  RegistroVentanas::Registra(
      QStringLiteral("ModCombustible"), [] { return new ModCombustible; }, Tipo::Superior);
}

}  // namespace themes_physical
