#pragma once

#include <QString>

// Every document the program shows in the user's own program (maps, charts, pages) opens here:
// when the desktop cannot open it, because the file is missing or nothing on this computer opens
// its kind, an information box naming the file says so. Returns true when it was opened.
bool AbreDocumento(const QString& ruta);
