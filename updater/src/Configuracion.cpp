/*
 * Finds the updater's folder and reads the archive password from its settings file. A folder set
 * through setCarpetaPrograma is kept in one static string and, while not empty, replaces the
 * executable's folder and also rules out the per-user file. The password is read from disk again
 * at each request, so an edited file takes effect without a restart.
 */
#include "updater/src/Configuracion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace configuracion {
namespace {
QString& carpetaFijada() {
  static QString carpeta;
  return carpeta;
}

// The value as written, whole: the general settings reader would split it at "," and ";",
// unescape "\\" and quotes and trim its ends, and a password may hold any of them.
QString leeContrasena(const QString& fichero) {
  if (!QFileInfo(fichero).isFile()) return {};
  QFile entrada(fichero);
  if (!entrada.open(QIODevice::ReadOnly)) return {};
  // Splits "Archivo/Contrasena" into the section "Archivo" and the key "Contrasena".
  const qsizetype barra = kClaveContrasena.indexOf(QLatin1Char('/'));
  const QString seccion = kClaveContrasena.left(barra);
  const QString clave = kClaveContrasena.mid(barra + 1);
  bool enSeccion = false;
  while (!entrada.atEnd()) {
    QString linea = QString::fromUtf8(entrada.readLine());
    while (linea.endsWith(QLatin1Char('\n')) || linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
    const QString recortada = linea.trimmed();
    if (recortada.startsWith(QLatin1Char('['))) {
      // Another section's header turns the flag off again, so a key of the same name elsewhere is
      // ignored.
      enSeccion = recortada == QLatin1Char('[') + seccion + QLatin1Char(']');
      continue;
    }
    const qsizetype igual = linea.indexOf(QLatin1Char('='));
    // Cut at the first "=": "Contrasena=a=b;c " yields "a=b;c ", trailing space included. The
    // first matching line wins, even if its value is empty.
    if (enSeccion && igual > 0 && linea.left(igual).trimmed() == clave) return linea.mid(igual + 1);
  }
  return {};
}
}  // namespace

QString carpetaPrograma() {
  if (!carpetaFijada().isEmpty()) return carpetaFijada();
  return QCoreApplication::applicationDirPath();
}

void setCarpetaPrograma(const QString& carpeta) { carpetaFijada() = carpeta; }

QString contrasenaArchivo() {
  QString contrasena = leeContrasena(QDir(carpetaPrograma()).filePath(kFicheroAjustes));
  // With a folder fixed, an empty result is final, which keeps the user's own settings out of
  // tests.
  if (!contrasena.isEmpty() || !carpetaFijada().isEmpty()) return contrasena;
  const QString usuario = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return leeContrasena(QDir(usuario).filePath(QStringLiteral("VXA3/") + kFicheroAjustes));
}

}  // namespace configuracion
