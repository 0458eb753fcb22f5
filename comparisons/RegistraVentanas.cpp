/*
 * Gives the window catalogue a factory for each of the two comparison windows; each call of a
 * factory creates a new window.
 */
#include "comparisons/RegistraVentanas.h"

#include "comparisons/Comparaciones.h"
#include "comparisons/Desarrollosostenible.h"
#include "core/CatalogoVentanas.h"

namespace comparisons {

void RegistraVentanas() {
  CatalogoVentanas::Registra(CatalogoVentanas::Comparaciones, [] { return new Comparaciones; });
  CatalogoVentanas::Registra(CatalogoVentanas::Desarrollosostenible, [] { return new Desarrollosostenible; });
}

}  // namespace comparisons
