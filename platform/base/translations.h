#pragma once

#include <QLocale>

// Qt's own texts (the buttons of the boxes, the file, folder and print dialogs) in the user's
// language, from the translations installed with Qt.
namespace translations {

// Returns true when Qt's translation for the locale was found and installed.
bool installQt(const QLocale& locale = QLocale(QLocale::Spanish, QLocale::Spain));

}  // namespace translations
