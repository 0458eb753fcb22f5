#include "updater/src/Ficheros.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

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

void renombraSinReemplazar(const QString& desde, const QString& hasta) {
  const QByteArray origen = QFile::encodeName(desde);
  const QByteArray destino = QFile::encodeName(hasta);
  int resultado = ::renameat2(AT_FDCWD, origen.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE);
  if (resultado != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // File systems without a no-replace rename: a hard link never replaces either.
    resultado = ::link(origen.constData(), destino.constData());
    if (resultado == 0 && ::unlink(origen.constData()) != 0) {
      const int error = errno;
      ::unlink(destino.constData());
      errno = error;
      resultado = -1;
    }
  }
  if (resultado != 0) {
    const int error = errno;
    throw ErrorEjecucion(error, QStringLiteral("ActualizadorVXA3"),
                         QStringLiteral("No se ha podido renombrar \"%1\" como \"%2\": %3")
                             .arg(desde, hasta, textoError(error)));
  }
}

}  // namespace ficheros
