#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Fonts named by the forms, on a system that may lack them. One rule: the named family first (used
// where it is installed), then its stand-in, then the generic serif or sans serif.
namespace fonts {

// The metric-compatible family standing in for a named one: Arial, Arial Black and MS Sans Serif ->
// Liberation Sans; Times New Roman, MS Serif -> Liberation Serif; Calibri -> Carlito where installed, else
// Liberation Sans. Any other family stands for itself.
QString standIn(const QString& family);

// The family list a font asks for, by the rule above.
QStringList families(const QString& family);

// A font of that family by the rule, at points (0 keeps the default size).
QFont font(const QString& family, double points = 0, bool bold = false, bool italic = false);

}  // namespace fonts
