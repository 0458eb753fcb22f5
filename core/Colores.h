#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The colours the windows share, as the forms give them (&H00bbggrr&).
namespace Colores {

inline const QColor VerdeOscuro{0, 64, 0};          // &H00004000&: window, frame and option backgrounds
inline const QColor Verde{0, 128, 0};               // &H00008000&: titles and buttons
inline const QColor AmarilloPalido{254, 252, 222};  // &H00DEFCFE&: the data buttons

// A control's background (its window and button roles, filled) and its text colour; an invalid
// colour leaves that part as it is.
inline void Pinta(QWidget* w, const QColor& fondo, const QColor& texto = QColor()) {
  QPalette pal = w->palette();
  if (fondo.isValid()) {
    pal.setColor(QPalette::Window, fondo);
    pal.setColor(QPalette::Button, fondo);
    w->setAutoFillBackground(true);
  }
  if (texto.isValid()) {
    pal.setColor(QPalette::WindowText, texto);
    pal.setColor(QPalette::ButtonText, texto);
  }
  w->setPalette(pal);
}

}  // namespace Colores
