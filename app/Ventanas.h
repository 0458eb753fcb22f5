#pragma once

// Registers the windows of every window library; the viewer's main and the tests that need the
// whole program's windows call this one function.

#include "comparisons/RegistraVentanas.h"
#include "queries_maps/RegistraVentanas.h"
#include "themes_other/RegistraVentanas.h"
#include "themes_physical/RegistraVentanas.h"

inline void RegistraVentanasDelPrograma() {
  themes_physical::RegistraVentanas();
  comparisons::RegistraVentanas();
  themes_other::RegistraVentanas();
  queries_maps::RegistraVentanas();
}
