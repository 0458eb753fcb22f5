/*
 * Fills the window catalogue with a factory for each window named below. No window is built at
 * this point: each lambda creates a new one, without a parent, when it is called.
 */
#include "themes_physical/RegistraVentanas.h"

#include "core/CatalogoVentanas.h"
#include "themes_physical/CodPropiedad.h"
#include "themes_physical/DesarboladoFisico.h"
#include "themes_physical/Estratos.h"
#include "themes_physical/EstratosVXA2.h"
#include "themes_physical/EstructuraVegetacion.h"
#include "themes_physical/ExistenciasCubiertaArborea.h"
#include "themes_physical/ExistenciasCubiertaarbustiva.h"
#include "themes_physical/Fisiografia.h"
#include "themes_physical/ModCombustible.h"
#include "themes_physical/Regeneracion.h"
#include "themes_physical/Suelo.h"
#include "themes_physical/Unidadesvegetacion.h"

namespace themes_physical {

// The key of an entry must be the constant the window itself passes to its base class, as
// Regeneracion, Suelo and ModCombustible do; otherwise the name asked for and the window obtained
// would not agree. A new window needs both its include and its line here.
void RegistraVentanas() {
  namespace C = CatalogoVentanas;
  C::Registra(C::Fisiografia, [] { return new Fisiografia; });
  C::Registra(C::Suelo, [] { return new Suelo; });
  C::Registra(C::DesarboladoFisico, [] { return new DesarboladoFisico; });
  C::Registra(C::Unidadesvegetacion, [] { return new Unidadesvegetacion; });
  C::Registra(C::ExistenciasCubiertaArborea, [] { return new ExistenciasCubiertaArborea; });
  C::Registra(C::EstructuraVegetacion, [] { return new EstructuraVegetacion; });
  C::Registra(C::Regeneracion, [] { return new Regeneracion; });
  C::Registra(C::ExistenciasCubiertaarbustiva, [] { return new ExistenciasCubiertaarbustiva; });
  C::Registra(C::Estratos, [] { return new Estratos; });
  C::Registra(C::EstratosVXA2, [] { return new EstratosVXA2; });
  C::Registra(C::CodPropiedad, [] { return new CodPropiedad; });
  C::Registra(C::ModCombustible, [] { return new ModCombustible; });
}

}  // namespace themes_physical
