// The technical theme on the sample province of the build: the three "&Técnico" menu items, the
// toolbar button, the repopulated-area table with its chart. Skipped while the build has no
// sample province.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>

#include "platform/chart/chart.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/shell/recorrido_muestra.h"
#include "tests/support/test_paths.h"
#include "themes_other/RegistraVentanas.h"
#include "themes_physical/RegistraVentanas.h"

namespace {

// The frames that MarcoVisible looks through, in the order in which it joins their names. No entry
// of kItems expects FrameCortasregeneracion; it is listed so that its showing by mistake would be
// noticed.
const char* const kMarcos[] = {"FrameCortasregeneracion", "FrameTrabajopreparacionsuelo",
                               "FrameTratamientoculturalesvuelo", "FrameSuperficierepoblada"};

// One menu item and the state it must leave: the visible frame, the text of panel 3 and the table
// in the grid. The texts are UTF-8, and texto keeps the & of its shortcut.
struct Item {
  const char* accion;
  const char* texto;
  const char* marco;
  const char* panel3;
  const char* tabla;  // nullptr: nothing loaded yet
};

// The repopulated area must stay last: the test goes on after the loop with the window as this
// item leaves it, and picks optAñoPromotor there.
const Item kItems[] = {
    {"MnAmbitosVXA3TecnicoTratamientomejorasuelo", "&Tratamiento mejora suelo",
     "FrameTrabajopreparacionsuelo", "Tratamientos del suelo", "T510"},
    {"MnAmbitosVXA3TecnicoTratamientomejoravuelo", "T&ratamiento mejora vuelo",
     "FrameTratamientoculturalesvuelo", "Tratamientos del vuelo", "T511"},
    {"MnAmbitosVXA3TecnicoSuperficierepoblada", "&Superficie repoblada", "FrameSuperficierepoblada",
     "Superficie repoblada", nullptr},
};

}  // namespace

// Registers two sets of windows, as the test opens the technical one and leaves it by way of the
// Fisiografia key.
class RecorridoTecnico : public RecorridoMuestra {
 protected:
  void SetUp() override {
    RecorridoMuestra::SetUp();
    // Nothing is registered when the base SetUp skipped or failed.
    if (IsSkipped() || HasFatalFailure()) return;
    themes_physical::RegistraVentanas();
    themes_other::RegistraVentanas();
  }

  // Joins the names of the visible frames, giving "" when none shows. With two on show the joined
  // name matches no single frame, so one comparison checks both that the right frame is visible
  // and that the others are not.
  static QString MarcoVisible(QWidget* w) {
    QString visto;
    for (const char* m : kMarcos)
      if (Control(w, m)->isVisible()) visto += QString::fromLatin1(m);
    return visto;
  }

  // Runs the pending events, then returns the active child if it is the technical window and
  // nullptr otherwise. ASSERT macros cannot be used in a function that returns a value, so it
  // reports with EXPECT and each caller asserts on the result.
  QWidget* Activa(MDIFormGeneral* principal) {
    Vacia();
    QWidget* w = principal->HijaActiva();
    EXPECT_NE(w, nullptr);
    if (w) {
      EXPECT_EQ(w->objectName(), "Ambitotecnico");
    }
    return w && w->objectName() == QLatin1String("Ambitotecnico") ? w : nullptr;
  }
};

TEST_F(RecorridoTecnico, EachMenuItemOpensItsIndicatorAndTheToolbarNothing) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();

  // The toolbar opens the window with nothing chosen.
  principal->Boton(QStringLiteral("Tecnico"))->trigger();
  QWidget* w = Activa(principal);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Ámbito técnico");
  EXPECT_EQ(MarcoVisible(w), "");
  EXPECT_FALSE(Control(w, "grdDatos")->isVisible());
  EXPECT_FALSE(Control(w, "MSChart1")->isVisible());
  EXPECT_EQ(principal->TextoPanel(2), "Ámbito Técnico");

  for (const Item& item : kItems) {
    SCOPED_TRACE(item.texto);
    // Each item starts from another child, so the activation runs before the choice.
    principal->Boton(QStringLiteral("Fisiografia"))->trigger();
    // Lets the change of child finish; otherwise it could still be pending when the menu item is
    // triggered.
    Vacia();
    QAction* accion = principal->findChild<QAction*>(QString::fromLatin1(item.accion));
    ASSERT_NE(accion, nullptr);
    EXPECT_EQ(accion->text(), QString::fromUtf8(item.texto));
    accion->trigger();
    // Assigned to the outer w, which the steps after the loop go on using.
    w = Activa(principal);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(MarcoVisible(w), QString::fromLatin1(item.marco));
    EXPECT_EQ(principal->TextoPanel(3), QString::fromUtf8(item.panel3));
    auto* rejilla = Control<TablaVXA3>(w, "grdDatos");
    // For the repopulated area no table is expected yet, so the grid has to be hidden rather than
    // empty.
    EXPECT_EQ(rejilla->isVisible(), item.tabla != nullptr);
    if (item.tabla) {
      EXPECT_EQ(rejilla->NomTabla(), item.tabla);
      EXPECT_GT(rejilla->NumRegistros(), 0);
      // Compared with the grid's own caption, so the panel and the grid cannot drift apart and no
      // title is repeated here.
      EXPECT_EQ(principal->TextoPanel(4), rejilla->TituloCaption());
    }
    EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  }

  // "Por año y promotor": T311 above, its chart below.
  QTest::mouseClick(Control<QRadioButton>(w, "optAñoPromotor"), Qt::LeftButton);
  Vacia();
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  auto* rejilla = Control<TablaVXA3>(w, "grdDatos");
  auto* grafico = Control<Chart>(w, "MSChart1");
  EXPECT_TRUE(rejilla->isVisible());
  EXPECT_EQ(rejilla->NomTabla(), "T311");
  EXPECT_TRUE(grafico->isVisible());
  EXPECT_EQ(grafico->ColumnCount(), 10);
  EXPECT_EQ(grafico->RowCount(), 4);
  // ColumnLabel answers for the column chosen by setColumn, so the choice has to come first.
  grafico->setColumn(1);
  EXPECT_EQ(grafico->ColumnLabel(), "1996");
  // Guards the next check: a grid that was never laid out, with its bottom at 0 or less, would
  // count as lying above the chart.
  EXPECT_GT(rejilla->geometry().bottom(), 0);
  EXPECT_LE(rejilla->geometry().bottom(), grafico->geometry().top() + 5);  // the chart lies below the grid

  // Leaving for another child and coming back clears the choice.
  principal->Boton(QStringLiteral("Fisiografia"))->trigger();
  // The other child has to be fully active first, so that the Tecnico key brings a real
  // activation, which is what clears the choice.
  Vacia();
  principal->Boton(QStringLiteral("Tecnico"))->trigger();
  w = Activa(principal);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(MarcoVisible(w), "");
  EXPECT_FALSE(Control(w, "grdDatos")->isVisible());
  EXPECT_FALSE(Control(w, "MSChart1")->isVisible());
  // The option was on when the window was left, so the same window returns without its old choice.
  EXPECT_FALSE(Control<QRadioButton>(w, "OptSuperficierepoblada")->isChecked());
  EXPECT_EQ(principal->TextoPanel(3), "");
}

// Pictures for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(RecorridoTecnico, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  // Comes before the start-up, so ordinary runs do not open the application for this.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  principal->resize(1280, 800);
  principal->findChild<QAction*>(QStringLiteral("MnAmbitosVXA3TecnicoTratamientomejorasuelo"))->trigger();
  // A fixed wait, giving the window time to load and paint before it is grabbed.
  QTest::qWait(400);
  principal->grab().save(carpeta + "/Ambitotecnico-suelo.png");
  principal->findChild<QAction*>(QStringLiteral("MnAmbitosVXA3TecnicoSuperficierepoblada"))->trigger();
  QWidget* w = Activa(principal);
  ASSERT_NE(w, nullptr);
  // The option belongs to the repopulated area, so its menu item has to be triggered before this
  // click.
  QTest::mouseClick(Control<QRadioButton>(w, "optAñoPromotor"), Qt::LeftButton);
  QTest::qWait(400);
  principal->grab().save(carpeta + "/Ambitotecnico-grafico.png");
  // Rendered by the chart itself at 800 by 420, whatever size it has in the window.
  Control<Chart>(w, "MSChart1")->RenderImage(QSize(800, 420)).save(carpeta + "/MSChart1.png");
}
