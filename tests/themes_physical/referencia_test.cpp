// The look-up windows: modeless, in the tool-tip colour, panels 2 to 4 taken over and given back.
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include "platform/ado/ado.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/support/test_paths.h"
#include "tests/themes_physical/entorno_fisico.h"
#include "themes_physical/VentanaReferencia.h"

// Runs the same three checks over four look-up windows, one Consulta row for each, then two plain
// tests on the grid colour and on real data. The parameterised tests write panels 2 to 4 first,
// open the window through RegistroVentanas and read the panels back, so the order of filling,
// opening and unloading matters. Opening blanks panels 2 and 3 at once, but writes the table's
// title in panel 4 only when rows were loaded.
struct Consulta {
  const char* nombre;
  const char* caption;
  const char* tabla;
  // Expected AjusteTabla() after a load that found rows; an empty table leaves it at 0.
  int ajuste;
  // Indexes of the columns that must be merged. Each other index from 0 to 7 must not be, so an
  // empty list checks that none is.
  std::vector<int> combinadas;
  QSize tamano;    // pixels
  QPoint rejilla;  // the grid's place, pixels (it sizes itself to its table)
};

class CadaConsulta : public EntornoFisico, public ::testing::WithParamInterface<Consulta> {
 protected:
  // Known texts in the panels let a test tell a panel that was blanked or restored from one that
  // was never touched.
  void PonPaneles() {
    BarraEstado::PonTexto(2, QStringLiteral("Suelo"));
    BarraEstado::PonTexto(3, QStringLiteral("Rocosidad"));
    BarraEstado::PonTexto(4, QStringLiteral("Tabla del suelo"));
  }
  // Finds the title by the table's code. A code not listed in TablasFisicas() gives an empty
  // string, and the test would then expect a blank panel 4.
  QString Titulo() const {
    for (const TablaPrueba& t : TablasFisicas())
      if (QString::fromLatin1(t.codigo) == QString::fromLatin1(GetParam().tabla))
        return QString::fromUtf8(t.titulo);
    return {};
  }
};

TEST_P(CadaConsulta, TakesOverThePanelsWhileOpenAndGivesThemBack) {
  const Consulta& c = GetParam();
  PonPaneles();
  QWidget* w = RegistroVentanas::Muestra(QString::fromLatin1(c.nombre));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(mensajes.empty());
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
  EXPECT_TRUE(w->isWindow());
  EXPECT_FALSE(w->isModal());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
  // The design size, within the screen (a small or scaled screen holds less).
  const QSize pantalla = QApplication::primaryScreen()->availableGeometry().size() - QSize(16, 48);
  // boundedTo takes the smaller width and the smaller height separately: a design of 761 x 386
  // against a limit of 784 x 352 gives 761 x 352.
  EXPECT_EQ(w->size(), c.tamano.boundedTo(pantalla));
  EXPECT_EQ(Panel(2), "");
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(Panel(4), Titulo());
  auto* g = Hijo<TablaVXA3>(w, "grdDatos");
  EXPECT_TRUE(g->isVisible());
  EXPECT_EQ(g->NomTabla(), c.tabla);
  EXPECT_EQ(g->AjusteTabla(), c.ajuste);
  EXPECT_EQ(g->pos(), c.rejilla);
  // For Estratos, column 2 counts once in the list and must be merged; column 3 counts zero times
  // and must not be.
  for (int col = 0; col < 8; ++col)
    EXPECT_EQ(g->CombinaColumna(col), std::count(c.combinadas.begin(), c.combinadas.end(), col) == 1) << col;

  // A second request only brings it to the front.
  BarraEstado::PonTexto(4, QStringLiteral("otra"));
  // The same pointer shows that no second window was made, and "otra" left in panel 4 shows that
  // the load did not run again.
  EXPECT_EQ(RegistroVentanas::Muestra(QString::fromLatin1(c.nombre)), w);
  EXPECT_EQ(Panel(4), "otra");

  MenuExportarSoloConExcel(g);

  // Whatever the panels show by then, closing gives back what they showed at the opening.
  BarraEstado::PonTexto(2, QStringLiteral("Erosión"));
  // Filled here so that its clearing at the unload can be seen.
  Globales::ConsultaActual = QStringLiteral("x");
  RegistroVentanas::Descarga(QString::fromLatin1(c.nombre));
  EXPECT_EQ(Panel(2), "Suelo");
  EXPECT_EQ(Panel(3), "Rocosidad");
  EXPECT_EQ(Panel(4), "Tabla del suelo");
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
}

TEST_P(CadaConsulta, AnEmptyTableOpensQuietlyWithPanel4Unchanged) {
  // The table named in the first list is left without rows; the second list, used in the next
  // test, names the tables whose load must fail.
  Provincia({QString::fromLatin1(GetParam().tabla)});
  PonPaneles();
  QWidget* w = RegistroVentanas::Muestra(QString::fromLatin1(GetParam().nombre));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(mensajes.empty());
  EXPECT_EQ(Panel(2), "");
  EXPECT_EQ(Panel(3), "");
  // Panels 2 and 3 are blanked whatever the load finds, while panel 4 keeps its text because there
  // is no table to announce.
  EXPECT_EQ(Panel(4), "Tabla del suelo");
  EXPECT_EQ(Hijo<TablaVXA3>(w, "grdDatos")->AjusteTabla(), 0);
}

TEST_P(CadaConsulta, ADatabaseErrorWhileLoadingIsToldInItsOwnBox) {
  Provincia({}, {QString::fromLatin1(GetParam().tabla)});
  PonPaneles();
  QWidget* w = RegistroVentanas::Muestra(QString::fromLatin1(GetParam().nombre));
  // The window opens in spite of the failed load, with the error told once under its own caption.
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"));
  EXPECT_EQ(mensajes[0].title, QString::fromUtf8(GetParam().caption));
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_EQ(Panel(4), "Tabla del suelo");
  // The panels saved at the opening must survive the error, or the unload would leave them blank.
  RegistroVentanas::Descarga(QString::fromLatin1(GetParam().nombre));
  EXPECT_EQ(Panel(2), "Suelo");
}

// The nombre serves both as the key in RegistroVentanas and as the test's suffix, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ventanas, CadaConsulta,
    ::testing::Values(
        Consulta{"Estratos", "Estratos", "T116", 17, {0, 1, 2, 5, 6}, QSize(722, 414), QPoint(15, 15)},
        Consulta{"EstratosVXA2", "Estratos VXA2", "T116VXA2", 15, {0}, QSize(746, 330), QPoint(15, 15)},
        Consulta{"CodPropiedad",
                 "Códigos de propiedad",
                 "CodigosPropiedad",
                 13,
                 {},
                 QSize(760, 289),
                 QPoint(7, 9)},
        Consulta{"ModCombustible",
                 "Modelos de combustible",
                 "ModCombustible",
                 18,
                 {0, 1},
                 QSize(761, 386),
                 QPoint(7, 9)}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(EntornoFisico, LookUpGridsInTheToolTipColourWhereTheyAskForIt) {
  for (const char* nombre : {"CodPropiedad", "ModCombustible"}) {
    QWidget* w = RegistroVentanas::Muestra(QString::fromLatin1(nombre));
    EXPECT_EQ(Hijo<TablaVXA3>(w, "grdDatos")->ColorFondoTabla(), kColorFondoInfo) << nombre;
  }
  QWidget* e = RegistroVentanas::Muestra(QStringLiteral("Estratos"));
  // Estratos keeps another grid colour, although its window has the tool-tip background like the
  // rest.
  EXPECT_NE(Hijo<TablaVXA3>(e, "grdDatos")->ColorFondoTabla(), kColorFondoInfo);
}

// On the sample province the strata table is wider than the design: the look-up opens wide
// enough for all its columns, within the screen, and Escape closes it.
TEST_F(EntornoFisico, LookUpsOpenWideEnoughForTheirTableAndEscapeClosesThem) {
  if (!QFileInfo(testpaths::programDir("41/41.mdb")).isFile()) GTEST_SKIP() << "no sample province";
  Globales::ConexionBD = ado::Connection::open(testpaths::programDir("41/41.mdb"));
  Globales::RutaDatos = testpaths::programDir("41");
  for (const char* nombre : {"Estratos", "EstratosVXA2", "CodPropiedad", "ModCombustible"}) {
    BarraEstado::PonTexto(2, QStringLiteral("Suelo"));
    QWidget* w = RegistroVentanas::Muestra(QString::fromLatin1(nombre));
    ASSERT_NE(w, nullptr) << nombre;
    // Lets pending layout and resize events run before any geometry is measured.
    QApplication::processEvents();
    auto* g = Hijo<TablaVXA3>(w, "grdDatos");
    ASSERT_GT(g->NumRegistros(), 0) << nombre;
    QTableView* v = g->vista();
    const QRect pantalla = QApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(w->geometry())) << nombre;
    EXPECT_LE(g->x() + g->width(), w->width()) << nombre;
    // With the grid at x 15, columns of 900 in all and a frame of 1, necesita is 917. The same
    // margin on the right makes 932, which fits a screen of 1024 (limit 1008) but not one of 800
    // (limit 784).
    const int necesita = g->x() + v->horizontalHeader()->length() + v->frameWidth() * 2;
    if (necesita + g->x() <= pantalla.width() - 16) {
      // Every column inside the window, none behind a scroll bar.
      EXPECT_LE(necesita, w->width()) << nombre;
      EXPECT_FALSE(v->horizontalScrollBar()->isVisible()) << nombre;
    } else {
      // A table wider than the screen: as wide as the screen lets it be.
      EXPECT_EQ(w->width(), pantalla.width() - 16) << nombre;
    }
    w->activateWindow();
    // The key goes to the grid's view and not to the window, so Escape has to work while the table
    // has the focus.
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible()) << nombre;
    EXPECT_EQ(Panel(2), "Suelo") << nombre;
  }
}
