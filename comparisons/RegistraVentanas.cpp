#include "comparisons/RegistraVentanas.h"

#include "comparisons/Desarrollosostenible.h"
#include "core/RegistroVentanas.h"

namespace comparisons {

void RegistraVentanas() {
  using RegistroVentanas::Tipo;
  RegistroVentanas::Registra(
      QStringLiteral("Desarrollosostenible"), [] { return new Desarrollosostenible; }, Tipo::Hija);
}

}  // namespace comparisons
