// The physiography road on the sample province of the build: menu, options, table buttons, maps,
// export, the strata look-up and the keys. Skipped while the build has no sample province.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include "platform/base/twips.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/spreadsheet/WorkbookService.h"
#include "queries_maps/RegistraVentanas.h"
#include "tests/platform/spreadsheet/xlsx_reader.h"
#include "tests/shell/recorrido_muestra.h"
#include "tests/support/test_paths.h"
#include "themes_other/RegistraVentanas.h"
#include "themes_physical/RegistraVentanas.h"

namespace {

// One table button and what must be on show after it is pressed. A button name means nothing
// alone: cmd1 opens T105, T109 or T113 depending on the option chosen, so opcion must be pressed
// before boton.
struct Boton {
  const char* opcion;
  const char* boton;
  const char* tabla1;
  const char* tabla2;  // nullptr: no twin on show
  // Compared whole, as UTF-8, with the text of status panel 4.
  const char* panel4;
};

// The rows run one after another on the same window, so their order matters. Each row without a
// twin follows one that has it, as T119 follows T108, and so the second grid must also go away
// again.
const Boton kBotones[] = {
    {"OptAltitud", "cmd1", "T105", "T105p", "105. SUPERFICIE POR USO Y ALTITUD."},
    {"OptAltitud", "cmd2", "T108", "T108p",
     "108. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ALTITUD."},
    {"OptAltitud", "cmd3", "T119", nullptr, "119. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y ALTITUD."},
    {"OptPendiente", "cmd1", "T109", "T109p",
     "109. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y PENDIENTE."},
    {"OptPendiente", "cmd2", "T120", nullptr,
     "120. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y PENDIENTE."},
    {"OptOrientacion", "cmd1", "T113", "T113p",
     "113. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ORIENTACIÓN."},
    {"OptOrientacion", "cmd2", "T124", nullptr,
     "124. SUPERFICIE FORESTAL ARBOLADA POR (ha) POR ESTRATO Y ORIENTACION."},
};

}  // namespace

class RecorridoFisiografia : public RecorridoMuestra {
 protected:
  void SetUp() override {
    RecorridoMuestra::SetUp();
    // A skip or a fatal failure in the base SetUp() returns only from that function. Without this
    // test the rest would run on an environment that was never completed.
    if (IsSkipped() || HasFatalFailure()) return;
    themes_physical::RegistraVentanas();
    themes_other::RegistraVentanas();
    queries_maps::RegistraVentanas();
    ASSERT_TRUE(libros.isValid());
    sheet::setExportFolder(libros.path());
    // Records the path and reports success in place of opening the workbook, so no outside program
    // starts. The lambda holds this, so it must be removed before the fixture is destroyed.
    sheet::setOpener([this](const QString& p) {
      abiertos << p;
      return true;
    });
  }
  void TearDown() override {
    // Drops the opener that points at this fixture, and the folder that is deleted with libros.
    // Both settings live outside the fixture and would otherwise reach into the next test.
    sheet::setOpener({});
    sheet::setExportFolder({});
    EntornoShell::TearDown();
  }

  // The menu item "&Fisiografía" of "Á&mbitos VXA3".
  QWidget* AbreFisiografia(MDIFormGeneral* principal) {
    QAction* item = principal->findChild<QAction*>(QStringLiteral("MnAmbitosVXA3FisicoFisiografia"));
    EXPECT_NE(item, nullptr);
    // ASSERT macros need a function returning void, so the failure is recorded with EXPECT and
    // null is handed back for the caller to assert on.
    if (!item) return nullptr;
    EXPECT_EQ(item->text(), "&Fisiografía");
    item->trigger();
    Vacia();
    QWidget* w = principal->HijaActiva();
    EXPECT_NE(w, nullptr);
    if (w) {
      EXPECT_EQ(w->objectName(), "Fisiografia");
    }
    return w;
  }

  // Right press on the grid and "Exportar a Excel" from its menu.
  xlsxread::Sheet ExportaConElMenu(TablaVXA3* t) {
    abiertos.clear();
    QString menuVisto;
    // Scheduled before the click because menuVisto is read as soon as mouseClick() returns. The
    // menu is expected to hold that call in its own event loop, and the timer is what answers it
    // from inside.
    QTimer::singleShot(50, [&menuVisto] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // With no menu up after 50 ms nothing is pressed, menuVisto stays empty and the name check
      // after the click fails.
      if (!menu) return;
      menuVisto = menu->objectName();
      // A menu just opened has no item selected: Down moves to the first one and Return triggers
      // it.
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(t->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(menuVisto, "mnuNuevoExcel");
    EXPECT_TRUE(Globales::TablaExportar.isNull());
    EXPECT_EQ(abiertos.size(), 1);
    // The empty sheet keeps front() from being called on an empty list when no workbook was
    // opened.
    return abiertos.isEmpty() ? xlsxread::Sheet{} : xlsxread::read(abiertos.front());
  }

  // Deleted with everything in it when the fixture goes, so exported workbooks do not pile up.
  QTemporaryDir libros;
  QStringList abiertos;
};

TEST_F(RecorridoFisiografia, FromTheMenuToEveryTableItsMapAndAWorkbook) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  QWidget* w = AbreFisiografia(principal);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Control<QRadioButton>(w, "OptAltitud")->isChecked());
  EXPECT_TRUE(Control<QWidget>(w, "cmd3")->isVisible());
  EXPECT_FALSE(Control<QWidget>(w, "Command1")->isVisible());
  EXPECT_EQ(principal->TextoPanel(2), "Fisiografia");
  EXPECT_EQ(principal->TextoPanel(3), "Altitud");
  EXPECT_EQ(principal->TextoPanel(4), "");

  auto* g1 = Control<TablaVXA3>(w, "grdDatos1");
  auto* g2 = Control<TablaVXA3>(w, "grdDatos2");
  // Walks every button on one window without reopening it, so what an earlier table leaves behind
  // would show up in a later row.
  for (const Boton& b : kBotones) {
    Pulsa(w, b.opcion);
    EXPECT_EQ(principal->TextoPanel(3), Control<QRadioButton>(w, b.opcion)->text());
    Pulsa(w, b.boton);
    EXPECT_TRUE(mensajes.empty()) << b.boton << " " << UltimoMensaje().toStdString();
    EXPECT_TRUE(g1->isVisible()) << b.tabla1;
    EXPECT_EQ(g1->NomTabla(), b.tabla1);
    EXPECT_FALSE(g1->TituloCaption().isEmpty());
    EXPECT_GT(g1->NumRegistros(), 0) << b.tabla1;
    // Checked both ways: the twin must be visible when the row names one and hidden when it does
    // not.
    EXPECT_EQ(g2->isVisible(), b.tabla2 != nullptr) << b.tabla1;
    if (b.tabla2) {
      EXPECT_EQ(g2->NomTabla(), b.tabla2);
      // Only the table number is compared. For a caption that opens with "105." those four
      // characters are what the twin's caption must open with too.
      EXPECT_TRUE(g2->TituloCaption().startsWith(g1->TituloCaption().left(4))) << b.tabla2;
    }
    EXPECT_EQ(principal->TextoPanel(4), QString::fromUtf8(b.panel4)) << b.tabla1;
  }

  // The map of each indicator, through the desktop.
  const std::pair<const char*, const char*> mapas[] = {
      {"OptAltitud", "mapa151.pdf"}, {"OptPendiente", "mapa152.pdf"}, {"OptOrientacion", "mapa153.pdf"}};
  for (const auto& [opcion, mapa] : mapas) {
    // Cleared in each round, so a count of 1 belongs to this press alone.
    documentos.clear();
    Pulsa(w, opcion);
    Pulsa(w, "cmdMapa");
    ASSERT_EQ(documentos.size(), 1) << opcion;
    EXPECT_EQ(QFileInfo(documentos[0]).fileName(), mapa);
    EXPECT_TRUE(QFileInfo(documentos[0]).isFile()) << documentos[0].toStdString();
    // Showing the map takes away both its button and the grid. The next round therefore starts
    // with an option press before it uses cmdMapa again.
    EXPECT_FALSE(Control<QWidget>(w, "cmdMapa")->isVisible());
    EXPECT_FALSE(g1->isVisible());
  }

  // A right press exports the grid on show to a workbook.
  Globales::ExcelDisponible = true;
  // The map rounds ended on OptOrientacion with the grid hidden, so table 105 has to be brought
  // back before there is a grid to press on.
  Pulsa(w, "OptAltitud");
  Pulsa(w, "cmd1");
  const xlsxread::Sheet hoja = ExportaConElMenu(g1);
  ASSERT_TRUE(hoja.ok) << hoja.error.toStdString();
  EXPECT_EQ(hoja.text("A1"), g1->TituloCaption());
  bool hallada = false;
  // Looks for the first cell of row 1 anywhere in the sheet, so the check does not depend on where
  // the export places the rows below the title.
  for (const auto& c : hoja.cells) hallada |= c.value == g1->TextMatrix(1, 0);
  EXPECT_TRUE(hallada) << g1->TextMatrix(1, 0).toStdString();

  // "Estratos" of the help menu takes panels 2 to 4 over and gives them back.
  const QString p4 = principal->TextoPanel(4);
  principal->findChild<QAction*>(QStringLiteral("mnuEstratos"))->trigger();
  Vacia();
  QWidget* estratos = RegistroVentanas::Existente(QStringLiteral("Estratos"));
  ASSERT_NE(estratos, nullptr);
  EXPECT_TRUE(estratos->isVisible());
  // The look-up is a top-level window, not a child inside the main window's area.
  EXPECT_TRUE(estratos->isWindow());
  EXPECT_EQ(principal->TextoPanel(2), "");
  EXPECT_EQ(principal->TextoPanel(3), "");
  auto* ge = Control<TablaVXA3>(estratos, "grdDatos");
  EXPECT_EQ(ge->NomTabla(), "T116");
  EXPECT_EQ(principal->TextoPanel(4), ge->TituloCaption());
  EXPECT_FALSE(ge->TituloCaption().isEmpty());
  estratos->close();
  Vacia();
  EXPECT_EQ(principal->TextoPanel(2), "Fisiografia");
  EXPECT_EQ(principal->TextoPanel(3), "Altitud");
  EXPECT_EQ(principal->TextoPanel(4), p4);
  EXPECT_TRUE(g1->isVisible());  // coming back from the look-up is no activation

  // Enter moves the focus as Tab does.
  principal->activateWindow();
  // Focus belongs to the active window and activation arrives asynchronously, so the key is sent
  // only after the wait.
  EXPECT_TRUE(QTest::qWaitForWindowActive(principal));
  auto* cmd1 = Control<QPushButton>(w, "cmd1");
  cmd1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(cmd1, Qt::Key_Return);
  Vacia();
  EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(w, "cmd2"));

  // Closing the window empties the panels.
  RegistroVentanas::Descarga(QStringLiteral("Fisiografia"));
  Vacia();
  // Panel 1 is left out: it holds the province, not anything of this window.
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(principal->TextoPanel(p), "") << p;
}

struct Tamano {
  const char* caso;
  int alto;         // the window's height, twips
  int filasGemela;  // rows of T105p the user sees (T105 shows all of its rows in both)
};

class CadaTamano : public RecorridoFisiografia, public ::testing::WithParamInterface<Tamano> {};

// At the design size (the grids right of the buttons, the twin at 2900, the picture buttons down
// to 6885) both tables of "105" show every row; in a lower window the twin scrolls, five rows at
// least.
TEST_P(CadaTamano, TheTablesOf105ShowEveryRowTheWindowHasRoomFor) {
  const Tamano& c = GetParam();
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  QWidget* w = AbreFisiografia(principal);
  ASSERT_NE(w, nullptr);
  auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(marco, nullptr);
  // A maximized subwindow would not keep the size given next.
  marco->showNormal();
  // The size wanted is that of the inner window, so the frame's share is added. If the frame takes
  // 10 by 30 pixels, 12030 by 7125 twips at 15 to the pixel is 802 by 475, and the subwindow
  // becomes 812 by 505.
  marco->resize(marco->size() - w->size() + twips::size(12030, c.alto));
  Vacia();
  // A minimum size could hold the window larger than asked, and the row counts below would then
  // describe another height.
  ASSERT_EQ(w->size(), twips::size(12030, c.alto));
  Pulsa(w, "cmd1");
  Vacia();
  auto* g1 = Control<TablaVXA3>(w, "grdDatos1");
  auto* g2 = Control<TablaVXA3>(w, "grdDatos2");
  ASSERT_TRUE(g1->isVisible() && g2->isVisible());
  ASSERT_EQ(g1->NumRegistros(), 8);
  ASSERT_EQ(g2->NumRegistros(), 8);
  EXPECT_EQ(FilasALaVista(g1->vista()), 8);
  // Data rows are numbered from 1, so with 8 records row 8 is the last one: the total is inside
  // the count.
  EXPECT_EQ(g1->TextMatrix(8, 0), "Total");
  EXPECT_EQ(FilasALaVista(g2->vista()), c.filasGemela);
  // The table ends above its twin, which keeps the top the window gives it.
  EXPECT_LE(g1->geometry().bottom(), g2->y());
  // Twips are cut to whole pixels: 2900 / 15 gives 193 in integer division, and 193 * 15 is 2895,
  // the value expected from Top().
  EXPECT_EQ(g2->Top(), 2900 / 15 * 15);
}

// At 7125 twips all 8 rows of the twin fit; at 4500 only 5 do, while the first table still shows
// its 8. The case name becomes part of the test name, so it must be unique and hold only ASCII
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fisiografia, CadaTamano,
                         ::testing::Values(Tamano{"diseno", 7125, 8}, Tamano{"baja", 4500, 5}),
                         [](const ::testing::TestParamInfo<Tamano>& i) { return std::string(i.param.caso); });

TEST_F(RecorridoFisiografia, AnEmptyTableIsToldAndItsGridStaysHidden) {
  const QString base = testpaths::programDir(QStringLiteral("variantes/huecos_datos"));
  if (!QFileInfo(base).isDir()) GTEST_SKIP() << "no variant tree huecos_datos";
  MDIFormGeneral* principal = ArrancaEnMuestra(base);
  ASSERT_NE(principal, nullptr);
  // Start-up must be silent, so that the single message counted below can only come from the
  // button.
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  QWidget* w = AbreFisiografia(principal);
  ASSERT_NE(w, nullptr);
  // No option is pressed first: the window opens on OptAltitud, under which cmd3 stands for T119.
  Pulsa(w, "cmd3");  // T119 has no rows in that tree
  ASSERT_EQ(mensajes.size(), 1u);
  // The trailing space belongs to the text and is compared as well.
  EXPECT_EQ(mensajes[0].text, "No se localiza nada. ");
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(Control<QWidget>(w, "grdDatos1")->isVisible());
  EXPECT_EQ(principal->TextoPanel(4), "");
}

TEST_F(RecorridoFisiografia, EveryLookUpLoadsItsTableFromTheSampleProvince) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  const std::pair<const char*, const char*> consultas[] = {{"Estratos", "T116"},
                                                           {"EstratosVXA2", "T116VXA2"},
                                                           {"CodPropiedad", "CodigosPropiedad"},
                                                           {"ModCombustible", "ModCombustible"}};
  for (const auto& [nombre, tabla] : consultas) {
    QWidget* w = RegistroVentanas::Muestra(QString::fromLatin1(nombre));
    ASSERT_NE(w, nullptr) << nombre;
    EXPECT_TRUE(mensajes.empty()) << nombre << " " << UltimoMensaje().toStdString();
    auto* g = Control<TablaVXA3>(w, "grdDatos");
    EXPECT_EQ(g->NomTabla(), tabla);
    EXPECT_GT(g->NumRegistros(), 0) << nombre;
    EXPECT_EQ(principal->TextoPanel(4), g->TituloCaption());
    RegistroVentanas::Descarga(QString::fromLatin1(nombre));
    // Read with no event processing after the unload, so the panel must be emptied before
    // Descarga() returns. Each round thus starts with panel 4 empty.
    EXPECT_EQ(principal->TextoPanel(4), "");
  }
}

TEST_F(RecorridoFisiografia, TheToolbarButtonsOpenTheWindowsToo) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  principal->Boton(QStringLiteral("Fisiografia"))->trigger();
  Vacia();
  QWidget* w = principal->HijaActiva();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Fisiografia");
  EXPECT_EQ(principal->TextoPanel(3), "Altitud");
  Pulsa(w, "cmd1");
  // A second press only brings the window to the front: the table stays.
  principal->Boton(QStringLiteral("Fisiografia"))->trigger();
  Vacia();
  // The same pointer as before: the window was not closed and built anew.
  EXPECT_EQ(principal->HijaActiva(), w);
  EXPECT_TRUE(Control<QWidget>(w, "grdDatos1")->isVisible());
  principal->Boton(QStringLiteral("Estratos"))->trigger();
  Vacia();
  QWidget* e = RegistroVentanas::Existente(QStringLiteral("Estratos"));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(principal->TextoPanel(2), "");
}
