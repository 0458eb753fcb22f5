#include "comparisons/RegistraVentanas.h"

#include "comparisons/Desarrollosostenible.h"
#include "core/CatalogoVentanas.h"

namespace comparisons {

void RegistraVentanas() {
  CatalogoVentanas::Registra(CatalogoVentanas::Desarrollosostenible, [] { return new Desarrollosostenible; });
}

}  // namespace comparisons
