/*
 * Links each window name of the catalogue to a function that creates the window, so that the
 * catalogue can open windows without knowing their classes. Nothing is built here: a window comes
 * into being when its function is called.
 */
#include "themes_other/RegistraVentanas.h"

#include "core/CatalogoVentanas.h"
#include "themes_other/Ambitotecnico.h"
#include "themes_other/Biodiversidad.h"
#include "themes_other/DesarboladoRiesgos.h"
#include "themes_other/Erosion.h"
#include "themes_other/Estadofitosanitario.h"
#include "themes_other/Incendios.h"
#include "themes_other/Infraestructura.h"
#include "themes_other/Institucional.h"
#include "themes_other/PradosSebes.h"
#include "themes_other/Socioeconomico.h"
#include "themes_other/Valoracioneconomica.h"

namespace themes_other {

// Has to run before any of these windows is asked for by name. A new theme window needs its
// include above and a line here.
void RegistraVentanas() {
  namespace C = CatalogoVentanas;
  // Each call of the function makes a new window without a parent.
  C::Registra(C::Ambitotecnico, [] { return new Ambitotecnico; });
  C::Registra(C::Institucional, [] { return new Institucional; });
  C::Registra(C::PradosSebes, [] { return new PradosSebes; });
  C::Registra(C::Socioeconomico, [] { return new Socioeconomico; });
  C::Registra(C::Valoracioneconomica, [] { return new Valoracioneconomica; });
  C::Registra(C::Biodiversidad, [] { return new Biodiversidad; });
  C::Registra(C::Incendios, [] { return new Incendios; });
  C::Registra(C::DesarboladoRiesgos, [] { return new DesarboladoRiesgos; });
  C::Registra(C::Erosion, [] { return new Erosion; });
  C::Registra(C::Estadofitosanitario, [] { return new Estadofitosanitario; });
  C::Registra(C::Infraestructura, [] { return new Infraestructura; });
}

}  // namespace themes_other
