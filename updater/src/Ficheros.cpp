/*
 * Does the disk work of the update with Linux system calls, whose errno becomes the number and
 * Spanish text of an ErrorEjecucion. conservaComo gives a file a second name, by link or by copy,
 * and sustituye renames a finished file over another; both then sync the folder through
 * sincroniza, so that the change of names reaches the disk. The queries and ponPermisos tell of
 * failure in their result and do not throw. The step observer is the one piece of state shared by
 * the whole program.
 */
#include "updater/src/Ficheros.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "updater/src/ErrorEjecucion.h"

namespace ficheros {

bool existeFicheroNormal(const QString& ruta) { return QFileInfo(ruta).isFile(); }

// Through stat and chmod, not QFile: QFile's "user" flags are the running user's access, and
// handing them back would add the owner's write bit to a read-only file updated by root.
int permisos(const QString& ruta) {
  struct stat datos;
  if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0) return -1;
  return int(datos.st_mode & 0777);
}

bool ponPermisos(const QString& ruta, int modo) {
  // The sign test is needed because permisos returns -1 on failure, and -1 & 0777 would be 0777,
  // opening the file to everybody.
  return modo >= 0 && ::chmod(QFile::encodeName(ruta).constData(), mode_t(modo) & 0777) == 0;
}

QString textoError(int numero) {
  switch (numero) {
    case EACCES:
    case EPERM: return QStringLiteral("No tiene permiso para modificar la carpeta de la aplicación");
    case EROFS: return QStringLiteral("La carpeta de la aplicación está en un medio de solo lectura");
    case EEXIST:
    case ENOTEMPTY: return QStringLiteral("Ya existe un fichero o una carpeta con ese nombre");
    case ENOENT: return QStringLiteral("No se encuentra el fichero");
    case EISDIR: return QStringLiteral("El nombre corresponde a una carpeta");
    case ENOSPC: return QStringLiteral("No queda espacio en el disco");
    case ENAMETOOLONG: return QStringLiteral("El nombre del fichero es demasiado largo");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("El fichero está en uso");
    default: return QString::fromLocal8Bit(strerror(numero));
  }
}

namespace {

[[noreturn]] void falla(int error, const QString& texto) {
  throw ErrorEjecucion(error, QStringLiteral("ActualizadorVXA3"),
                       texto + QStringLiteral(": ") + textoError(error));
}

bool sincroniza(const QByteArray& ruta, int modo) {
  const int fd = ::open(ruta.constData(), modo | O_CLOEXEC);
  if (fd < 0) return false;
  const bool hecho = ::fsync(fd) == 0;
  // close stands left of && so that the descriptor is released even when fsync failed.
  return ::close(fd) == 0 && hecho;
}

// Cuts at the last slash: "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
QByteArray carpetaDe(const QByteArray& ruta) {
  const qsizetype barra = ruta.lastIndexOf('/');
  return barra < 0 ? QByteArray(".") : barra == 0 ? QByteArray("/") : ruta.left(barra);
}

// A copy for file systems without hard links: written and synced under a temporary name, then
// given its name without replacing anything.
int copia(const QByteArray& origen, const QByteArray& destino) {
  struct stat datos;
  if (::lstat(origen.constData(), &datos) != 0) return errno;
  // Made beside the destination, so the closing rename stays within one file system.
  const QByteArray temporal = destino + ".tmp" + QByteArray::number(qint64(::getpid()));
  if (S_ISLNK(datos.st_mode)) {
    QByteArray destinoEnlace(4096, '\0');
    const ssize_t n = ::readlink(origen.constData(), destinoEnlace.data(), size_t(destinoEnlace.size()));
    if (n < 0) return errno;
    // readlink writes no terminator and returns the length, so the buffer is cut to it.
    destinoEnlace.truncate(n);
    if (::symlink(destinoEnlace.constData(), temporal.constData()) != 0) return errno;
  } else {
    const int entrada = ::open(origen.constData(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0) return errno;
    // O_EXCL refuses a file already under the temporary name; that file was not made here, so this
    // failure returns without unlinking it.
    const int salida = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              datos.st_mode & 0777);
    if (salida < 0) {
      const int error = errno;
      ::close(entrada);
      return error;
    }
    int error = 0;
    char bloque[1 << 16];
    for (;;) {
      const ssize_t leidos = ::read(entrada, bloque, sizeof bloque);
      if (leidos < 0 && errno == EINTR) continue;
      if (leidos <= 0) {
        if (leidos < 0) error = errno;
        break;
      }
      // write may take less than asked: if 40000 of 65536 bytes go out, the next turn sends the
      // remaining 25536 from offset 40000.
      for (ssize_t hecho = 0; hecho < leidos && !error;) {
        const ssize_t escritos = ::write(salida, bloque + hecho, size_t(leidos - hecho));
        if (escritos < 0 && errno != EINTR) error = errno;
        if (escritos > 0) hecho += escritos;
      }
      if (error) break;
    }
    // The mode given to open passes through the umask (0775 under 022 becomes 0755), so the bits
    // are set again exactly.
    if (!error && ::fchmod(salida, datos.st_mode & 0777) != 0) error = errno;
    // The data must be on disk before the rename, or a power cut could leave the final name on an
    // incomplete file.
    if (!error && ::fsync(salida) != 0) error = errno;
    if (::close(salida) != 0 && !error) error = errno;
    ::close(entrada);
    if (error) {
      ::unlink(temporal.constData());
      return error;
    }
  }
  // RENAME_NOREPLACE makes a taken destination fail with EEXIST in the same step, with no gap
  // between test and rename.
  if (::renameat2(AT_FDCWD, temporal.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) != 0) {
    const int error = errno;
    ::unlink(temporal.constData());
    return error;
  }
  return 0;
}

using Observador = void (*)(const char*);
Observador& observador() {
  static Observador actual = nullptr;
  return actual;
}

}  // namespace

void conservaComo(const QString& desde, const QString& hasta) {
  const QByteArray origen = QFile::encodeName(desde);
  const QByteArray destino = QFile::encodeName(hasta);
  // A hard link of the file itself (of a symbolic link, the link): never replaces a name.
  int error = ::linkat(AT_FDCWD, origen.constData(), AT_FDCWD, destino.constData(), 0) == 0 ? 0 : errno;
  // Only errors that mean a link cannot be made here lead to a copy; others, such as EEXIST for a
  // taken name, go on to falla.
  if (error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == ENOSYS)
    error = copia(origen, destino);
  if (error == 0 && !sincroniza(carpetaDe(destino), O_RDONLY | O_DIRECTORY)) error = errno;
  if (error != 0)
    falla(error, QStringLiteral("No se ha podido guardar una copia de \"%1\" como \"%2\"").arg(desde, hasta));
}

CarpetaTemporal::CarpetaTemporal(const QString& carpeta) {
  QByteArray plantilla = QFile::encodeName(carpeta);
  if (!plantilla.endsWith('/')) plantilla += '/';
  plantilla += ".vxa3XXXXXX";
  // mkdtemp overwrites the six X in place; if it fails ruta_ stays empty, which the owner has to
  // check.
  if (::mkdtemp(plantilla.data())) ruta_ = QFile::decodeName(plantilla);
}

CarpetaTemporal::~CarpetaTemporal() {
  // An empty path must not get through: QDir of an empty string is the current folder, which would
  // then be deleted.
  if (!ruta_.isEmpty()) QDir(ruta_).removeRecursively();
}

void sustituye(const QString& nuevo, const QString& destino) {
  const QByteArray origen = QFile::encodeName(nuevo);
  const QByteArray final = QFile::encodeName(destino);
  int error = sincroniza(origen, O_RDONLY) ? 0 : errno;
  if (error == 0 && ::rename(origen.constData(), final.constData()) != 0) error = errno;
  if (error != 0)
    falla(error, QStringLiteral("No se ha podido poner el fichero nuevo en lugar de \"%1\"").arg(destino));
  paso("sustituido");
  // The rename itself is in place; a failed sync of the folder changes nothing the user sees.
  sincroniza(carpetaDe(final), O_RDONLY | O_DIRECTORY);
}

void paso(const char* nombre) {
  if (observador()) observador()(nombre);
}

void setObservadorPasos(void (*nuevo)(const char* nombre)) { observador() = nuevo; }

}  // namespace ficheros
