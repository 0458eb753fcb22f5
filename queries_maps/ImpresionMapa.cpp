/*
 * Prints one map page. Imprime works out the page geometry, makes a temporary printer view with
 * the extent of the screen view, rounds its scale, and then paints map, marks, frame and texts
 * through one painter. The geometry comes in two systems, pixels for the map and lines and
 * millimetres for the texts and pictures. Trabajo holds the painter and the device context and
 * clears up however the print ends.
 */
#include "queries_maps/ImpresionMapa.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <cmath>

#include "core/DlgSelImpresora.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Validacion.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"
#include "platform/maps/device_context.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/claseVistas.h"

namespace ImpresionMapa {

namespace {

const QString kImpresion = QStringLiteral("Impresion");
const QString kFuente = QStringLiteral("Arial");
const QString kCabecera = QStringLiteral("TERCER MORVALIA");
const QString kOrigen = QStringLiteral("ImprimeMapa");

// Printer error, as the printer object reports it.
RunTimeError errorImpresora() { return RunTimeError(482, kOrigen, QStringLiteral("Error de impresora")); }

// The picture stretched into the box (device units), from its frame.
void dibujaImagen(QPainter& p, const QPicture& pic, const QRectF& caja) {
  // An empty frame would make the scale below divide by zero.
  const QRectF marco = pic.boundingRect();
  if (marco.isEmpty()) return;
  p.save();
  p.translate(caja.topLeft());
  // The axes scale separately, so the picture fills the box without keeping its proportions: the
  // 195 x 58 logo goes into a box of 45 x 10 mm.
  p.scale(caja.width() / marco.width(), caja.height() / marco.height());
  // A picture plays back scaled by the device's resolution against its own: undo that.
  if (const QPaintDevice* d = p.device(); d && d->logicalDpiX() > 0 && d->logicalDpiY() > 0)
    p.scale(double(pic.logicalDpiX()) / d->logicalDpiX(), double(pic.logicalDpiY()) / d->logicalDpiY());
  p.translate(-marco.topLeft());
  p.drawPicture(0, 0, pic);
  p.restore();
}

// What the print holds while it runs; whatever way it ends, the document is closed and the
// printer view removed, so the next print finds the key free.
class Trabajo {
 public:
  Trabajo(ClaseMapa& mapa, QPrinter& impresora) : mapa_(mapa), dc(&impresora) {}
  ~Trabajo() {
    // Detached first, so the device context does not keep a painter that has ended.
    dc.setPainter(nullptr);
    if (pintor.isActive()) pintor.end();
    // This may run while another error is unwinding, so a RunTimeError from the removal must not
    // leave the destructor.
    try {
      if (mapa_.ColVistas().Contiene(kImpresion)) mapa_.QuitaVista(kImpresion);
    } catch (const RunTimeError&) {
    }
  }
  Trabajo(const Trabajo&) = delete;
  Trabajo& operator=(const Trabajo&) = delete;

  ClaseMapa& mapa_;
  // The printer view is given the address of this member; the destructor's body removes the view
  // while the member still exists.
  maps::DeviceContext dc;
  QPainter pintor;
};

void dibujaMarcas(QPainter& p, const QVector<Marca>& marcas) {
  p.setBrush(Qt::NoBrush);
  for (const Marca& m : marcas) {
    p.setPen(QPen(Qt::black, m.grosor, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QRectF caja(m.punto, QSizeF(m.medida, m.medida));
    // A box with a pen at least as wide as its side is filled whole: side 3 and pen 5 give a
    // square of 8, half a pen more on each edge.
    if (m.forma == Marca::Forma::Circulo)
      p.drawEllipse(m.punto, m.medida, m.medida);
    else if (m.grosor >= m.medida)  // the pen covers the inside: drawn as the square it covers
      p.fillRect(caja.adjusted(-m.grosor / 2, -m.grosor / 2, m.grosor / 2, m.grosor / 2), Qt::black);
    else
      p.drawRect(caja);
  }
}

// The frame, the block blanked and outlined, and its four rules: pixel system.
void dibujaMarco(QPainter& p, const Pagina& g) {
  auto pluma = [&](int64_t ancho) {
    p.setPen(QPen(Qt::black, double(ancho), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
  };
  pluma(g.P8);
  p.drawRect(QRectF(0, 0, double(g.W), double(g.H)));
  const QRectF bloque(double(g.bx), double(g.by), double(g.mm(110)), double(g.mm(34)));
  pluma(g.P4);
  // Blanks the map already painted under the block, so this has to come before the outline and the
  // rules.
  p.fillRect(bloque, QColor(254, 254, 254));
  p.drawRect(bloque);
  pluma(g.P2);
  auto regla = [&](double x1, double y1, double x2, double y2) {
    p.drawLine(QPointF(double(g.bx + g.mm(x1)), double(g.by + g.mm(y1))),
               QPointF(double(g.bx + g.mm(x2)), double(g.by + g.mm(y2))));
  };
  // Millimetres from the block's corner. Heading and free text take the top 12 mm, the subtitle
  // the next row and the logo the last; date, province and scale stand between 55 and 89, the
  // portrait from 89 to 110.
  regla(0, 12, 89, 12);
  regla(0, 23, 55, 23);
  regla(55, 12, 55, 34);
  regla(89, 0, 89, 34);
}

// Texts and pictures of the block: millimetre system, drawn in device units. The heading is
// centred over its own 89 mm cell and the date over its own cell (55 to 89 mm).
void dibujaTextos(QPainter& p, const Pagina& g, const LienzoMapa& lienzo, const DatosImpresion& d,
                  int32_t escala) {
  // Replaces the pixel window set by Imprime with device units. Whatever is drawn after this is no
  // longer in the units of W and H.
  p.setWindow(p.viewport());
  // Device units per millimetre.
  const double kx = p.viewport().width() / g.SW, ky = p.viewport().height() / g.SH;
  const double tx = double(g.tx), ty = double(g.ty);
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  // Here y is the top of the line, in millimetres; drawText wants the baseline, hence the ascent.
  // The measured width goes back to millimetres for the function that chooses x.
  auto texto = [&](const QString& t, double puntos, bool negrita, const std::function<double(double)>& x,
                   double y) {
    QFont f(kFuente);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    p.setFont(f);
    if (t.isEmpty()) return;
    const QFontMetricsF fm(f, p.device());
    const double w = fm.horizontalAdvance(t) / kx;
    p.drawText(QPointF(x(w) * kx, y * ky + fm.ascent()), t);
  };
  const auto centrado = [](double desde, double ancho) {
    // Rounded down to whole millimetres: a text 40 wide in a cell of 89 starts 24 in. One wider
    // than its cell starts to the left of it.
    return [desde, ancho](double w) { return desde + std::floor((ancho - w) / 2); };
  };
  const auto fijo = [](double x) { return [x](double) { return x; }; };
  texto(kCabecera, 10, true, centrado(tx, 89), ty + 2);
  texto(d.textoLibre, 7, false, fijo(tx + 2), ty + 8);
  texto(d.subtitulo, 12, false, centrado(tx, 55), ty + 15);
  texto(QStringLiteral("Fecha: ") + QDate::currentDate().toString(QStringLiteral("dd MM yy")), 8, false,
        centrado(tx + 55, 34), ty + 14);
  texto(Globales::NombreProvincia, 10, false, fijo(tx + 57), ty + 20);
  texto(QStringLiteral("Escala = 1:") + FormatoMiles(QString::number(escala)), 9, false, fijo(tx + 57),
        ty + 27);
  auto caja = [&](double x, double y, double w, double h) { return QRectF(x * kx, y * ky, w * kx, h * ky); };
  dibujaImagen(p, lienzo.pctLogo()->picture(), caja(tx + 5, ty + 23, 45, 10));
  dibujaImagen(p, lienzo.pctVXA3()->picture(), caja(tx + 90, ty + 1, 19.5, 32));
}

}  // namespace

// Rounded down: at 600 dpi, 110 mm are 2598 pixels.
int64_t Pagina::mm(double v) const { return int64_t(std::floor(v * dpiX / 25.4)); }

Pagina CalculaPagina(const QSizeF& papel, const QPointF& desp, double dpiX, double dpiY) {
  Pagina g;
  g.dpiX = dpiX;
  g.dpiY = dpiY;
  // Offsets to whole twips, then the printable area as the paper less twice them (no 16-bit limit:
  // a large plotter passes 32 767 pixels).
  const double offX = std::nearbyint(desp.x() * 1440 / dpiX), offY = std::nearbyint(desp.y() * 1440 / dpiY);
  // At 600 dpi an offset of 100 pixels is 240 twips, so paper 11900 twips wide leaves (11900 -
  // 480) * 600 / 1440, floored to 4758 pixels.
  g.W = int64_t(std::floor((papel.width() - 2 * offX) * dpiX / 1440));
  g.H = int64_t(std::floor((papel.height() - 2 * offY) * dpiX / 1440));
  // The twips in n device pixels, rounded down: at 600 dpi the three pens come out as 19, 9 and 4.
  const auto pluma = [&](int n) { return int64_t(std::floor(1440 / dpiX * n)); };
  g.P8 = pluma(8);
  g.P4 = pluma(4);
  g.P2 = pluma(2);
  // The block stays clear of the right and bottom edges by P8 taken as twips: with the figures
  // above, 4758 - 2598 - 7.9 rounds to 2152.
  g.bx = int64_t(std::nearbyint(double(g.W - g.mm(110)) - g.P8 * dpiX / 1440));
  g.by = int64_t(std::nearbyint(double(g.H - g.mm(34)) - g.P8 * dpiY / 1440));
  const double ox = std::nearbyint(desp.x() * 25.4 / dpiX), oy = std::nearbyint(desp.y() * 25.4 / dpiY);
  // The offsets were rounded to whole millimetres first: 100 pixels at 600 dpi count as 4, so the
  // same paper is about 201.9 wide and tx is 92.
  g.SW = papel.width() * 25.4 / 1440 - 2 * ox;
  g.SH = papel.height() * 25.4 / 1440 - 2 * oy;
  g.tx = int64_t(std::nearbyint(g.SW - 110));
  g.ty = int64_t(std::nearbyint(g.SH - 34));
  return g;
}

Pagina CalculaPagina(const QPrinter& impresora) {
  const QPageLayout pagina = impresora.pageLayout();
  const QRectF puntos = pagina.fullRect(QPageLayout::Point);
  QPointF desp;
  // With full page on, the offsets stay zero and the whole paper counts as printable.
  if (!impresora.fullPage()) desp = pagina.paintRectPixels(impresora.resolution()).topLeft();
  return CalculaPagina(puntos.size() * 20, desp, impresora.logicalDpiX(), impresora.logicalDpiY());
}

int32_t EscalaRedondeada(double escala) {
  // 12500 gives 12000 and 13500 gives 14000; 500 rounds to 0, which the last line turns into 1000.
  const double miles = std::nearbyint(escala / 1000);  // the default rounding: halves to even
  const int32_t r = int32_t(miles * 1000);
  return r == 0 ? 1000 : r;
}

void Imprime(LienzoMapa& lienzo, const QString& vista, const DatosImpresion& datos) {
  Hourglass reloj;
  try {
    ClaseMapa* mapa = lienzo.claseMapa();
    claseVistas* pantalla = mapa ? mapa->ColVistas().Buscar(vista) : nullptr;
    if (!pantalla || !pantalla->Vista)
      throw RunTimeError(RunTimeError::kObjectError1, kOrigen,
                         QStringLiteral("No hay ningún mapa que imprimir."));
    QPrinter& impresora = Impresora();
    const Pagina g = CalculaPagina(impresora);
    if (g.W <= 0 || g.H <= 0) throw errorImpresora();

    // Declared before the view is made, so that a failure from here on also removes it.
    Trabajo t(*mapa, impresora);
    t.dc.setScaleSize(QSizeF(double(g.W), double(g.H)));
    const QString raster = pantalla->Ecw ? pantalla->Ecw->URL() : QString();
    if (!mapa->CreaVista(-1, kImpresion, raster, nullptr, &t.dc))
      throw RunTimeError(RunTimeError::kObjectError1, kOrigen,
                         QStringLiteral("No se ha podido preparar el mapa para la impresión."));
    claseVistas& impresion = mapa->ColVistas().Item(kImpresion);
    double x1, y1, x2, y2;
    pantalla->Vista->ExtensionVisible(x1, y1, x2, y2);
    impresion.Vista->Extension(x1, y1, x2, y2);
    impresion.Vista->DefineTrf();
    // The scale is read only after the extent is set and DefineTrf has run; the rounded value then
    // replaces it.
    impresion.Vista->setEscala(EscalaRedondeada(impresion.Vista->Escala()));
    impresion.Escala(nullptr, &t.dc);
    if (datos.teselas) {
      long id = 0;
      if (impresion.Vista->IdCapa(QStringLiteral("Teselas"), id)) {
        impresion.Vista->ColorLinea(id, QColor(0, 0, 255));
        impresion.Vista->CapaVisible(id, *datos.teselas);
      }
      mapa->CopiaRecintosaImpresion();
    }

    // Begun only now, so an error while preparing the view leaves no print document started.
    if (!t.pintor.begin(&impresora)) throw errorImpresora();
    t.pintor.setWindow(0, 0, int(g.W), int(g.H));
    t.dc.setPainter(&t.pintor);
    // Any index other than 0 paints the printer view.
    lienzo.Paint(-1);
    // The marks are asked for once the view has its final scale, because their positions are in
    // its pixels. The frame and the block then go over them.
    dibujaMarcas(t.pintor, datos.marcas ? datos.marcas(impresion) : QVector<Marca>());
    dibujaMarco(t.pintor, g);
    dibujaTextos(t.pintor, g, lienzo, datos, int32_t(std::lround(impresion.Vista->Escala())));
    // The painter is detached before it ends; a false result from end() means the document could
    // not be finished.
    t.dc.setPainter(nullptr);
    if (!t.pintor.end()) throw errorImpresora();
  } catch (const RunTimeError& e) {
    // Trabajo is already destroyed here, so the printer view has gone before pending events run.
    DoEvents();
    throw e.reraised();
  }
  DoEvents();
}

void PulsaImprimir(LienzoMapa& lienzo, const QString& caption, QString& TextoLibre,
                   const std::function<void()>& imprime) {
  try {
    // When the dialog is not confirmed, nothing is printed or repainted.
    if (SeleccionaImpresora(TextoLibre)) {
      Hourglass reloj;
      imprime();
      lienzo.Refresh();
    }
  } catch (const RunTimeError& e) {
    MuestraErrorMapa(caption, e);
    DoEvents();
  }
}

}  // namespace ImpresionMapa
