#pragma once

// Registers the windows of the risk, technical, socio-economic and institutional themes by name.

namespace themes_other {
void RegistraVentanas();
}
