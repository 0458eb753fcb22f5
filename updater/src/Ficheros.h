#pragma once

#include <QString>

// File operations of the update, with their failures as ErrorEjecucion in Spanish.
namespace ficheros {

// True when `ruta` names an ordinary file (a link to one counts; folders and others do not).
bool existeFicheroNormal(const QString& ruta);

// Renames `desde` to `hasta` without ever replacing a file already called `hasta`.
void renombraSinReemplazar(const QString& desde, const QString& hasta);

// The Spanish text of a system error number.
QString textoError(int numero);

}  // namespace ficheros
