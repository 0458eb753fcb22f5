#pragma once

#include <QString>
#include <functional>

// Where the user keeps a workbook that no program on this computer opens: a save dialog in the
// user's Documents folder, .xlsx. Replaceable, so tests answer it.
namespace DialogoGuardarLibro {

// Takes the proposed path (Documents folder and file name); returns the chosen one, empty when
// the user cancels.
using Dialogo = std::function<QString(const QString& propuesta)>;

// The chosen path, with ".xlsx" added when the user left it out; empty when cancelled.
QString Elige(const QString& nombreArchivo);
// Returns the previous dialog; an empty one restores the real one.
Dialogo Establece(Dialogo dialogo);

}  // namespace DialogoGuardarLibro
