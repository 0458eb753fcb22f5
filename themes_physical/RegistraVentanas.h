#pragma once

// Registers the windows of the physical-natural themes and the look-up windows by name.

namespace themes_physical {
void RegistraVentanas();
}
