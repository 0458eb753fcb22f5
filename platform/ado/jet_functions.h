#pragma once

// What Jet answered that SQLite does not: the JET collation (letter case ignored, Spanish order:
// ñ after n, accents ignored but for ties), LIKE with Jet's rules, and the Jet functions the
// program's SQL texts use. Registered on every connection of the data layer.

#include <QString>

struct sqlite3;

namespace jet {

void registerAll(sqlite3* db);

// The collation's comparison of two texts (negative, 0, positive).
int compareText(const QString& a, const QString& b);

// Jet's VAL: the number at the start of a text (blanks skipped, "&H"/"&O" prefixes), 0 when none.
double val(const QString& text);

}  // namespace jet
