/*
 * Records two pictures, a logo and a landscape, by painting into a QPicture; both plant their
 * trees with the same routine. The painter is ended before the picture is returned, and the design
 * frame is set as its bounding rectangle, because the printing code scales by that rectangle.
 */
#include "queries_maps/ImagenesImpresion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/base/fonts.h"

namespace ImagenesImpresion {

namespace {

const QColor kVerde(0, 100, 0);
const QColor kVerdeClaro(60, 150, 60);
const QColor kTronco(110, 70, 30);

// A conifer standing on (x, base), h units high.
void arbol(QPainter& p, double x, double base, double h) {
  p.setPen(Qt::NoPen);
  p.setBrush(kTronco);
  p.drawRect(QRectF(x - h * 0.05, base - h * 0.18, h * 0.1, h * 0.18));
  p.setBrush(kVerde);
  for (int i = 0; i < 3; ++i) {
    // Three tiers, each lower and wider than the last and overlapping it: with h = 100 they span
    // 100 to 39, 78 to 27 and 56 to 15 above the base, with half widths of 22, 32 and 42.
    const double arriba = base - h + i * h * 0.22, abajo = base - h * 0.15 - (2 - i) * h * 0.12;
    const double ancho = h * (0.22 + i * 0.1);
    p.drawPolygon(QPolygonF({QPointF(x, arriba), QPointF(x + ancho, abajo), QPointF(x - ancho, abajo)}));
  }
}

}  // namespace

QPicture Logo() {
  const QRect marco(0, 0, 195, 58);
  QPicture pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kVerde, 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(marco).adjusted(1, 1, -1, -1), 6, 6);
  p.setPen(QPen(kVerde, 2));
  p.setBrush(QColor(225, 240, 225));
  p.drawEllipse(QPointF(30, 29), 23, 23);
  arbol(p, 30, 47, 38);
  QFont f = fonts::font(QStringLiteral("Arial"));
  f.setBold(true);
  // A size in pixels, not points, keeps the letters in proportion to the frame's units.
  f.setPixelSize(34);
  p.setFont(f);
  p.setPen(kVerde);
  p.drawText(QRectF(62, 4, 128, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VXA3"));
  p.setPen(QPen(kVerdeClaro, 2));
  p.drawLine(QPointF(64, 44), QPointF(186, 44));
  p.end();
  pic.setBoundingRect(marco);
  return pic;
}

QPicture Retrato() {
  const QRect marco(0, 0, 459, 579);
  QPicture pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient cielo(0, 0, 0, 360);
  cielo.setColorAt(0, QColor(120, 170, 220));
  cielo.setColorAt(1, QColor(225, 235, 245));
  p.fillRect(marco, cielo);
  QPainterPath lomas;
  lomas.moveTo(0, 380);
  lomas.cubicTo(120, 300, 260, 420, 459, 330);
  lomas.lineTo(459, 579);
  lomas.lineTo(0, 579);
  lomas.closeSubpath();
  p.fillPath(lomas, kVerdeClaro);
  // Later trees are painted over earlier ones where they meet.
  arbol(p, 150, 470, 260);
  arbol(p, 330, 440, 190);
  arbol(p, 60, 500, 120);
  p.setPen(QPen(kVerde, 4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(marco).adjusted(2, 2, -2, -2));
  p.end();
  pic.setBoundingRect(marco);
  return pic;
}

}  // namespace ImagenesImpresion
