// The physiography window as a user drives it: options, table buttons, map button, keys, menu.
#include "themes_physical/Fisiografia.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "platform/grid/TablaVXA3.h"
#include "tests/themes_physical/entorno_fisico.h"

namespace {

// Presses the options and buttons of one window and checks its grids, captions, status panels and
// messages. An option relabels the table buttons and clears the grids; a table button then loads
// one table, with a twin for some; the map button opens a document and hides the grids and itself.
// FisiografiaTest supplies the window and the look-ups, and CadaBoton repeats one load test over
// rows of option and button. Tests on empty or broken tables call Provincia before they open the
// window. The title below is shared by a row of that list and by the test of empty tables.
const char* const kTituloT105 = "105. SUPERFICIE POR USO Y ALTITUD.";

}  // namespace

class FisiografiaTest : public EntornoFisico {
 protected:
  // The cast gives null if the registry returns a window of another class. Events are processed
  // before returning, so the tests read the finished opening state.
  Fisiografia* Abre() {
    auto* w = qobject_cast<Fisiografia*>(RegistroVentanas::Muestra(QStringLiteral("Fisiografia")));
    EXPECT_NE(w, nullptr);
    QApplication::processEvents();
    return w;
  }
  // Any number other than 1 gives the second grid.
  TablaVXA3* Rejilla(QWidget* w, int n) { return Hijo<TablaVXA3>(w, n == 1 ? "grdDatos1" : "grdDatos2"); }
  // Visibility is asked relative to w, so the answer depends on what was hidden inside the window
  // and not on whether w itself is on screen.
  bool Visible(QWidget* w, const char* nombre) { return Hijo<QWidget>(w, nombre)->isVisibleTo(w); }
};

TEST_F(FisiografiaTest, OpensWithAltitudSelectedAndTheFrameInItsFirstState) {
  Fisiografia* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Fisiografía");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptAltitud")->isChecked());
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd1")->text(), "105. Superficie por uso y altitud");
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd2")->text(),
            "108. Superficie forestal arbolada por formación forestal dominante y altitud");
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd3")->text(),
            "119. Superficie forestal arbolada (ha) por estrato y altitud");
  EXPECT_TRUE(Visible(w, "cmd3"));
  EXPECT_TRUE(Visible(w, "cmdMapa"));
  EXPECT_FALSE(Visible(w, "Command1"));
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  // Panel 2 has no accent while the window title has one, so the two texts cannot share a
  // constant.
  EXPECT_EQ(Panel(2), "Fisiografia");
  EXPECT_EQ(Panel(3), "Altitud");
  EXPECT_EQ(Panel(4), "");
  EXPECT_EQ(Hijo<QGroupBox>(w, "fraDatos")->title(), "Mostrar datos de : ");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "cmdMapa")->toolTip(), "Muestra el Mapa del Indicador escogido");
  // Layout in pixels of the twips of the design.
  EXPECT_EQ(Hijo<QWidget>(w, "fraDatos")->geometry(), QRect(16, 160, 265, 193));
  // The position is relative to the button's parent widget, not to the window.
  EXPECT_EQ(Hijo<QWidget>(w, "cmd2")->geometry(), QRect(24, 80, 217, 41));
  EXPECT_TRUE(mensajes.empty());
}

// One press and what it must produce. The positions are in twips as the window asks for them,
// before they are cut to whole pixels.
struct BotonTabla {
  const char* opcion;
  const char* boton;
  // Also names the generated test, so it must be unique among the rows and hold only letters and
  // digits.
  const char* tabla1;
  int top1;
  int ajuste1;
  const char* tabla2;  // nullptr: the second grid stays hidden
  // Read only when there is a twin; rows without one carry 0.
  int top2;
  float ancho2;        // first column of the twin, twips
  const char* panel4;  // nullptr: the grid's own title
};

// Joins the parameter interface to the existing fixture. TestWithParam would bring in a second
// testing::Test base.
class CadaBoton : public FisiografiaTest, public ::testing::WithParamInterface<BotonTabla> {};

TEST_P(CadaBoton, LoadsTheTableAndItsTwinWithTheTitleInPanel4) {
  const BotonTabla& c = GetParam();
  Fisiografia* w = Abre();
  // The option goes first because the buttons change meaning with it: cmd1 loads T105, T109 or
  // T113.
  Pulsa(w, c.opcion);
  EXPECT_EQ(Panel(3), Hijo<QRadioButton>(w, c.opcion)->text());
  Pulsa(w, c.boton);
  // The text after << is evaluated only on failure, when a first message does exist.
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  TablaVXA3* g1 = Rejilla(w, 1);
  TablaVXA3* g2 = Rejilla(w, 2);
  EXPECT_TRUE(g1->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), c.tabla1);
  // Integer division drops the part of a pixel, at 15 twips each: 50 becomes 45, and 1620 stays
  // 1620 because it is exactly 108 pixels.
  EXPECT_EQ(g1->Top(), c.top1 / 15 * 15);  // whole pixels
  // Both left edges are whole pixels, 297 and 296, so the twin starts one pixel further left.
  EXPECT_EQ(g1->Left(), 4455 / 15 * 15);
  EXPECT_EQ(g2->Left(), 4440);
  EXPECT_EQ(g1->AjusteTabla(), c.ajuste1);
  EXPECT_EQ(g2->isVisibleTo(w), c.tabla2 != nullptr);
  if (c.tabla2) {
    EXPECT_EQ(g2->NomTabla(), c.tabla2);
    // Rounded like the first grid: 2900 becomes 2895 and 2650 becomes 2640.
    EXPECT_EQ(g2->Top(), c.top2 / 15 * 15);
    EXPECT_EQ(g2->AjusteTabla(), 5);
    EXPECT_EQ(g2->AnchoPrimeraColumna(), c.ancho2);
  }
  // Only the T119 row has no title of its own, so there panel 4 must repeat the grid's caption.
  EXPECT_EQ(Panel(4), c.panel4 ? QString::fromUtf8(c.panel4) : g1->TituloCaption());
  EXPECT_TRUE(Visible(w, "cmdMapa"));
  EXPECT_FALSE(Visible(w, "Command1"));
}

// Altitud has three table buttons and the other two options have two each. Rows with a twin put
// the first grid near the top, at 50, to leave room below; rows without one start at 1620. The
// last argument names each test after its first table, so two rows with the same table would
// clash.
INSTANTIATE_TEST_SUITE_P(
    Fisiografia, CadaBoton,
    ::testing::Values(
        BotonTabla{"OptAltitud", "cmd1", "T105", 50, 7, "T105p", 2900, 1750, kTituloT105},
        BotonTabla{"OptAltitud", "cmd2", "T108", 50, 6, "T108p", 2650, 2000,
                   "108. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ALTITUD."},
        BotonTabla{"OptAltitud", "cmd3", "T119", 1620, 8, nullptr, 0, 0, nullptr},
        BotonTabla{"OptPendiente", "cmd1", "T109", 50, 7, "T109p", 2900, 1750,
                   "109. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y PENDIENTE."},
        BotonTabla{"OptPendiente", "cmd2", "T120", 1620, 6, nullptr, 0, 0,
                   "120. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y PENDIENTE."},
        BotonTabla{"OptOrientacion", "cmd1", "T113", 50, 7, "T113p", 2900, 1750,
                   "113. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ORIENTACIÓN."},
        BotonTabla{"OptOrientacion", "cmd2", "T124", 1620, 6, nullptr, 0, 0,
                   "124. SUPERFICIE FORESTAL ARBOLADA POR (ha) POR ESTRATO Y ORIENTACION."}),
    [](const ::testing::TestParamInfo<BotonTabla>& i) { return std::string(i.param.tabla1); });

TEST_F(FisiografiaTest, OptionsRelabelTheButtonsAndHideTheGrids) {
  Fisiografia* w = Abre();
  // Something has to be on view first, or the option would have nothing to hide.
  Pulsa(w, "cmd1");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  Pulsa(w, "OptPendiente");
  // The caption ends in a space and the comparison is exact, so trimming it in the window fails
  // here. The same holds for the stratum caption of Orientación.
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd2")->text(),
            "120. Superficie forestal arbolada (ha) por estrato y pendiente ");
  // The third button belongs to Altitud alone and comes back with it further down.
  EXPECT_FALSE(Visible(w, "cmd3"));
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(3), "Pendiente");
  EXPECT_EQ(Panel(4), "");
  Pulsa(w, "OptOrientacion");
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd1")->text(),
            "113. Superficie forestal arbolada por formación forestal dominante y orientación");
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd2")->text(),
            "124. Superficie forestal arbolada (ha) por estrato y orientación ");
  Pulsa(w, "OptAltitud");
  EXPECT_TRUE(Visible(w, "cmd3"));
  // A press on the option already selected runs its Click again.
  Pulsa(w, "cmd1");
  // The radio button is already checked, so its state does not change and no toggled signal comes.
  // The clearing has to hang on the press itself.
  Pulsa(w, "OptAltitud");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(4), "");
}

TEST_F(FisiografiaTest, EmptyTablesAreToldOnceEachAndStayHidden) {
  // One main table and one twin are emptied, to see each of them missing by itself.
  Provincia({QStringLiteral("T119"), QStringLiteral("T105p")});
  Fisiografia* w = Abre();
  Pulsa(w, "cmd3");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada. ");
  // The notice of an empty table carries the program's title, whereas a database error carries the
  // window's.
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_EQ(Panel(4), "");

  // T105 has rows and only its twin is empty. The count goes from 1 to 2, the first grid stays on
  // view and panel 4 still gets its title.
  Pulsa(w, "cmd1");
  EXPECT_EQ(mensajes.size(), 2u);
  EXPECT_TRUE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_EQ(Panel(4), kTituloT105);
}

TEST_F(FisiografiaTest, ADatabaseErrorIsToldInTheWindowsBox) {
  // The second list makes tables fail when they are read; the first, left empty here, only removes
  // their rows.
  Provincia({}, {QStringLiteral("T105")});
  Fisiografia* w = Abre();
  Pulsa(w, "cmd1");
  // Only the first message is pinned, not how many follow it.
  ASSERT_GE(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Fisiografía");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  // The wait cursor must not outlive a failed load.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FisiografiaTest, TheMapButtonOpensTheIndicatorsMapAndHidesItself) {
  const std::pair<const char*, const char*> casos[] = {{"OptAltitud", "/PDF/mapa151.pdf"},
                                                       {"OptPendiente", "/PDF/mapa152.pdf"},
                                                       {"OptOrientacion", "/PDF/mapa153.pdf"}};
  Fisiografia* w = Abre();
  for (const auto& [opcion, mapa] : casos) {
    // Emptied on each pass, so the comparison also proves that exactly one document was opened.
    documentos.clear();
    Pulsa(w, opcion);
    // Loads the grids first, so that hiding them can be seen as an effect of the map button.
    Pulsa(w, "cmd1");
    Pulsa(w, "cmdMapa");
    // The folder is written "\pdf" but found whatever its letter case.
    EXPECT_EQ(documentos, QStringList{dir.path() + QString::fromLatin1(mapa)}) << opcion;
    EXPECT_FALSE(Visible(w, "grdDatos1"));
    EXPECT_FALSE(Visible(w, "grdDatos2"));
    EXPECT_FALSE(Visible(w, "cmdMapa"));
  }
  // A map that is missing, or one no program opens, is told in a box naming the file; the rest of
  // the step runs as when it opens.
  struct Fallo {
    // Used only in failure texts, to tell which case broke.
    const char* caso;
    // True deletes the map from the sample folder before the press.
    bool borra;
    const char* comienzo;
  };
  // The order matters: the first case needs the file in place, and the second removes it for the
  // rest of the test. Both use mapa153.pdf because the loop above ended on Orientación.
  const Fallo fallos[] = {
      {"sinPrograma", false, "No hay ningún programa instalado que pueda abrir el archivo:\n"},
      {"falta", true, "No se encuentra el archivo:\n"}};
  for (const Fallo& f : fallos) {
    mensajes.clear();
    if (f.borra) QFile::remove(dir.path() + QStringLiteral("/PDF/mapa153.pdf"));
    // This handler reports that nothing could open the document. It is the same in both cases, so
    // the different wording for a missing file comes from the file's absence.
    desktop::setHandler([](desktop::Verb, const QString&) { return false; });
    Pulsa(w, "cmd1");
    Pulsa(w, "cmdMapa");
    ASSERT_EQ(mensajes.size(), 1u) << f.caso;
    EXPECT_TRUE(mensajes[0].text.startsWith(QString::fromUtf8(f.comienzo))) << mensajes[0].text.toStdString();
    EXPECT_TRUE(mensajes[0].text.contains(QStringLiteral("mapa153.pdf"))) << f.caso;
    // A map that cannot be shown is only information, unlike the critical box of a database error.
    EXPECT_EQ(mensajes[0].icon, msg::Icon::Information);
    EXPECT_FALSE(Visible(w, "grdDatos1"));
    EXPECT_FALSE(Visible(w, "cmdMapa"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(FisiografiaTest, TheRightPressOpensTheExportMenuOnlyWithExcel) {
  Fisiografia* w = Abre();
  Pulsa(w, "cmd1");
  // The table is loaded first so that the press lands on a visible grid.
  MenuExportarSoloConExcel(Rejilla(w, 1));
}

TEST_F(FisiografiaTest, EnterMovesTheFocusLikeTabAndNeverReachesTheControl) {
  Fisiografia* w = Abre();
  w->activateWindow();
  // Keyboard focus exists only in an active window; without this wait the focus checks could fail
  // for reasons outside the window's code.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* altitud = Hijo<QRadioButton>(w, "OptAltitud");
  altitud->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), altitud);
  // Return is the main key; the loop further down uses Key_Enter, the one on the keypad. Both must
  // move the focus.
  QTest::keyClick(altitud, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), Hijo<QWidget>(w, "cmdMapa"));
  // As Tab, it passes the options of the group that are not selected.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), Hijo<QWidget>(w, "cmd1"));
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptAltitud")->isChecked());

  auto* cmd1 = Hijo<QPushButton>(w, "cmd1");
  // Each pass starts again from cmd1 and must end on cmd2. Shift is the telling case: with Tab it
  // would go backwards, but here the focus still moves forward.
  for (Qt::KeyboardModifiers m :
       {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
        Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
    cmd1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cmd1, Qt::Key_Enter, m);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Hijo<QWidget>(w, "cmd2"));
  }
  // The buttons never saw the key: nothing was loaded.
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(4), "");

  // Each grid is one stop of the tab order: the focus goes through both and back to the options.
  Pulsa(w, "cmd1");
  ASSERT_TRUE(Visible(w, "grdDatos2"));
  // The focus rests on the inner view of each grid, not on the grid widget, hence vista() here and
  // the parent's name in the failure text.
  QWidget* const paradas[] = {Rejilla(w, 1)->vista(), Rejilla(w, 2)->vista(), altitud};
  // Starting from cmd3, the next three stops are grid one, grid two and, wrapping round, the
  // selected option.
  Hijo<QWidget>(w, "cmd3")->setFocus(Qt::TabFocusReason);
  for (QWidget* siguiente : paradas) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), siguiente)
        << siguiente->parentWidget()->objectName().toStdString();
  }

  // An option that gets the focus other than by the mouse becomes the selected one.
  Hijo<QRadioButton>(w, "OptOrientacion")->setFocus(Qt::ShortcutFocusReason);
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptOrientacion")->isChecked());
  EXPECT_EQ(Panel(3), "Orientación");
  EXPECT_FALSE(Visible(w, "cmd3"));
}

TEST_F(FisiografiaTest, OnlyAMoveBetweenChildrenIsAnActivation) {
  // A real MDI area is used because the rule under test depends on which subwindow was active
  // before.
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  // No delete is needed: addSubWindow hands the widget over to the area, which destroys it with
  // its subwindows.
  auto* w = new Fisiografia;
  QMdiSubWindow* marco = area.addSubWindow(w);
  marco->showMaximized();
  auto* otra = new QWidget;
  QMdiSubWindow* otroMarco = area.addSubWindow(otra);
  otroMarco->show();
  area.setActiveSubWindow(marco);
  QApplication::processEvents();
  ASSERT_TRUE(Hijo<QRadioButton>(w, "OptAltitud")->isChecked());
  // An option other than the opening one, so that keeping it can be told from a reset to Altitud.
  Pulsa(w, "OptPendiente");
  Pulsa(w, "cmd1");
  ASSERT_TRUE(Visible(w, "grdDatos1"));

  // Coming back from a look-up window changes nothing.
  QWidget* estratos = RegistroVentanas::Muestra(QStringLiteral("Estratos"));
  ASSERT_NE(estratos, nullptr);
  area.setActiveSubWindow(marco);
  QApplication::processEvents();
  EXPECT_TRUE(Visible(w, "grdDatos1"));
  RegistroVentanas::Descarga(QStringLiteral("Estratos"));
  EXPECT_NE(Panel(4), "");

  // Another child and back: the grids go, the option and its captions stay.
  area.setActiveSubWindow(otroMarco);
  area.setActiveSubWindow(marco);
  QApplication::processEvents();
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptPendiente")->isChecked());
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd1")->text(),
            "109. Superficie forestal arbolada por formación forestal dominante y pendiente");
  EXPECT_EQ(Panel(2), "Fisiografia");
  // The option remains selected, but its name is no longer in panel 3.
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(Panel(4), "");
  // Filled by hand so that its emptying on close can be seen.
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  marco->close();
  QApplication::processEvents();
  EXPECT_EQ(Panel(2), "");
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
}

TEST_F(FisiografiaTest, ClosingEmptiesThePanelsAndTheNextOpeningStartsAfresh) {
  Fisiografia* w = Abre();
  // Leaves the opening state behind, so anything remembered across the unload would show after the
  // second Abre.
  Pulsa(w, "OptOrientacion");
  Pulsa(w, "cmd1");
  Globales::ConsultaActual = QStringLiteral("x");
  RegistroVentanas::Descarga(QStringLiteral("Fisiografia"));
  QApplication::processEvents();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  // The pointer is taken again, since the unloaded window must not be used any more.
  w = Abre();
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptAltitud")->isChecked());
  EXPECT_EQ(Panel(3), "Altitud");
}

TEST_F(FisiografiaTest, TheStrataButtonOpensTheLookUp) {
  Fisiografia* w = Abre();
  // Command1 is hidden in this state. click() works on a hidden button, where a mouse press would
  // need it on screen.
  auto* boton = Hijo<QAbstractButton>(w, "Command1");
  EXPECT_EQ(boton->text(), "&Estratos");
  boton->click();
  QWidget* e = RegistroVentanas::Existente(QStringLiteral("Estratos"));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isVisible());
  // The look-up must not block the window behind it.
  EXPECT_FALSE(e->isModal());
}
