// The plot selection on the sample province, opened from the main window's menu and toolbar.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/Globales.h"
#include "platform/controls/combo_box.h"
#include "platform/flexgrid/FlexGrid.h"
#include "queries_maps/ConsultaParcelas.h"
#include "queries_maps/RegistraVentanas.h"
#include "tests/shell/recorrido_muestra.h"
#include "tests/support/test_paths.h"

// Runs the sample province with the query windows registered before the test starts the
// application.
class RecorridoParcelas : public RecorridoMuestra {
 protected:
  void SetUp() override {
    RecorridoMuestra::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    queries_maps::RegistraVentanas();
  }
};

TEST_F(RecorridoParcelas, TheMenuOpensTheWindowAndAQueryMarksItsPlots) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  principal->findChild<QAction*>(QStringLiteral("MnConsultasVXA3Seleccionparcelas"))->trigger();
  VaciaEventos();
  auto* w = qobject_cast<ConsultaParcelas*>(principal->HijaActiva());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_EQ(principal->TextoPanel(2), "Consultas VXA3");
  EXPECT_EQ(principal->TextoPanel(3), QString::fromUtf8("Selección de Parcelas"));
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("frmBusca")), nullptr);
  auto* especies = w->findChild<ComboBox*>(QStringLiteral("cboEspecies"));
  const int i = especies->findText(QStringLiteral("Quercus ilex"));
  ASSERT_GE(i, 0);
  especies->setCurrentIndex(i);
  // In Qt setCurrentIndex does not emit activated, which is kept for a choice made by the user, so
  // the test emits it by hand.
  emit especies->activated(i);
  Pulsa(w, "cmdVerDatos");
  // The number of rows is tied to the data of the sample province and changes with it.
  EXPECT_EQ(w->findChild<FlexGrid*>(QStringLiteral("grdDatos"))->Rows(), 826);
  EXPECT_FALSE(Globales::ConsultaActual.isEmpty());

  // The toolbar brings the same window back; closing it empties the panels and the query.
  principal->Boton(QStringLiteral("Consulta"))->trigger();
  EXPECT_EQ(principal->HijaActiva(), w);
  // The MDI subwindow around the form is closed, as its close button would do. The test does not
  // use w after this.
  principal->Area()->activeSubWindow()->close();
  VaciaEventos();
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  // Panel 1 is left out: it holds the name of the province, not text of the window.
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(principal->TextoPanel(p), "") << p;
}
