#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("41vxa3"));
  QLabel label(QStringLiteral("Visor del VXA 3"));
  label.setObjectName(QStringLiteral("frmentrada"));
  label.resize(480, 320);
  label.show();
  return app.exec();
}
