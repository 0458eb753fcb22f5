#pragma once

#include <QString>

namespace muestra {

// Writes the help project (pages, contents, index and a project declaring the window type
// "Main") into carpetaFuentes and compiles it with chmcmd into destino.
void escribeAyuda(const QString& carpetaFuentes, const QString& destino, const QString& chmcmd);

}  // namespace muestra
