#pragma once

// What the selection windows of other information and of polygons share of their design: the
// window's name, caption, colour and size, geometry in twips, the bold design font and the framed
// title band across the top of the criteria.

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "platform/base/fonts.h"
#include "platform/base/twips.h"

namespace diseno {

inline void Coloca(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twips::rect(left, top, width, height));
}

inline QFont Negrita(double puntos) { return fonts::font(QStringLiteral("MS Sans Serif"), puntos, true); }

inline void PreparaVentana(QWidget* ventana, const char* nombreCatalogo) {
  const QString nombre = QString::fromUtf8(nombreCatalogo);
  ventana->setObjectName(nombre);
  ventana->setWindowTitle(CatalogoVentanas::Caption(nombre));
  Colores::Pinta(ventana, Colores::VerdeOscuro);
  ventana->resize(twips::size(12200, 7300));
}

inline QLabel* Titulo(QWidget* ventana, const char* nombre, const QString& texto, double puntos) {
  auto* l = new QLabel(texto, ventana);
  l->setObjectName(QLatin1String(nombre));
  l->setAlignment(Qt::AlignCenter);
  l->setFrameStyle(QFrame::Box | QFrame::Plain);
  l->setFont(Negrita(puntos));
  Colores::Pinta(l, Colores::Verde, Qt::white);
  Coloca(l, 120, 60, 5160, 495);
  return l;
}

}  // namespace diseno
