// The treeless-land physical window as a user drives it on the sample province: tabs, data
// buttons, empty and failing tables, activations and the close.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "tests/themes_physical/entorno_muestra_suelo.h"
#include "themes_physical/DesarboladoFisico.h"

class DesarboladoFisicoTest : public EntornoMuestraSuelo {
 protected:
  // This Abre hides the base template of the same name, so the call has to be qualified to reach
  // it. The window comes from the registry by name, as the program opens it.
  DesarboladoFisico* Abre() { return EntornoMuestraSuelo::Abre<DesarboladoFisico>("DesarboladoFisico"); }
  // 1 gives the upper grid; any other number gives the second one.
  static TablaVXA3* Rejilla(QWidget* w, int n) {
    return Hijo<TablaVXA3>(w, n == 1 ? "grdDatos1" : "grdDatos2");
  }
  // A click on the tab's caption.
  static void Pestana(QWidget* w, int i) {
    QTabBar* barra = Hijo<QTabWidget>(w, "SSTab1")->tabBar();
    // The click lands in the middle of the tab's rectangle in the bar, so it takes the same path
    // as a user's choice. Clicking the tab that is already current changes nothing, and so
    // triggers no tab-change work.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    QApplication::processEvents();
  }
  // The tab is chosen first because a button on a page that is not current is hidden and cannot be
  // pressed. If the tab is already current, the grids stay as they were until the button acts.
  static void PulsaEn(QWidget* w, int pestana, const char* boton) {
    Pestana(w, pestana);
    Pulsa(w, boton);
  }
};

TEST_F(DesarboladoFisicoTest, OpensOnTheFirstTabWithTheGridsHidden) {
  // A marker: opening the window must leave the current query untouched, which is checked further
  // down.
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  DesarboladoFisico* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Ámbito físico-natural. Uso forestal monte desarbolado");
  EXPECT_TRUE(w->VistaPreviaTeclado());
  EXPECT_EQ(Hijo<QLabel>(w, "lblTitulo")->text(), "ÁMBITO FÍSICO-NATURAL.\nUSO FORESTAL MONTE DESARBOLADO");
  auto* tabs = Hijo<QTabWidget>(w, "SSTab1");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->tabText(0), "Existencias Arbustivas");
  EXPECT_EQ(tabs->tabText(1), "Fisiografía");
  EXPECT_EQ(tabs->tabText(2), "Suelo");
  EXPECT_EQ(Panel(2), "Ámbito físico de los montes desarbolados");
  EXPECT_EQ(Panel(3), "Existencias Arbustivas");
  EXPECT_EQ(Panel(4), "");
  EXPECT_EQ(Globales::ConsultaActual, "SELECT 1");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_TRUE(w->findChildren<QRadioButton*>().isEmpty());
  for (const char* marco : {"frmIndicador(0)", "frmIndicador(1)", "frmIndicador(2)"})
    EXPECT_EQ(Hijo<QGroupBox>(w, marco)->title(), "Indicadores") << marco;
  const std::pair<const char*, const char*> textos[] = {
      {"lblArbCubierta", "Cubierta arbustiva, frutescente y sufruticosa"},
      {"lblFisAltitud", "Altitud"},
      {"lblFisPendiente", "Pendiente"},
      {"lblFisOrientacion", "Orientación"},
      {"lblSueClase", "Clase de suelo. Textura"},
      {"lblSueTipo", "Tipo y reacción del suelo"},
      {"lblSueMO", "Contenido de materia orgánica"}};
  for (const auto& [nombre, texto] : textos) EXPECT_EQ(Hijo<QLabel>(w, nombre)->text(), texto) << nombre;
  EXPECT_EQ(Hijo<QPushButton>(w, "cmdDatosSuelo(1)")->text(),
            "514d. Tipo y reacción del suelo en monte desarbolado Porcentaje (%)");
  EXPECT_EQ(Hijo<QPushButton>(w, "cmdDatosFisiografia(2)")->text(),
            "113d. Presencia de las especies vegetales por orientación en monte desarbolado. Porcentaje (%)");
  EXPECT_EQ(tabs->geometry(), QRect(19, 51, 297, 353));
  EXPECT_EQ(Hijo<QWidget>(w, "cmdDatosFisiografia(1)")->geometry(), QRect(8, 124, 248, 44));
  // The place before any load. 329 pixels is the 4935 that Left() gives at 15 units to the pixel.
  // The 213 changes once a second table is loaded: its Top() is then 3300, which is pixel 220.
  EXPECT_EQ(Rejilla(w, 2)->geometry().topLeft(), QPoint(329, 213));
  EXPECT_TRUE(mensajes.empty());
  EXPECT_TRUE(documentos.isEmpty());
}

// One button and the state it must leave behind. The two null pointers have different meanings: in
// tabla2 no second grid is expected, in panel4 the text is taken from the loaded grid.
struct BotonDesarbolado {
  const char* nombre;
  int pestana;
  const char* boton;
  const char* tabla1;
  const char* tabla2;  // nullptr: the second grid hidden
  int top1;            // -1: centred on the tab control
  int ajuste;
  const char* panel4;  // nullptr: the grid's title
};

class CadaBoton : public DesarboladoFisicoTest, public ::testing::WithParamInterface<BotonDesarbolado> {};

TEST_P(CadaBoton, LoadsItsTableWhereTheLayoutSays) {
  const BotonDesarbolado& c = GetParam();
  // Tab 2 is then already current for the button under test, so no tab change hides grdDatos2. In
  // the Clase and MateriaOrganica cases the button itself has to remove the leftover second grid.
  DesarboladoFisico* w = Abre();
  // Something on show in the second grid beforehand, where the tab allows it.
  if (c.pestana == 2) PulsaEn(w, 2, "cmdDatosSuelo(1)");
  PulsaEn(w, c.pestana, c.boton);
  // The text after << is evaluated only when the assertion fails, so mensajes[0] is read only if
  // there is a message.
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  TablaVXA3* g1 = Rejilla(w, 1);
  TablaVXA3* g2 = Rejilla(w, 2);
  EXPECT_TRUE(g1->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), c.tabla1);
  EXPECT_EQ(g1->AjusteTabla(), c.ajuste);
  EXPECT_EQ(g1->Left(), 4935);
  if (c.top1 < 0) {
    const QRect tabs = Hijo<QWidget>(w, "SSTab1")->geometry();
    // The tab control starts at y 51 and is 353 high, so its centre is 227 and a grid centred at
    // 226 to 228 passes. The margin absorbs the rounding between odd and even heights.
    EXPECT_NEAR(g1->geometry().center().y(), tabs.center().y(), 1);
  } else {
    // Integer division drops the part of a pixel: 1300 / 15 is 86, and 86 * 15 is 1290, the value
    // expected. 1905 is exactly 127 pixels and stays as it is.
    EXPECT_EQ(g1->Top(), c.top1 / 15 * 15);  // whole pixels
  }
  EXPECT_EQ(g2->isVisibleTo(w), c.tabla2 != nullptr);
  if (c.tabla2) {
    EXPECT_EQ(g2->NomTabla(), c.tabla2);
    EXPECT_EQ(g2->Top(), 3300);
    EXPECT_EQ(g2->AjusteTabla(), 0);
    EXPECT_EQ(g2->TituloCaption(), g1->TituloCaption());
  }
  EXPECT_EQ(Panel(3), Hijo<QTabWidget>(w, "SSTab1")->tabText(c.pestana));
  EXPECT_EQ(Panel(4), c.panel4 ? QString::fromUtf8(c.panel4) : g1->TituloCaption());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Only the soil tab uses fixed tops and an adjustment of 0; the other tabs centre the grid with
// 10. The soil type table sits higher, at 1300 instead of 1905, since a second table follows it at
// 3300.
INSTANTIATE_TEST_SUITE_P(
    Desarbolado, CadaBoton,
    ::testing::Values(
        BotonDesarbolado{"Arbustivas", 0, "cmdDatosArbustivas", "T502d", nullptr, -1, 10, nullptr},
        BotonDesarbolado{"Altitud", 1, "cmdDatosFisiografia(0)", "T108d", nullptr, -1, 10, "Altitud"},
        BotonDesarbolado{"Pendiente", 1, "cmdDatosFisiografia(1)", "T109d", nullptr, -1, 10, "Pendiente"},
        BotonDesarbolado{"Orientacion", 1, "cmdDatosFisiografia(2)", "T113d", nullptr, -1, 10, "Orientación"},
        BotonDesarbolado{"Clase", 2, "cmdDatosSuelo(0)", "T503d", nullptr, 1905, 0,
                         "Clase de suelo. Textura"},
        BotonDesarbolado{"TipoReaccion", 2, "cmdDatosSuelo(1)", "T514dTipo", "T514dReaccion", 1300, 0,
                         "Tipo y reacción del suelo"},
        BotonDesarbolado{"MateriaOrganica", 2, "cmdDatosSuelo(2)", "T515d", nullptr, 1905, 0,
                         "Contenido de materia orgánica"}),
    [](const ::testing::TestParamInfo<BotonDesarbolado>& i) { return std::string(i.param.nombre); });

TEST_F(DesarboladoFisicoTest, ATabChangeHidesTheGridsAndActivationGoesBackToTheFirstTab) {
  // Created directly, not through the registry, so that it can be placed in an MDI area. The area
  // takes ownership through its subwindow, so the test must not delete it.
  auto* w = new DesarboladoFisico;
  Area a(w);
  PulsaEn(w, 2, "cmdDatosSuelo(1)");
  ASSERT_TRUE(Visible(w, "grdDatos2"));
  Pestana(w, 1);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_EQ(Panel(3), "Fisiografía");
  EXPECT_EQ(Panel(4), "");

  PulsaEn(w, 2, "cmdDatosSuelo(0)");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  // Set after the last load, so the check at the end covers just the activation and the close:
  // neither may touch the current query.
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  a.VaYVuelve();
  EXPECT_EQ(Hijo<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
  EXPECT_EQ(Panel(3), "Existencias Arbustivas");
  EXPECT_EQ(Panel(4), "");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));

  a.marco->close();
  QApplication::processEvents();
  // Panels 2 to 4 belong to the shared status bar, so a closed window must not leave its texts
  // there.
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
  EXPECT_EQ(Globales::ConsultaActual, "SELECT 1");
}

// One table to empty, the button that loads it and the exact message expected.
struct VaciaCaso {
  const char* nombre;
  const char* tabla;
  int pestana;
  const char* boton;
  const char* mensaje;
};

class TablaVacia : public DesarboladoFisicoTest, public ::testing::WithParamInterface<VaciaCaso> {};

TEST_P(TablaVacia, IsToldInItsButtonsWordingAndLeavesNoOldTableOnShow) {
  const VaciaCaso& c = GetParam();
  // Emptying the table also reconnects, so it is done before the window opens and the window works
  // on the new connection.
  Vacia(QString::fromLatin1(c.tabla));
  DesarboladoFisico* w = Abre();
  // A table of the same tab on show before.
  if (c.pestana == 1) PulsaEn(w, 1, "cmdDatosFisiografia(1)");
  // The tables loaded beforehand, T109d and T515d, are not among those emptied. This step
  // therefore adds no message, and the count of one below belongs to the button under test.
  if (c.pestana == 2) PulsaEn(w, 2, "cmdDatosSuelo(2)");
  PulsaEn(w, c.pestana, c.boton);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, c.mensaje);
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
}

// The wording is compared exactly: the soil button's message has no trailing space, while the
// other two have one.
INSTANTIATE_TEST_SUITE_P(
    Desarbolado, TablaVacia,
    ::testing::Values(VaciaCaso{"Arbustivas", "T502d", 0, "cmdDatosArbustivas", "No se localiza nada. "},
                      VaciaCaso{"Altitud", "T108d", 1, "cmdDatosFisiografia(0)", "No se localiza nada. "},
                      VaciaCaso{"ClaseSuelo", "T503d", 2, "cmdDatosSuelo(0)", "No se localiza nada."}),
    [](const ::testing::TestParamInfo<VaciaCaso>& i) { return std::string(i.param.nombre); });

// The two loads are independent when a table is merely empty: the first reports it and stays
// hidden, the second goes on, and panel 4 still gets its text.
TEST_F(DesarboladoFisicoTest, AnEmptySoilTypeStillLoadsTheReaction) {
  Vacia(QStringLiteral("T514dTipo"));
  DesarboladoFisico* w = Abre();
  PulsaEn(w, 2, "cmdDatosSuelo(1)");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada.");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(Visible(w, "grdDatos2"));
  EXPECT_EQ(Rejilla(w, 2)->NomTabla(), "T514dReaccion");
  EXPECT_EQ(Panel(4), "Tipo y reacción del suelo");
}

TEST_F(DesarboladoFisicoTest, ADatabaseErrorHidesBothGridsAndUsesTheCompactBox) {
  // The broken table is the second one, so T514dTipo is intact. Its grid must be hidden all the
  // same: a database error, unlike an empty table, takes both grids off.
  Rompe(QStringLiteral("T514dReaccion"));
  DesarboladoFisico* w = Abre();
  PulsaEn(w, 2, "cmdDatosSuelo(1)");
  ASSERT_EQ(mensajes.size(), 1u);
  // Only the start is compared, up to the line break, so the wording that follows is left free.
  EXPECT_TRUE(mensajes[0].text.startsWith("¡Se ha producido un error!\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Ámbito físico-natural. Uso forestal monte desarbolado");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  Globales::ExcelDisponible = true;
  // The window must go on working after the error: another button still loads its table, and that
  // grid still answers the right button.
  PulsaEn(w, 2, "cmdDatosSuelo(0)");
  // Sent to the viewport because that is the widget of an item view that receives the mouse; a
  // click on the view itself would miss the table.
  QTest::mouseClick(Rejilla(w, 1)->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], Rejilla(w, 1));
}
