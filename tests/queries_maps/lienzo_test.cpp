/*
 * Opens real map canvases on map files and drives them with synthetic mouse events, then checks
 * the visible extent, pixels, tooltips, cursor and message boxes that result. Each window builds
 * its map and screen view in its constructor, so a test can go straight to gestures and read the
 * view back through the canvas. Expected positions are worked out by the view's own pixel-to-map
 * transforms, mostly before a gesture, since the gesture changes those transforms. The message
 * handler is process-wide state: it is swapped for one that records requests and is put back
 * afterwards. Printer views are created under index -1 next to the screen view at index 0, and
 * need a painter placed in their device context before painting. A last group of cases runs on a
 * sample province or writes screenshots, and is skipped when its data or environment variable is
 * absent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <QVector>
#include <cmath>

#include "core/Globales.h"
#include "platform/base/message_service.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/TooltipMapa.h"
#include "queries_maps/claseVistas.h"
#include "tests/platform/maps/map_fixtures.h"
#include "tests/queries_maps/arbol_datos.h"
#include "tests/support/test_paths.h"

namespace {

// A visible extent in map coordinates. North is up, so y1 is the upper edge and the larger value,
// and the height is y1 - y2, the reverse of pixel rows.
struct Extension {
  double x1, y1, x2, y2;
};

// A query window as far as the canvas sees it: its caption, its map made at load, the canvas.
class Ventana : public QWidget {
 public:
  // Builds the whole chain in order: canvas, shown window, map object given to the canvas, map
  // file, screen view. A failure leaves the window usable but with creada false, so a test about a
  // bad file can still inspect the canvas.
  Ventana(TipoLienzo tipo, const QString& mapa, const QString& raster) {
    setWindowTitle(tipo == TipoLienzo::Recintos ? "Selección de Recintos" : "Selección de Parcelas");
    resize(520, 440);
    lienzo = new LienzoMapa(tipo, this);
    lienzo->setObjectName(tipo == TipoLienzo::Parcelas ? "Canvas" : "Ventana");
    // At 15 twips to the pixel, 472 x 15 = 7080 and 413 x 15 = 6195. The pixel positions in the
    // tests depend on this size; its centre is near (236, 206).
    lienzo->setGeometry(10, 10, 472, 413);  // 7080 x 6195 twips
    show();
    lienzo->HerramientaMapa = 0;
    lienzo->PonPunteroHerramienta();
    auto m = std::make_shared<ClaseMapa>();
    lienzo->setClaseMapa(m);
    try {
      // The view is tried only if the map opened. CreaMapa returning false and a RunTimeError
      // thrown by either call both end with creada false.
      if (m->CreaMapa(mapa)) creada = lienzo->CreaVistaPantalla(0, raster);
    } catch (const RunTimeError&) {
      creada = false;
    }
  }
  // Dereferences the screen view without a check, so it is for windows whose creada is true.
  xgeo::View& vista() { return *lienzo->vistaPantalla()->Vista; }
  Extension visible() {
    Extension e;
    vista().ExtensionVisible(e.x1, e.y1, e.x2, e.y2);
    return e;
  }
  // Created with this window as parent, so Qt's parent ownership deletes it and the tests hold it
  // as a plain pointer.
  LienzoMapa* lienzo;
  bool creada = false;
};

// b is the button that changed and bs the buttons down after the event: a press has b in both, a
// move has NoButton in b, a final release has NoButton in bs. sendEvent delivers at once, so the
// canvas has handled the event when this returns.
void raton(QWidget* w, QEvent::Type tipo, QPointF p, Qt::MouseButton b, Qt::MouseButtons bs,
           Qt::KeyboardModifiers m) {
  QMouseEvent e(tipo, p, w->mapToGlobal(p), b, bs, m);
  QApplication::sendEvent(w, &e);
}

// Press, four moves at equal steps, release. From (100, 80) to (300, 300) the moves fall on (150,
// 135), (200, 190), (250, 245) and (300, 300), so the pointer is already at the end when the
// button goes up. Equal ends make a click with four moves in place.
void arrastra(QWidget* w, QPointF desde, QPointF hasta, Qt::MouseButton b,
              Qt::KeyboardModifiers m = Qt::NoModifier) {
  raton(w, QEvent::MouseButtonPress, desde, b, b, m);
  for (int i = 1; i <= 4; ++i)
    raton(w, QEvent::MouseMove, desde + (hasta - desde) * i / 4.0, Qt::NoButton, b, m);
  raton(w, QEvent::MouseButtonRelease, hasta, b, Qt::NoButton, m);
}

// A hover, which is what refreshes the tip. Qt drops buttonless moves for a widget without mouse
// tracking, so the tip tests also depend on the canvas having it on.
void pasa(QWidget* w, QPointF p) {
  raton(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}

QString entero(double v) { return QString::number(static_cast<long long>(std::nearbyint(v))); }

class LienzoTest : public ::testing::Test {
 protected:
  // Recording the request and answering Ok at once keeps a test from waiting on a box. The lambda
  // holds this, so TearDown has to put the previous handler back before the fixture is destroyed.
  void SetUp() override {
    previo_ = msg::setHandler([this](const msg::Request& r) {
      mensajes_.append(r);
      return msg::Answer::Ok;
    });
  }
  void TearDown() override { msg::setHandler(previo_); }

  ArbolDatos arbol_;
  msg::Handler previo_;
  // Grows over a whole test, across all its windows. A test that counts messages per case has to
  // clear it itself.
  QVector<msg::Request> mensajes_;
};

// Counts exact matches, alpha included; qRgb gives alpha 255. Pixels blended by smoothing are not
// counted, so thresholds on line colours refer to pure ink.
int cuenta(const QImage& img, QRgb color) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == color;
  return n;
}

TEST_F(LienzoTest, OpensBothMapsOverEveryRaster) {
  // The expected file depends on canvas and raster name together: "Fcc" gives 41_Fcc.ecw on the
  // parcel canvas but no raster on the polygon one. A case without a raster still has to open and
  // draw its lines.
  struct Caso {
    TipoLienzo tipo;
    QString raster;
    QString fichero;  // "" for none
  } casos[] = {
      {TipoLienzo::Parcelas, "Relieve", "41.ecw"},
      {TipoLienzo::Parcelas, "Fcc", "41_Fcc.ecw"},
      {TipoLienzo::Parcelas, "C. específica", "41_Ce.ecw"},
      {TipoLienzo::Parcelas, "D. espacial", "41_De.ecw"},
      {TipoLienzo::Parcelas, "Ninguno", ""},
      {TipoLienzo::Recintos, "Relieve", "41.ecw"},
      {TipoLienzo::Recintos, "Fcc", ""},
      {TipoLienzo::OtraInformacion, "Relieve", "41.ecw"},
  };
  for (const Caso& c : casos) {
    const bool recintos = c.tipo == TipoLienzo::Recintos;
    Ventana v(c.tipo, recintos ? arbol_.mapaRecintos() : arbol_.mapaMunicipios(), c.raster);
    ASSERT_TRUE(v.creada) << c.raster.toStdString();
    claseVistas* vista = v.lienzo->vistaPantalla();
    const QString url = vista->Ecw->URL();
    if (c.fichero.isEmpty()) {
      EXPECT_EQ(url, "");
    } else {
      EXPECT_TRUE(url.endsWith("/Mapas/Raster/" + c.fichero)) << url.toStdString();
    }
    const QImage img = v.lienzo->imagen();
    const QPoint centro(250, 222);  // off every boundary
    // Raster under the middle, lines of the municipalities (yellow; white on the forest map).
    EXPECT_EQ(img.pixel(centro) == qRgb(0, 0, 0), c.fichero.isEmpty()) << c.raster.toStdString();
    // More than 500 pixels of the pure line colour shows that boundaries were drawn across the map
    // and not just a stray mark.
    EXPECT_GT(cuenta(img, recintos ? qRgb(255, 255, 255) : qRgb(255, 255, 0)), 500) << c.raster.toStdString();
    if (recintos) {
      long id = 0;
      // The layer has to exist, start hidden and already carry its blue line colour. While it is
      // hidden no pure green pixel may show.
      ASSERT_TRUE(v.vista().IdCapa("Teselas", id));
      EXPECT_FALSE(v.vista().capaVisible(id));
      EXPECT_EQ(v.vista().colorLinea(id), QColor(0, 0, 255));
      EXPECT_EQ(cuenta(img, qRgb(0, 255, 0)), 0);
    }
    EXPECT_EQ(v.lienzo->cursor().shape(), Qt::ArrowCursor);
    // Checked inside the loop, so the first case that raises a message is the one that fails.
    EXPECT_TRUE(mensajes_.isEmpty());
  }
  // The polygon canvas over a map without "Teselas" nor "MAPA": drawn, and the tip stays silent.
  Ventana v(TipoLienzo::Recintos, arbol_.mapaMunicipios(), "Relieve");
  ASSERT_TRUE(v.creada);
  pasa(v.lienzo, {250, 222});
  EXPECT_EQ(v.lienzo->toolTip(), "");
  EXPECT_GT(cuenta(v.lienzo->imagen(), qRgb(255, 255, 0)), 500);
  EXPECT_TRUE(mensajes_.isEmpty());
}

TEST_F(LienzoTest, ZoomsByClickByBoxAndOut) {
  // The scale is a denominator, so a factor of 0.5 zooms in and 2.0 zooms out. A click recentres
  // the map on the press point; a box recentres it on the middle of the box.
  struct Caso {
    QPointF desde, hasta;
    Qt::MouseButton boton;
    double factor;  // of the scale; 0: a box
  } casos[] = {
      {{100, 80}, {100, 80}, Qt::LeftButton, 0.5},    // a click
      {{100, 80}, {105, 86}, Qt::LeftButton, 0.5},    // under 10 pixels both ways
      {{100, 80}, {109, 280}, Qt::LeftButton, 0.5},   // 9 pixels wide counts as a click
      {{100, 80}, {300, 300}, Qt::RightButton, 2.0},  // out, about the press point
      {{50, 40}, {250, 200}, Qt::LeftButton, 0},
      {{250, 200}, {50, 40}, Qt::LeftButton, 0},   // the same box dragged the other way
      {{60, 300}, {400, 330}, Qt::LeftButton, 0},  // wide and low
  };
  for (const Caso& c : casos) {
    Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
    ASSERT_TRUE(v.creada);
    xgeo::View& vista = v.vista();
    const double escala = vista.Escala();
    // Both corners are turned into map coordinates before the drag. Afterwards the same pixels
    // stand for other places and the comparison would be meaningless.
    const double px = vista.TrfXVista(c.desde.x()), py = vista.TrfYVista(c.desde.y());
    const double qx = vista.TrfXVista(c.hasta.x()), qy = vista.TrfYVista(c.hasta.y());
    arrastra(v.lienzo, c.desde, c.hasta, c.boton);
    double cx, cy;
    vista.CentroExtensionVisible(cx, cy);
    if (c.factor > 0) {
      EXPECT_NEAR(vista.Escala(), escala * c.factor, 1e-6 * escala);
      EXPECT_NEAR(cx, px, 1e-6);
      EXPECT_NEAR(cy, py, 1e-6);
    } else {
      // Exactly the box: it is all shown and fills the canvas across or down.
      const Extension e = v.visible();
      const double w = std::abs(qx - px), h = std::abs(qy - py);
      EXPECT_NEAR(cx, (px + qx) / 2, 1e-6);
      EXPECT_NEAR(cy, (py + qy) / 2, 1e-6);
      EXPECT_GE(e.x2 - e.x1, w - 1e-6);
      EXPECT_GE(e.y1 - e.y2, h - 1e-6);
      // The box seldom has the canvas's proportions, so one side fits exactly and the other shows
      // extra map. For the 200 x 160 box, 472 / 200 = 2.36 is less than 413 / 160 = 2.58, so the
      // width fits and about 175 old pixels of height are shown instead of 160.
      EXPECT_TRUE(std::abs((e.x2 - e.x1) - w) < 1e-6 || std::abs((e.y1 - e.y2) - h) < 1e-6);
    }
    // The raster follows the view.
    const Extension e = v.visible();
    // The rectangle starts at (x1, y2) because y2 is the smaller y; starting at y1 would give a
    // negative height. A raster left at the old window would be drawn out of step with the lines.
    EXPECT_EQ(v.lienzo->vistaPantalla()->Ecw->mapWindow(), QRectF(QPointF(e.x1, e.y2), QPointF(e.x2, e.y1)));
    // A finished gesture has to disarm its tool, or the next press would begin in the wrong mode.
    EXPECT_EQ(v.lienzo->HerramientaMapa, 0);
    EXPECT_EQ(v.lienzo->cursor().shape(), Qt::ArrowCursor);
  }
}

TEST_F(LienzoTest, OtherButtonsAndKeysLeaveTheMapAlone) {
  // Combinations that are no gesture. Shift counts with the left button alone: with the right one
  // it neither pans nor zooms out.
  struct Caso {
    Qt::MouseButton boton;
    Qt::KeyboardModifiers teclas;
  } casos[] = {{Qt::LeftButton, Qt::ControlModifier},
               {Qt::LeftButton, Qt::AltModifier},
               {Qt::MiddleButton, Qt::NoModifier},
               {Qt::RightButton, Qt::ShiftModifier}};
  for (const Caso& c : casos) {
    Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
    const Extension antes = v.visible();
    raton(v.lienzo, QEvent::MouseButtonPress, {100, 100}, c.boton, c.boton, c.teclas);
    // Looked at while the button is still down, since a tool armed by mistake would show its
    // cursor here and could be gone again after the release.
    EXPECT_EQ(v.lienzo->cursor().shape(), Qt::ArrowCursor);
    raton(v.lienzo, QEvent::MouseMove, {200, 200}, Qt::NoButton, c.boton, c.teclas);
    raton(v.lienzo, QEvent::MouseButtonRelease, {200, 200}, c.boton, Qt::NoButton, c.teclas);
    const Extension despues = v.visible();
    // Exact equality and no tolerance: an ignored gesture must not recompute the extent at all,
    // not even to nearly the same values.
    EXPECT_EQ(antes.x1, despues.x1);
    EXPECT_EQ(antes.y1, despues.y1);
    EXPECT_EQ(antes.x2, despues.x2);
    EXPECT_EQ(v.lienzo->HerramientaMapa, 0);
  }
}

TEST_F(LienzoTest, ShiftDragPansAndTheMapFollowsThePointer) {
  Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
  xgeo::View& vista = v.vista();
  arrastra(v.lienzo, {150, 150}, {150, 150}, Qt::LeftButton);  // zoom in first
  const double escala = vista.Escala();
  // The map point under the pointer at the press. Panning is right if this same point is under the
  // pointer at the end.
  const double x = vista.TrfXVista(200), y = vista.TrfYVista(200);
  const int parciales = vista.cache().partialRenders();
  raton(v.lienzo, QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  // 11 is the tool's value while a pan is under way; it goes back to 0 on release.
  EXPECT_EQ(v.lienzo->HerramientaMapa, 11);
  EXPECT_NE(v.lienzo->cursor().shape(), Qt::ArrowCursor);
  // Ten steps of (+3, -2) end at (230, 180), where the button is released, so the release itself
  // adds no movement.
  for (int i = 1; i <= 10; ++i)
    raton(v.lienzo, QEvent::MouseMove, QPointF(200 + 3 * i, 200 - 2 * i), Qt::NoButton, Qt::LeftButton,
          Qt::ShiftModifier);
  raton(v.lienzo, QEvent::MouseButtonRelease, {230, 180}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
  EXPECT_NEAR(vista.TrfXMapa(x), 230, 1e-6);
  EXPECT_NEAR(vista.TrfYMapa(y), 180, 1e-6);
  EXPECT_NEAR(vista.Escala(), escala, 1e-9 * escala);
  // Each step redrew only the strips the pan uncovered.
  EXPECT_GE(vista.cache().partialRenders() - parciales, 10);
  EXPECT_EQ(v.lienzo->HerramientaMapa, 0);
}

TEST_F(LienzoTest, TooltipNamesTheMunicipalityOrPolygonUnderThePointer) {
  {
    Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
    xgeo::View& vista = v.vista();
    // Municipality 41007: found by its whole code, not by 41017 whose code also ends in 7.
    const QPointF c = fixtures::cuadroMunicipio(7).center();
    const QPointF p(vista.TrfXMapa(c.x()), vista.TrfYMapa(c.y()));
    pasa(v.lienzo, p);
    // The expected coordinates come from the pixel position, as the canvas has just the pointer to
    // go by.
    const double xm = vista.TrfXVista(p.x()), ym = vista.TrfYVista(p.y());
    const QRectF r = fixtures::cuadroMunicipio(7);
    // Square metres over 1000 are tenths of a hectare, rounded first; the integer division by 10
    // then cuts to whole hectares. So 99,960 m² gives 99.96, then 100 tenths, then 10 ha, where
    // cutting 9.996 directly would give 9.
    const long long decimas = std::llround(r.width() * r.height() / 1000);
    EXPECT_EQ(v.lienzo->toolTip(), QString("Mun.: Municipio 7, Sup.: %1 (ha), X = %2, Y = %3 (m)")
                                       .arg(decimas / 10)
                                       .arg(entero(xm), entero(ym)));
    // Off the map: the coordinates alone.
    pasa(v.lienzo, {2, 400});
    EXPECT_EQ(v.lienzo->toolTip(),
              " X = " + entero(vista.TrfXVista(2)) + ", Y = " + entero(vista.TrfYVista(400)) + " (m)");
    // A button held: the tip stays as it was.
    raton(v.lienzo, QEvent::MouseMove, p, Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(v.lienzo->toolTip().startsWith(" X = "));
  }
  {
    Ventana v(TipoLienzo::Recintos, arbol_.mapaRecintos(), "Relieve");
    xgeo::View& vista = v.vista();
    struct Caso {
      int indice;
      QString texto;                                   // without the coordinates
    } casos[] = {{4, "Recinto: 5, Sup.: 5 Ha, "},      // a row of Poligon
                 {24, "Recinto: 25, Sup.: 25 Ha, "}};  // no row: the label's number
    // Indices count from 0 and the polygon numbers from 1, so cell 4 is polygon 5 and cell 24 is
    // polygon 25. The first takes its data from the table, the second has to fall back on its
    // label.
    for (const Caso& k : casos) {
      const QPointF c = fixtures::celdaTesela(30, k.indice).center();
      const QPointF p(vista.TrfXMapa(c.x()), vista.TrfYMapa(c.y()));
      pasa(v.lienzo, p);
      EXPECT_EQ(v.lienzo->toolTip(), k.texto + "X = " + entero(vista.TrfXVista(p.x())) +
                                         ", Y = " + entero(vista.TrfYVista(p.y())) + " (m)");
    }
  }
  EXPECT_TRUE(mensajes_.isEmpty());
}

TEST_F(LienzoTest, ALabelWithoutItsCodeShowsTheErrorBox) {
  fixtures::Capa c{"Municipios", "LIMITES", {}, {}};
  fixtures::Poligono p;
  // The letters leave no municipality number to read, which is what raises the type mismatch when
  // the tip is built.
  p.etiqueta = "41ABC";
  // One polygon over the whole province, so a pointer near the middle of the canvas is sure to hit
  // it.
  p.anillos = {QPolygonF(fixtures::kProvincia)};
  c.poligonos = {p};
  fixtures::escribeMapa(arbol_.ruta("Mapas/Mapas/roto41.ddm"), {c});
  Ventana v(TipoLienzo::Parcelas, arbol_.ruta("Mapas/Mapas/roto41.ddm"), "Relieve");
  ASSERT_TRUE(v.creada);
  pasa(v.lienzo, {236, 206});
  // One hover gives one box. The size is asserted before indexing, so a missing message ends the
  // test here.
  ASSERT_EQ(mensajes_.size(), 1);
  EXPECT_EQ(mensajes_[0].text, QStringLiteral("¡ Se ha producido un Error !\r\n\r\nNo coinciden los tipos"));
  EXPECT_EQ(mensajes_[0].icon, msg::Icon::Exclamation);
  EXPECT_EQ(mensajes_[0].title, "Selección de Parcelas");

  // Inside the main window the box still carries the query window's caption.
  QMdiArea area;
  area.setWindowTitle("VXA3");
  auto* ventana = new QWidget;
  ventana->setWindowTitle("Selección Otra Información");
  auto* lienzo = new LienzoMapa(TipoLienzo::OtraInformacion, ventana);
  lienzo->resize(300, 200);
  // The area takes the window over inside a subwindow and deletes it, canvas included, when it
  // goes out of scope.
  area.addSubWindow(ventana);
  area.show();
  auto m = std::make_shared<ClaseMapa>();
  lienzo->setClaseMapa(m);
  ASSERT_TRUE(m->CreaMapa(arbol_.ruta("Mapas/Mapas/roto41.ddm")));
  ASSERT_TRUE(lienzo->CreaVistaPantalla(0, "Relieve"));
  pasa(lienzo, {150, 100});
  // Two, because the message from the first window is still in the list.
  ASSERT_EQ(mensajes_.size(), 2);
  EXPECT_EQ(mensajes_[1].title, "Selección Otra Información");
}

TEST_F(LienzoTest, TheMunicipalityIsFoundByTheLabelsNumberWhateverItsLength) {
  // Full code, padded number and bare number all lead to the same municipality: "41007", "007" and
  // "7" each name Municipio 7. A letter before the digits, or no text at all, gives the error box.
  struct Caso {
    QString etiqueta, nombre;  // nombre "": the error box
  } casos[] = {{"41007", "Municipio 7"},
               {"007", "Municipio 7"},
               {"7", "Municipio 7"},
               {"12", "Municipio 12"},
               {"A7", ""},
               {"", ""}};
  for (const Caso& k : casos) {
    fixtures::Capa c{"Municipios", "LIMITES", {}, {}};
    fixtures::Poligono p;
    p.etiqueta = k.etiqueta;
    p.anillos = {QPolygonF(fixtures::kProvincia)};
    c.poligonos = {p};
    const QString ruta = arbol_.ruta("Mapas/Mapas/corto41.ddm");
    // Every case writes the same path, so the file of the previous case is removed first. By then
    // its window is gone, as v lives for one turn of the loop.
    QFile::remove(ruta);
    fixtures::escribeMapa(ruta, {c});
    Ventana v(TipoLienzo::Parcelas, ruta, "Relieve");
    ASSERT_TRUE(v.creada);
    // Cleared after the window is built, so what is counted below comes from the hover alone.
    mensajes_.clear();
    pasa(v.lienzo, {236, 206});
    if (k.nombre.isEmpty()) {
      ASSERT_EQ(mensajes_.size(), 1) << k.etiqueta.toStdString();
      EXPECT_EQ(mensajes_[0].text,
                QStringLiteral("¡ Se ha producido un Error !\r\n\r\nNo coinciden los tipos"));
    } else {
      EXPECT_TRUE(mensajes_.isEmpty()) << k.etiqueta.toStdString();
      EXPECT_TRUE(v.lienzo->toolTip().startsWith("Mun.: " + k.nombre + ", Sup.: "))
          << k.etiqueta.toStdString() << ": " << v.lienzo->toolTip().toStdString();
    }
  }
}

TEST_F(LienzoTest, ACanvasWithoutViewDrawsNothingAndIgnoresReleases) {
  // No map was written under this name, so the window ends without a view. vista() must not be
  // called in this test.
  Ventana v(TipoLienzo::Parcelas, arbol_.ruta("Mapas/Mapas/nada.ddm"), "Relieve");
  EXPECT_FALSE(v.creada);
  EXPECT_FALSE(v.lienzo->vistaPantalla());
  const QImage vacia = v.lienzo->imagen();
  // With no view the canvas is plain black, the colour that the raster test reads as no
  // background.
  EXPECT_EQ(cuenta(vacia, qRgb(0, 0, 0)), vacia.width() * vacia.height());
  // The three gestures that would zoom in, zoom out and pan; each has to get through press, move
  // and release with no view to act on.
  arrastra(v.lienzo, {50, 50}, {200, 200}, Qt::LeftButton);
  arrastra(v.lienzo, {50, 50}, {200, 200}, Qt::RightButton);
  arrastra(v.lienzo, {50, 50}, {200, 200}, Qt::LeftButton, Qt::ShiftModifier);
  // No band is left behind and the tool is disarmed.
  EXPECT_EQ(v.lienzo->imagen(), vacia);
  EXPECT_EQ(v.lienzo->HerramientaMapa, 0);
  EXPECT_TRUE(mensajes_.isEmpty());
}

TEST_F(LienzoTest, RubberBandInvertsAndPaintKeepsItsOrder) {
  Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
  const QImage antes = v.lienzo->imagen();
  // The band is drawn by inverting what is under it, so drawing it a second time erases it. That
  // is why the second call below, with its corners swapped, has to give back the first image
  // exactly.
  v.lienzo->DrawBox(30, 40, 130, 90);
  const QImage banda = v.lienzo->imagen();
  EXPECT_NE(banda.pixel(30, 60), antes.pixel(30, 60));
  // (30, 60) is on the left edge of the band. The mask flips the colour and leaves alpha alone:
  // opaque yellow ffffff00 becomes opaque blue ff0000ff.
  EXPECT_EQ(banda.pixel(30, 60), antes.pixel(30, 60) ^ 0x00ffffff);
  EXPECT_EQ(banda.pixel(80, 60), antes.pixel(80, 60));  // inside the band: untouched
  v.lienzo->DrawBox(130, 90, 30, 40);
  EXPECT_EQ(v.lienzo->imagen(), antes);
  EXPECT_EQ(v.lienzo->DrawWidth, 3);
  EXPECT_EQ(v.lienzo->FillStyle, 1);

  // Preamble, raster and map, then the window's overlay on top.
  QStringList orden;
  // Both hooks write to one list, so it shows their order as well as how often each ran.
  v.lienzo->Preambulo = [&](int index) { orden << QString("preambulo %1").arg(index); };
  v.lienzo->Superposicion = [&](int index, claseVistas& vista) {
    orden << QString("superposicion %1").arg(index);
    v.lienzo->FillStyle = 0;
    v.lienzo->FillColor = QColor(255, 0, 0);
    // The box is placed at a map point but sized in pixels, so it is 10 x 10 at whatever scale the
    // view has.
    const double x = vista.Vista->TrfXMapa(270000), y = vista.Vista->TrfYMapa(4170000);
    v.lienzo->Box(x, y, x + 10, y + 10, QColor(255, 0, 0));
  };
  v.lienzo->Refresh();
  EXPECT_EQ(orden, QStringList({"preambulo 0", "superposicion 0"}));
  xgeo::View& vista = v.vista();
  // Five pixels in from the corner is the middle of the box, so red here needs the fill and not
  // just the outline, and needs the overlay to come after the map.
  EXPECT_EQ(v.lienzo->imagen().pixel(int(vista.TrfXMapa(270000)) + 5, int(vista.TrfYMapa(4170000)) + 5),
            qRgb(255, 0, 0));
  // Painting the printer view when there is none draws nothing.
  v.lienzo->Paint(-1);
  // Still two entries: neither hook ran for the absent view.
  EXPECT_EQ(orden.size(), 2);
}

TEST_F(LienzoTest, HiddenNameLabelFitsItsCaptionAndThePrintPicturesKeepTheirFrames) {
  Ventana v(TipoLienzo::OtraInformacion, arbol_.mapaMunicipios(), "Relieve");
  QLabel* nombre = v.lienzo->findChild<QLabel*>("lblNombre");
  ASSERT_EQ(nombre, v.lienzo->lblNombre());
  // The label starts hidden; it is the window's overlay code that places and shows it.
  EXPECT_TRUE(nombre->isHidden());
  // As the other-information window's paint does: caption, place, visible.
  for (const QString& texto : {QString("Vivero forestal de la sierra norte"), QString("Ab")}) {
    // The long caption comes first and "Ab" second, so the label has to shrink as well as grow.
    nombre->setText(texto);
    nombre->move(40, 30);
    nombre->setVisible(true);
    QApplication::processEvents();
    const int ancho = nombre->fontMetrics().horizontalAdvance(texto);
    EXPECT_GE(nombre->width(), ancho) << texto.toStdString();
    EXPECT_LE(nombre->width(), ancho + 20) << texto.toStdString();
  }
  // The temporary window lives to the end of the whole statement, so its canvas can still be asked
  // for the label, which the parcel canvas does not have.
  EXPECT_EQ(Ventana(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve").lienzo->lblNombre(), nullptr);

  // The legend's pictures: hidden, with the frames the page stretches into its boxes.
  struct Caso {
    const char* nombre;
    QLabel* etiqueta;
    QSize marco;
  } casos[] = {{"pctLogo", v.lienzo->pctLogo(), {195, 58}}, {"pctVXA3", v.lienzo->pctVXA3(), {459, 579}}};
  for (const Caso& c : casos) {
    ASSERT_EQ(v.lienzo->findChild<QLabel*>(c.nombre), c.etiqueta) << c.nombre;
    EXPECT_TRUE(c.etiqueta->isHidden());
    const QPicture pic = c.etiqueta->picture();
    // The frame has to start at (0, 0) with its full size, because the scaling below divides by
    // it. A frame shrunk to the ink would stretch the picture wrongly.
    EXPECT_EQ(pic.boundingRect(), QRect(QPoint(0, 0), c.marco)) << c.nombre;
    // Stretched into a box of the page: ink inside it, nothing outside.
    QImage pagina(200, 200, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    // The height keeps the frame's proportions: 90 x 58 / 195 is about 26.8 for the first picture
    // and 90 x 579 / 459 about 113.5 for the second, so both boxes fit the 200 pixel page.
    const QRectF caja(50, 60, 90, 90.0 * c.marco.height() / c.marco.width());
    QPainter p(&pagina);
    p.translate(caja.topLeft());
    p.scale(caja.width() / pic.boundingRect().width(), caja.height() / pic.boundingRect().height());
    p.drawPicture(0, 0, pic);
    p.end();
    // Non-white pixels are sorted by a box one pixel larger on each side, which allows for
    // smoothed edges. Ink has to cover over a tenth of the box: more than 240 pixels for the first
    // picture, more than 1021 for the second.
    int dentro = 0, fuera = 0;
    for (int y = 0; y < pagina.height(); ++y)
      for (int x = 0; x < pagina.width(); ++x) {
        if (pagina.pixel(x, y) == qRgb(255, 255, 255)) continue;
        (caja.adjusted(-1, -1, 1, 1).contains(QPointF(x, y)) ? dentro : fuera)++;
      }
    EXPECT_GT(dentro, int(caja.width() * caja.height() / 10)) << c.nombre;
    EXPECT_EQ(fuera, 0) << c.nombre;
  }
}

// Resizing the canvas has to carry along the view's device rectangle, the raster's window and the
// image, with the whole province still in sight.
TEST_F(LienzoTest, TheViewFollowsTheCanvasSize) {
  Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
  v.lienzo->resize(300, 200);
  EXPECT_EQ(v.vista().deviceRect(), QRect(0, 0, 300, 200));
  const Extension e = v.visible();
  EXPECT_LE(e.x1, fixtures::kProvincia.left() + 1e-6);
  EXPECT_GE(e.x2, fixtures::kProvincia.right() - 1e-6);
  // QRectF calls its larger y bottom, which on the map is the northern edge; hence the comparison
  // with y1, the top of the view.
  EXPECT_GE(e.y1, fixtures::kProvincia.bottom() - 1e-6);
  EXPECT_EQ(v.lienzo->imagen().size(), QSize(300, 200));
  EXPECT_EQ(v.lienzo->vistaPantalla()->Ecw->deviceWindow(), QRect(0, 0, 300, 200));
}

TEST_F(LienzoTest, PaintsThePrinterViewOnItsOwnDevice) {
  Ventana v(TipoLienzo::Recintos, arbol_.mapaRecintos(), "Relieve");
  // A page of the printer's kind: drawn on directly, nothing kept between paints.
  QImage pagina(600, 400, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  maps::DeviceContext dc(&pagina);
  dc.setScaleSize(QSizeF(600, 400));
  ClaseMapa* mapa = v.lienzo->claseMapa();
  // The printer view takes no window handle, just the device context, and reuses the raster of the
  // screen view. Its size comes from the scale size set above.
  ASSERT_TRUE(mapa->CreaVista(-1, "Impresion", v.lienzo->vistaPantalla()->Ecw->URL(), nullptr, &dc));
  claseVistas& impresion = mapa->ColVistas().Item("Impresion");
  EXPECT_EQ(impresion.Vista->deviceRect(), QRect(0, 0, 600, 400));
  long idM = 0;
  QString s = "5";
  ASSERT_TRUE(impresion.AnnadeRecintoEtiq(*mapa, idM, s));  // no paint under way: not drawn yet
  // With no painter in the context, marking a polygon just records it; the page has to be white to
  // the last pixel.
  EXPECT_EQ(cuenta(pagina, qRgb(255, 255, 255)), 600 * 400);
  int indices = 0;
  v.lienzo->Superposicion = [&](int index, claseVistas& vista) {
    indices += index;
    vista.DibujaRecintos();
  };
  QPainter p(&pagina);
  // Paint(-1) draws through this painter. It is taken out again before it ends, so the context is
  // not left pointing at a finished one.
  dc.setPainter(&p);
  v.lienzo->Paint(-1);
  dc.setPainter(nullptr);
  p.end();
  // The sum is -1 when the hook ran once for the printer; a second printer paint would make it -2.
  EXPECT_EQ(indices, -1);
  EXPECT_LT(cuenta(pagina, qRgb(255, 255, 255)), 600 * 400 / 2);  // the raster covers the page
  EXPECT_GT(cuenta(pagina, qRgb(0, 0, 255)), 20);                 // the marked polygon
  // The window was declared before the context and outlives it, so the view that was given the
  // context is removed while both exist.
  mapa->QuitaVista("Impresion");
  EXPECT_TRUE(mensajes_.isEmpty());
}

TEST_F(LienzoTest, PrintsTheViewOnAPrinter) {
  Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("mapa.pdf"));
  maps::DeviceContext dc(&printer);
  QPainter p;
  // The painter is begun first because its viewport then gives the page in printer dots, the unit
  // used for the context's scale size.
  ASSERT_TRUE(p.begin(&printer));
  const QRect pagina = p.viewport();
  dc.setScaleSize(pagina.size());
  dc.setPainter(&p);
  ClaseMapa* mapa = v.lienzo->claseMapa();
  ASSERT_TRUE(mapa->CreaVista(-1, "Impresion", v.lienzo->vistaPantalla()->Ecw->URL(), nullptr, &dc));
  claseVistas& impresion = mapa->ColVistas().Item("Impresion");
  // The printer's scale: its own dots per inch.
  EXPECT_EQ(impresion.Vista->deviceRect().size(), pagina.size());
  impresion.Vista->setEscala(250000);
  impresion.Escala(nullptr, &dc);  // the print's own order: scale, then the view fitted again
  // As many dots as the resolution make one inch on paper. At 1:250000 that is 250000 x 0.0254 =
  // 6350 m on the ground, whatever the printer's resolution.
  EXPECT_NEAR(impresion.Vista->TrfXVista(printer.resolution()) - impresion.Vista->TrfXVista(0),
              250000 * 0.0254, 1e-6);
  v.lienzo->Paint(-1);
  dc.setPainter(nullptr);
  // Ending the painter finishes the PDF, so its size can be read afterwards.
  p.end();
  mapa->QuitaVista("Impresion");
  EXPECT_GT(QFileInfo(dir.filePath("mapa.pdf")).size(), 1000);
  if (const QString c = qEnvironmentVariable("VXA_CAPTURA_MAPA"); !c.isEmpty())
    QFile::copy(dir.filePath("mapa.pdf"), c + "/mapa.pdf");
  EXPECT_TRUE(mensajes_.isEmpty());
}

// A map point inside the feature (its envelope's centre when that is inside, else a grid search).
bool puntoDentro(const xgeo::Feature& f, QPointF& p) {
  const QRectF b = f.bounds();
  // Grids of 2, 3, 5, 9, 17, 33 and 65 points a side, coarse ones first, so that plain shapes are
  // settled in a few tests. A shape thin enough to slip between the points of the last grid gives
  // false, and p then holds just the last point tried.
  for (int n = 1; n <= 64; n *= 2)
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        // Points are cell centres, so none falls on the envelope's edge: n = 1 gives the fractions
        // 0.25 and 0.75, n = 2 gives 1/6, 1/2 and 5/6. The very first point is replaced by the
        // centre.
        p = QPointF(b.left() + b.width() * (i + 0.5) / (n + 1), b.top() + b.height() * (j + 0.5) / (n + 1));
        if (i == 0 && j == 0 && n == 1) p = b.center();
        if (f.contains(p.x(), p.y())) return true;
      }
  return false;
}

// The sample province, once it is in the program folder: both maps over each raster, and the tips
// over a known municipality (41091) and a known polygon.
TEST(MuestraTest, SampleMapsOpenAndNameWhatLiesUnderThePointer) {
  const QString datos = testpaths::programDir("41");
  if (!QFileInfo::exists(datos + "/Mapas/Mapas") || !QFileInfo::exists(datos + "/41.mdb"))
    GTEST_SKIP() << "no sample province in " << datos.toStdString();
  // No fixture here, so the handler is swapped by hand and the globals are reset before and after,
  // to keep the sample's path and connection out of other tests.
  QVector<msg::Request> mensajes;
  const msg::Handler previo = msg::setHandler([&](const msg::Request& r) {
    mensajes.append(r);
    return msg::Answer::Ok;
  });
  Globales::Reinicia();
  Globales::RutaDatos = datos;
  Globales::CodigoProvincia = "41";
  Globales::ConexionBD = ado::Connection::open(datos + "/41.mdb");
  // tema is the theme whose first layer is searched and etiqueta the label wanted there; an empty
  // one accepts the first feature found.
  struct Caso {
    TipoLienzo tipo;
    QString mapa, raster, tema, etiqueta;
  } casos[] = {{TipoLienzo::Parcelas, "Muni", "Relieve", "LIMITES", "41091"},
               {TipoLienzo::Parcelas, "Muni", "Fcc", "LIMITES", "41091"},
               {TipoLienzo::Parcelas, "Muni", "C. específica", "LIMITES", "41091"},
               {TipoLienzo::Parcelas, "Muni", "D. espacial", "LIMITES", "41091"},
               {TipoLienzo::Recintos, "Mapa", "Relieve", "MAPA", ""},
               // The forest map has the municipalities too: over the other backgrounds.
               {TipoLienzo::Parcelas, "Mapa", "Fcc", "LIMITES", "41091"},
               {TipoLienzo::Parcelas, "Mapa", "C. específica", "LIMITES", "41091"},
               {TipoLienzo::Parcelas, "Mapa", "D. espacial", "LIMITES", "41091"}};
  for (const Caso& c : casos) {
    Ventana v(c.tipo, Globales::RutaDatos + "\\Mapas\\Mapas\\" + c.mapa + "41.DDM", c.raster);
    ASSERT_TRUE(v.creada) << c.mapa.toStdString();
    EXPECT_FALSE(v.lienzo->vistaPantalla()->Ecw->URL().isEmpty()) << c.raster.toStdString();
    if (const QString carpeta = qEnvironmentVariable("VXA_CAPTURA_MAPA"); !carpeta.isEmpty()) {
      QApplication::processEvents();
      // The case's position in the array goes into the name, since several cases share a map and
      // would overwrite one another.
      v.grab().save(carpeta + "/muestra_" + c.mapa + "_" + QString::number(&c - casos) + ".png");
    }
    {
      // The tools on the sample: a click zooms in two times about it, a box shows the box, a
      // right click zooms out, a Shift drag pans.
      xgeo::View& vista = v.vista();
      const double escala = vista.Escala(), px = vista.TrfXVista(200), py = vista.TrfYVista(150);
      arrastra(v.lienzo, {200, 150}, {200, 150}, Qt::LeftButton);
      double cx, cy;
      vista.CentroExtensionVisible(cx, cy);
      EXPECT_NEAR(vista.Escala(), escala / 2, 1e-6 * escala);
      EXPECT_NEAR(cx, px, 1e-6);
      EXPECT_NEAR(cy, py, 1e-6);
      // Taken after the click has zoomed in, because the box is drawn on that new view. by1 is
      // greater than by2, as the higher row on screen lies further north.
      const double bx1 = vista.TrfXVista(100), by1 = vista.TrfYVista(80), bx2 = vista.TrfXVista(300),
                   by2 = vista.TrfYVista(230);
      arrastra(v.lienzo, {100, 80}, {300, 230}, Qt::LeftButton);
      const Extension e = v.visible();
      EXPECT_TRUE(std::abs((e.x2 - e.x1) - (bx2 - bx1)) < 1e-6 ||
                  std::abs((e.y1 - e.y2) - (by1 - by2)) < 1e-6);
      EXPECT_LE(e.x1, bx1 + 1e-6);
      EXPECT_GE(e.y1, by1 - 1e-6);
      const double antes = vista.Escala();
      arrastra(v.lienzo, {50, 50}, {400, 300}, Qt::RightButton);
      EXPECT_NEAR(vista.Escala(), antes * 2, 1e-6 * antes);
      const double mx = vista.TrfXVista(100), my = vista.TrfYVista(100);
      arrastra(v.lienzo, {100, 100}, {160, 140}, Qt::LeftButton, Qt::ShiftModifier);
      EXPECT_NEAR(vista.TrfXMapa(mx), 160, 1e-6);
      EXPECT_NEAR(vista.TrfYMapa(my), 140, 1e-6);
    }
    xgeo::Map& mapa = *v.lienzo->claseMapa()->Mapa;
    long id = 0;
    ASSERT_TRUE(v.vista().IdTema(c.tema, id));
    // Theme ids count from 1 and the list from 0, hence id - 1. The layers held by the theme are
    // themselves indices into the map's layer list.
    const auto& capas = mapa.contents()->themes()[id - 1].layers;
    ASSERT_FALSE(capas.isEmpty());
    // Points into the map's own contents, so it is good as long as this turn's window lives.
    const xgeo::Feature* f = nullptr;
    for (const auto& feat : mapa.contents()->layers()[capas[0]].features)
      if (c.etiqueta.isEmpty() || feat.ContenidoEtiq() == c.etiqueta) {
        f = &feat;
        break;
      }
    ASSERT_TRUE(f);
    // Zoom onto the feature so that the pointer can rest inside it.
    double x1, y1, x2, y2;
    f->Envolvente(x1, y1, x2, y2);
    v.vista().Extension(x1, y2, x2, y1);
    // The extent set above has to be fitted to the canvas before map points are turned into
    // pixels; the hover position below depends on it.
    v.lienzo->vistaPantalla()->Escala(v.lienzo->hWnd(), v.lienzo->hDC());
    QPointF dentro;
    ASSERT_TRUE(puntoDentro(*f, dentro));
    pasa(v.lienzo, QPointF(v.vista().TrfXMapa(dentro.x()), v.vista().TrfYMapa(dentro.y())));
    const QString tip = v.lienzo->toolTip();
    if (c.tipo == TipoLienzo::Parcelas) {
      ado::Recordset rs;
      // The expected name is read from the province's database, so the test holds no municipality
      // name of its own.
      rs.open("select MUNICIPIO from Municipios where CODIGO = ?", Globales::ConexionBD, {QString("41091")});
      ASSERT_FALSE(rs.eof());
      EXPECT_TRUE(tip.startsWith("Mun.: " + rs.value(0).toString() + ", Sup.: ")) << tip.toStdString();
    } else {
      EXPECT_TRUE(
          tip.startsWith("Recinto: " + QString::number(TooltipMapa::Val(f->ContenidoEtiq())) + ", Sup.: "))
          << tip.toStdString();
    }
    EXPECT_TRUE(tip.endsWith(" (m)"));
  }
  EXPECT_TRUE(mensajes.isEmpty());
  msg::setHandler(previo);
  Globales::Reinicia();
}

// Under a display: VXA_CAPTURA_MAPA=<folder> saves what both canvases show.
TEST_F(LienzoTest, Captura) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURA_MAPA");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURA_MAPA not set";
  Ventana parcelas(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
  pasa(parcelas.lienzo, {236, 206});
  QApplication::processEvents();
  parcelas.grab().save(carpeta + "/parcelas.png");
  Ventana recintos(TipoLienzo::Recintos, arbol_.mapaRecintos(), "Relieve");
  claseVistas* vista = recintos.lienzo->vistaPantalla();
  ClaseMapa* mapa = recintos.lienzo->claseMapa();
  long idM = 0;
  // Marks four polygons. The call also fills idM with the id that the label search below needs, so
  // this loop has to come first.
  for (QString s : {"3", "8", "9", "14"}) vista->AnnadeRecintoEtiq(*mapa, idM, s);
  // Replacing the hook changes nothing on screen by itself; the Refresh that follows draws the
  // marks.
  recintos.lienzo->Superposicion = [](int, claseVistas& v) { v.DibujaRecintos(); };
  recintos.lienzo->Refresh();
  QApplication::processEvents();
  recintos.grab().save(carpeta + "/recintos.png");
  // Zoomed by a box onto the north-west, the forest layer shown and one polygon picked.
  long id = 0;
  recintos.vista().IdCapa("Teselas", id);
  recintos.vista().CapaVisible(id, true);
  // The search is given the padded label "008", while the marking above takes the bare number "8".
  const xgeo::FeaturePtr elegido = mapa->Mapa->BuscaEtiqueta(idM, "008");
  recintos.lienzo->Superposicion = [&](int, claseVistas& v) { v.PintaRecinto(elegido); };
  // A box of 220 x 170 pixels. Its width sets the zoom, as 472 / 220 is less than 413 / 170, so
  // some extra map shows above and below.
  arrastra(recintos.lienzo, {40, 30}, {260, 200}, Qt::LeftButton);
  QApplication::processEvents();
  recintos.grab().save(carpeta + "/recintos_zoom.png");
}

}  // namespace
