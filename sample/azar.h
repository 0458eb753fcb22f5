#pragma once

// Deterministic pseudo-random numbers: the same seed gives the same sample province on every
// machine (the standard library's distributions may differ between implementations).

#include <cstdint>

namespace muestra {

class Azar {
 public:
  explicit Azar(uint64_t semilla) : estado_(semilla) {}

  uint64_t siguiente() {
    uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  double uniforme() { return static_cast<double>(siguiente() >> 11) * (1.0 / 9007199254740992.0); }
  double entre(double a, double b) { return a + (b - a) * uniforme(); }
  // In [a, b].
  int entero(int a, int b) { return a + static_cast<int>(siguiente() % static_cast<uint64_t>(b - a + 1)); }
  bool probabilidad(double p) { return uniforme() < p; }

  // A value that depends only on its arguments: for properties of a place on the map.
  static double hash01(uint64_t a, uint64_t b, uint64_t c = 0) {
    Azar z(a * 0x100000001B3ull ^ (b + 0x9E37u) * 0xC2B2AE3D27D4EB4Full ^ (c + 7) * 0x165667B19E3779F9ull);
    z.siguiente();
    return z.uniforme();
  }

 private:
  uint64_t estado_;
};

}  // namespace muestra
