#pragma once

#include <QString>

// File operations of the update, with their failures as ErrorEjecucion in Spanish.
namespace ficheros {

// True when `ruta` names an ordinary file (a link to one counts; folders and others do not).
bool existeFicheroNormal(const QString& ruta);

// Renames `desde` to `hasta` without ever replacing a file already called `hasta`.
void renombraSinReemplazar(const QString& desde, const QString& hasta);

// The permission bits (rwx for owner, group and others) of `ruta`, of a link's target; -1 when
// they cannot be read. Set-id and sticky bits are left out: a file from the archive never
// gets them.
int permisos(const QString& ruta);
// Gives `ruta` exactly the permission bits `modo`; false when that fails.
bool ponPermisos(const QString& ruta, int modo);

// The Spanish text of a system error number.
QString textoError(int numero);

}  // namespace ficheros
