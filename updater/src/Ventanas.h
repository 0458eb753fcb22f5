#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// Shared look of the updater's two windows.
namespace ventanas {

// A rectangle given in twips, in pixels.
inline QRect twips(int x, int y, int ancho, int alto) { return QRect(x / 15, y / 15, ancho / 15, alto / 15); }

// MS Sans Serif of the given size, or the nearest font Debian has.
QFont fuente(double puntos, bool negrita = false);

// Left = (screen width - window width) / 2, top likewise, with the window's outer size.
void centra(QWidget* ventana);

}  // namespace ventanas
