/*
 * Checks the map object and its keyed views without any window, drawing on a 300 by 200 image. The
 * fixture builds the data tree, records each message box in place of showing it, and hands out a
 * map with one view ready. The tests then follow the order a caller needs: open the map, create a
 * view, mark polygons by label, and draw them or copy them to the printer's view. Results are read
 * from counts, areas and labels, and from the colours of the image's pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QVector>

#include "core/Globales.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/claseVistas.h"
#include "tests/queries_maps/arbol_datos.h"

namespace {

// A new fixture is built for each test, so marks, messages and pixels do not carry over from one
// to the next.
class ClasesMapaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler answers Ok at once, so a message never blocks the run, and keeps the request for
    // the test to read.
    previo_ = msg::setHandler([this](const msg::Request& r) {
      mensajes_.append(r);
      return msg::Answer::Ok;
    });
    imagen_ = QImage(300, 200, QImage::Format_RGB32);
    imagen_.fill(Qt::black);
    dc_.setDevice(&imagen_);
    dc_.setScaleSize(QSizeF(300, 200));
  }
  // The handler holds a pointer to this fixture, so the earlier one must be back before the
  // fixture is destroyed.
  void TearDown() override { msg::setHandler(previo_); }

  // A map of polygons with its view "Rerazer" on the image (the printer's way: no window).
  std::unique_ptr<ClaseMapa> mapaRecintos(const QString& raster = {}) {
    // EXPECT is used here because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    auto m = std::make_unique<ClaseMapa>();
    EXPECT_TRUE(m->CreaMapa(arbol_.mapaRecintos()));
    EXPECT_TRUE(m->CreaVista(0, "Rerazer", raster, nullptr, &dc_));
    return m;
  }

  ArbolDatos arbol_;
  msg::Handler previo_;
  QVector<msg::Request> mensajes_;
  QImage imagen_;
  maps::DeviceContext dc_;
};

TEST_F(ClasesMapaTest, CreaMapaRefusesAnEmptyPathAndRaisesOnABadFile) {
  ClaseMapa m;
  EXPECT_FALSE(m.CreaMapa(QString()));
  ASSERT_EQ(mensajes_.size(), 1);
  EXPECT_EQ(mensajes_[0].text, QStringLiteral("¡ No se encuentran mapas DMM:  !\r\n"));
  EXPECT_EQ(mensajes_[0].title, "Talvix");
  EXPECT_EQ(mensajes_[0].icon, msg::Icon::Information);
  EXPECT_FALSE(m.Mapa);
  // One path names no file and the other a SQLite database that is no map; both must raise the
  // same error number and source.
  for (const QString& ruta : {arbol_.ruta("Mapas/Mapas/nada.ddm"), arbol_.ruta("41.mdb")}) {
    try {
      m.CreaMapa(ruta);
      ADD_FAILURE() << ruta.toStdString();
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), RunTimeError::kObjectError1);
      EXPECT_EQ(e.source(), "XGeoCom");
    }
  }
  EXPECT_FALSE(m.Mapa);
  // Nothing opened: no view can be made, quietly.
  EXPECT_FALSE(m.CreaVista(0, "Rerazer", {}, nullptr, &dc_));
  EXPECT_EQ(m.ColVistas().Count(), 0);
  // The same object opens a good map after its failures, so a failed attempt must leave it usable.
  EXPECT_TRUE(m.CreaMapa(arbol_.mapaMunicipios()));
  EXPECT_TRUE(m.Mapa);
}

TEST_F(ClasesMapaTest, ViewsByKeyRastersAndTheirMessages) {
  auto m = mapaRecintos();
  claseVistas& v = m->ColVistas().Item("Rerazer");
  EXPECT_EQ(v.Ecw->URL(), "");
  EXPECT_TRUE(v.PonExtensionImagen(nullptr));
  // The whole map, fitted to the device's scale size.
  EXPECT_EQ(v.Vista->deviceRect(), QRect(0, 0, 300, 200));
  double x1, y1, x2, y2;
  v.Vista->ExtensionVisible(x1, y1, x2, y2);
  // The extent comes as left, top, right, bottom, with y growing northwards, so y1 is the larger.
  // The bounds are one-sided because a square of 140000 by 140000 cannot fill 300 by 200 in both
  // directions at one scale.
  EXPECT_LE(x1, 200000 + 1e-6);
  EXPECT_GE(y1, 4240000 - 1e-6);
  EXPECT_GE(x2, 340000 - 1e-6);
  EXPECT_LE(y2, 4100000 + 1e-6);

  // A second view under the same key fails and leaves the first.
  xgeo::View* primera = v.Vista.get();
  EXPECT_FALSE(m->CreaVista(0, "Rerazer", {}, nullptr, &dc_));
  EXPECT_EQ(m->ColVistas().Count(), 1);
  EXPECT_EQ(m->ColVistas().Item("Rerazer").Vista.get(), primera);
  EXPECT_TRUE(mensajes_.isEmpty());

  // A raster that is not there: the message, and the view goes on without background.
  const QString falta = arbol_.ruta("Mapas/Raster/41_xx.ecw");
  EXPECT_TRUE(m->CreaVista(-1, "Impresion", falta, nullptr, &dc_));
  ASSERT_EQ(mensajes_.size(), 1);
  EXPECT_EQ(mensajes_[0].text, QStringLiteral("¡ No se encuentra la foto: ") + falta + QStringLiteral(" !"));
  EXPECT_EQ(mensajes_[0].icon, msg::Icon::Information);
  EXPECT_TRUE(mensajes_[0].title.isEmpty());
  EXPECT_EQ(m->ColVistas().Item("Impresion").Ecw->URL(), "");
  m->QuitaVista("Impresion");
  // A raster file that cannot be decoded: said so, and the view goes on without background.
  const QString roto = arbol_.ruta("41.mdb");
  EXPECT_TRUE(m->CreaVista(-1, "Impresion", roto, nullptr, &dc_));
  ASSERT_EQ(mensajes_.size(), 2);
  EXPECT_EQ(mensajes_[1].text, QStringLiteral("¡ No se puede leer la foto: ") + roto + QStringLiteral(" !"));
  EXPECT_EQ(m->ColVistas().Item("Impresion").Ecw->URL(), "");
  m->QuitaVista("Impresion");
  // Removing a key that is no longer there raises an error, unlike adding a duplicate key, which
  // just returns false.
  try {
    m->QuitaVista("Impresion");
    ADD_FAILURE();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), RunTimeError::kObjectError1);
  }

  // A raster picked later replaces the image; Escala fits it to the visible extent.
  v.AnadeImagen(Globales::RutaDatos + "\\Mapas\\Raster\\41_Fcc.ecw");
  EXPECT_FALSE(v.Ecw->URL().isEmpty());
  v.Escala(nullptr, &dc_);
  v.Vista->ExtensionVisible(x1, y1, x2, y2);
  // QRectF wants its smaller y first, so y2, the southern edge, goes into the first corner and the
  // height stays positive.
  EXPECT_EQ(v.Ecw->mapWindow(), QRectF(QPointF(x1, y2), QPointF(x2, y1)));
  EXPECT_EQ(v.Ecw->deviceWindow(), QRect(0, 0, 300, 200));
}

TEST_F(ClasesMapaTest, MarkingByLabelCountsAreasAndCopiesToThePrinterView) {
  auto m = mapaRecintos();
  claseVistas& v = m->ColVistas().Item("Rerazer");
  long idM = 0;
  struct Caso {
    QString etiqueta;
    bool encontrado;
    QString buscada;
    int marcados;
  } casos[] = {
      {"12", true, "012", 1},  // searched as 012
      {"2", true, "002", 2},   // two features bear 002
      {"4567", false, "4567", 0},
      {"abc", false, "abc", 0},  // not a number: kept as it is
  };
  // Marks build up from case to case, so the expected count runs 1, 3, 3, 3; a label not found
  // must leave it as it was.
  int total = 0;
  for (const Caso& c : casos) {
    // The label goes in by reference and comes back as the text searched for, hence a copy: "12"
    // returns as "012".
    QString s = c.etiqueta;
    EXPECT_EQ(v.AnnadeRecintoEtiq(*m, idM, s), c.encontrado) << c.etiqueta.toStdString();
    EXPECT_EQ(s, c.buscada);
    total += c.marcados;
    EXPECT_EQ(v.DameNRecintos(), total);
  }
  EXPECT_EQ(idM, 1);
  // Positions start at 1. With three features marked, 4 is past the end and gives an empty label,
  // while 0 raises an error.
  EXPECT_EQ(v.DameEtiquetaRecinto(1), "012");
  EXPECT_EQ(v.DameEtiquetaRecinto(3), "002");
  EXPECT_EQ(v.DameEtiquetaRecinto(4), "");
  EXPECT_THROW(v.DameEtiquetaRecinto(0), RunTimeError);
  EXPECT_TRUE(v.ExisteRecinto("002"));
  EXPECT_FALSE(v.ExisteRecinto("2"));
  // Polygon i + 1 covers i + 1 hectares; the last one, also 002, covers 30.
  EXPECT_DOUBLE_EQ(v.SupRecintos(), (12 + 2 + 30) * 10000.0);
  // Asked again with nothing newly marked, the area is zero, so a caller has to keep the first
  // result.
  EXPECT_DOUBLE_EQ(v.SupRecintos(), 0.0);

  // The printer copy brings each label once, with all its features.
  ASSERT_TRUE(m->CreaVista(-1, "Impresion", {}, nullptr, &dc_));
  m->CopiaRecintosaImpresion();
  claseVistas& p = m->ColVistas().Item("Impresion");
  EXPECT_EQ(p.DameNRecintos(), 3);
  // Copying twice must not double the marks: the count stays at 3 and does not become 6.
  m->CopiaRecintosaImpresion();
  EXPECT_EQ(p.DameNRecintos(), 3);

  v.QuitaTodosRecintos();
  EXPECT_EQ(v.DameNRecintos(), 0);
  EXPECT_FALSE(v.ExisteRecinto("012"));
}

TEST_F(ClasesMapaTest, ManyLabelsAreMarkedAsOneByOne) {
  auto m = mapaRecintos();
  claseVistas& v = m->ColVistas().Item("Rerazer");
  long idM = 0;
  // Leading zeros, a label shared by two features, one no feature bears, one that is no number.
  EXPECT_EQ(v.AnnadeRecintosEtiq(*m, idM, {"0012", "2", "4567", "abc", "12"}), 3);
  EXPECT_EQ(idM, 1);
  // Three labels were found but four features are marked: 1 for 0012, 2 for the shared 002 and 1
  // for 12. A label given twice is marked twice.
  ASSERT_EQ(v.DameNRecintos(), 4);
  EXPECT_EQ(v.DameEtiquetaRecinto(1), "012");
  EXPECT_EQ(v.DameEtiquetaRecinto(2), "002");
  EXPECT_EQ(v.DameEtiquetaRecinto(4), "012");
  EXPECT_DOUBLE_EQ(v.SupRecintos(), (12 + 2 + 30 + 12) * 10000.0);
}

TEST_F(ClasesMapaTest, MarkedPolygonsAreOutlinedAndThePickedOneFilled) {
  auto m = mapaRecintos();
  claseVistas& v = m->ColVistas().Item("Rerazer");
  long idM = 0;
  QString s = "5";
  ASSERT_TRUE(v.AnnadeRecintoEtiq(*m, idM, s));
  // Clears the image, lends the device a painter for one drawing call and counts the pixels that
  // are exactly blue or green. The image keeps the drawing afterwards, so a test can go on reading
  // it.
  auto pinta = [&](auto&& dibujo) {
    imagen_.fill(Qt::black);
    QPainter painter(&imagen_);
    dc_.setPainter(&painter);
    dibujo();
    // The device must let go of the painter before it ends, as it is local to this call.
    dc_.setPainter(nullptr);
    painter.end();
    int azul = 0, verde = 0;
    for (int y = 0; y < imagen_.height(); ++y)
      for (int x = 0; x < imagen_.width(); ++x) {
        azul += imagen_.pixel(x, y) == qRgb(0, 0, 255);
        verde += imagen_.pixel(x, y) == qRgb(0, 255, 0);
      }
    return std::pair{azul, verde};
  };
  const auto [azul, verde0] = pinta([&] { v.DibujaRecintos(); });
  EXPECT_GT(azul, 20);
  EXPECT_EQ(verde0, 0);
  const QPointF c = v.Vista->map()->BuscaEtiqueta(idM, "005")->bounds().center();
  const auto [azul1, verde] = pinta([&] { v.PintaRecinto(v.Vista->map()->BuscaEtiqueta(idM, "005")); });
  EXPECT_EQ(azul1, 0);
  EXPECT_GT(verde, 100);
  EXPECT_EQ(imagen_.pixel(int(v.Vista->TrfXMapa(c.x())), int(v.Vista->TrfYMapa(c.y()))), qRgb(0, 255, 0));

  // A label borne by two polygons: both are outlined.
  v.QuitaTodosRecintos();
  s = "2";
  ASSERT_TRUE(v.AnnadeRecintoEtiq(*m, idM, s));
  ASSERT_EQ(v.DameNRecintos(), 2);
  pinta([&] { v.DibujaRecintos(); });
  for (const xgeo::FeaturePtr& f : v.ColRecintos) {
    const QRectF b = f->bounds();
    // The map's northern edge, QRectF's bottom, becomes the top on the device. The box grows by
    // one pixel for outlines lying on its edge, then is cut to the image so that each pixel read
    // exists.
    const QRect caja = QRectF(QPointF(v.Vista->TrfXMapa(b.left()), v.Vista->TrfYMapa(b.bottom())),
                              QPointF(v.Vista->TrfXMapa(b.right()), v.Vista->TrfYMapa(b.top())))
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1) &
                       imagen_.rect();
    int azules = 0;
    for (int y = caja.top(); y <= caja.bottom(); ++y)
      for (int x = caja.left(); x <= caja.right(); ++x) azules += imagen_.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_GT(azules, 4) << f->bounds().x();
  }
}

TEST_F(ClasesMapaTest, AMapWithoutThemeMapaMarksNothing) {
  ClaseMapa m;
  ASSERT_TRUE(m.CreaMapa(arbol_.mapaMunicipios()));
  ASSERT_TRUE(m.CreaVista(0, "Rerazer", {}, nullptr, &dc_));
  claseVistas& v = m.ColVistas().Item("Rerazer");
  // Starts at 5 so that the zero expected below proves the call wrote it.
  long idM = 5;
  QString s = "1";
  EXPECT_FALSE(v.AnnadeRecintoEtiq(m, idM, s));
  EXPECT_EQ(idM, 0);
  EXPECT_EQ(v.DameNRecintos(), 0);
  EXPECT_DOUBLE_EQ(v.SupRecintos(), 0.0);
  ASSERT_TRUE(m.CreaVista(-1, "Impresion", {}, nullptr, &dc_));
  m.CopiaRecintosaImpresion();
  EXPECT_EQ(m.ColVistas().Item("Impresion").DameNRecintos(), 0);
}

}  // namespace
