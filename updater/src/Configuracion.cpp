#include "updater/src/Configuracion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace configuracion {
namespace {
QString& carpetaFijada() {
  static QString carpeta;
  return carpeta;
}

QString leeContrasena(const QString& fichero) {
  if (!QFileInfo(fichero).isFile()) return {};
  QSettings ajustes(fichero, QSettings::IniFormat);
  return ajustes.value(kClaveContrasena).toString();
}
}  // namespace

QString carpetaPrograma() {
  if (!carpetaFijada().isEmpty()) return carpetaFijada();
  return QCoreApplication::applicationDirPath();
}

void setCarpetaPrograma(const QString& carpeta) { carpetaFijada() = carpeta; }

QString contrasenaArchivo() {
  QString contrasena = leeContrasena(QDir(carpetaPrograma()).filePath(kFicheroAjustes));
  if (!contrasena.isEmpty() || !carpetaFijada().isEmpty()) return contrasena;
  const QString usuario = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return leeContrasena(QDir(usuario).filePath(QStringLiteral("VXA3/") + kFicheroAjustes));
}

}  // namespace configuracion
