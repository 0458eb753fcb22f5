#include <QApplication>

#include "updater/src/Ayuda.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ActualizadorVXA3"));
  auto* ayuda = new Ayuda;
  ayuda->show();
  return app.exec();
}
