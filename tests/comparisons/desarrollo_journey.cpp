// The indicator window in the viewer started on the sample province: its menu item and toolbar
// button, the return from another window, and pictures for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QRadioButton>

#include "comparisons/RegistraVentanas.h"
#include "platform/controls/multi_row_tab_widget.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/shell/recorrido_muestra.h"
#include "tests/support/test_paths.h"

class RecorridoIndicadores : public RecorridoMuestra {
 protected:
  void SetUp() override {
    RecorridoMuestra::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    comparisons::RegistraVentanas();
  }
};

TEST_F(RecorridoIndicadores, MenuAndToolbarOpenOneWindowThatStartsAfreshOnEachReturn) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  QWidget* w = PorMenu(principal, "mnuDesarrollo", "In&dicadores paneuropeos");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Desarrollosostenible");
  EXPECT_FALSE(RegistroVentanas::Provisional(QStringLiteral("Desarrollosostenible")));
  EXPECT_EQ(principal->TextoPanel(2), "Desarrollo Sostenible");
  EXPECT_EQ(principal->TextoPanel(3), "Criterio 1");

  struct Vuelta {
    int tab;
    const char* opcion;
  };
  // Once from the first tab (the option chosen there must not stay marked), once from another.
  for (const Vuelta& v : {Vuelta{0, "Option1_3"}, Vuelta{2, "Option3_1"}}) {
    SCOPED_TRACE(v.opcion);
    auto* tabs = Control<MultiRowTabWidget>(w, "SSTab1");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(v.tab).center());
    Pulsa(w, v.opcion);
    ASSERT_TRUE(Control<TablaVXA3>(w, "grdDatos1")->isVisibleTo(w));
    EXPECT_EQ(principal->TextoPanel(4), Control<TablaVXA3>(w, "grdDatos1")->TituloCaption());
    ASSERT_NE(PorBoton(principal, "Comparaciones"), w);
    EXPECT_EQ(principal->Boton(QStringLiteral("Desarrollo"))->toolTip(), "Indicadores paneuropeos");
    ASSERT_EQ(PorBoton(principal, "Desarrollo"), w);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(Control<TablaVXA3>(w, "grdDatos1")->isVisibleTo(w));
    EXPECT_FALSE(Control<QRadioButton>(w, v.opcion)->isChecked());
    EXPECT_EQ(principal->TextoPanel(2), "Desarrollo Sostenible");
    EXPECT_EQ(principal->TextoPanel(3), "Criterio 1");
    EXPECT_EQ(principal->TextoPanel(4), "");
  }
  // One window, whichever way it was reached.
  EXPECT_EQ(PorMenu(principal, "mnuDesarrollo", "In&dicadores paneuropeos"), w);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

// Pictures for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(RecorridoIndicadores, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  principal->resize(1280, 800);
  QWidget* w = PorBoton(principal, "Desarrollo");
  ASSERT_NE(w, nullptr);
  auto* tabs = Control<MultiRowTabWidget>(w, "SSTab1");
  Pulsa(w, "Option1_8");
  Captura(principal, carpeta + "/Desarrollosostenible-carbono.png");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  Pulsa(w, "Option2_1");
  Captura(principal, carpeta + "/Desarrollosostenible-defoliacion.png");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
  Pulsa(w, "Option6_4");
  Captura(principal, carpeta + "/Desarrollosostenible-criterio6.png");
}
