#pragma once

// The theme-window fixture with the physiography and look-up tables and maps.

#include "tests/support/entorno_ambito.h"
#include "tests/themes_physical/provincia_fisica.h"
#include "themes_physical/RegistraVentanas.h"

class EntornoFisico : public EntornoAmbito {
 protected:
  EntornoFisico() : EntornoAmbito({themes_physical::RegistraVentanas, TablasFisicas(), kMapasFisicos}) {}
};
