#pragma once

#include <QString>

// A small province database shaped like the sample province: metadata, T105 and T105p, a
// species table with a hidden filter field, an infrastructure table with coordinates, code lists
// and a few broken entries for the error paths.
namespace prueba {

// Writes the database into dir and returns its path.
QString creaProvincia(const QString& dir);

// Runs SQL on a database file (for fixtures that need more rows).
void ejecuta(const QString& ruta, const QString& sql);

// Number of data rows of T105 and its first and last row labels.
inline constexpr int kFilasT105 = 8;

}  // namespace prueba
