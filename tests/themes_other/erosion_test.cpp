// The erosion window on the sample province as a user drives it: the table on every activation,
// the manifestation boxes, the map and data views, and a T507 that cannot be loaded.
#include "themes_other/Erosion.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <string>

#include "tests/themes_other/entorno_otros.h"

namespace {

const QStringList kTipos = {
    "Tipo 1. Ninguna manifestación",         "Tipo 2. Cuellos de raíces al descubierto",
    "Tipo 3. Regueros de 20 cm como máximo", "Tipo 4. Cárcavas y barrancos en V",
    "Tipo 5. Cárcavas y barrancos en U",     "Tipo 6. Deslizamientos del terreno"};

QStringList Todas() { return QStringList{"Estrato"} + kTipos; }

}  // namespace

class ErosionTest : public EntornoOtros {
 protected:
  Erosion* Abre() {
    auto* w = qobject_cast<Erosion*>(RegistroVentanas::Muestra(QStringLiteral("Erosion")));
    EXPECT_NE(w, nullptr);
    w->resize(800, 500);
    QApplication::processEvents();
    return w;
  }
  static TablaVXA3* G(QWidget* w) { return Hijo<TablaVXA3>(w, "grdDatos"); }
  static QCheckBox* Casilla(QWidget* w, int i) {
    return Hijo<QCheckBox>(w, QStringLiteral("ChkManis(%1)").arg(i));
  }
  // The buttons of Frame1 the user sees, with their left in twips.
  static std::string Botones(QWidget* w) {
    QStringList l;
    for (const char* n : {"cmdVerMapa", "cmdDatos", "Botonestratos"})
      if (Visible(w, n)) l << QStringLiteral("%1@%2").arg(QLatin1String(n)).arg(Hijo(w, n)->x());
    return l.join(' ').toStdString();
  }
  // The design's lefts in twips, as pixels.
  static std::string VistaDatos() { return "cmdVerMapa@" + Px(500) + " Botonestratos@" + Px(2200); }
  static std::string VistaMapa() { return "cmdDatos@" + Px(1300); }
  static std::string Px(int twips) { return std::to_string(twips / 15); }
};

TEST_F(ErosionTest, FirstOpeningShowsT507WithEveryTypeAndTheDataView) {
  BarraEstado::PonTexto(4, QStringLiteral("antes"));
  Erosion* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Erosión");
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  TablaVXA3* g = G(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T507");
  EXPECT_EQ(g->AjusteTabla(), 18);
  EXPECT_EQ(g->TituloCaption(), "507. MANIFESTACIONES EROSIVAS. PORCENTAJE (%)");
  EXPECT_EQ(ColumnasVisibles(g), Todas());
  EXPECT_EQ(Botones(w), VistaDatos());
  EXPECT_EQ(Panel(2), "Ámbito de Riesgos");
  EXPECT_EQ(Panel(3), "Erosión");
  EXPECT_EQ(Panel(4), "antes");
  EXPECT_EQ(Hijo<QLabel>(w, "Titulo1")->text(), "EROSIÓN");
  EXPECT_EQ(Hijo<QGroupBox>(w, "FrameErosion")->title(), "Manifestaciones erosivas");
  EXPECT_EQ(Hijo<QLabel>(w, "Label1")->text(), "Seleccione columna a visualizar");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "cmdVerMapa")->text(), "&Ver Mapa");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "cmdDatos")->text(), "V&er datos");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "cmdDatos")->toolTip(), "Visualiza los datos");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "Botonestratos")->toolTip(), "Visualiza los estratos");
  EXPECT_EQ(g->geometry().topLeft(), QPoint(4290 / 15, 630 / 15));
  // The captions as designed, blanks included; the first three take two lines.
  const QString captions[] = {"Tipo 1. No hay ninguna" + QString(26, ' ') + "manifestación",
                              "Tipo 2. Cuellos de raíces al" + QString(21, ' ') + "descubierto",
                              "Tipo 3. Regueros paralelos de" + QString(16, ' ') + "20 cm como máximo",
                              "Tipo 4. Cárcavas y barrancos en V",
                              "Tipo 5. Cárcavas y barrancos en U",
                              "Tipo 6. Deslizamientos del terreno"};
  const int tops[] = {630, 1221, 1827, 2448, 2934, 3375};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    QCheckBox* c = Casilla(w, i);
    EXPECT_EQ(c->text(), captions[i]);
    EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(c->parentWidget()->objectName(), "FrameErosion");
    EXPECT_EQ(c->geometry().topLeft(), QPoint(15, tops[i] / 15));
    // A caption longer than its box breaks; the box is tall enough for its lines.
    EXPECT_EQ(c->fontMetrics().horizontalAdvance(c->text()) > c->width(), i < 3);
    EXPECT_GE(c->height(), c->heightForWidth(c->width()));
  }
}

TEST_F(ErosionTest, EachBoxHidesAndShowsItsTypesColumn) {
  Erosion* w = Abre();
  TablaVXA3* g = G(w);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    QTest::mouseClick(Casilla(w, i), Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_FALSE(Casilla(w, i)->isChecked());
    QStringList sin = Todas();
    sin.removeAt(i + 1);
    EXPECT_EQ(ColumnasVisibles(g), sin);
    QTest::mouseClick(Casilla(w, i), Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_EQ(ColumnasVisibles(g), Todas());
  }
}

TEST_F(ErosionTest, TheMapViewOpensMap211AndVerDatosBringsTheGridBackAsTheBoxesSay) {
  Erosion* w = Abre();
  TablaVXA3* g = G(w);
  Pulsa(w, "cmdVerMapa");
  EXPECT_EQ(documentos, QStringList{Documento("PDF/mapa211.pdf")});
  EXPECT_FALSE(g->isVisibleTo(w));
  EXPECT_EQ(Botones(w), VistaMapa());
  // A box changed in the map view: only the box changes now ...
  QTest::mouseClick(Casilla(w, 3), Qt::LeftButton, {}, QPoint(4, 6));
  EXPECT_FALSE(Casilla(w, 3)->isChecked());
  EXPECT_EQ(ColumnasVisibles(g), Todas());
  // ... and the grid agrees with it once shown again; nothing was reloaded.
  const int cargas = g->NumRegistros();
  Pulsa(w, "cmdDatos");
  ASSERT_TRUE(g->isVisibleTo(w));
  QStringList sin = Todas();
  sin.removeAt(4);
  EXPECT_EQ(ColumnasVisibles(g), sin);
  EXPECT_EQ(g->NumRegistros(), cargas);
  EXPECT_EQ(Botones(w), VistaDatos());
  EXPECT_EQ(documentos.size(), 1);
  EXPECT_TRUE(mensajes.empty());
  Pulsa(w, "Botonestratos");
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("Estratos")), nullptr);
}

TEST_F(ErosionTest, AnActivationReloadsAndReappliesTheBoxesAndLeavesTheMapView) {
  Erosion* w = Abre();
  TablaVXA3* g = G(w);
  Pulsa(w, "cmdVerMapa");
  QTest::mouseClick(Casilla(w, 5), Qt::LeftButton, {}, QPoint(4, 6));
  BarraEstado::PonTexto(2, QString());
  BarraEstado::PonTexto(4, QStringLiteral("antes"));
  OtraHijaYVuelta(w);
  EXPECT_EQ(Panel(2), "Ámbito de Riesgos");
  EXPECT_EQ(Panel(4), "antes");
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(ColumnasVisibles(g), Todas().mid(0, 6));
  // One way on: the map button, not both.
  EXPECT_EQ(Botones(w), VistaDatos());
  EXPECT_FALSE(Casilla(w, 5)->isChecked());
  w->close();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
}

// T507 that cannot be loaded, each way: one box for each activation, and the window still works.
TEST_F(ErosionTest, AT507ThatCannotLoadIsToldOncePerActivation) {
  struct Caso {
    const char* nombre;
    QStringList cambios;
    const char* texto;  // the start of the one box
    msg::Icon icono;
    const char* titulo;
  };
  const Caso casos[] = {
      {"vacia", {Vacia("T507")}, "No existen datos de Erosión", msg::Icon::Information, "VXA3"},
      {"sin metadatos",
       {"DELETE FROM NombresTablas WHERE CodTabla='T507'"},
       "No hay entrada en NombresTablas. ",
       msg::Icon::Critical,
       "VXA3"},
      {"sin tabla", {"DROP TABLE T507"}, "¡ Se ha Producido un error !\r\n", msg::Icon::Critical, "Erosión"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Provincia(c.cambios);
    mensajes.clear();
    documentos.clear();
    Erosion* w = Abre();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].text.startsWith(QString::fromUtf8(c.texto))) << mensajes[0].text.toStdString();
    EXPECT_EQ(mensajes[0].icon, c.icono);
    EXPECT_EQ(mensajes[0].title, c.titulo);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The grid keeps its design state: shown, and empty.
    EXPECT_TRUE(G(w)->isVisibleTo(w));
    EXPECT_EQ(G(w)->NomTabla(), "");
    EXPECT_EQ(Panel(3), "Erosión");
    EXPECT_EQ(Botones(w), VistaDatos());
    OtraHijaYVuelta(w);
    EXPECT_EQ(mensajes.size(), 2u);
    // Still usable: the map opens, and "Ver datos" shows the grid as it was (never loaded).
    Pulsa(w, "cmdVerMapa");
    EXPECT_EQ(documentos.size(), 1);
    Pulsa(w, "cmdDatos");
    EXPECT_TRUE(G(w)->isVisibleTo(w));
    EXPECT_EQ(G(w)->NomTabla(), "");
    EXPECT_EQ(mensajes.size(), 2u);
    Reinicia();
  }
}

// A picture for a person to compare with the design: VXA_CAPTURAS=<folder> (Xvfb).
TEST_F(ErosionTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  Erosion* w = Abre();
  QTest::qWait(200);
  w->grab().save(carpeta + "/Erosion.png");
  Pulsa(w, "cmdVerMapa");
  QTest::qWait(100);
  w->grab().save(carpeta + "/ErosionMapa.png");
}
