#pragma once

// Rows of the plot selection window's tables that its tests count on: a species named with
// apostrophes under both names, and one plot number of two class and subclass records that a
// criterion singles out (three rows, one point, two plots).

#include "sample/base_datos.h"
#include "sample/geografia.h"

namespace muestra {

inline constexpr const char* kEspecieApostrofo = "059";
inline constexpr int kPiesMayoresUnicos = 1111;

void escribeParcelasConsulta(BaseDatos& bd, const Provincia& p);

}  // namespace muestra
