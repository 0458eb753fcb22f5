/*
 * Checks map files, the spatial index, the map view and the raster image against small files
 * generated beforehand, so each expected number follows from the fixture geometry. MapsTest writes
 * the shared files into a temporary folder, and its tests open them through a factory. ViewTest
 * builds on it with an image, a device context over that image and a view bound to both. Drawing
 * tests lend the context a QPainter for one call, take it back, and then compare pixels. The index
 * test needs no files and compares its answers with a full scan.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/base/caseless_path.h"
#include "platform/base/run_time_error.h"
#include "platform/maps/device_context.h"
#include "platform/maps/image_cache.h"
#include "platform/maps/spatial_index.h"
#include "platform/maps/xecw_image.h"
#include "platform/maps/xgeocom.h"
#include "tests/platform/maps/map_fixtures.h"

namespace {

using fixtures::kProvincia;

// The files made here are shared by the whole suite, so a test that needs another map writes it
// under a new name (solo.ddm, tabla.ddm, roto.ddm).
class MapsTest : public ::testing::Test {
 protected:
  // Runs once per suite. ViewTest inherits it and so gets a folder and files of its own, which is
  // why dir_ is assigned afresh here after an earlier suite has deleted it.
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    // This layer has neither a theme nor a SUPERFICIE value, so muni41.ddm also exercises both
    // fallbacks: the theme named after the layer and the area taken from the geometry.
    fixtures::Capa sinTema{QStringLiteral("Caminos"), {}, {}, {}};
    fixtures::Poligono p;
    p.etiqueta = QStringLiteral("C1");
    p.anillos = {QPolygonF(QRectF(QPointF(210000, 4110000), QPointF(212000, 4111000)))};
    sinTema.poligonos = {p};
    fixtures::escribeMapa(dir_->filePath("Mapas/muni41.ddm"), {fixtures::capaMunicipios(), sinTema});
    fixtures::Capa teselas = fixtures::capaTeselas(30);
    // A polygon with a hole in the middle, labelled 100.
    fixtures::Poligono anillo;
    // The ring lies at 0..100, far from the province that begins at x = 200000, so a point inside
    // it can't hit one of the grid polygons too.
    anillo.etiqueta = QStringLiteral("100");
    anillo.anillos = {QPolygonF(QRectF(QPointF(0, 0), QPointF(100, 100))),
                      QPolygonF(QRectF(QPointF(40, 40), QPointF(60, 60)))};
    teselas.poligonos.append(anillo);
    fixtures::escribeMapa(dir_->filePath("Mapas/mapa41.ddm"), {teselas});
    fixtures::escribeRaster(dir_->filePath("Raster/41.ecw"), kProvincia, 280, 280, QColor(200, 120, 40));
    fixtures::escribeRaster(dir_->filePath("Raster/41_fcc.ecw"), kProvincia, 140, 140, QColor(0, 200, 0),
                            true);
  }
  static void TearDownTestSuite() { delete dir_; }

  // The factory is gone when this returns, so the map and its contents must not depend on it. Each
  // call opens the file again and gives an independent map.
  static std::shared_ptr<xgeo::Map> abre(const QString& nombre) {
    xgeo::Factory factory;
    auto map = factory.createMap();
    map->setContents(factory.openContents(dir_->filePath(nombre)));
    return map;
  }

  static QTemporaryDir* dir_;
};
QTemporaryDir* MapsTest::dir_ = nullptr;

TEST_F(MapsTest, ReadsThemesLayersLabelsAndAreas) {
  auto map = abre("Mapas/muni41.ddm");
  const xgeo::Contents& c = *map->contents();
  ASSERT_EQ(c.layers().size(), 2);
  // Layer and theme numbers start at 1 while the vectors start at 0, so layer 1 is layers()[0].
  // Zero is the answer for a name that isn't found.
  EXPECT_EQ(c.layerId("municipios"), 1);
  EXPECT_EQ(c.themeId("LIMITES"), 1);
  // A layer without a TEMA item is a theme of its own name.
  EXPECT_EQ(c.themeId("Caminos"), 2);
  EXPECT_EQ(c.themeId("MAPA"), 0);
  EXPECT_EQ(c.layers()[0].features.size(), 20);
  // Municipality n sits at index n - 1: index 6 is 41007, in the second row and second column of
  // the grid.
  const xgeo::Feature& f7 = c.layers()[0].features[6];
  EXPECT_EQ(f7.ContenidoEtiq(), "41007");
  const QRectF r = fixtures::cuadroMunicipio(7);
  EXPECT_DOUBLE_EQ(f7.Superficie(), r.width() * r.height());
  // Envolvente gives the lowest x and y and then the highest. QRectF::top() is the smaller y,
  // which on the map is the southern edge.
  double x1, y1, x2, y2;
  f7.Envolvente(x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, r.left());
  EXPECT_DOUBLE_EQ(y1, r.top());
  EXPECT_DOUBLE_EQ(x2, r.right());
  EXPECT_DOUBLE_EQ(y2, r.bottom());
  // Without a SUPERFICIE value the area is the geometry's.
  EXPECT_DOUBLE_EQ(c.layers()[1].features[0].Superficie(), 2000.0 * 1000.0);
  // The extent covers both layers. The Caminos rectangle lies inside the province, so the result
  // is still the province itself.
  map->ExtensionMapa(x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, kProvincia.left());
  EXPECT_DOUBLE_EQ(y2, kProvincia.bottom());

  // A file of one layer may name the theme for the whole file.
  fixtures::Capa sola = fixtures::capaTeselas(4);
  // With the layer's own theme cleared, only the item of the whole file can supply "MAPA".
  sola.tema.clear();
  fixtures::escribeMapa(dir_->filePath("Mapas/solo.ddm"), {sola}, "MAPA");
  EXPECT_EQ(abre("Mapas/solo.ddm")->contents()->themeId("MAPA"), 1);

  // Or a table "temas" names the layers of each theme; a layer may be in two themes.
  fixtures::Capa limites = fixtures::capaMunicipios();
  limites.nombre = "LIMITES";
  limites.tema.clear();
  fixtures::escribeMapa(
      dir_->filePath("Mapas/tabla.ddm"), {sola, limites}, {},
      {{"MAPA", "Teselas"}, {"LIMITES", "LIMITES"}, {"TODO", "Teselas"}, {"TODO", "limites"}});
  const auto tabla = abre("Mapas/tabla.ddm")->contents();
  ASSERT_EQ(tabla->layers().size(), 2);  // the table is no layer
  ASSERT_EQ(tabla->themes().size(), 3);
  // Themes hold 0-based layer indexes, although themeId counts from 1; hence the - 1. The row for
  // "limites" must find the layer "LIMITES" whatever the letter case.
  EXPECT_EQ(tabla->themes()[tabla->themeId("MAPA") - 1].layers, QVector<int>{0});
  EXPECT_EQ(tabla->themes()[tabla->themeId("LIMITES") - 1].layers, QVector<int>{1});
  EXPECT_EQ(tabla->themes()[tabla->themeId("TODO") - 1].layers, (QVector<int>{0, 1}));
  // A layer named by the table no longer forms a theme under its own name.
  EXPECT_EQ(tabla->themeId("Teselas"), 0);
}

TEST_F(MapsTest, BadFilesRaiseErrorsAndPathsIgnoreCase) {
  xgeo::Factory factory;
  // This file exists but is no map, which gives error 75; a missing file and an empty path both
  // give 53. The image test below uses it again.
  QFile texto(dir_->filePath("Mapas/roto.ddm"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  texto.write("esto no es un mapa");
  texto.close();
  struct Caso {
    QString ruta;
    int numero;
  } casos[] = {
      {dir_->filePath("Mapas/noexiste.ddm"), 53}, {dir_->filePath("Mapas/roto.ddm"), 75}, {QString(), 53}};
  for (const Caso& c : casos) {
    try {
      factory.openContents(c.ruta);
      ADD_FAILURE() << c.ruta.toStdString();
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), c.numero) << c.ruta.toStdString();
      EXPECT_FALSE(e.description().isEmpty());
    }
  }
  // The data tree's own spelling: back slashes and other letter case.
  QString ruta = dir_->path() + QStringLiteral("\\MAPAS\\Muni41.DDM");
  EXPECT_EQ(caseless::resolve(ruta), dir_->filePath("Mapas/muni41.ddm"));
  // The same spelling is given to openContents unresolved, so it has to find the file by itself.
  // The count is 20 municipalities plus the one polygon of Caminos.
  EXPECT_EQ(factory.openContents(ruta)->featureCount(), 21);

  xecw::Image image;
  EXPECT_THROW(image.setURL(dir_->filePath("Raster/nada.ecw")), RunTimeError);
  EXPECT_THROW(image.setURL(dir_->filePath("Mapas/roto.ddm")), RunTimeError);
  // A failed setURL must not leave its path behind.
  EXPECT_TRUE(image.URL().isEmpty());
}

TEST_F(MapsTest, LabelSearchAndPointLookUp) {
  auto map = abre("Mapas/mapa41.ddm");
  const long mapa = map->contents()->themeId("MAPA");
  // The first and the last polygon are both labelled 002.
  xgeo::FeaturePtr a = map->BuscaEtiqueta(mapa, "002");
  ASSERT_TRUE(a);
  // BuscaSiguiente takes no arguments: the map remembers the search begun by BuscaEtiqueta. Here
  // it gives the second match and then null.
  xgeo::FeaturePtr b = map->BuscaSiguiente();
  ASSERT_TRUE(b);
  EXPECT_NE(a.get(), b.get());
  EXPECT_FALSE(map->BuscaSiguiente());
  // Labels match as whole text, so "2" doesn't find "002". An unknown theme such as 99 gives null
  // and raises nothing.
  EXPECT_FALSE(map->BuscaEtiqueta(mapa, "2"));
  EXPECT_FALSE(map->BuscaEtiqueta(99, "002"));

  // Cells count from 0 and labels from 1, so cell 4 carries the label "005".
  const QPointF centre = fixtures::celdaTesela(30, 4).center();
  xgeo::FeaturePtr f = map->ElementoEnPunto(mapa, centre.x(), centre.y());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->ContenidoEtiq(), "005");
  // Corner of the cell: outside the star.
  const QRectF cell = fixtures::celdaTesela(30, 4);
  // The point is within the cell but outside the ring, so a hit on the bounding box alone isn't
  // enough.
  EXPECT_FALSE(map->ElementoEnPunto(mapa, cell.left() + 1, cell.top() + 1));
  // The hole is not part of the polygon.
  EXPECT_TRUE(map->ElementoEnPunto(mapa, 20, 20));
  // The hole spans 40..60 in both directions: (50, 50) falls in it, while (20, 20) above is
  // between the hole and the outer ring.
  EXPECT_FALSE(map->ElementoEnPunto(mapa, 50, 50));
  EXPECT_FALSE(map->ElementoEnPunto(0, centre.x(), centre.y()));
}

TEST(SpatialIndexTest, AnswersAsAFullScan) {
  // A fixed seed gives the same sequence of numbers in each run, so a failure can be repeated.
  QRandomGenerator rng(7);
  QVector<QRectF> boxes;
  for (int i = 0; i < 2000; ++i) {
    const double x = rng.bounded(1000.0), y = rng.bounded(1000.0);
    boxes.append(QRectF(x, y, rng.bounded(40.0), rng.bounded(40.0)));
  }
  // A box of no width or height must still be found; it is checked by its index at the end.
  boxes.append(QRectF(500, 500, 0, 0));  // a point
  maps::SpatialIndex index;
  index.build(boxes);
  for (int q = 0; q < 200; ++q) {
    // Windows start as low as -50 and may reach past 1000, so some hang over the edge of the area
    // where boxes begin.
    const QRectF r(rng.bounded(1000.0) - 50, rng.bounded(1000.0) - 50, rng.bounded(300.0),
                   rng.bounded(300.0));
    // The overlap is written out with closed edges because QRectF::intersects leaves out
    // rectangles that only touch and those without width or height.
    QVector<int> expected;
    for (int i = 0; i < boxes.size(); ++i)
      if (boxes[i].left() <= r.right() && r.left() <= boxes[i].right() && boxes[i].top() <= r.bottom() &&
          r.top() <= boxes[i].bottom())
        expected.append(i);
    // The vectors are compared in order, so a query must return ascending indexes without repeats.
    EXPECT_EQ(index.query(r), expected);
    const double px = rng.bounded(1000.0), py = rng.bounded(1000.0);
    QVector<int> hits;
    for (int i = 0; i < boxes.size(); ++i)
      if (px >= boxes[i].left() && px <= boxes[i].right() && py >= boxes[i].top() && py <= boxes[i].bottom())
        hits.append(i);
    EXPECT_EQ(index.query(px, py), hits);
  }
  EXPECT_TRUE(index.query(500, 500).contains(boxes.size() - 1));
}

class ViewTest : public MapsTest {
 protected:
  void SetUp() override {
    image_ = QImage(400, 300, QImage::Format_RGB32);
    image_.fill(Qt::black);
    dc_.setDevice(&image_);
    dc_.setUnitsPerInch(96);
    view_.attachMap(abre("Mapas/muni41.ddm"));
    view_.bindDevice(&dc_, QRect(0, 0, 400, 300));
    // bottom() is the larger y, hence north: the arguments run west, north, east, south.
    view_.Extension(kProvincia.left(), kProvincia.bottom(), kProvincia.right(), kProvincia.top());
  }
  // The order of these members matters: the context points to the image and the view to the
  // context, and destruction runs backwards, view first.
  QImage image_;
  maps::DeviceContext dc_;
  xgeo::View view_;
};

TEST_F(ViewTest, PixelMapRoundTripAtSeveralScales) {
  for (double escala : {5e6, 1e6, 250000.0, 25000.0, 1000.0}) {
    view_.Centro(270000, 4170000);
    view_.setEscala(escala);
    EXPECT_NEAR(view_.Escala(), escala, escala * 1e-12);
    // The last point has fractions, so neither direction may round to whole pixels.
    for (QPointF px : {QPointF(0, 0), QPointF(399, 299), QPointF(123.5, 77.25)}) {
      // The names run opposite ways: TrfXVista turns a pixel into a map coordinate, TrfXMapa a map
      // coordinate into a pixel.
      const double x = view_.TrfXVista(px.x()), y = view_.TrfYVista(px.y());
      EXPECT_NEAR(view_.TrfXMapa(x), px.x(), 1e-6) << escala;
      EXPECT_NEAR(view_.TrfYMapa(y), px.y(), 1e-6) << escala;
    }
    // y grows downward on the device, northward on the map; the centre sits mid-device.
    EXPECT_GT(view_.TrfYVista(0), view_.TrfYVista(10));
    EXPECT_NEAR(view_.TrfXMapa(270000), 200, 1e-6);
    EXPECT_NEAR(view_.TrfYMapa(4170000), 150, 1e-6);
    // Metres per pixel follow the scale: 1:N at 96 units per inch.
    EXPECT_NEAR(view_.TrfXVista(1) - view_.TrfXVista(0), escala * 0.0254 / 96, 1e-9 * escala);
  }
}

TEST_F(ViewTest, ExtensionTakesEitherCornerOrderAndShowsAtLeastIt) {
  const double a[4] = {230000, 4200000, 250000, 4190000};
  double v1[4], v2[4];
  view_.Extension(a[0], a[1], a[2], a[3]);  // left-top, right-bottom
  view_.ExtensionVisible(v1[0], v1[1], v1[2], v1[3]);
  view_.Extension(a[0], a[3], a[2], a[1]);  // low-low, high-high
  view_.ExtensionVisible(v2[0], v2[1], v2[2], v2[3]);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(v1[i], v2[i]);
  // West, north, east, south; the 2:1 box on a 4:3 device fits across exactly.
  EXPECT_NEAR(v1[0], 230000, 1e-6);
  EXPECT_NEAR(v1[2], 250000, 1e-6);
  // The box is 20000 m by 10000 m. On 400 x 300 pixels the full width needs 15000 m of height, so
  // about 4187500 to 4202500 is visible around the centre 4195000.
  EXPECT_GT(v1[1], 4200000);
  EXPECT_LT(v1[3], 4190000);
  double cx, cy;
  view_.CentroExtensionVisible(cx, cy);
  EXPECT_DOUBLE_EQ(cx, 240000);
  EXPECT_DOUBLE_EQ(cy, 4195000);

  // A new device refits the extent asked for; a scale set by hand survives it.
  view_.bindDevice(&dc_, QRect(0, 0, 200, 300));
  // DefineTrf works out the transform for the newly bound window. At 200 pixels across, the same
  // 20000 m must fit, so a pixel goes from 50 m to 100 m.
  view_.DefineTrf();
  view_.ExtensionVisible(v1[0], v1[1], v1[2], v1[3]);
  EXPECT_NEAR(v1[2] - v1[0], 20000, 1e-6);
  view_.setEscala(100000);
  view_.bindDevice(&dc_, QRect(0, 0, 400, 300));
  view_.DefineTrf();
  EXPECT_NEAR(view_.Escala(), 100000, 1e-6);
  EXPECT_THROW(view_.setEscala(0), RunTimeError);
}

TEST_F(ViewTest, ThemesLayersAndStyles) {
  long id = -1;
  EXPECT_TRUE(view_.IdTema("LIMITES", id));
  EXPECT_EQ(id, 1);
  // IdTema reports a miss twice: it returns false and also overwrites id with 0.
  EXPECT_FALSE(view_.IdTema("MAPA", id));
  EXPECT_EQ(id, 0);
  EXPECT_TRUE(view_.IdCapa("Municipios", id));
  EXPECT_FALSE(view_.IdCapa("Teselas", id));
  // Unknown layer numbers change nothing and raise nothing.
  view_.CapaVisible(0, false);
  view_.ColorLinea(7, Qt::red);
  EXPECT_EQ(view_.colorLinea(1), QColor(255, 255, 0));

  // Draws on black and counts pixels of exactly this colour; a blended shade doesn't count. The
  // painter is taken out of the context before it ends, so the context never keeps a finished one.
  auto cuenta = [this](QColor c) {
    image_.fill(Qt::black);
    QPainter p(&image_);
    dc_.setPainter(&p);
    view_.Dibuja();
    dc_.setPainter(nullptr);
    p.end();
    int n = 0;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) n += QColor(image_.pixel(x, y)) == c;
    return n;
  };
  for (bool cached : {true, false}) {
    dc_.setCacheable(cached);
    // The pass before left the layer hidden and blue, so both are set again.
    view_.CapaVisible(1, true);
    view_.ColorLinea(1, QColor(255, 255, 0));
    EXPECT_GT(cuenta(QColor(255, 255, 0)), 1000) << cached;
    view_.ColorLinea(1, QColor(0, 0, 255));
    // With the cache on, this proves that a new line colour discards the pixels kept from the last
    // drawing; hiding the layer below must do the same.
    EXPECT_EQ(cuenta(QColor(255, 255, 0)), 0) << cached;
    EXPECT_GT(cuenta(QColor(0, 0, 255)), 1000) << cached;
    view_.CapaVisible(1, false);
    EXPECT_EQ(cuenta(QColor(0, 0, 255)), 0) << cached;
  }
}

TEST_F(ViewTest, PannedDrawingKeepsOldPixelsAndEqualsAFreshDrawing) {
  dc_.setCacheable(true);
  view_.Centro(260000, 4170000);
  view_.setEscala(400000);
  // Returns a copy because the next drawing wipes image_.
  auto dibuja = [this](xgeo::View& v) {
    image_.fill(Qt::black);
    QPainter p(&image_);
    dc_.setPainter(&p);
    v.Dibuja();
    dc_.setPainter(nullptr);
    return image_.copy();
  };
  // This first drawing fills the cache. The full renders counted after it are the baseline that
  // panning must not raise.
  dibuja(view_);
  const int full = view_.cache().fullRenders();
  const double res = view_.TrfXVista(1) - view_.TrfXVista(0);
  struct Paso {
    int dx, dy;
  } pasos[] = {{17, 0}, {0, -9}, {-31, 23}, {5, 5}};
  for (const Paso& s : pasos) {
    double cx, cy;
    view_.CentroExtensionVisible(cx, cy);
    // Moves by whole pixels, so kept pixels can be shifted without resampling. For {17, 0} the
    // centre goes 17 pixels west and the drawing 17 to the right; a positive dy moves the centre
    // north and the drawing down.
    view_.Centro(cx - s.dx * res, cy + s.dy * res);
    const QImage panned = dibuja(view_);
    // A new view has nothing cached and must draw everything, on the same map, centre and scale.
    // That makes it the reference for the panned image.
    xgeo::View fresh;
    fresh.attachMap(view_.map());
    fresh.bindDevice(&dc_, QRect(0, 0, 400, 300));
    view_.CentroExtensionVisible(cx, cy);
    fresh.Centro(cx, cy);
    fresh.setEscala(view_.Escala());
    const QImage whole = dibuja(fresh);
    // Fewer than 20 of the 120000 pixels may differ.
    int differ = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) differ += panned.pixel(x, y) != whole.pixel(x, y);
    EXPECT_LT(differ, 20) << s.dx << "," << s.dy;
  }
  EXPECT_EQ(view_.cache().fullRenders(), full);
  // One partial render for each of the four steps.
  EXPECT_EQ(view_.cache().partialRenders(), 4);
}

TEST_F(MapsTest, RasterPaintsItsMapWindowIntoTheDeviceWindow) {
  for (const char* nombre : {"Raster/41.ecw", "Raster/41_fcc.ecw"}) {
    xecw::Image image;
    image.setURL(dir_->filePath(nombre));
    EXPECT_EQ(image.URL(), dir_->filePath(nombre));
    EXPECT_EQ(image.extent(), kProvincia);
    for (bool cached : {true, false}) {
      QImage device(200, 100, QImage::Format_RGB32);
      device.fill(Qt::black);
      maps::DeviceContext dc(&device);
      dc.setCacheable(cached);
      // The left half of the window lies west of the raster.
      const double w = kProvincia.width();
      // The window is 140000 m by 70000 m on 200 x 100 pixels, or 700 m per pixel. It starts at x
      // = 130000, so the raster's western edge at 200000 falls on pixel 100.
      image.setMapWindow(kProvincia.left() - w / 2, kProvincia.bottom(), kProvincia.right() - w / 2,
                         kProvincia.bottom() - w / 2);
      image.setDeviceWindow(0, 0, 200, 100);
      QPainter p(&device);
      dc.setPainter(&p);
      image.Pinta(&dc);
      dc.setPainter(nullptr);
      p.end();
      // Pixel 50 is west of the raster and keeps the background; pixel 150 is inside it.
      EXPECT_EQ(QColor(device.pixel(50, 50)), QColor(Qt::black)) << nombre;
      EXPECT_NE(QColor(device.pixel(150, 50)), QColor(Qt::black)) << nombre;
      // The gradient runs west to east.
      EXPECT_LT(qRed(device.pixel(105, 50)), qRed(device.pixel(195, 50)))
          << nombre << " " << std::hex << device.pixel(105, 50) << " " << device.pixel(195, 50);
    }
  }
  xecw::Image none;
  QImage device(10, 10, QImage::Format_RGB32);
  maps::DeviceContext dc(&device);
  none.Pinta(&dc);  // nothing open: nothing painted, nothing raised
}

}  // namespace
