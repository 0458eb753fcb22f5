// Baseline: a bare Qt Widgets window, shown, then its peak memory is printed. With --texto the
// window holds one line of text, drawn before it shows (the fonts loaded, as any window with
// text needs).

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "bench/arranque/memoria.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget ventana;
  ventana.resize(640, 480);
  if (argc > 1 && std::strcmp(argv[1], "--texto") == 0) {
    auto* rotulo = new QLabel(QStringLiteral("Inventario Forestal"), &ventana);
    rotulo->setGeometry(20, 20, 300, 30);
    ventana.grab();
  }
  ventana.show();
  QTimer::singleShot(0, &app, [] {
    ImprimeMemoria();
    std::_Exit(0);  // as the viewer's run does: no tear-down in the time
  });
  return app.exec();
}
