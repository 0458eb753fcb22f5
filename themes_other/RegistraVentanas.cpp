#include "themes_other/RegistraVentanas.h"

#include "core/RegistroVentanas.h"
#include "themes_other/Ambitotecnico.h"

namespace themes_other {

void RegistraVentanas() {
  using RegistroVentanas::Tipo;
  RegistroVentanas::Registra(
      QStringLiteral("Ambitotecnico"), [] { return new Ambitotecnico; }, Tipo::Hija);
}

}  // namespace themes_other
