#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "updater/src/Ayuda.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ActualizadorVXA3"));
  // The file dialog's and the boxes' own buttons in Spanish too.
  QTranslator qt;
  if (qt.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt);
  auto* ayuda = new Ayuda;
  ayuda->show();
  return app.exec();
}
