#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ActualizadorVXA3"));
  QMainWindow window;
  window.setObjectName(QStringLiteral("Ayuda"));
  window.show();
  return app.exec();
}
