#include <QApplication>

#include "app/Ventanas.h"
#include "platform/base/translations.h"
#include "shell/Aplicacion.h"
#include "shell/Internet.h"

int main(int argc, char** argv) {
  // The web engine, loaded with the first page, wants its sandbox setting before the application
  // object exists.
  Internet::PreparaMotor();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("41vxa3"));
  QApplication::setOrganizationName(QStringLiteral("VXA3"));
  QApplication::setApplicationVersion(QStringLiteral("1.4.108"));
  // The folder chooser, the print dialog and the boxes' own buttons in Spanish too.
  translations::installQt();
  // The program ends where the shell says so, not when a window closes.
  QApplication::setQuitOnLastWindowClosed(false);

  RegistraVentanasDelPrograma();
  Aplicacion aplicacion;
  if (!aplicacion.Inicia()) return 0;
  return app.exec();
}
