/*
 * A canvas widget that shows a map view and zooms, pans and gives tooltips with the mouse. Drawing
 * goes to an off-screen image: render() puts a painter on dc_, Paint() draws the raster, the map
 * and the window's overlay, and paintEvent copies the image to the screen. sucio_ marks that image
 * as out of date. The Qt mouse events are turned into numeric codes; MouseDown arms a tool, and
 * MouseMove and MouseUp act on it, sharing the drag's two corners through Globales.
 */
#include "queries_maps/LienzoMapa.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/RegistroVentanas.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/mouse_codes.h"
#include "platform/base/run_time_error.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/CursoresMapa.h"
#include "queries_maps/ImagenesImpresion.h"
#include "queries_maps/TooltipMapa.h"
#include "queries_maps/claseVistas.h"

namespace {

const QString kPantalla = QStringLiteral("Rerazer");
const QString kImpresion = QStringLiteral("Impresion");

// The label only carries the picture under an object name and is never shown here; the parent
// widget owns it.
QLabel* imagenOculta(QWidget* padre, const char* nombre, const QPixmap& pm) {
  auto* l = new QLabel(padre);
  l->setObjectName(QLatin1String(nombre));
  l->setPixmap(pm);
  l->hide();
  return l;
}

}  // namespace

LienzoMapa::LienzoMapa(TipoLienzo tipo, QWidget* parent) : QWidget(parent), tipo_(tipo) {
  // paintEvent covers the whole widget, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves with no button held would not arrive, and those are the ones that feed
  // the tooltip.
  setMouseTracking(true);
  setCursor(Qt::WhatsThisCursor);
  dc_.setCacheable(true);
  dc_.setDrawsOutsidePaint(true);
  // Drawing made outside a paint event lands in the image, so the widget must be asked to repaint.
  dc_.setChangedHandler([this] { update(); });

  lblUtm_ = new QLabel(QStringLiteral("Coordenadas UTM referidas al  Huso 30"), this);
  lblUtm_->setObjectName(QStringLiteral("Label2"));
  lblUtm_->setFont(fonts::font(QStringLiteral("MS Serif"), 6.75, true));
  lblUtm_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  // Clicks and moves over the label reach the canvas, so the tools work there too.
  lblUtm_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblUtm_->adjustSize();
  lblUtm_->move(2, 2);

  // A parcel canvas gets no name label, which is why event() tests the pointer.
  if (tipo_ != TipoLienzo::Parcelas) {
    lblNombre_ = new QLabel(this);
    lblNombre_->setObjectName(QStringLiteral("lblNombre"));
    lblNombre_->setFrameShape(QFrame::Box);
    lblNombre_->setAutoFillBackground(true);
    lblNombre_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNombre_->hide();
  }

  const QPixmap mas = CursoresMapa::ImagenZoomMas(), menos = CursoresMapa::ImagenZoomMenos(),
                mano = CursoresMapa::ImagenPan();
  imagenOculta(this, "zoomMas", mas);
  imagenOculta(this, "zoomMenos", menos);
  imagenOculta(this, "pan", mano);
  // The two print pictures are kept in hidden labels, where dibujaTextos reads them for the title
  // block.
  pctLogo_ = new QLabel(this);
  pctLogo_->setObjectName(QStringLiteral("pctLogo"));
  pctLogo_->setPicture(ImagenesImpresion::Logo());
  pctLogo_->hide();
  pctVXA3_ = new QLabel(this);
  pctVXA3_->setObjectName(QStringLiteral("pctVXA3"));
  pctVXA3_->setPicture(ImagenesImpresion::Retrato());
  pctVXA3_->hide();

  zoomMas_ = CursoresMapa::Cursor(mas);
  zoomMenos_ = CursoresMapa::Cursor(menos);
  pan_ = CursoresMapa::Cursor(mano);
}

LienzoMapa::~LienzoMapa() {
  // A map that outlives its canvas must not draw on a device that is gone.
  if (claseVistas* v = vistaPantalla(); v && v->Vista) v->Vista->bindDevice(nullptr, QRect());
  dc_.release();
}

// The image is only marked here; it is painted again at the next paint event or when imagen() is
// called.
void LienzoMapa::setClaseMapa(std::shared_ptr<ClaseMapa> mapa) {
  mapa_ = std::move(mapa);
  sucio_ = true;
  update();
}

// Null without a map or before its screen view exists. Callers also test Vista before using it.
claseVistas* LienzoMapa::vistaPantalla() const {
  return mapa_ ? mapa_->ColVistas().Buscar(kPantalla) : nullptr;
}

// The relief raster is offered on every type of canvas, the thematic ones on parcel canvases only.
// "Fcc" there gives the province code plus "_Fcc.ecw"; on another type it gives an empty path,
// which means no raster.
QString LienzoMapa::RutaRaster(const QString& sNomImg) const {
  QString sufijo;
  if (sNomImg == QStringLiteral("Relieve")) {
    sufijo = QStringLiteral(".ecw");
  } else if (tipo_ == TipoLienzo::Parcelas) {
    if (sNomImg == QStringLiteral("Fcc"))
      sufijo = QStringLiteral("_Fcc.ecw");
    else if (sNomImg == QStringLiteral("C. específica"))
      sufijo = QStringLiteral("_Ce.ecw");
    else if (sNomImg == QStringLiteral("D. espacial"))
      sufijo = QStringLiteral("_De.ecw");
  }
  if (sufijo.isEmpty()) return {};
  return Globales::RutaDatos + QStringLiteral("/Mapas/Raster/") + Globales::CodigoProvincia + sufijo;
}

bool LienzoMapa::AbreMapa(const QString& archivo, const QString& sNomImg) {
  const QString busca = QStringLiteral("frmBusca");
  RegistroVentanas::Muestra(busca);
  // Unloads the window on every way out, a failed opening or an exception included.
  struct Descarga {
    QString nombre;
    ~Descarga() { RegistroVentanas::Descarga(nombre); }
  } descarga{busca};
  HerramientaMapa = 0;
  PonPunteroHerramienta();
  auto mapa = std::make_shared<ClaseMapa>();
  // The canvas takes the map before it is opened, because CreaVistaPantalla works through mapa_.
  // If the file cannot be opened, no view is tried and the canvas keeps the new map without one.
  setClaseMapa(mapa);
  return mapa->CreaMapa(archivo) && CreaVistaPantalla(0, sNomImg);
}

bool LienzoMapa::CreaVistaPantalla(int nPos, const QString& sNomImg) {
  bool ok = false;
  try {
    // An image of another size is dropped, and the next step makes one that fits and hands it to
    // the device context. With an empty widget there is none until it gets a size.
    if (mapa_ && !buffer_.isNull() && buffer_.size() != size()) buffer_ = QImage();
    if (buffer_.isNull() && !size().isEmpty()) {
      buffer_ = QImage(size(), QImage::Format_RGB32);
      buffer_.fill(Qt::black);
      dc_.setDevice(&buffer_);
    }
    dc_.setUnitsPerInch(logicalDpiX() > 0 ? logicalDpiX() : 96);
    ok = mapa_ && mapa_->CreaVista(nPos, kPantalla, RutaRaster(sNomImg), hWnd(), hDC());
    if (ok) {
      if (tipo_ == TipoLienzo::Recintos) {
        claseVistas* v = vistaPantalla();
        long id = 0;
        // The layer starts hidden on screen.
        if (v->Vista->IdCapa(QStringLiteral("Teselas"), id)) v->Vista->CapaVisible(id, false);
        v->Vista->ColorLinea(id, QColor(0, 0, 255));
        // The polygons' table is large: copied for the tooltip while the view is made.
        TooltipMapa::Prepara(TooltipMapa::Tema::Recintos, Globales::ConexionBD);
      }
      setVisible(true);
      Refresh();
    }
  } catch (const std::exception& e) {
    // Silent to the user: the window that asked for the view decides what to show.
    qWarning("LienzoMapa: screen view not made: %s", e.what());
    ok = false;
  }
  DoEvents();
  return ok;
}

// The codes are button * 10 + shift, as MouseDown makes them: 10 zooms in, 11 pans, 20 zooms out
// and 0 is no tool. Any other code leaves the pointer as it was.
void LienzoMapa::PonPunteroHerramienta() {
  switch (HerramientaMapa) {
    case 0: setCursor(Qt::ArrowCursor); break;
    case 10: setCursor(zoomMas_); break;
    case 11: setCursor(pan_); break;
    case 20: setCursor(zoomMenos_); break;
    default: break;
  }
}

// Common frame for the drawing methods: without a painter nothing is drawn, and the painter's
// state is restored so that one figure's pen or mode does not reach the next.
void LienzoMapa::figura(const std::function<void(QPainter&)>& dibujo) {
  QPainter* p = dc_.painter();
  if (!p) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  dibujo(*p);
  p->restore();
  dc_.notifyChanged();
}

// Inverts the pixels under the outline, so drawing the same box again erases it; MouseMove and
// MouseUp rely on this. It also leaves DrawWidth, FillStyle and ForeColor changed, and Circle and
// Box read the first two.
void LienzoMapa::DrawBox(float x1, float y1, float x2, float y2) {
  DrawWidth = 3;
  FillStyle = 1;
  ForeColor = Qt::black;
  figura([&](QPainter& p) {
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
  });
}

void LienzoMapa::Circle(double x, double y, double radio, const QColor& color) {
  figura([&](QPainter& p) {
    p.setPen(QPen(color, DrawWidth));
    // Zero fills with FillColor; any other FillStyle leaves the inside open.
    p.setBrush(FillStyle == 0 ? QBrush(FillColor) : QBrush(Qt::NoBrush));
    p.drawEllipse(QPointF(x, y), radio, radio);
  });
}

void LienzoMapa::Box(double x1, double y1, double x2, double y2, const QColor& color) {
  figura([&](QPainter& p) {
    p.setPen(QPen(color, DrawWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(FillStyle == 0 ? QBrush(FillColor) : QBrush(Qt::NoBrush));
    p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
  });
}

void LienzoMapa::render() {
  // Cleared before painting, so that a map set while Paint runs marks the image again.
  sucio_ = false;
  if (size().isEmpty()) return;
  // The device context lets go of the image before it is replaced or gets a painter of its own.
  dc_.release();
  if (buffer_.size() != size()) {
    buffer_ = QImage(size(), QImage::Format_RGB32);
    dc_.setDevice(&buffer_);
  }
  buffer_.fill(Qt::black);
  QPainter p(&buffer_);
  dc_.setPainter(&p);
  Paint(0);
  // Detached while p still exists, so dc_ is not left pointing at a destroyed painter.
  dc_.setPainter(nullptr);
}

// Paints the image at once and leaves only the copy to the screen for later.
void LienzoMapa::Refresh() {
  render();
  update();
}

// Repaints first if the image is out of date or of another size, so the caller gets the current
// map.
QImage LienzoMapa::imagen() {
  dc_.release();
  if (sucio_ || buffer_.size() != size()) render();
  return buffer_;
}

void LienzoMapa::muestraError(const std::exception& error) {
  // The caption of the query window that holds the canvas (inside the main window it is not the
  // top-level window).
  QString titulo;
  // Climbs to the nearest ancestor with a title.
  for (QWidget* w = parentWidget(); w && titulo.isEmpty(); w = w->parentWidget()) titulo = w->windowTitle();
  MuestraErrorMapa(titulo, error);
  DoEvents();
}

// Index 0 draws the screen view and any other the printer view. The order sets what lies on top:
// raster, then map, then the window's overlay. A standard exception ends here in a message and
// does not reach the caller.
void LienzoMapa::Paint(int index) {
  if (!mapa_) return;
  claseVistas* v = mapa_->ColVistas().Buscar(index == 0 ? kPantalla : kImpresion);
  if (!v || !v->Vista) return;
  try {
    if (tipo_ == TipoLienzo::Recintos) {
      // This sets the image extent of the screen view even when the printer view is the one being
      // painted.
      if (claseVistas* pantalla = vistaPantalla()) pantalla->PonExtensionImagen(hWnd());
    }
    if (Preambulo) Preambulo(index);
    if (v->Ecw && !v->Ecw->URL().isEmpty()) v->Ecw->Pinta(v->Vista->dc());
    // The order matters by type: polygon canvases set the labels before drawing, the others after
    // it.
    if (tipo_ == TipoLienzo::Recintos) {
      v->Vista->EtiquetasVisibles(0);
      v->Vista->Dibuja();
    } else {
      v->Vista->Dibuja();
      v->Vista->EtiquetasVisibles(0);
    }
    maps::SetTextAlign(v->Vista->dc(), 0);
    if (Superposicion) Superposicion(index, *v);
  } catch (const std::exception& e) {
    muestraError(e);
  }
}

void LienzoMapa::ZoomVentana() {
  claseVistas* v = vistaPantalla();
  if (!v || !v->Vista) return;
  using Globales::XFinal, Globales::XInicial, Globales::YFinal, Globales::YInicial;
  xgeo::View& vista = *v->Vista;
  // A drag under 10 pixels in either direction counts as a click: 200 x 6 does not frame an area.
  // The view is centred on the point pressed and the scale denominator halved, so 1:20000 becomes
  // 1:10000.
  if (std::abs(XFinal - XInicial) < 10 || std::abs(YFinal - YInicial) < 10) {
    vista.Centro(vista.TrfXVista(XInicial), vista.TrfYVista(YInicial));
    vista.setEscala(vista.Escala() / 2);
    v->PonExtensionImagen(hWnd());
    Refresh();
    return;
  }
  // Sorted, so the drag may run in any direction, and rounded to whole pixels before the change to
  // map coordinates.
  const double izq = std::nearbyint(std::min(XInicial, XFinal)),
               der = std::nearbyint(std::max(XInicial, XFinal));
  const double arr = std::nearbyint(std::min(YInicial, YFinal)),
               aba = std::nearbyint(std::max(YInicial, YFinal));
  vista.Extension(vista.TrfXVista(izq), vista.TrfYVista(arr), vista.TrfXVista(der), vista.TrfYVista(aba));
  v->Escala(hWnd(), hDC());
  if (v->PonExtensionImagen(hWnd())) Refresh();
}

void LienzoMapa::MouseDown(int button, int shift, float x, float y) {
  HerramientaMapa = button * 10 + shift;
  PonPunteroHerramienta();
  // Both corners start at the point pressed, so the first pan step is measured from there.
  Globales::XInicial = Globales::XFinal = x;
  Globales::YInicial = Globales::YFinal = y;
}

void LienzoMapa::Tooltip(float x, float y) {
  claseVistas* v = vistaPantalla();
  if (!v || !v->Vista || !mapa_->Mapa) return;
  const bool recintos = tipo_ == TipoLienzo::Recintos;
  long id = 0;
  // Without the theme in this view the tooltip keeps its last text.
  if (!v->Vista->IdTema(recintos ? QStringLiteral("MAPA") : QStringLiteral("LIMITES"), id)) return;
  const double xm = v->Vista->TrfXVista(x), ym = v->Vista->TrfYVista(y);
  const xgeo::FeaturePtr f = mapa_->Mapa->ElementoEnPunto(id, xm, ym);
  setToolTip(TooltipMapa::Texto(recintos ? TooltipMapa::Tema::Recintos : TooltipMapa::Tema::Municipios,
                                f.get(), xm, ym, Globales::ConexionBD, Globales::CodigoProvincia));
  // A tip already on show follows the pointer's new text.
  if (QToolTip::isVisible()) QToolTip::showText(mapToGlobal(QPoint(int(x), int(y))), toolTip(), this);
}

void LienzoMapa::MouseMove(int button, int shift, float x, float y) {
  (void)shift;
  using Globales::XFinal, Globales::XInicial, Globales::YFinal, Globales::YInicial;
  try {
    claseVistas* v = vistaPantalla();
    if (HerramientaMapa == 10) {
      // The first call erases the band drawn by the previous move, the second draws the new one.
      // This needs XFinal and YFinal to hold the previous position still, so they are updated only
      // at the end.
      DrawBox(XInicial, YInicial, XFinal, YFinal);
      DrawBox(XInicial, YInicial, x, y);
    } else if (HerramientaMapa == 11 && button == 1 && v && v->Vista) {
      xgeo::View& vista = *v->Vista;
      double cx, cy;
      vista.CentroExtensionVisible(cx, cy);
      // Both positions are converted before the centre moves, under the same transform. The centre
      // goes the opposite way: a pointer 30 map units further in x takes the centre 30 back, and
      // the ground follows the hand.
      const double dx = vista.TrfXVista(x) - vista.TrfXVista(XFinal);
      const double dy = vista.TrfYVista(y) - vista.TrfYVista(YFinal);
      vista.Centro(cx - dx, cy - dy);
      if (v->PonExtensionImagen(hWnd())) Refresh();
    }
    // Tooltips are looked up only while no button is held.
    if (button == 0) Tooltip(x, y);
    XFinal = x;
    YFinal = y;
  } catch (const std::exception& e) {
    muestraError(e);
  }
}

void LienzoMapa::MouseUp(int button, int shift, float x, float y) {
  (void)button;
  (void)shift;
  using Globales::XFinal, Globales::XInicial, Globales::YFinal, Globales::YInicial;
  claseVistas* v = vistaPantalla();
  try {
    if (!v || !v->Vista) {
      // No map to zoom; the band must not stay on the canvas nor the tool stay armed.
      if (HerramientaMapa == 10) DrawBox(XInicial, YInicial, XFinal, YFinal);
    } else {
      switch (HerramientaMapa) {
        case 10:
          // The band is erased at its last drawn corner before that corner is replaced by the
          // release point.
          DrawBox(XInicial, YInicial, XFinal, YFinal);
          XFinal = x;
          YFinal = y;
          ZoomVentana();
          break;
        // The moves have already shifted the centre; the release only repaints.
        case 11: Refresh(); break;
        case 20: {
          xgeo::View& vista = *v->Vista;
          vista.Centro(vista.TrfXVista(XInicial), vista.TrfYVista(YInicial));
          // Doubling the denominator zooms out, centred on the point pressed: 1:10000 becomes
          // 1:20000.
          vista.setEscala(vista.Escala() * 2);
          v->PonExtensionImagen(hWnd());
          Refresh();
          break;
        }
        default: break;
      }
    }
  } catch (const std::exception& e) {
    muestraError(e);
  }
  // Reached after a caught error too, so the next move does not go on with the old tool.
  HerramientaMapa = 0;
  PonPunteroHerramienta();
}

bool LienzoMapa::event(QEvent* event) {
  // The name label fits its caption, as an auto-sized label does: a new text or showing it asks
  // the canvas for a new layout.
  if (event->type() == QEvent::LayoutRequest && lblNombre_) lblNombre_->adjustSize();
  return QWidget::event(event);
}

void LienzoMapa::paintEvent(QPaintEvent*) {
  // Released before the image is read or painted again.
  dc_.release();
  if (sucio_ || buffer_.size() != size()) render();
  QPainter p(this);
  // No image exists yet, so the canvas shows plain black.
  if (buffer_.isNull()) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  p.drawImage(0, 0, buffer_);
}

void LienzoMapa::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (claseVistas* v = vistaPantalla(); v && v->Vista && !size().isEmpty()) {
    // The view follows the canvas: the extent asked for is fitted again to the new size.
    dc_.release();
    buffer_ = QImage(size(), QImage::Format_RGB32);
    buffer_.fill(Qt::black);
    // The new image must be in the device context before hDC() is handed to the view, which is
    // then bound to the new size and has its transform computed again.
    dc_.setDevice(&buffer_);
    v->Vista->bindDevice(hDC(), QRect(QPoint(0, 0), size()));
    v->Vista->DefineTrf();
    v->PonExtensionImagen(hWnd());
  }
  // Set with or without a view; the next paint event draws the image again.
  sucio_ = true;
}

void LienzoMapa::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  MouseDown(mouseButtonCode(event->button()), shiftStateCode(event->modifiers()), float(p.x()), float(p.y()));
}

void LienzoMapa::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  // A move passes the buttons held, so none gives the 0 that asks for a tooltip; press and release
  // pass the one that changed.
  MouseMove(mouseButtonsCode(event->buttons()), shiftStateCode(event->modifiers()), float(p.x()),
            float(p.y()));
}

void LienzoMapa::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  MouseUp(mouseButtonCode(event->button()), shiftStateCode(event->modifiers()), float(p.x()), float(p.y()));
}
