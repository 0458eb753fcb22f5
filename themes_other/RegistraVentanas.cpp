#include "themes_other/RegistraVentanas.h"

#include "core/CatalogoVentanas.h"
#include "themes_other/Ambitotecnico.h"

namespace themes_other {

void RegistraVentanas() {
  namespace C = CatalogoVentanas;
  C::Registra(C::Ambitotecnico, [] { return new Ambitotecnico; });
}

}  // namespace themes_other
