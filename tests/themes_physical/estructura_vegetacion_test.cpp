// The vegetation-structure window on the sample province as a user drives it: tabs, options, the
// data/map toggle, the table buttons and the column boxes.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "tests/themes_physical/entorno_muestra.h"
#include "themes_physical/EstructuraVegetacion.h"

namespace {

// Each text serves twice, as the button's caption and as what panel 4 must show after the press.
// The leading space is part of both comparisons.
const char* const kCmd1 =
    " 111. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y FRACCIÓN DE CABIDA CUBIERTA";
const char* const kCmd2 = " 122. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y FRACCIÓN DE CABIDA CUBIERTA";

}  // namespace

class EstructuraTest : public EntornoMuestra {
 protected:
  EstructuraVegetacion* Abre() {
    auto* w = qobject_cast<EstructuraVegetacion*>(
        RegistroVentanas::Muestra(QStringLiteral("EstructuraVegetacion")));
    EXPECT_NE(w, nullptr);
    // A fixed size keeps the layout, and with it the places the tests click, the same from run to
    // run.
    w->resize(800, 500);
    QApplication::processEvents();
    return w;
  }
  // A click on the tab's strip, as the user chooses it.
  static void Pestana(QWidget* w, int i) {
    // Choosing a tab may load a table or open a map, so the events are drained before the caller
    // checks the result. A click on the current tab starts none of this, which is why some tests
    // below visit another tab first.
    QTabBar* barra = Hijo<QTabWidget>(w, "SSTab1")->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    QApplication::processEvents();
  }
  static TablaVXA3* G(QWidget* w, int n) { return Hijo<TablaVXA3>(w, n == 1 ? "grdDatos1" : "grdDatos2"); }
  // The boxes are named like the members of an array, counted from 0: "ChkPor" with 5 gives
  // "ChkPor(5)".
  static QCheckBox* Casilla(QWidget* w, const char* arreglo, int i) {
    return Hijo<QCheckBox>(w, QStringLiteral("%1(%2)").arg(QString::fromLatin1(arreglo)).arg(i));
  }
  // Only this one of the two toggle buttons on show.
  static void SoloVerDatos(QWidget* w) {
    EXPECT_TRUE(Visible(w, "cmddatos1"));
    EXPECT_FALSE(Visible(w, "cmdDatos2"));
    for (const char* n :
         {"frmporcentaje", "frmdatos", "cmd1", "cmd2", "Cmdestratos", "grdDatos1", "grdDatos2"})
      EXPECT_FALSE(Visible(w, n)) << n;
  }
};

TEST_F(EstructuraTest, OpensOnTheFirstTabInTheMapState) {
  EstructuraVegetacion* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Caracterización estructural de las poblaciones");
  auto* tab = Hijo<QTabWidget>(w, "SSTab1");
  ASSERT_EQ(tab->count(), 6);
  const char* captions[] = {"1.Estructura espacial",           "2.Estructura específica",
                            "3.Estructura de edades",          "4.Estructura según nacimiento",
                            "5.Origen de la masa por especie", "6.Formas fundamentales de masa/especie"};
  // The captions carry a number that panel 3 leaves out: "1.Estructura espacial" on the tab,
  // "Estructura espacial" in the panel.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tab->tabText(i), QString::fromUtf8(captions[i]));
  EXPECT_EQ(tab->currentIndex(), 0);
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptFcc")->isChecked());
  EXPECT_TRUE(Visible(w, "FrameEEspacial"));
  SoloVerDatos(w);
  EXPECT_EQ(Hijo<QGroupBox>(w, "frmdatos")->title(), " F. C. C. ");
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd1")->text(), kCmd1);
  EXPECT_EQ(Hijo<QPushButton>(w, "cmd2")->text(), kCmd2);
  EXPECT_EQ(Hijo<QLabel>(w, "Label1")->text(), "CARACTERIZACIÓN ESTRUCTURAL DE LAS POBLACIONES");
  EXPECT_EQ(Panel(2), "Estructura de Vegetación");
  EXPECT_EQ(Panel(3), "Estructura espacial");
  EXPECT_EQ(Panel(4), "F.c.c.");
  // Left() counts 15 units to the pixel, so 4755 is pixel 317, to the right of the tab control,
  // which ends at 14 + 285 = 299.
  EXPECT_EQ(G(w, 1)->Left(), 4755);
  EXPECT_EQ(Hijo<QWidget>(w, "SSTab1")->geometry(), QRect(14, 34, 285, 425));
  // The map state does not open a map by itself; that takes a press of the map button.
  EXPECT_TRUE(documentos.isEmpty());
  EXPECT_TRUE(mensajes.empty());
}

// Follows one session on the first tab, each step starting from the state the previous one left:
// data state, both grids, a cleared box, the other table, and back to the map state. Reordering
// the steps changes what the later checks prove.
TEST_F(EstructuraTest, DataStateLoadsT111AndItsTwinAndTheBoxesActOnBoth) {
  EstructuraVegetacion* w = Abre();
  Pulsa(w, "cmddatos1");
  EXPECT_FALSE(Visible(w, "cmddatos1"));
  for (const char* n : {"cmdDatos2", "frmporcentaje", "frmdatos", "cmd1", "cmd2"})
    EXPECT_TRUE(Visible(w, n)) << n;
  Pulsa(w, "cmd1");
  ASSERT_TRUE(mensajes.empty());
  TablaVXA3* g1 = G(w, 1);
  TablaVXA3* g2 = G(w, 2);
  ASSERT_TRUE(g1->isVisibleTo(w));
  ASSERT_TRUE(g2->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), "T111");
  EXPECT_EQ(g2->NomTabla(), "T111p");
  EXPECT_EQ(g1->Top(), 30);
  EXPECT_EQ(g2->Top(), 3360);
  EXPECT_EQ(g1->AjusteTabla(), 8);
  EXPECT_EQ(g2->AjusteTabla(), 5);
  EXPECT_EQ(g2->AnchoPrimeraColumna(), 1350);
  // On this tab panel 4 takes the caption of the button pressed; the tabs that load T151, T152Arb,
  // T153 and T154 write the grid's own title instead.
  EXPECT_EQ(Panel(4), kCmd1);
  EXPECT_FALSE(Visible(w, "Cmdestratos"));
  // Column 0 names the row and has no box, so box i governs column i + 1: ChkPor(5) acts on column
  // 6, "Total".
  const QStringList todas = {
      "Formación forestal dominante", "5-9%", "10-19%", "20-39%", "40-69%", "70-100%", "Total"};
  EXPECT_EQ(ColumnasVisibles(g1), todas);
  // Clearing "Total" hides column 6 in both grids at once.
  QTest::mouseClick(Casilla(w, "ChkPor", 5), Qt::LeftButton);
  QStringList sinTotal = todas;
  sinTotal.removeLast();
  EXPECT_EQ(ColumnasVisibles(g1), sinTotal);
  EXPECT_EQ(ColumnasVisibles(g2), sinTotal);

  // cmd2: the twin goes, T122 lower with the same choice, the strata button comes.
  Pulsa(w, "cmd2");
  EXPECT_EQ(g1->NomTabla(), "T122");
  EXPECT_EQ(g1->Top(), 1980);
  EXPECT_TRUE(g1->isVisibleTo(w));
  EXPECT_FALSE(g2->isVisibleTo(w));
  // T122 was loaded after the box was cleared, so the load itself has to apply the choice again to
  // the new columns.
  EXPECT_FALSE(ColumnasVisibles(g1).contains("Total"));
  EXPECT_EQ(ColumnasVisibles(g1).first(), "Estrato");
  EXPECT_TRUE(Visible(w, "Cmdestratos"));
  EXPECT_TRUE(Visible(w, "frmporcentaje"));
  EXPECT_EQ(Panel(4), kCmd2);
  Pulsa(w, "Cmdestratos");
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("Estratos")), nullptr);

  // The map button turns the tab back to the map state and opens map 121.
  Pulsa(w, "cmdDatos2");
  SoloVerDatos(w);
  // The whole list is compared, so this also shows that none of the earlier presses opened a
  // document.
  EXPECT_EQ(documentos, QStringList{Documento("PDF/mapa121.pdf")});
}

// One way to reach a map: the tab, the option to press on it if there is one, and the file and
// panel text expected.
struct Mapa {
  const char* nombre;
  int pestana;
  const char* opcion;  // nullptr: entering the tab is enough
  const char* archivo;
  const char* panel4;
};

class CadaMapa : public EstructuraTest, public ::testing::WithParamInterface<Mapa> {};

TEST_P(CadaMapa, OpensItsPdfMapOnce) {
  const Mapa& c = GetParam();
  EstructuraVegetacion* w = Abre();
  Pestana(w, c.pestana);
  if (c.opcion) Pulsa(w, c.opcion);
  // Comparing with a list of one catches a map opened twice, once on entering the tab and again by
  // the option. For FormaPrincipal it also shows that entering the tab opens nothing before the
  // option is pressed.
  EXPECT_EQ(documentos, QStringList{Documento(QString::fromLatin1(c.archivo))});
  EXPECT_EQ(Panel(4), QString::fromUtf8(c.panel4));
  EXPECT_TRUE(mensajes.empty());
  EXPECT_FALSE(Visible(w, "grdDatos1"));
}

INSTANTIATE_TEST_SUITE_P(
    Estructura, CadaMapa,
    ::testing::Values(Mapa{"DistribucionEspacial", 0, "OptDistribucionespacial", "PDF/mapa122.pdf",
                           "Distribución espacial"},
                      Mapa{"ComposicionEspecifica", 1, nullptr, "PDF/mapa123.pdf", "Composición específica"},
                      Mapa{"FormaPrincipal", 2, "OptFormaprincipal", "PDF/mapa124.pdf",
                           "Forma principal de masa y edad en masas coetáneas o regulares"}),
    [](const ::testing::TestParamInfo<Mapa>& i) { return std::string(i.param.nombre); });

TEST_F(EstructuraTest, DistribucionEspacialHidesTheWholeSpatialFrameButItself) {
  EstructuraVegetacion* w = Abre();
  // Loads both grids first, so that there is something to hide when the option is chosen.
  Pulsa(w, "cmddatos1");
  Pulsa(w, "cmd1");
  Pulsa(w, "OptDistribucionespacial");
  EXPECT_TRUE(Visible(w, "FrameEEspacial"));
  for (const char* n : {"cmddatos1", "cmdDatos2", "frmporcentaje", "frmdatos", "grdDatos1", "grdDatos2"})
    EXPECT_FALSE(Visible(w, n)) << n;
  // Going back to the first option gives the map state, not the data state with the tables that
  // were on show before.
  Pulsa(w, "OptFcc");
  SoloVerDatos(w);
  EXPECT_EQ(Panel(4), "F.c.c.");
}

// What entering a tab must leave on show. etiqueta and marco are read only when tabla is set, so
// the other cases need no names there.
struct CasoPestana {
  const char* nombre;
  int indice;
  const char* panel3;
  const char* tabla;  // loaded on entering the tab, nullptr: none
  const char* etiqueta;
  const char* marco;
};

class CadaPestana : public EstructuraTest, public ::testing::WithParamInterface<CasoPestana> {};

TEST_P(CadaPestana, WritesPanel3AndLoadsWhatTheTabLoadsAtOnce) {
  const CasoPestana& c = GetParam();
  EstructuraVegetacion* w = Abre();
  // Fills both grids on the first tab. Without this the checks for hidden grids would pass even if
  // a tab change hid nothing.
  Pulsa(w, "cmddatos1");
  Pulsa(w, "cmd1");
  Pestana(w, c.indice);
  EXPECT_EQ(Panel(3), QString::fromUtf8(c.panel3));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_FALSE(Visible(w, "Cmdestratos"));
  TablaVXA3* g1 = G(w, 1);
  if (c.tabla) {
    ASSERT_TRUE(g1->isVisibleTo(w));
    EXPECT_EQ(g1->NomTabla(), c.tabla);
    EXPECT_EQ(g1->Top(), 1980);
    EXPECT_EQ(g1->AjusteTabla(), 8);
    // The expected text is read from the grid, so the test follows the title the database gives
    // and holds no copy of it.
    EXPECT_EQ(Panel(4), g1->TituloCaption());
    EXPECT_TRUE(Visible(w, c.etiqueta));
    EXPECT_TRUE(Visible(w, c.marco));
  } else {
    EXPECT_FALSE(g1->isVisibleTo(w));
  }
  EXPECT_TRUE(mensajes.empty());
}

// Only the last two tabs load a table on entering. Tab 1 opens a map instead, checked by CadaMapa,
// and tabs 2 and 3 wait for an option or a button.
INSTANTIATE_TEST_SUITE_P(
    Estructura, CadaPestana,
    ::testing::Values(CasoPestana{"Especifica", 1, "Estructura específica", nullptr, "", ""},
                      CasoPestana{"Edades", 2, "Estructura de edades", nullptr, "", ""},
                      CasoPestana{"Nacimiento", 3, "Estructura según nacimiento", nullptr, "", ""},
                      CasoPestana{"OrigenMasa", 4, "Origen de la masa por especie", "T153", "LblOrigenmasa",
                                  "frmorigenmasa"},
                      CasoPestana{"Formas", 5, "Formas fundamentales de masa/especie", "T154", "LblForma",
                                  "frmforma"}),
    [](const ::testing::TestParamInfo<CasoPestana>& i) { return std::string(i.param.nombre); });

TEST_F(EstructuraTest, ColumnBoxesOfTheSpeciesTabsKeepTheUsersChoice) {
  struct Caso {
    int pestana;
    const char* arreglo;
    int casilla;
    const char* columna;
  };
  const Caso casos[] = {{4, "Chkorigenmasa", 2, "Brote de cepa o raíz"}, {5, "Chkforma", 0, "Monte Alto"}};
  EstructuraVegetacion* w = Abre();
  for (const Caso& c : casos) {
    Pestana(w, c.pestana);
    TablaVXA3* g1 = G(w, 1);
    // The column must be on show beforehand; with a wrong heading in the table of cases, the
    // checks for its absence below would pass without proving anything.
    ASSERT_TRUE(ColumnasVisibles(g1).contains(QString::fromUtf8(c.columna)));
    QTest::mouseClick(Casilla(w, c.arreglo, c.casilla), Qt::LeftButton);
    EXPECT_FALSE(ColumnasVisibles(g1).contains(QString::fromUtf8(c.columna))) << c.arreglo;
    // Leaving and entering the tab again loads the table with the choice applied.
    Pestana(w, 0);
    Pestana(w, c.pestana);
    EXPECT_TRUE(g1->isVisibleTo(w));
    EXPECT_FALSE(ColumnasVisibles(g1).contains(QString::fromUtf8(c.columna))) << c.arreglo;
  }
}

TEST_F(EstructuraTest, EstadoDeMasaShowsItsDataButtonWhichLoadsT151) {
  EstructuraVegetacion* w = Abre();
  Pestana(w, 2);
  EXPECT_FALSE(Visible(w, "cmdDatos"));
  Pulsa(w, "OptEstadomasa");
  // Panel 4 changes twice: the option writes its own name, and the data button then replaces it
  // with the title of the loaded table.
  EXPECT_EQ(Panel(4), "Estado de masa");
  ASSERT_TRUE(Visible(w, "cmdDatos"));
  Pulsa(w, "cmdDatos");
  TablaVXA3* g1 = G(w, 1);
  ASSERT_TRUE(g1->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), "T151");
  EXPECT_EQ(g1->Top(), 1980);
  EXPECT_EQ(g1->AjusteTabla(), 5);
  EXPECT_EQ(Panel(4), g1->TituloCaption());
  // Forma principal: the map, and the data button goes.
  Pulsa(w, "OptFormaprincipal");
  EXPECT_FALSE(Visible(w, "cmdDatos"));
  EXPECT_FALSE(g1->isVisibleTo(w));
  // Entering the tab again clears both options.
  Pestana(w, 1);
  Pestana(w, 2);
  // By default Qt refuses to uncheck the marked radio button of an exclusive group through
  // setChecked(false). Having both clear therefore needs the exclusivity lifted for a moment, and
  // a plain call would leave this option marked.
  EXPECT_FALSE(Hijo<QRadioButton>(w, "OptFormaprincipal")->isChecked());
  EXPECT_FALSE(Hijo<QRadioButton>(w, "OptEstadomasa")->isChecked());
}

TEST_F(EstructuraTest, OriginOfTheSpeciesByTreeOrShrubType) {
  EstructuraVegetacion* w = Abre();
  // A box cleared while no grid is on show still counts at the next load.
  Pestana(w, 3);
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptProcedencia")->isChecked());
  EXPECT_TRUE(Hijo<QRadioButton>(w, "Optarboreo")->isChecked());
  EXPECT_EQ(Panel(4), "Procedencia geográfica de las especies vegetales");
  EXPECT_TRUE(Visible(w, "Frmtipo"));
  EXPECT_TRUE(Visible(w, "frmarboreas"));
  EXPECT_EQ(Hijo<QLabel>(w, "LblArboreas")->text(),
            "152. Procedencia geográfica de las especies vegetales arbóreas");
  // Box 1 governs column 2, the one between "Autóctono" and "Asilvestrado", which is missing from
  // the headings expected below.
  QTest::mouseClick(Casilla(w, "ChkProcedencia", 1), Qt::LeftButton);
  Pulsa(w, "cmddatosEstructuraNacimiento");
  TablaVXA3* g1 = G(w, 1);
  ASSERT_TRUE(g1->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), "T152Arb");
  EXPECT_EQ(g1->Top(), 780);
  EXPECT_EQ(g1->AjusteTabla(), 8);
  EXPECT_EQ(g1->AnchoPrimeraColumna(), 2800);
  // The parentheses around the list are needed: the preprocessor would otherwise take the commas
  // inside the braces as separators of macro arguments.
  EXPECT_EQ(ColumnasVisibles(g1), (QStringList{"Especie", "Autóctono", "Asilvestrado", "Total"}));
  EXPECT_EQ(Panel(4), g1->TituloCaption());

  // The option changes the label at once, but the table only with the next press of the data
  // button. The column hidden for the trees stays hidden in T152Mat too.
  Pulsa(w, "optarbustivo");
  EXPECT_EQ(Hijo<QLabel>(w, "LblArboreas")->text(),
            "152. Procedencia geográfica de las especies vegetales arbustivas");
  Pulsa(w, "cmddatosEstructuraNacimiento");
  EXPECT_EQ(g1->NomTabla(), "T152Mat");
  EXPECT_EQ(ColumnasVisibles(g1), (QStringList{"Especie", "Autóctono", "Asilvestrado", "Total"}));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(EstructuraTest, BackOnTheFirstTabOnlyVerDatosIsOnShow) {
  EstructuraVegetacion* w = Abre();
  Pulsa(w, "cmddatos1");
  // cmd2 is used because it also brings the strata button on show, one more control that must be
  // gone on the return.
  Pulsa(w, "cmd2");
  Pestana(w, 4);
  Pestana(w, 0);
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptFcc")->isChecked());
  EXPECT_EQ(Panel(3), "Estructura espacial");
  EXPECT_EQ(Panel(4), "F.c.c.");
  SoloVerDatos(w);
  // And the toggle still works from there.
  Pulsa(w, "cmddatos1");
  EXPECT_TRUE(Visible(w, "cmdDatos2"));
  EXPECT_FALSE(Visible(w, "cmddatos1"));
}

TEST_F(EstructuraTest, ActivationDiscardsWhatWasOnShow) {
  EstructuraVegetacion* w = Abre();
  Pestana(w, 5);
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  QWidget otra;
  // Reports the activation directly, without an MDI area. Another widget is announced first so
  // that the second call counts as the window coming back, not as a repeat.
  FormularioAmbito::NotificaHijaActiva(&otra);
  FormularioAmbito::NotificaHijaActiva(w);
  EXPECT_EQ(Hijo<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
  EXPECT_EQ(Panel(3), "Estructura espacial");
  SoloVerDatos(w);
  // The labels and frames of the other tabs are not covered by SoloVerDatos, so they are checked
  // here. The window was left on the last tab, whose label and frame were on show.
  for (const char* n :
       {"LblForma", "frmforma", "LblOrigenmasa", "frmorigenmasa", "LblArboreas", "frmarboreas"})
    EXPECT_FALSE(Visible(w, n)) << n;
  w->close();
  EXPECT_EQ(Panel(2), "");
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(Panel(4), "");
}

TEST_F(EstructuraTest, EmptyTablesOfTheFirstTabLeaveNoMessageAndNoStaleTable) {
  // Vacia and Rompe only build a statement in this fixture; Provincia runs it on a fresh copy of
  // the database and then connects. This has to come before the window opens.
  Provincia({Vacia("T122")});
  EstructuraVegetacion* w = Abre();
  Pulsa(w, "cmddatos1");
  Pulsa(w, "cmd1");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  Pulsa(w, "cmd2");
  // The first tab keeps silent about an empty table, whereas the tabs tested next report it in a
  // box. Panel 4 still names the button pressed, although no table is on show.
  EXPECT_TRUE(mensajes.empty());
  // T111 does not stay on show under the title of 122.
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_FALSE(Visible(w, "frmporcentaje"));
  EXPECT_EQ(Panel(4), kCmd2);
}

TEST_F(EstructuraTest, EmptyAndBrokenTablesOfTheOtherTabs) {
  // One table is emptied and the other broken, to set the two outcomes side by side: an empty
  // table is reported under the title "VXA3", a database error under the window's own title.
  Provincia({Vacia("T153"), Rompe("T154")});
  EstructuraVegetacion* w = Abre();
  Pestana(w, 4);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada. ");
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  Pestana(w, 5);
  // The list is not cleared between the tabs, so the second message is at index 1.
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_TRUE(mensajes[1].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[1].text.toStdString();
  EXPECT_EQ(mensajes[1].title, "Caracterización estructural de las poblaciones");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EstructuraTest, TheRightPressOnEitherGridOpensTheExportMenu) {
  Globales::ExcelDisponible = true;
  EstructuraVegetacion* w = Abre();
  Pulsa(w, "cmddatos1");
  Pulsa(w, "cmd1");
  // Both grids are loaded first, then the handler is called directly with the right button. The
  // list compared below also fixes the order: one menu for each grid, the upper one first.
  for (TablaVXA3* g : {G(w, 1), G(w, 2)}) FormularioAmbito::PulsaRatonTabla(g, 2);
  EXPECT_EQ(menus, (std::vector<TablaVXA3*>{G(w, 1), G(w, 2)}));
}

// A picture of each tab for a person to compare with the design: VXA_CAPTURAS=<folder> (Xvfb).
TEST_F(EstructuraTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  EstructuraVegetacion* w = Abre();
  Pulsa(w, "cmddatos1");
  Pulsa(w, "cmd1");
  QTest::qWait(200);
  w->grab().save(carpeta + "/EstructuraVegetacion-0.png");
  // Tab 1 is left out: entering it opens a map and loads no table. Tab 3 shows its table only
  // after its button is pressed, tabs 4 and 5 load theirs on entering, and tab 2 is pictured with
  // no option chosen.
  for (int i = 2; i <= 5; ++i) {
    Pestana(w, i);
    if (i == 3) Pulsa(w, "cmddatosEstructuraNacimiento");
    QTest::qWait(200);
    w->grab().save(carpeta + QStringLiteral("/EstructuraVegetacion-%1.png").arg(i));
  }
}
