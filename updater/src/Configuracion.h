#pragma once

#include <QString>

// Where the updater lives and what it is configured with. The archive password is read from
// "ActualizadorVXA3.ini" beside the updater (key Archivo/Contrasena), or failing that from the
// same file in the user's configuration folder; it is never shown or written by the program.
namespace configuracion {

inline const QString kFicheroAjustes = QStringLiteral("ActualizadorVXA3.ini");
inline const QString kClaveContrasena = QStringLiteral("Archivo/Contrasena");

// The updater's own folder, without a trailing separator.
QString carpetaPrograma();
// Tests point the updater at a folder of their own; an empty text restores the real one.
void setCarpetaPrograma(const QString& carpeta);

// The archive password; empty when no setting holds one.
QString contrasenaArchivo();

}  // namespace configuracion
