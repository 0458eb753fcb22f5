#pragma once

#include <QString>

// File operations of the update, with their failures as ErrorEjecucion in Spanish.
namespace ficheros {

// True when `ruta` names an ordinary file (a link to one counts; folders and others do not).
bool existeFicheroNormal(const QString& ruta);

// Keeps `desde` also under the name `hasta` (a hard link, or a synced copy where the file
// system has none), never replacing anything already called `hasta`; `desde` stays in place.
// A symbolic link is kept as the link itself.
void conservaComo(const QString& desde, const QString& hasta);

// A new empty hidden folder beside the files of `carpeta` (same file system, so its files can
// take their final names by one rename); removed with whatever it holds when it goes.
class CarpetaTemporal {
 public:
  explicit CarpetaTemporal(const QString& carpeta);
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  // Empty when the folder could not be made.
  QString ruta() const { return ruta_; }

 private:
  QString ruta_;
};

// Puts the complete file `nuevo` in the place of `destino` by one atomic rename, after syncing
// it, and syncs the folder: at every instant `destino` is the old file or the new one.
void sustituye(const QString& nuevo, const QString& destino);

// Steps of the update reported to an observer, so that tests can stop the program between any
// two of them; the default observer does nothing.
void paso(const char* nombre);
void setObservadorPasos(void (*observador)(const char* nombre));

// The permission bits (rwx for owner, group and others) of `ruta`, of a link's target; -1 when
// they cannot be read. Set-id and sticky bits are left out: a file from the archive never
// gets them.
int permisos(const QString& ruta);
// Gives `ruta` exactly the permission bits `modo`; false when that fails.
bool ponPermisos(const QString& ruta, int modo);

// The Spanish text of a system error number.
QString textoError(int numero);

}  // namespace ficheros
