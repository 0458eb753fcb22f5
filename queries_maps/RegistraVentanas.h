#pragma once

// Registers the query windows and their pop-ups by name.

namespace queries_maps {
void RegistraVentanas();
}
