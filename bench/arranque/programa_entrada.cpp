// The viewer's own start (as app/main.cpp does it) up to the entry screen, then its peak memory.
// argv[1], when given, is the program folder.

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdlib>

#include "app/Ventanas.h"
#include "bench/arranque/memoria.h"
#include "platform/base/translations.h"
#include "shell/Aplicacion.h"
#include "shell/Internet.h"
#include "shell/frmentrada.h"

int main(int argc, char** argv) {
  Internet::PreparaMotor();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("41vxa3"));
  QApplication::setOrganizationName(QStringLiteral("VXA3"));
  translations::installQt();
  QApplication::setQuitOnLastWindowClosed(false);
  RegistraVentanasDelPrograma();
  Aplicacion::Opciones opciones;
  if (argc > 1) opciones.carpetaPrograma = QString::fromLocal8Bit(argv[1]);
  opciones.archivoBloqueo = QDir::temp().filePath(QStringLiteral("bench_arranque_%1.lock").arg(getpid()));
  Aplicacion aplicacion(opciones);
  if (!aplicacion.Inicia() || !aplicacion.Entrada() || !aplicacion.Entrada()->isVisible()) return 1;
  // The quick exit skips the lock's release: its file goes by hand, or each run leaves one.
  QTimer::singleShot(0, &app, [bloqueo = opciones.archivoBloqueo] {
    ImprimeMemoria();
    QFile::remove(bloqueo);
    std::_Exit(0);
  });
  return app.exec();
}
