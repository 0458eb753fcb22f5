/*
 * Supplies the font and the centred position of the windows.
 */
#include "updater/src/Ventanas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ventanas {

QFont fuente(double puntos, bool negrita) {
  QFont f;
  f.setFamilies(
      {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

void centra(QWidget* ventana) {
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QRect zona = pantalla->geometry();
  const QSize exterior = ventana->frameGeometry().size();
  // The screen's own origin counts: a window 400 pixels wide on a 1920-pixel screen that starts at
  // x = 1920 goes to 1920 + 760 = 2680.
  ventana->move(zona.x() + (zona.width() - exterior.width()) / 2,
                zona.y() + (zona.height() - exterior.height()) / 2);
}

}  // namespace ventanas
