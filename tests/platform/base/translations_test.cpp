/*
 * Checks that Qt's own standard buttons show Spanish texts once the translations are installed,
 * and that installing them again still reports success.
 */
#include "platform/base/translations.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

TEST(Translations, QtOwnButtonsSpeakSpanish) {
  ASSERT_TRUE(translations::installQt());
  EXPECT_TRUE(translations::installQt());  // a second call installs nothing twice
  QMessageBox box(QMessageBox::Question, QStringLiteral("VXA3"), QStringLiteral("¿Salir?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // The ampersand that marks the keyboard shortcut is removed, since its place is not part of the
  // rule. "Cancelar" proves the translation; "No" reads the same in both languages.
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
  EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
  QDialogButtonBox botones(QDialogButtonBox::Save | QDialogButtonBox::Close);
  EXPECT_EQ(botones.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')),
            QStringLiteral("Guardar"));
  EXPECT_EQ(botones.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')),
            QStringLiteral("Cerrar"));
}
