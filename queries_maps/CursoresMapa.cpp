/*
 * Paints the pointer pictures of the map tools on transparent square pixmaps and turns a picture
 * into a cursor. The two magnifiers come from one routine and differ by a single stroke, while the
 * hand is built as one path.
 */
#include "queries_maps/CursoresMapa.h"

#include <QPainter>
#include <QPainterPath>

namespace CursoresMapa {

namespace {

constexpr int kLado = 32;

QPixmap lupa(bool mas) {
  QPixmap pm(kLado, kLado);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // A white rim keeps it visible on dark maps.
  for (const auto& [color, ancho] : {std::pair{QColor(Qt::white), 5.0}, std::pair{QColor(Qt::black), 2.5}}) {
    p.setPen(QPen(color, ancho, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.drawLine(QPointF(19, 19), QPointF(29, 29));
  }
  // Flat caps keep the strokes exactly 9 units long, centred on (12, 12), the middle of the lens.
  p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
  if (mas) p.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
  return pm;
}

}  // namespace

QPixmap ImagenZoomMas() { return lupa(true); }
QPixmap ImagenZoomMenos() { return lupa(false); }

QPixmap ImagenPan() {
  QPixmap pm(kLado, kLado);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // An open hand: four fingers, a thumb and the palm.
  QPainterPath mano;
  for (int i = 0; i < 4; ++i)
    mano.addRoundedRect(QRectF(9 + i * 4.2, 4 + (i == 0 || i == 3 ? 3 : 0), 3.6, 14), 1.8, 1.8);
  mano.addRoundedRect(QRectF(3, 13, 5, 10), 2.5, 2.5);
  mano.addRoundedRect(QRectF(8, 13, 17, 15), 5, 5);
  // Merged into one outline, so the pen draws no seams where fingers and palm overlap.
  mano = mano.simplified();
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::white);
  p.drawPath(mano);
  return pm;
}

// The hot spot is the centre of the lens.
QCursor Cursor(const QPixmap& imagen) { return QCursor(imagen, 12, 12); }

}  // namespace CursoresMapa
