#pragma once

// The tables and maps of the physiography window and of the look-up windows.

#include "tests/support/provincia_ambito.h"

// Every table the physiography window and the look-up windows load, with its title.
const QList<TablaPrueba>& TablasFisicas();
// The physiography indicators' maps.
inline const QList<int> kMapasFisicos = {151, 152, 153};
