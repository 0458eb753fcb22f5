/*
 * Paints the program's icons, logos and main background with QPainter, without loading image
 * files. A toolbar number or a Glifo value leads to a drawing, which Baldosa runs once per icon
 * size over a coloured tile. The small drawing helpers change the painter's pen and brush and do
 * not put them back, so the order of calls within a picture matters. Toolbar icons are cached,
 * while the other pictures are painted anew on each call.
 */
#include "shell/Iconos.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "core/Colores.h"

namespace Iconos {
namespace {

// The shared palette. QColor values can be built before the application object exists, which
// pixmaps cannot, so just colours are global here.
const QColor kClaro(0xf4, 0xf1, 0xde);
const QColor kOcre(0xe8, 0xb8, 0x4a);
const QColor kRojo(0xd8, 0x4a, 0x2a);
const QColor kAzul(0x7c, 0xc0, 0xe8);
const QColor kVerdeClaro(0xa5, 0xd6, 0x7a);

using Dibujo = std::function<void(QPainter&)>;

// A tile in a 32 x 32 drawing space, painted at every size the icon offers.
QIcon Baldosa(const Dibujo& glifo, const QColor& fondo = QColor(0x2e, 0x7d, 0x32)) {
  QIcon icono;
  // One pixmap per size lets Qt choose a sharp one for small and large buttons instead of
  // stretching a single picture.
  for (int lado : {16, 24, 32, 48}) {
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 32-unit space onto the pixmap: at 48 the factor is 1.5, so a pen 2 wide comes out 3
    // pixels wide.
    p.scale(lado / 32.0, lado / 32.0);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, fondo.lighter(125));
    g.setColorAt(1, fondo.darker(140));
    p.setPen(QPen(fondo.darker(200), 1));
    p.setBrush(g);
    // Half a unit of inset keeps the whole outline inside: the edge runs at 0.5 and the pen
    // reaches half a unit further, to 0.
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    p.setPen(QPen(kClaro, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glifo(p);
    icono.addPixmap(px);
  }
  return icono;
}

// Switches to filled shapes without an outline. Both settings stay on the painter, so a line drawn
// afterwards needs a new pen first.
void Relleno(QPainter& p, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
}

// (x, y) is the middle of the trunk's top and s scales the whole tree. For 16, 15, 24 the trunk is
// 3.84 wide and 8.4 tall. The crown has radius 7.68 around y 10.68, so it reaches down over the
// trunk and leaves no gap.
void Arbol(QPainter& p, qreal x, qreal y, qreal s, const QColor& copa = kClaro) {
  Relleno(p, kOcre.darker(130));
  p.drawRect(QRectF(x - s * 0.08, y, s * 0.16, s * 0.35));
  Relleno(p, copa);
  p.drawEllipse(QPointF(x, y - s * 0.18), s * 0.32, s * 0.32);
}

// Anchored like Arbol. The triangle runs from 0.75 s above y to 0.05 s below it and is painted
// after the trunk, so it hides the trunk's upper end.
void Pino(QPainter& p, qreal x, qreal y, qreal s) {
  Relleno(p, kOcre.darker(130));
  p.drawRect(QRectF(x - s * 0.07, y, s * 0.14, s * 0.3));
  Relleno(p, kClaro);
  QPolygonF t;
  t << QPointF(x, y - s * 0.75) << QPointF(x + s * 0.35, y + s * 0.05) << QPointF(x - s * 0.35, y + s * 0.05);
  p.drawPolygon(t);
}

// d mirrors the arrow about x = 16. To the right the shaft runs from 8 to 24 and the head starts
// at 17; to the left it runs from 24 to 8 with the head at 15. It sets its own pen, so it can
// follow a helper that removed it.
void Flecha(QPainter& p, bool derecha) {
  p.setPen(QPen(kClaro, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const qreal d = derecha ? 1 : -1;
  p.drawLine(QPointF(16 - 8 * d, 16), QPointF(16 + 8 * d, 16));
  p.drawPolyline(QPolygonF() << QPointF(16 + 1 * d, 9) << QPointF(16 + 8 * d, 16) << QPointF(16 + 1 * d, 23));
}

// The door frame uses the tile's starting pen and empty brush, so nothing may be drawn before it.
// The knob and the arrow then set what they need.
void Puerta(QPainter& p) {
  p.drawRect(QRectF(7, 6, 12, 20));
  Relleno(p, kClaro);
  p.drawEllipse(QPointF(16.5, 16.5), 1.2, 1.2);
  p.setPen(QPen(kOcre, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(20, 16), QPointF(28, 16));
  p.drawPolyline(QPolygonF() << QPointF(24.5, 12.5) << QPointF(28, 16) << QPointF(24.5, 19.5));
}

// tam is in drawing units, since the painter's scale applies to text too, and its fraction is
// dropped. The text is centred in r.
void Texto(QPainter& p, const QString& t, qreal tam, const QRectF& r = QRectF(0, 0, 32, 32)) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(int(tam));
  p.setFont(f);
  p.setPen(kClaro);
  p.drawText(r, Qt::AlignCenter, t);
}

void Montana(QPainter& p, bool arbolada) {
  Relleno(p, kClaro);
  QPolygonF m;
  m << QPointF(3, 26) << QPointF(13, 9) << QPointF(18, 17) << QPointF(22, 12) << QPointF(29, 26);
  p.drawPolygon(m);
  // Painted in the tile's base green over the cream mountain, this patch at the peak looks cut
  // out. It has to come after the mountain.
  Relleno(p, QColor(0x2e, 0x7d, 0x32));
  QPolygonF n;
  n << QPointF(13, 9) << QPointF(10, 14) << QPointF(13, 13) << QPointF(15.5, 14.5);
  p.drawPolygon(n);
  if (arbolada) {
    Pino(p, 8, 23, 7);
    Pino(p, 24, 23, 7);
  }
}

// Two curves, the red one painted over the ochre one. Each path ends where it began, at (16, 4)
// and (16, 15), so the fill gets no straight closing edge.
void Llama(QPainter& p) {
  QPainterPath f;
  f.moveTo(16, 4);
  f.cubicTo(24, 12, 26, 18, 22, 24);
  f.cubicTo(20, 28, 12, 28, 10, 24);
  f.cubicTo(7, 19, 10, 14, 13, 11);
  f.cubicTo(13, 15, 15, 16, 16, 16);
  f.cubicTo(17, 12, 17, 8, 16, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(kOcre);
  p.drawPath(f);
  QPainterPath g;
  g.moveTo(16, 15);
  g.cubicTo(20, 19, 20, 23, 18, 25);
  g.cubicTo(16, 26.5, 13, 25.5, 13, 22.5);
  g.cubicTo(13, 20, 15, 18, 16, 15);
  p.setBrush(kRojo);
  p.drawPath(g);
}

void Hoja(QPainter& p, const QColor& c) {
  QPainterPath h;
  h.moveTo(6, 26);
  h.cubicTo(6, 12, 14, 6, 27, 5);
  h.cubicTo(26, 18, 20, 26, 6, 26);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(h);
  // The vein has the green of the standard tile, so the leaf looks split along it.
  p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1.4));
  p.drawLine(QPointF(7, 25), QPointF(22, 10));
}

// (x, y) is the centre of the lens. The handle starts 3.3 right and 3.3 down, about 4.67 from the
// centre and so just at the rim of radius 4.5. The empty brush lets what lies under the lens show
// through.
void Lupa(QPainter& p, qreal x, qreal y) {
  p.setPen(QPen(kOcre, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(x, y), 4.5, 4.5);
  p.drawLine(QPointF(x + 3.3, y + 3.3), QPointF(x + 8, y + 8));
}

// Draws the picture for one toolbar number on a finished tile. Most shapes follow a Relleno and
// then change just the brush. The cases must match the numbers listed in ImagenBarra: one missing
// here gives a bare tile, one missing there gives no icon.
void DibujaGlifo(int indice, QPainter& p) {
  switch (indice) {
    case 3:
      // The two text boxes overlap a little, but their centres are 12 apart, at y 10 and y 22.
      Texto(p, QStringLiteral("VXA"), 11, QRectF(0, 3, 32, 14));
      Texto(p, QStringLiteral("3"), 13, QRectF(0, 15, 32, 14));
      break;
    case 4:  // inventory design: a clipboard with a grid of plots
      p.drawRoundedRect(QRectF(8, 6, 16, 21), 2, 2);
      Relleno(p, kClaro);
      // Nine dots at x 12, 16, 20 and y 12, 17, 22, inside the board drawn above. The clip comes
      // last, over the board's upper edge.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) p.drawEllipse(QPointF(12 + 4 * j, 12 + 5 * i), 1.3, 1.3);
      p.setBrush(kOcre);
      p.drawRect(QRectF(12, 4, 8, 4));
      break;
    case 5:  // vegetation units: patches of a mosaic
      Relleno(p, kClaro);
      p.drawRect(QRectF(5, 5, 10, 10));
      p.setBrush(kVerdeClaro);
      p.drawRect(QRectF(17, 5, 10, 10));
      p.setBrush(kOcre);
      p.drawRect(QRectF(5, 17, 10, 10));
      p.setBrush(kClaro);
      p.drawRect(QRectF(17, 17, 10, 10));
      break;
    case 6:  // vegetation structure: storeys
      Arbol(p, 11, 14, 18);
      Arbol(p, 22, 19, 11, kVerdeClaro);
      p.drawLine(QPointF(4, 27), QPointF(28, 27));
      break;
    case 7: Arbol(p, 16, 15, 24); break;
    case 8:  // shrubs
      Relleno(p, kClaro);
      p.drawEllipse(QPointF(10, 20), 6, 5);
      p.drawEllipse(QPointF(18, 18), 7, 6.5);
      p.drawEllipse(QPointF(24, 22), 5, 4);
      // Relleno took the pen away, so the ground line needs a new one.
      p.setPen(QPen(kClaro, 2));
      p.drawLine(QPointF(4, 26), QPointF(28, 26));
      break;
    // The braces confine the path variables to this case; C++ does not allow a jump to a later
    // case past their initialisation.
    case 9: {  // regeneration: a seedling
      p.setPen(QPen(kClaro, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(16, 27), QPointF(16, 13));
      Relleno(p, kVerdeClaro);
      QPainterPath a;
      a.moveTo(16, 15);
      a.cubicTo(10, 15, 6, 11, 6, 7);
      a.cubicTo(11, 7, 15, 10, 16, 15);
      p.drawPath(a);
      QPainterPath b;
      b.moveTo(16, 18);
      b.cubicTo(22, 18, 26, 14, 26, 9);
      b.cubicTo(20, 9, 17, 13, 16, 18);
      p.drawPath(b);
      // The earth is painted last and covers the foot of the stem, which ends at y 27.
      p.setBrush(kOcre.darker(130));
      p.drawRect(QRectF(8, 26, 16, 3));
      break;
    }
    case 10: Montana(p, false); break;
    // The bands leave one unit of tile between them: 6 to 11, 12 to 19 and 20 to 27.
    case 11:  // soil horizons
      Relleno(p, kVerdeClaro);
      p.drawRect(QRectF(5, 6, 22, 5));
      p.setBrush(kOcre);
      p.drawRect(QRectF(5, 12, 22, 7));
      p.setBrush(kOcre.darker(150));
      p.drawRect(QRectF(5, 20, 22, 7));
      break;
    case 12: {  // erosion: slope and rills
      Relleno(p, kOcre);
      QPolygonF s;
      s << QPointF(4, 8) << QPointF(28, 26) << QPointF(4, 26);
      p.drawPolygon(s);
      // The rills go over the slope and stay inside it: at x 7 the surface is at y 10.25 and the
      // first rill starts at 15.
      p.setPen(QPen(kAzul, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(7, 15), QPointF(13, 22));
      p.drawLine(QPointF(6, 20), QPointF(10, 25));
      break;
    }
    case 13: Llama(p); break;
    // The mark has to follow Hoja, which would otherwise paint the leaf over it.
    case 14:  // plant health: leaf with a mark
      Hoja(p, kVerdeClaro);
      Relleno(p, kRojo);
      p.drawEllipse(QPointF(19, 17), 3, 3);
      break;
    case 15: {  // technical works: a gear
      Relleno(p, kClaro);
      p.save();
      // With the origin at the centre, each rotate(45) turns the next tooth around it, and eight
      // of them make the full circle. A tooth spans 12.5 to 6.5 from the centre, so the disc of
      // radius 8.5 hides its inner end. The small green disc then looks like a hole.
      p.translate(16, 16);
      for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-2.5, -12.5, 5, 6));
        p.rotate(45);
      }
      p.drawEllipse(QPointF(0, 0), 8.5, 8.5);
      p.setBrush(QColor(0x2e, 0x7d, 0x32));
      p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
      p.restore();
      break;
    }
    case 16:  // socio-economic: people
      Relleno(p, kClaro);
      p.drawEllipse(QPointF(11, 10), 3.5, 3.5);
      p.drawRoundedRect(QRectF(5.5, 15, 11, 12), 4, 4);
      p.setBrush(kOcre);
      p.drawEllipse(QPointF(21, 12), 3, 3);
      p.drawRoundedRect(QRectF(16.5, 16.5, 9, 10.5), 3.5, 3.5);
      break;
    case 17:  // infrastructure: a forest road
      Relleno(p, kClaro);
      // The road narrows from 22 wide at the bottom to 6 at the top, which gives it depth.
      p.drawPolygon(QPolygonF() << QPointF(13, 5) << QPointF(19, 5) << QPointF(27, 27) << QPointF(5, 27));
      p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1.8, Qt::DashLine));
      p.drawLine(QPointF(16, 6), QPointF(16, 27));
      break;
    case 18:  // institutional: a building with columns
      Relleno(p, kClaro);
      p.drawPolygon(QPolygonF() << QPointF(16, 4) << QPointF(28, 11) << QPointF(4, 11));
      // Columns 3 wide start at x 6.5, 12, 17.5 and 23, so the last ends at 26, inside the base
      // that runs from 4 to 28.
      for (int i = 0; i < 4; ++i) p.drawRect(QRectF(6.5 + i * 5.5, 13, 3, 10));
      p.drawRect(QRectF(4, 24, 24, 3));
      break;
    case 19: {  // biodiversity: a butterfly
      Relleno(p, kOcre);
      p.drawEllipse(QRectF(5, 6, 11, 11));
      p.drawEllipse(QRectF(16, 6, 11, 11));
      p.setBrush(kClaro);
      p.drawEllipse(QRectF(7, 16, 9, 9));
      p.drawEllipse(QRectF(16, 16, 9, 9));
      // The body comes last and covers x 15 to 17, hiding the seam at 16 where the wings meet.
      p.setBrush(QColor(0x33, 0x2a, 0x1a));
      p.drawRoundedRect(QRectF(15, 7, 2, 19), 1, 1);
      break;
    }
    case 20:  // economic valuation: a coin
      Relleno(p, kOcre);
      p.drawEllipse(QPointF(16, 16), 11, 11);
      Texto(p, QStringLiteral("€"), 15);
      break;
    // Two pairs of bars stand on y 27, a cream one and a taller ochre one in each: 13 against 17
    // high, then 19 against 22.
    case 21:  // comparison: two editions side by side
      Relleno(p, kClaro);
      p.drawRect(QRectF(6, 14, 5, 13));
      p.drawRect(QRectF(18, 8, 5, 19));
      p.setBrush(kOcre);
      p.drawRect(QRectF(11, 10, 5, 17));
      p.drawRect(QRectF(23, 5, 5, 22));
      break;
    case 22:  // sustainable management: globe with a leaf
      p.drawEllipse(QPointF(14, 17), 9, 9);
      p.drawLine(QPointF(5, 17), QPointF(23, 17));
      p.drawEllipse(QRectF(10, 8, 8, 18));
      // The globe is drawn first with the tile's own pen. The leaf is then shrunk to 0.6 and moved
      // by (14, -2), so its tip at (27, 5) lands at (30.2, 1). restore() brings the normal space
      // back.
      p.save();
      p.translate(14, -2);
      p.scale(0.6, 0.6);
      Hoja(p, kVerdeClaro);
      p.restore();
      break;
    case 23:  // plot selection: plots and a lens
      Relleno(p, kClaro);
      for (QPointF c : {QPointF(7, 8), QPointF(15, 6), QPointF(8, 16), QPointF(25, 9)})
        p.drawEllipse(c, 2, 2);
      Lupa(p, 15, 16);
      break;
    case 24:  // polygon selection
      Relleno(p, kVerdeClaro);
      p.drawPolygon(QPolygonF() << QPointF(5, 10) << QPointF(15, 5) << QPointF(22, 11) << QPointF(17, 20)
                                << QPointF(7, 21));
      // The lens lies over the lower right corner of the polygon, which stays visible through it.
      Lupa(p, 19, 17);
      break;
    case 25:  // other information
      Relleno(p, kClaro);
      p.drawEllipse(QPointF(16, 16), 11, 11);
      Relleno(p, QColor(0x2e, 0x7d, 0x32));
      p.drawEllipse(QPointF(16, 10), 2, 2);
      p.drawRoundedRect(QRectF(14.2, 14, 3.6, 10), 1.5, 1.5);
      break;
    case 26: Puerta(p); break;
    // Painted from the lowest sheet up. Each diamond is 9 tall and sits 6 above the last, so it
    // covers 3 units of the one below.
    case 28:  // strata: layered map
      Relleno(p, kOcre);
      p.drawPolygon(QPolygonF() << QPointF(16, 18) << QPointF(28, 22) << QPointF(16, 27) << QPointF(4, 22));
      p.setBrush(kVerdeClaro);
      p.drawPolygon(QPolygonF() << QPointF(16, 12) << QPointF(28, 16) << QPointF(16, 21) << QPointF(4, 16));
      p.setBrush(kClaro);
      p.drawPolygon(QPolygonF() << QPointF(16, 6) << QPointF(28, 10) << QPointF(16, 15) << QPointF(4, 10));
      break;
    case 33:
      Montana(p, false);
      Relleno(p, kOcre);
      p.drawRect(QRectF(4, 25, 24, 3));
      break;
    case 34:  // risks of treeless land
      Relleno(p, kOcre);
      p.drawPolygon(QPolygonF() << QPointF(16, 5) << QPointF(28, 26) << QPointF(4, 26));
      Relleno(p, QColor(0x33, 0x2a, 0x1a));
      p.drawRoundedRect(QRectF(14.5, 11, 3, 9), 1.4, 1.4);
      p.drawEllipse(QPointF(16, 23), 1.6, 1.6);
      break;
    case 35:  // meadows with hedgerows
      // Six blades 4 units apart, each leaning one unit to the right. The hedge follows as four
      // crowns joined by a band.
      p.setPen(QPen(kVerdeClaro, 1.8, Qt::SolidLine, Qt::RoundCap));
      for (int i = 0; i < 6; ++i) p.drawLine(QPointF(5 + i * 4, 27), QPointF(6 + i * 4, 21));
      Relleno(p, kClaro);
      for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(7 + i * 6, 12), 3.6, 3.6);
      p.drawRect(QRectF(4, 12, 24, 4));
      break;
    default: break;
  }
}

}  // namespace

// Paints an icon at the first request and afterwards returns the kept one; QIcon shares its data,
// so copies are cheap. A number outside the list gives a null icon and is not cached. The cache
// has no lock, so this belongs on the GUI thread.
QIcon ImagenBarra(int indice) {
  static QHash<int, QIcon> cache;
  switch (indice) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 28:
    case 33:
    case 34:
    case 35: break;
    default: return {};
  }
  auto it = cache.constFind(indice);
  if (it != cache.constEnd()) return *it;
  // Baldosa runs the lambda at once, for each of its four sizes. Number 26, the door, gets the
  // reddish tile that Salir and Parar use too.
  QIcon i = Baldosa([indice](QPainter& p) { DibujaGlifo(indice, p); },
                    indice == 26 ? QColor(0x8d, 0x3b, 0x2a) : QColor(0x2e, 0x7d, 0x32));
  cache.insert(indice, i);
  return i;
}

// Nothing is cached here, so a caller that needs an icon often should keep it. The switch has no
// default, which lets the compiler warn about a Glifo value without a case; the last return serves
// a value outside the enum.
QIcon Icono(Glifo glifo) {
  switch (glifo) {
    case Glifo::Atras: return Baldosa([](QPainter& p) { Flecha(p, false); });
    case Glifo::Adelante: return Baldosa([](QPainter& p) { Flecha(p, true); });
    case Glifo::Parar:
      return Baldosa(
          [](QPainter& p) {
            p.setPen(QPen(kClaro, 3.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(10, 10), QPointF(22, 22));
            p.drawLine(QPointF(22, 10), QPointF(10, 22));
          },
          QColor(0x8d, 0x3b, 0x2a));
    case Glifo::Imprimir:
      return Baldosa([](QPainter& p) {
        p.drawRect(QRectF(10, 5, 12, 8));
        Relleno(p, kClaro);
        p.drawRoundedRect(QRectF(5, 12, 22, 10), 2, 2);
        p.setBrush(Qt::white);
        // The pen is set again because Relleno removed it, and the white sheet needs an outline
        // against the cream body.
        p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1));
        p.drawRect(QRectF(10, 18, 12, 9));
      });
    case Glifo::Salir: return Baldosa(Puerta, QColor(0x8d, 0x3b, 0x2a));
    case Glifo::Entrar:
      return Baldosa([](QPainter& p) {
        Pino(p, 11, 19, 14);
        Flecha(p, true);
      });
    case Glifo::Aceptar:
      return Baldosa([](QPainter& p) {
        p.setPen(QPen(kClaro, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(8, 17) << QPointF(14, 23) << QPointF(25, 9));
      });
    case Glifo::Carpeta:
      return Baldosa([](QPainter& p) {
        Relleno(p, kOcre);
        p.drawRoundedRect(QRectF(5, 9, 10, 6), 1.5, 1.5);
        p.setBrush(kClaro);
        p.drawRoundedRect(QRectF(5, 12, 22, 14), 2, 2);
      });
    case Glifo::Bandera:
      return Baldosa([](QPainter& p) {
        // The pole needs the tile's starting pen, so it is drawn before Relleno removes it.
        p.drawLine(QPointF(8, 5), QPointF(8, 28));
        Relleno(p, kClaro);
        p.drawRect(QRectF(9, 6, 16, 5));
        p.setBrush(QColor(0x2e, 0x7d, 0x32).darker(130));
        p.drawRect(QRectF(9, 11, 16, 5));
        p.setBrush(kClaro);
        p.drawRect(QRectF(9, 16, 16, 5));
      });
    case Glifo::Programa:
      return Baldosa([](QPainter& p) {
        Pino(p, 12, 20, 16);
        Pino(p, 21, 22, 12);
      });
  }
  return {};
}

namespace {

// The program's mark: a stand of pines under "VXA3".
void Marca(QPainter& p, const QRectF& r, bool resaltado) {
  // On a square mark the corners lie about 0.71 of the width from the centre, so the gradient
  // reaches its dark end right there.
  QRadialGradient g(r.center(), r.width() * 0.7);
  g.setColorAt(0, resaltado ? QColor(0x3c, 0x9a, 0x3c) : QColor(0x1f, 0x66, 0x22));
  g.setColorAt(1, QColor(0x05, 0x20, 0x08));
  p.setPen(QPen(resaltado ? kOcre : QColor(0x7a, 0xa8, 0x6a), 3));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 18, 18);
  p.save();
  QPainterPath borde;
  // The inset of 3.5 is the frame's 2 plus half its 3-wide pen, so the clip follows the frame's
  // inner edge and keeps the hill out of it.
  borde.addRoundedRect(r.adjusted(3.5, 3.5, -3.5, -3.5), 16, 16);
  p.setClipPath(borde);
  // From here on, coordinates count from the corner of r. The clip was set before the shift and
  // stays where it was.
  p.translate(r.topLeft());
  const qreal w = r.width(), h = r.height();
  Relleno(p, QColor(0x0a, 0x3a, 0x10));
  QPainterPath colina;
  colina.moveTo(0, h * 0.78);
  colina.cubicTo(w * 0.3, h * 0.62, w * 0.6, h * 0.7, w, h * 0.6);
  colina.lineTo(w, h);
  colina.lineTo(0, h);
  p.drawPath(colina);
  // Positions and heights of the pines as fractions of the width and height. Both arrays and the
  // loop bound must keep the same length.
  const qreal xs[] = {0.22, 0.36, 0.52, 0.68, 0.80};
  const qreal ss[] = {0.30, 0.42, 0.36, 0.46, 0.28};
  for (int i = 0; i < 5; ++i) {
    QColor c = i % 2 ? kVerdeClaro : kClaro;
    if (resaltado) c = c.lighter(110);
    Relleno(p, c);
    // With w and h at 200 the first pine stands at x 44 on y 144 and is 60 tall and 33.6 wide.
    const qreal x = w * xs[i], base = h * 0.72, s = h * ss[i];
    QPolygonF t;
    t << QPointF(x, base - s) << QPointF(x + s * 0.28, base) << QPointF(x - s * 0.28, base);
    p.drawPolygon(t);
  }
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setItalic(true);
  // A height of 200 gives 28 pixels. Below 8 the result would be 0, which Qt does not accept as a
  // font size.
  f.setPixelSize(int(h * 0.14));
  p.setFont(f);
  p.setPen(resaltado ? kOcre : kClaro);
  p.drawText(QRectF(0, h * 0.74, w, h * 0.18), Qt::AlignCenter, QStringLiteral("VXA 3"));
  if (resaltado) {
    f.setPixelSize(int(h * 0.07));
    p.setFont(f);
    p.setPen(kClaro);
    p.drawText(QRectF(0, h * 0.05, w, h * 0.12), Qt::AlignCenter, QStringLiteral("Entrar"));
  }
  p.restore();
}

// A new QPixmap has undefined contents, so it is cleared first. Parts that stay unpainted, such as
// the corners outside a rounded frame, remain transparent.
QPixmap Lienzo(const QSize& t) {
  QPixmap px(t);
  px.fill(Qt::transparent);
  return px;
}

}  // namespace

QPixmap LogoGrande(const QSize& tamano) {
  QPixmap px = Lienzo(tamano);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  Marca(p, QRectF(QPointF(0, 0), tamano), false);
  return px;
}

// Same layout as LogoGrande at the same size, with brighter colours and the word "Entrar", so one
// can replace the other without the picture shifting.
QPixmap LogoPulsable(const QSize& tamano) {
  QPixmap px = Lienzo(tamano);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  Marca(p, QRectF(QPointF(0, 0), tamano), true);
  return px;
}

QPixmap LogoCliente(const QSize& tamano) {
  QPixmap px = Lienzo(tamano);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  // Kept as qreal so that the thirds are exact: a height of 100 gives stripes of 33.33 that fill
  // it without a strip left over.
  const qreal w = tamano.width(), h = tamano.height();
  Relleno(p, QColor(0xc0, 0x1a, 0x1a));
  p.drawRect(QRectF(0, 0, w, h / 3));
  p.setBrush(QColor(0xf5, 0xd3, 0x10));
  p.drawRect(QRectF(0, h / 3, w, h / 3));
  p.setBrush(QColor(0xc0, 0x1a, 0x1a));
  p.drawRect(QRectF(0, 2 * h / 3, w, h / 3));
  return px;
}

QPixmap FondoPrincipal(const QSize& tamano) {
  QPixmap px(tamano);
  px.fill(Colores::VerdeOscuro);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = tamano.width(), h = tamano.height();
  // The larger side sets the radius, so a wide window keeps a broad glow: 1000 x 600 gives 700.
  QRadialGradient g(QPointF(w * 0.5, h * 0.45), std::max(w, h) * 0.7);
  g.setColorAt(0, QColor(0x0e, 0x5a, 0x14));
  g.setColorAt(1, QColor(0, 0x30, 0));
  p.fillRect(QRectF(0, 0, w, h), g);
  // A quiet line of pine ridges at the bottom.
  for (int capa = 0; capa < 3; ++capa) {
    // Painted from back to front: the baselines lie at 0.80, 0.87 and 0.94 of the height, and the
    // green gets lighter with each layer.
    const qreal base = h * (0.80 + 0.07 * capa);
    Relleno(p, QColor(0, 0x28 + 0x08 * capa, 0x04));
    QPainterPath c;
    c.moveTo(0, h);
    c.lineTo(0, base);
    // Runs up to 40 past the right edge so that the ridge does not stop short; the surplus falls
    // outside the pixmap. Peaks are 26 wide, which leaves flat gaps of 0, 6 and 12 in the three
    // layers.
    for (qreal x = 0; x <= w + 40; x += 26 + 6 * capa) {
      // The sine varies the peaks from 12 to 48 in the back layer and from 32 to 68 in the front
      // one. Adding capa shifts the wave, so the ridges do not rise and fall together.
      const qreal alto = 30 + 18 * std::sin(x * 0.013 + capa) + 10 * capa;
      c.lineTo(x + 13, base - alto);
      c.lineTo(x + 26, base);
    }
    c.lineTo(w, h);
    c.closeSubpath();
    p.drawPath(c);
  }
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setBold(true);
  f.setItalic(true);
  // Sized by the smaller side, so that a very wide or very tall window does not blow the letters
  // up: 1000 x 600 gives about 54 pixels here and 24 for the line below.
  f.setPixelSize(int(std::min(w, h) * 0.09));
  p.setFont(f);
  p.setPen(QColor(0x2a, 0x7a, 0x30));
  p.drawText(QRectF(0, h * 0.28, w, h * 0.2), Qt::AlignCenter, QStringLiteral("Tercer Morvalia"));
  f.setPixelSize(int(std::min(w, h) * 0.04));
  f.setItalic(false);
  p.setFont(f);
  p.drawText(QRectF(0, h * 0.46, w, h * 0.08), Qt::AlignCenter, QStringLiteral("Visor del VXA 3 · Sevilla"));
  return px;
}

}  // namespace Iconos
