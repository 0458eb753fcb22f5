#include "platform/base/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace translations {

bool installQt(const QLocale& locale) {
  // Lives as long as the program: the application keeps only a pointer.
  static QTranslator* qt = nullptr;
  if (qt) return true;
  auto* candidate = new QTranslator(QCoreApplication::instance());
  if (!candidate->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete candidate;
    return false;
  }
  QCoreApplication::installTranslator(candidate);
  qt = candidate;
  return true;
}

}  // namespace translations
