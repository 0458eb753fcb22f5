// The comparison window in the viewer started on the sample province: its menu item and toolbar
// button, what a return from another window shows, and pictures for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "comparisons/RegistraVentanas.h"
#include "platform/chart/chart.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/multi_row_tab_widget.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/shell/recorrido_muestra.h"
#include "tests/support/test_paths.h"

// Drives the comparison window inside the whole viewer, through its real menu and toolbar, where
// the other fixture opens the window by itself.
class RecorridoComparaciones : public RecorridoMuestra {
 protected:
  void SetUp() override {
    RecorridoMuestra::SetUp();
    // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    // Registered before the viewer starts; the first test checks that the name is then no longer
    // provisional.
    comparisons::RegistraVentanas();
  }

  static void PulsaTab(QWidget* w, const char* control, int tab) {
    auto* t = Control<MultiRowTabWidget>(w, control);
    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(tab).center());
    Vacia();
  }
  static void Elige(QWidget* w, const char* opcion) {
    auto* o = Control<QRadioButton>(w, opcion);
    // Aims near the left edge, at the round mark, because the middle of a wide option may lie
    // outside the part that reacts to clicks.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    Vacia();
  }
  // Picks through the open list as a user would. An ASSERT here leaves just this helper, not the
  // test that called it.
  static void EligeDeLista(ComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setFocus(Qt::MouseFocusReason);
    c->showPopup();
    QAbstractItemView* v = c->view();
    // An item scrolled out of view has its rectangle outside the viewport, and the click would
    // miss it.
    v->scrollTo(v->model()->index(i, 0));
    Vacia();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
    Vacia();
  }
};

TEST_F(RecorridoComparaciones, MenuAndToolbarOpenOneWindowThatComesBackToTheSurfaces) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  QWidget* w = PorMenu(principal, "mnuComparaciones", "&Comparaciones");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Comparaciones");
  EXPECT_FALSE(RegistroVentanas::Provisional(QStringLiteral("Comparaciones")));
  EXPECT_EQ(principal->TextoPanel(2), "Comparación de inventarios");
  EXPECT_EQ(principal->TextoPanel(3), "SUPERFICIES (HA)");

  // From each tab, with a result on show: the return shows the first tab's surfaces.
  struct Vuelta {
    int tab;
    const char* opcion;
  };
  for (const Vuelta& v : {Vuelta{0, "optBiomasa"}, Vuelta{1, "optDendro2"}, Vuelta{2, "optDaso7"}}) {
    SCOPED_TRACE(v.opcion);
    // The previous return has put the window back on tab 0, so that tab needs no click.
    if (v.tab != 0) PulsaTab(w, "SSTab1", v.tab);
    Elige(w, v.opcion);
    // Going to another window and back must give the same pointer: the window is reused, not built
    // again.
    ASSERT_NE(PorBoton(principal, "Desarrollo"), w);
    ASSERT_EQ(PorBoton(principal, "Comparaciones"), w);
    EXPECT_EQ(Control<MultiRowTabWidget>(w, "SSTab1")->currentIndex(), 0);
    EXPECT_TRUE(Control<QRadioButton>(w, "optSuperficie")->isChecked());
    EXPECT_TRUE(Control<QWidget>(w, "fraSuperficie")->isVisibleTo(w));
    EXPECT_FALSE(Control<QWidget>(w, "fraBiomasa")->isVisibleTo(w));
    EXPECT_FALSE(Control<QWidget>(w, "grdDatos4")->isVisibleTo(w));
    EXPECT_EQ(principal->TextoPanel(2), "Comparación de inventarios");
    EXPECT_EQ(principal->TextoPanel(3), "SUPERFICIES (HA)");
    EXPECT_EQ(principal->TextoPanel(4), Control<TablaVXA3>(w, "grdDatos")->TituloCaption());
  }
  // The menu must also find the window that the toolbar has brought up.
  EXPECT_EQ(PorMenu(principal, "mnuComparaciones", "&Comparaciones"), w);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

// Pictures for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(RecorridoComparaciones, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  // A set size gives the pictures the same dimensions on each run.
  principal->resize(1280, 800);
  QWidget* w = PorBoton(principal, "Comparaciones");
  ASSERT_NE(w, nullptr);
  Captura(principal, carpeta + "/Comparaciones-superficies.png");
  // The order matters: optCantidad brings up the sub-options, and optCantidadCP then enables the
  // species list and its button.
  Elige(w, "optCantidad");
  Elige(w, "optCantidadCP");
  EligeDeLista(Control<ComboBox>(w, "cboEspecie"), "Pinus sylvestris");
  QTest::mouseClick(Control<QPushButton>(w, "CmdDatos"), Qt::LeftButton);
  Vacia();
  Captura(principal, carpeta + "/Comparaciones-cantidad.png");
  Elige(w, "optCotejoCP");
  // cboEspecie2 stays disabled until one of the two tree options is chosen.
  Elige(w, "optPiesMayores");
  EligeDeLista(Control<ComboBox>(w, "cboEspecie2"), "Pinus sylvestris");
  QTest::mouseClick(Control<QPushButton>(w, "cmdDatos2"), Qt::LeftButton);
  Vacia();
  Captura(principal, carpeta + "/Comparaciones-curva.png");
  PulsaTab(w, "SSTab1", 1);
  // This list shows the codes as stored, without a leading zero, unlike "03" and "07" in cboDaso.
  EligeDeLista(Control<ComboBox>(w, "cboDendro"), "21");
  QTest::mouseClick(Control<QPushButton>(w, "cmdDendro"), Qt::LeftButton);
  Vacia();
  Captura(principal, carpeta + "/Comparaciones-dendrometrica.png");
  PulsaTab(w, "SSTab1", 2);
  // Picking from cboDaso loads the table at once; there is no button to press.
  EligeDeLista(Control<ComboBox>(w, "cboDaso"), "03");
  Captura(principal, carpeta + "/Comparaciones-dasometrica.png");
  PulsaTab(w, "SSTab2", 0);
  // The name is the prefix optDasoVXA2 followed by index 0. Option 0 lists species, so "07" below
  // is a species code, while "03" above was a stratum.
  Elige(w, "optDasoVXA20");
  EligeDeLista(Control<ComboBox>(w, "cboDaso"), "07");
  Captura(principal, carpeta + "/Comparaciones-dasometrica-vxa2.png");
}
