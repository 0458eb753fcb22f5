// The soil, treeless-land and vegetation-units windows in the viewer started on the sample province
// of the build: reached by their menu items and toolbar keys, switched between, and their pictures
// for a person to look at. Skipped while the build has no sample province.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "platform/grid/TablaVXA3.h"
#include "tests/shell/recorrido_muestra.h"
#include "tests/support/test_paths.h"
#include "themes_physical/RegistraVentanas.h"

// Runs the sample province with the physical-theme windows registered, and adds helpers for
// turning a tab and for naming a map document.
class RecorridoSuelo : public RecorridoMuestra {
 protected:
  void SetUp() override {
    RecorridoMuestra::SetUp();
    // The base SetUp may have skipped the test or failed; its return does not stop this function,
    // so the state is checked before registering.
    if (IsSkipped() || HasFatalFailure()) return;
    themes_physical::RegistraVentanas();
  }

  // Turns to tab i, counted from 0, with a real click at the centre of its tab, so the change
  // takes the same path as a user's. The pending events run before it returns.
  static void Pestana(QWidget* w, int i) {
    QTabBar* barra = Control<QTabWidget>(w, "SSTab1")->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    Vacia();
  }
  // Gives the path of a map of the sample province: Mapa(161) ends in 41/PDF/mapa161.pdf.
  static QString Mapa(int n) { return testpaths::programDir(QStringLiteral("41/PDF/mapa%1.pdf").arg(n)); }
};

TEST_F(RecorridoSuelo, SoilAndVegetationUnitsFromTheirMenuItemsAndKeys) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();

  QWidget* suelo = PorMenu(principal, "MnAmbitosVXA3FisicoSuelo", "&Suelo");
  ASSERT_NE(suelo, nullptr);
  EXPECT_EQ(suelo->objectName(), "Suelo");
  // The whole list is compared, so opening the soil window must hand over this one map and nothing
  // else.
  EXPECT_EQ(documentos, QStringList{Mapa(161)});
  EXPECT_EQ(principal->TextoPanel(2), "Suelo");
  EXPECT_EQ(principal->TextoPanel(3), "Rocosidad");
  QWidget* reaccion = Control(suelo, "optReaccion");
  // The click goes 12 pixels in from the left edge, at half height, and not to the centre, so it
  // lands at the start of the control however wide the layout makes it.
  QTest::mouseClick(reaccion, Qt::LeftButton, {}, QPoint(12, reaccion->height() / 2));
  Pulsa(suelo, "cmdDatos");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // One press of cmdDatos fills two grids, each with its own half of table 514.
  EXPECT_EQ(Control<TablaVXA3>(suelo, "grdDatos1")->NomTabla(), "T514a");
  EXPECT_EQ(Control<TablaVXA3>(suelo, "grdDatos2")->NomTabla(), "T514b");
  EXPECT_EQ(principal->TextoPanel(4), "514. TIPO Y REACCIÓN DEL SUELO. PORCENTAJE (%)");

  // The soil window is left open on purpose: its pointer is compared further down to show that the
  // same window comes back.
  QWidget* unidades = PorMenu(principal, "MnAmbitosVXA3FisicoUnidadesVegetación", "&Unidades de vegetación");
  ASSERT_NE(unidades, nullptr);
  EXPECT_EQ(unidades->objectName(), "Unidadesvegetacion");
  EXPECT_TRUE(Control<QRadioButton>(unidades, "OptUsosSuelo")->isChecked());
  EXPECT_EQ(Control<TablaVXA3>(unidades, "fg1")->NomTabla(), "T101");
  EXPECT_FALSE(Control<QLabel>(unidades, "PctUsossuelo")->pixmap().isNull());
  EXPECT_EQ(principal->TextoPanel(2), "Unidades de Vegetación");
  EXPECT_EQ(principal->TextoPanel(3), "101. USOS DEL SUELO");
  // This option loads its table without a press of a data button. It also moves the window off its
  // first state, so that finding T101 again later proves a reset.
  Pulsa(unidades, "OptEspecieDominantes");
  EXPECT_EQ(Control<TablaVXA3>(unidades, "fg1")->NomTabla(), "T126");

  // Back to the soil by its key: the reaction option again, only "Ver datos" on show.
  EXPECT_EQ(PorBoton(principal, "Suelo"), suelo);
  // Still one document: coming back to the open soil window does not hand over map 161 a second
  // time.
  EXPECT_EQ(documentos.size(), 1);
  // The grid was filled with T514a above, so its being hidden shows that the return undid the
  // earlier query.
  EXPECT_FALSE(Control(suelo, "grdDatos1")->isVisible());
  EXPECT_TRUE(Control(suelo, "cmdDatos")->isVisible());
  EXPECT_EQ(principal->TextoPanel(3), "Tipo y reacción del suelo");
  // And to the vegetation units by theirs: land uses afresh.
  EXPECT_EQ(PorBoton(principal, "Unidades"), unidades);
  EXPECT_TRUE(Control<QRadioButton>(unidades, "OptUsosSuelo")->isChecked());
  // T126 was loaded when the window was left; activation has put the land-use table back.
  EXPECT_EQ(Control<TablaVXA3>(unidades, "fg1")->NomTabla(), "T101");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(RecorridoSuelo, TreelessLandOnlyByItsToolbarKey) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  // The menu item exists but is hidden and disabled, which is why the window is opened with
  // PorBoton below.
  auto* item = principal->findChild<QAction*>(QStringLiteral("mnuDesarboladoFisico"));
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isVisible());
  EXPECT_FALSE(item->isEnabled());

  // A marker query set before the window opens. It must survive the loads and the unloading,
  // unlike with ConsultaParcelas, whose closing empties ConsultaActual.
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  QWidget* w = PorBoton(principal, "DesarboladoFisico");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "DesarboladoFisico");
  EXPECT_EQ(principal->TextoPanel(2), "Ámbito físico de los montes desarbolados");
  EXPECT_EQ(principal->TextoPanel(3), "Existencias Arbustivas");
  // Each entry holds the tab to turn to, the object name of the button and the table it must load
  // in grdDatos1. The index in brackets is part of the object name.
  const std::tuple<int, const char*, const char*> botones[] = {
      {0, "cmdDatosArbustivas", "T502d"},     {1, "cmdDatosFisiografia(0)", "T108d"},
      {1, "cmdDatosFisiografia(1)", "T109d"}, {1, "cmdDatosFisiografia(2)", "T113d"},
      {2, "cmdDatosSuelo(0)", "T503d"},       {2, "cmdDatosSuelo(1)", "T514dTipo"},
      {2, "cmdDatosSuelo(2)", "T515d"}};
  for (const auto& [pestana, boton, tabla] : botones) {
    // The tab is turned first so that the button is on show when pressed. Clicking the tab that is
    // already current changes nothing.
    Pestana(w, pestana);
    Pulsa(w, boton);
    EXPECT_TRUE(mensajes.empty()) << boton << " " << UltimoMensaje().toStdString();
    EXPECT_TRUE(Control(w, "grdDatos1")->isVisible()) << boton;
    EXPECT_EQ(Control<TablaVXA3>(w, "grdDatos1")->NomTabla(), tabla);
  }
  // Checked after the loop, when cmdDatosSuelo(2) has already put T515d in the first grid: the
  // second still holds T514dReaccion, the partner of T514dTipo.
  EXPECT_EQ(Control<TablaVXA3>(w, "grdDatos2")->NomTabla(), "T514dReaccion");
  // Unloaded through the registry under its window name; w must not be used from here on. The
  // events are run next, so the panels are read once the closing is over.
  RegistroVentanas::Descarga(QStringLiteral("DesarboladoFisico"));
  Vacia();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(principal->TextoPanel(p), "") << p;
  EXPECT_EQ(Globales::ConsultaActual, "SELECT 1");
}

// Pictures of the three windows for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(RecorridoSuelo, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  // Skipped before the application starts, so an ordinary run spends no time here.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  // A fixed size keeps the pictures comparable from one run to the next.
  principal->resize(1280, 800);
  QWidget* suelo = PorBoton(principal, "Suelo");
  QWidget* reaccion = Control(suelo, "optReaccion");
  QTest::mouseClick(reaccion, Qt::LeftButton, {}, QPoint(12, reaccion->height() / 2));
  Pulsa(suelo, "cmdDatos");
  Captura(principal, carpeta + "/Suelo.png");
  QWidget* desarbolado = PorBoton(principal, "DesarboladoFisico");
  // The tab has to be turned before its button is pressed. Index 1 stands for T514dTipo among the
  // soil buttons and for T109d among the physiography ones.
  Pestana(desarbolado, 2);
  Pulsa(desarbolado, "cmdDatosSuelo(1)");
  Captura(principal, carpeta + "/DesarboladoFisico-suelo.png");
  Pestana(desarbolado, 1);
  Pulsa(desarbolado, "cmdDatosFisiografia(1)");
  Captura(principal, carpeta + "/DesarboladoFisico-fisiografia.png");
  // No option is pressed, so the picture shows the window as it opens, on land uses.
  PorBoton(principal, "Unidades");
  Captura(principal, carpeta + "/Unidadesvegetacion.png");
}
