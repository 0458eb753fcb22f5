#pragma once

namespace comparisons {

// Registers the windows of the comparisons library in RegistroVentanas.
void RegistraVentanas();

}  // namespace comparisons
