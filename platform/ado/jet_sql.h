#pragma once

// Rewrites a Jet SQL text into the SQLite text that answers it the same way, together with the
// functions and collation of jet_functions.h: [names], "texts", #dates#, DISTINCTROW, TOP n,
// True/False (Yes/No), Mod, the & concatenation and the Jet functions whose names SQLite uses otherwise.

#include <QString>

namespace jetsql {

// Throws RunTimeError (3075) for a date literal Jet would not read.
QString toSqlite(const QString& jet);

}  // namespace jetsql
