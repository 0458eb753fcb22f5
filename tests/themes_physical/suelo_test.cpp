// The soil window as a user drives it on the sample province: the options, the data, map and
// strata buttons, activations and the close.
#include "themes_physical/Suelo.h"

#include <QRadioButton>
#include <QToolButton>

#include "tests/themes_physical/entorno_muestra_suelo.h"

// Follows the soil window round its cycle of buttons. Choosing an option shows the data button,
// cmdDatos loads one or two grids and gives way to the map and strata buttons, and cmdMapa opens
// the map and leads back to the data button. Rockiness stands apart: it opens its map directly and
// hides the button frame. Documents, messages and menus are collected in documentos, mensajes and
// menus, which the tests clear or count to tell a new event from an earlier one. Vacia and Rompe
// alter the data before the window opens.
class SueloTest : public EntornoMuestraSuelo {
 protected:
  Suelo* Abre() { return EntornoMuestraSuelo::Abre<Suelo>("Suelo"); }
  static TablaVXA3* Rejilla(QWidget* w, int n) {
    return Hijo<TablaVXA3>(w, n == 1 ? "grdDatos1" : "grdDatos2");
  }
};

TEST_F(SueloTest, OpensOnRockinessWithItsMapAndNoButtonsOrGrids) {
  Suelo* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Suelo");
  EXPECT_TRUE(w->VistaPreviaTeclado());
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptRocosidad")->isChecked());
  // The opening runs the rockiness option by itself, so map 161 is in the list before anything is
  // pressed.
  EXPECT_EQ(documentos, QStringList{Mapa(161)});
  for (const char* oculto : {"frame2", "cmdDatos", "cmdMapa", "Botonestratos", "grdDatos1", "grdDatos2"})
    EXPECT_FALSE(Visible(w, oculto)) << oculto;
  EXPECT_EQ(Panel(2), "Suelo");
  EXPECT_EQ(Panel(3), "Rocosidad");
  EXPECT_EQ(Panel(4), "");
  EXPECT_EQ(Hijo<QToolButton>(w, "cmdDatos")->text(), "V&er datos");
  EXPECT_EQ(Hijo<QToolButton>(w, "cmdDatos")->toolTip(), "Visualizar los datos de la opcion escogida");
  EXPECT_EQ(Hijo<QToolButton>(w, "cmdMapa")->text(), "&Ver mapa");
  EXPECT_EQ(Hijo<QToolButton>(w, "Botonestratos")->text(), "&Estratos");
  EXPECT_EQ(Hijo<QToolButton>(w, "Botonestratos")->toolTip(), "Visualiza los estratos");
  EXPECT_EQ(Hijo<QWidget>(w, "Label2")->geometry(), QRect(8, 16, 245, 30));
  EXPECT_EQ(Hijo<QWidget>(w, "optReaccion")->geometry(), QRect(16, 90, 225, 29));
  EXPECT_EQ(Hijo<QWidget>(w, "cmdDatos")->geometry(), QRect(83, 48, 81, 76));
  EXPECT_EQ(Rejilla(w, 2)->geometry().topLeft(), QPoint(277, 246));
  EXPECT_TRUE(mensajes.empty());
}

struct OpcionSuelo {
  const char* nombre;
  const char* opcion;
  const char* tabla1;
  int top1;
  const char* tabla2;  // nullptr: the second grid stays hidden
  // Read only when tabla2 is not null, so rows with a single table pass 0.
  int top2;
  const char* panel4;
  int mapa;
};

// A class of its own for the rows, so that the plain tests of SueloTest run once and not once per
// option.
class CadaOpcion : public SueloTest, public ::testing::WithParamInterface<OpcionSuelo> {};

TEST_P(CadaOpcion, DataThenMapWalkTheButtonCycle) {
  const OpcionSuelo& c = GetParam();
  Suelo* w = Abre();
  // Drops the rockiness map logged at the opening; otherwise the checks below would count it as
  // this option's.
  documentos.clear();
  PulsaOpcion(w, c.opcion);
  // Panel 3 repeats the option button's own text, so the expected value is read from the button.
  EXPECT_EQ(Panel(3), Hijo<QRadioButton>(w, c.opcion)->text());
  EXPECT_EQ(Panel(4), "");
  EXPECT_TRUE(Visible(w, "frame2"));
  EXPECT_TRUE(Visible(w, "cmdDatos"));
  EXPECT_FALSE(Visible(w, "cmdMapa"));
  EXPECT_FALSE(Visible(w, "Botonestratos"));
  // Choosing an option rewrites the text: the opening had "V&er datos", and the shortcut mark is
  // gone from here on.
  EXPECT_EQ(Hijo<QToolButton>(w, "cmdDatos")->text(), "Ver datos");
  EXPECT_TRUE(documentos.isEmpty());

  Pulsa(w, "cmdDatos");
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  TablaVXA3* g1 = Rejilla(w, 1);
  TablaVXA3* g2 = Rejilla(w, 2);
  EXPECT_TRUE(g1->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), c.tabla1);
  EXPECT_EQ(g1->Top(), c.top1);
  EXPECT_EQ(g1->AjusteTabla(), 8);
  EXPECT_EQ(g2->isVisibleTo(w), c.tabla2 != nullptr);
  if (c.tabla2) {
    EXPECT_EQ(g2->NomTabla(), c.tabla2);
    EXPECT_EQ(g2->Top(), c.top2);
    EXPECT_EQ(g2->AjusteTabla(), 8);
    // The two tables of an option are shown under one common caption.
    EXPECT_EQ(g2->TituloCaption(), g1->TituloCaption());
  }
  EXPECT_EQ(Panel(4), QString::fromUtf8(c.panel4));
  EXPECT_FALSE(Visible(w, "cmdDatos"));
  EXPECT_TRUE(Visible(w, "cmdMapa"));
  EXPECT_TRUE(Visible(w, "Botonestratos"));

  // Opening the map hides the grids and returns the buttons to where they stood after the option
  // was chosen, ready for another round.
  Pulsa(w, "cmdMapa");
  EXPECT_EQ(documentos, QStringList{Mapa(c.mapa)});
  EXPECT_FALSE(g1->isVisibleTo(w));
  EXPECT_FALSE(g2->isVisibleTo(w));
  EXPECT_TRUE(Visible(w, "cmdDatos"));
  EXPECT_FALSE(Visible(w, "cmdMapa"));
  EXPECT_FALSE(Visible(w, "Botonestratos"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Reaccion is the row with two tables, T514a at 420 and T514b at 3000; for the others the second
// grid must stay hidden.
INSTANTIATE_TEST_SUITE_P(
    Suelo, CadaOpcion,
    ::testing::Values(OpcionSuelo{"Clase", "optClaseSuelo", "T503", 1620, nullptr, 0,
                                  "503. CLASE DE SUELO. PORCENTAJE (%)", 162},
                      OpcionSuelo{"Reaccion", "optReaccion", "T514a", 420, "T514b", 3000,
                                  "514. TIPO Y REACCIÓN DEL SUELO. PORCENTAJE (%)", 163},
                      // The map is written "\PDF\" here, "\pdf\" for the others: both find the folder.
                      OpcionSuelo{"Contenido", "optContenido", "T515", 1620, nullptr, 0,
                                  "515. CONTENIDO EN MATERIA ORGÁNICA. PORCENTAJE (%)", 164}),
    [](const ::testing::TestParamInfo<OpcionSuelo>& i) { return std::string(i.param.nombre); });

TEST_F(SueloTest, ChangingOptionHidesBothGridsAndRockinessHidesTheButtonFrame) {
  Suelo* w = Abre();
  // Starts from the option that fills both grids, so that the hiding of the second one can be
  // seen.
  PulsaOpcion(w, "optReaccion");
  Pulsa(w, "cmdDatos");
  ASSERT_TRUE(Visible(w, "grdDatos2"));
  PulsaOpcion(w, "optClaseSuelo");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_EQ(Panel(4), "");
  Pulsa(w, "cmdDatos");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  // Map 161 was already logged at the opening; emptying the list proves that choosing rockiness
  // opens it again.
  documentos.clear();
  PulsaOpcion(w, "OptRocosidad");
  EXPECT_EQ(documentos, QStringList{Mapa(161)});
  EXPECT_FALSE(Visible(w, "frame2"));
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(3), "Rocosidad");
  EXPECT_EQ(Panel(4), "");
}

TEST_F(SueloTest, EachActivationRunsTheSelectedOptionAgain) {
  // Created directly and placed in an Area, whose subwindows can be activated in turn as in the
  // main window.
  auto* w = new Suelo;
  Area a(w);
  ASSERT_EQ(documentos, QStringList{Mapa(161)});
  // Coming back from a look-up window is no activation.
  RegistroVentanas::Muestra(QStringLiteral("Estratos"));
  // The subwindow is activated while the look-up is open, and the count of documents must still be
  // 1.
  a.area.setActiveSubWindow(a.marco);
  QApplication::processEvents();
  RegistroVentanas::Descarga(QStringLiteral("Estratos"));
  EXPECT_EQ(documentos.size(), 1);
  // Another child and back: the rockiness map opens once more.
  a.VaYVuelve();
  EXPECT_EQ(documentos, (QStringList{Mapa(161), Mapa(161)}));
  EXPECT_EQ(Panel(3), "Rocosidad");

  PulsaOpcion(w, "optReaccion");
  Pulsa(w, "cmdDatos");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  // Any text will do: it is there to show that the activation clears it.
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  a.VaYVuelve();
  // Still 2, because running the reaction option again opens no map; it only hides the grids and
  // offers the data button.
  EXPECT_EQ(documentos.size(), 2);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_TRUE(Visible(w, "cmdDatos"));
  EXPECT_FALSE(Visible(w, "cmdMapa"));
  EXPECT_FALSE(Visible(w, "Botonestratos"));
  EXPECT_EQ(Panel(3), "Tipo y reacción del suelo");
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());

  // Filled once more, since closing has to clear it separately from the activation above.
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  a.marco->close();
  QApplication::processEvents();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
}

TEST_F(SueloTest, AnEmptyTableIsToldAndTheOtherReactionTableStillLoads) {
  Vacia(QStringLiteral("T514a"));
  Suelo* w = Abre();
  PulsaOpcion(w, "optReaccion");
  Pulsa(w, "cmdDatos");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada. ");
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  // The empty first table costs one message but does not stop the second, and panel 4 still gets
  // the title.
  EXPECT_TRUE(Visible(w, "grdDatos2"));
  EXPECT_EQ(Rejilla(w, 2)->NomTabla(), "T514b");
  EXPECT_EQ(Panel(4), "514. TIPO Y REACCIÓN DEL SUELO. PORCENTAJE (%)");
}

TEST_F(SueloTest, AfterADatabaseErrorTheDataButtonComesBack) {
  Rompe(QStringLiteral("T503"));
  Suelo* w = Abre();
  PulsaOpcion(w, "optClaseSuelo");
  Pulsa(w, "cmdDatos");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Suelo");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  // The data button has to be back after the failure, so that the load can be tried again without
  // choosing another option.
  EXPECT_TRUE(Visible(w, "cmdDatos"));
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(4), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SueloTest, TheStrataButtonOpensTheLookUpAndTheGridsOfferTheExportMenu) {
  Suelo* w = Abre();
  PulsaOpcion(w, "optContenido");
  Pulsa(w, "cmdDatos");
  Hijo<QToolButton>(w, "Botonestratos")->click();
  // Existente looks for the window the button should have opened; Muestra would open it itself and
  // prove nothing.
  QWidget* e = RegistroVentanas::Existente(QStringLiteral("Estratos"));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isVisible());
  RegistroVentanas::Descarga(QStringLiteral("Estratos"));

  // The export menu depends on this flag, so it is set here and not left to what the machine has
  // installed.
  Globales::ExcelDisponible = true;
  // The click goes to the viewport because that is the widget of a QTableView that receives the
  // mouse over the cells.
  QTest::mouseClick(Rejilla(w, 1)->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], Rejilla(w, 1));
}
