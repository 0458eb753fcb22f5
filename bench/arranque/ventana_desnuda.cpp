// Baseline: a bare Qt Widgets window, shown, then its peak memory is printed.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "bench/arranque/memoria.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget ventana;
  ventana.resize(640, 480);
  ventana.show();
  QTimer::singleShot(0, &app, [] {
    ImprimeMemoria();
    QCoreApplication::exit(0);
  });
  return app.exec();
}
