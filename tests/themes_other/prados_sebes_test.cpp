// The meadows-with-hedgerows window on the sample province as a user drives it: the three tabs,
// every indicator with its table and layout, the species list and its bound filter, the category
// boxes, the soil indicator's two grids, the fuel-model look-up and the failures.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "platform/controls/combo_box.h"
#include "tests/themes_other/entorno_otros.h"
#include "themes_other/PradosSebes.h"

// Drives the window as a whole: tests press its options by object name, then read back the grids'
// table, caption and layout, the status panels and the message boxes gathered in mensajes. The
// fixture's helpers find the widgets; a parameterised suite follows one path of clicks per
// indicator, and the remaining tests take the cases that need several steps. Changes to the
// database go through Provincia before Abre, so that the window opens on them. Expected species
// and row counts come from Consulta, which asks the database directly and so does not depend on
// the grid under test.
class PradosSebesTest : public EntornoOtros {
 protected:
  // The base class is named explicitly because this Abre hides its template of the same name.
  PradosSebes* Abre() { return EntornoOtros::Abre<PradosSebes>("PradosSebes"); }
  static TablaVXA3* G(QWidget* w) { return Hijo<TablaVXA3>(w, "grdDatos"); }
  static TablaVXA3* Por(QWidget* w) { return Hijo<TablaVXA3>(w, "grdDatosPor"); }
  static ComboBox* Especies(QWidget* w) { return Hijo<ComboBox>(w, "cboEspecie"); }
  // The index is part of the object name and starts at 0, while captions and grid columns start at
  // 1: box 1 governs "CATEGORÍA 2", which is grid column 2.
  static QCheckBox* Casilla(QWidget* w, int i) {
    return Hijo<QCheckBox>(w, QStringLiteral("chkcate(%1)").arg(i));
  }
  // A click on the tab's strip, as the user changes tab.
  static void Pestana(QWidget* w, int i) {
    // tabRect answers in the bar's own coordinates, which is what mouseClick expects when given
    // the bar, so the centre needs no mapping.
    QTabBar* barra = Hijo<QTabWidget>(w, "SSTab1")->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
  }
  // Keeps the order of the list, so comparing the result with a sorted query checks the order as
  // well as the contents.
  static QStringList Elementos(ComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->ListCount(); ++i) l << c->List(i);
    return l;
  }
  // Returns the first column of the result as text, with valores bound to the question marks in
  // order. No rows give an empty list, so callers that index [0] at once ask for COUNT(*), which
  // yields one row even when nothing matches.
  static QStringList Consulta(const QString& sql, const QVariantList& valores = {}) {
    ado::Recordset rs;
    rs.open(sql, Globales::ConexionBD, valores);
    QStringList l;
    // Starts reading without moveFirst: it relies on open leaving the cursor on the first record.
    for (; !rs.eof(); rs.moveNext()) l << rs.value(0).toString();
    return l;
  }
  // findChildren descends through nested frames and includes hidden buttons, so passing the window
  // covers all its tabs, while passing one frame limits the answer to that frame.
  static QList<QRadioButton*> Marcadas(QWidget* w) {
    QList<QRadioButton*> l;
    for (QRadioButton* o : w->findChildren<QRadioButton*>())
      if (o->isChecked()) l << o;
    return l;
  }
  // Chooses a species of the list with the arrow keys and loads it.
  static void VerDatos(QWidget* w, const QString& especie) {
    ComboBox* c = Especies(w);
    // The text is set whole, so it need not be an entry of the list; that lets a test ask for a
    // species that does not exist.
    c->setEditText(especie);
    Pulsa(w, "cmdDatosFisico");
  }
};

TEST_F(PradosSebesTest, OpensOnFisicoExistenciasWithNothingLoaded) {
  PradosSebes* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Prados con sebes");
  auto* tab = Hijo<QTabWidget>(w, "SSTab1");
  EXPECT_EQ(tab->currentIndex(), 0);
  EXPECT_EQ(tab->tabText(0), "Físico");
  EXPECT_EQ(tab->tabText(1), "Riesgos");
  EXPECT_EQ(tab->tabText(2), "Técnico");
  // Comparing the full list, not just this button, also proves that no indicator is marked on
  // opening.
  EXPECT_EQ(Marcadas(w), QList<QRadioButton*>{Hijo<QRadioButton>(w, "optFisico(0)")});
  EXPECT_TRUE(Visible(w, "fraExistencias"));
  // isVisibleTo(w) tells whether the widget would show if w did, so the result does not depend on
  // the window being on screen.
  for (const char* n :
       {"fraRegeneracion", "fraFisiografia", "fraSuelo", "fraDatosFisico", "grdDatos", "grdDatosPor"})
    EXPECT_FALSE(Hijo<QWidget>(w, n)->isVisibleTo(w)) << n;
  EXPECT_EQ(Panel(2), "Prados con sebes");
  EXPECT_EQ(Panel(3), "Físico - Existencias");
  EXPECT_EQ(Panel(4), "");
  EXPECT_EQ(Hijo<QLabel>(w, "Titulo1")->text(), "PRADOS CON SEBES");
  // The boxes start ticked but disabled: all categories count as chosen, and the user can't change
  // them until the development table is loaded.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Casilla(w, i)->isChecked()) << i;
    EXPECT_FALSE(Casilla(w, i)->isEnabled()) << i;
  }
  EXPECT_EQ(Casilla(w, 2)->text(), "CATEGORÍA 3 (Altura>=130cm D.n.<2,5cm)");
  EXPECT_EQ(Casilla(w, 2)->toolTip(), "h>=130cm D.n.<2,5cm");
  // The tab control below spans x from 4 to 4 + 344 = 348, so the grid starts 4 pixels to its
  // right.
  EXPECT_EQ(Hijo<QWidget>(w, "grdDatos")->pos(), QPoint(352, 2));
  EXPECT_EQ(Hijo<QWidget>(w, "SSTab1")->geometry(), QRect(4, 28, 344, 431));
  EXPECT_TRUE(mensajes.empty());
}

// A row holds the clicks in the order they are made (tab, category, option) and then what the
// window must show. Rows are matched to fields by position, so a new field must be added to all of
// them.
struct CasoIndicador {
  const char* nombre;     // the case's name
  int pestana;            // the tab
  const char* categoria;  // the category or risk option pressed first; nullptr: none
  const char* opcion;
  const char* tabla;
  // The exact value AjusteTabla must report once the table is loaded.
  int ajuste;
  bool estilo;        // EstiloTabla 3
  const char* marco;  // the data frame the row sets; nullptr: none
  // Read only when marco is set; rows with a null marco carry false as a filler.
  bool marcoVisible;
  const char* panel3;
};
// googletest finds this overload through the argument's type and uses it to print the parameter;
// without it, a failure would show the struct as raw bytes.
void PrintTo(const CasoIndicador& c, std::ostream* os) { *os << c.opcion; }

class CadaIndicador : public PradosSebesTest, public ::testing::WithParamInterface<CasoIndicador> {};

TEST_P(CadaIndicador, LoadsItsTableWithItsLayoutAndSetsItsDataFrame) {
  const CasoIndicador& c = GetParam();
  PradosSebes* w = Abre();
  Pestana(w, c.pestana);
  // A null category means that the option is reachable as soon as the tab is shown, as with
  // optExistencias(1) on the opening page.
  if (c.categoria) Pulsa(w, c.categoria);
  auto* o = Hijo<QRadioButton>(w, c.opcion);
  Pulsa(w, c.opcion);
  // Fatal, so a failed load stops here instead of producing a string of misleading grid failures.
  // The message is streamed only when the check fails, and then mensajes has an element 0.
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  EXPECT_TRUE(o->isChecked());
  TablaVXA3* g = G(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), c.tabla);
  EXPECT_EQ(g->AjusteTabla(), c.ajuste);
  // Compares two truth values, so a row with estilo false also fails if the grid does take style
  // 3.
  EXPECT_EQ(g->EstiloTabla() == 3, c.estilo);
  // Panel 4 must repeat the caption of the option, so the expected text is read from the button
  // and not kept in the table.
  EXPECT_EQ(Panel(4), o->text());
  EXPECT_EQ(Panel(3), QString::fromUtf8(c.panel3));
  if (c.marco) {
    EXPECT_EQ(Visible(w, c.marco), c.marcoVisible) << c.marco;
  }
  // qstrcmp gives 0 on equality, so this branch takes the tables other than T514sa. That one
  // shares the space with a second grid and is placed from a fixed top, so neither check would
  // hold for it.
  if (qstrcmp(c.tabla, "T514sa") != 0) {
    EXPECT_FALSE(Por(w)->isVisibleTo(w));
    // Centred on the tab control.
    auto* tab = Hijo<QWidget>(w, "SSTab1");
    // Compares midlines with 2 pixels of slack. With the tab at y 28 and height 431 the midline is
    // 243.5, so a grid 200 high passes with y from 142 to 145.
    EXPECT_NEAR(g->y() + g->height() / 2.0, tab->y() + tab->height() / 2.0, 2);
  }
  // Every row of a percentage table adds to 100.
  if (g->TituloCaption().endsWith("PORCENTAJE (%)")) {
    // The caption's ending decides whether the check applies, so it covers percentage tables
    // without a field in the case. Sums from 99.95 to 100.05 are accepted.
    for (int f : FilasDatos(g)) EXPECT_NEAR(SumaFila(g, f), 100.0, 0.05) << f;
  }
}

// optExistencias(0) has no row because it only fills the species list and loads no table until
// cmdDatosFisico is pressed. The lambda makes nombre the test's suffix, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    PradosSebes, CadaIndicador,
    ::testing::Values(CasoIndicador{"Densidad", 0, nullptr, "optExistencias(1)", "T301s", 18, true,
                                    "fraDatosFisico", false, "Físico - Existencias"},
                      CasoIndicador{"Matorral", 0, nullptr, "optExistencias(2)", "T502s", 17, true,
                                    "fraDatosFisico", false, "Físico - Existencias"},
                      CasoIndicador{"PiesMayores", 0, "optFisico(1)", "optRegeneracion(0)", "T210s", 17, true,
                                    "fraDatosFisico", false, "Físico - Regeneración"},
                      CasoIndicador{"TipoRegeneracion", 0, "optFisico(1)", "optRegeneracion(1)", "T501sa", 17,
                                    true, nullptr, false, "Físico - Regeneración"},
                      CasoIndicador{"CategoriaDesarrollo", 0, "optFisico(1)", "optRegeneracion(2)", "T501sb",
                                    17, true, nullptr, false, "Físico - Regeneración"},
                      CasoIndicador{"DensidadRegeneracion", 0, "optFisico(1)", "optRegeneracion(3)", "T501sc",
                                    17, true, nullptr, false, "Físico - Regeneración"},
                      CasoIndicador{"Altitud", 0, "optFisico(2)", "optFisiografia(0)", "T108s", 18, true,
                                    nullptr, false, "Físico - Fisiografía"},
                      CasoIndicador{"Pendiente", 0, "optFisico(2)", "optFisiografia(1)", "T109s", 18, true,
                                    nullptr, false, "Físico - Fisiografía"},
                      CasoIndicador{"Orientacion", 0, "optFisico(2)", "optFisiografia(2)", "T113s", 18, true,
                                    nullptr, false, "Físico - Fisiografía"},
                      CasoIndicador{"ClaseSuelo", 0, "optFisico(3)", "optSuelo(0)", "T503s", 6, false,
                                    nullptr, false, "Físico - Suelo"},
                      CasoIndicador{"TipoReaccion", 0, "optFisico(3)", "optSuelo(1)", "T514sa", 7, false,
                                    nullptr, false, "Físico - Suelo"},
                      CasoIndicador{"MateriaOrganica", 0, "optFisico(3)", "optSuelo(2)", "T515s", 6, false,
                                    nullptr, false, "Físico - Suelo"},
                      CasoIndicador{"Erosion", 1, "optRiesgos(0)", "optErosion", "T507s", 8, true,
                                    "fraDatosRiesgos", false, "Riesgos - Erosión"},
                      CasoIndicador{"ModeloCombustible", 1, "optRiesgos(1)", "optIncendios(0)", "T516s", 15,
                                    true, "fraDatosRiesgos", true, "Riesgos - Incendios"},
                      CasoIndicador{"CapaProtectora", 1, "optRiesgos(1)", "optIncendios(1)", "T504s", 10,
                                    true, "fraDatosRiesgos", false, "Riesgos - Incendios"},
                      CasoIndicador{"Dinamica", 1, "optRiesgos(1)", "optIncendios(2)", "T517s", 10, true,
                                    "fraDatosRiesgos", false, "Riesgos - Incendios"},
                      CasoIndicador{"Cortas", 2, nullptr, "optTecnico(0)", "T512s", 8, true, nullptr, false,
                                    "Técnico"},
                      CasoIndicador{"PreparacionSuelo", 2, nullptr, "optTecnico(1)", "T510s", 10, true,
                                    nullptr, false, "Técnico"},
                      CasoIndicador{"Tratamientos", 2, nullptr, "optTecnico(2)", "T511s", 8, true, nullptr,
                                    false, "Técnico"}),
    [](const ::testing::TestParamInfo<CasoIndicador>& i) { return std::string(i.param.nombre); });

TEST_F(PradosSebesTest, ExistenciasFillsTheSpeciesAndVerDatosLoadsTheChosenOne) {
  PradosSebes* w = Abre();
  Pulsa(w, "optExistencias(0)");
  EXPECT_EQ(Panel(4), "Existencias por clase diamétrica y especie");
  EXPECT_TRUE(Visible(w, "fraDatosFisico"));
  // Choosing the option prepares the list but must not load the first species by itself.
  EXPECT_FALSE(G(w)->isVisibleTo(w));
  const QStringList especies = Consulta("SELECT DISTINCT EspecieVXA3 FROM T201s ORDER BY EspecieVXA3");
  // Guards the indexing below; with an empty list especies[0] would be out of range.
  ASSERT_GE(especies.size(), 5);
  EXPECT_EQ(Elementos(Especies(w)), especies);
  EXPECT_EQ(Especies(w)->ListIndex(), 0);
  EXPECT_TRUE(Especies(w)->font().italic());

  Pulsa(w, "cmdDatosFisico");
  TablaVXA3* g = G(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T201s");
  // The caption is the table's title, a CR LF pair and the species as stored; the later checks
  // look only at this ending.
  EXPECT_EQ(g->TituloCaption(),
            "201s. EXISTENCIAS POR CLASE DIAMÉTRICA Y ESPECIE EN PRADOS CON SEBES.\r\n" + especies[0]);
  EXPECT_EQ(g->AjusteTabla(), 9);
  EXPECT_EQ(g->EstiloTabla(), 3);
  const int filas = Consulta("SELECT COUNT(*) FROM T201s WHERE EspecieVXA3=?", {especies[0]})[0].toInt();
  EXPECT_EQ(g->NumRegistros(), filas);

  // A species whose name holds apostrophes loads like any other.
  const QString cultivar = QStringLiteral("Populus x canadensis 'I-214'");
  ASSERT_TRUE(especies.contains(cultivar));
  VerDatos(w, cultivar);
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_TRUE(g->TituloCaption().endsWith(".\r\n" + cultivar));
  EXPECT_EQ(g->NumRegistros(),
            Consulta("SELECT COUNT(*) FROM T201s WHERE EspecieVXA3=?", {cultivar})[0].toInt());
  // Without this, a grid and a query that both found nothing would agree on 0 and pass.
  EXPECT_GT(g->NumRegistros(), 0);

  // Type-ahead in the editable list picks the species the letters begin.
  ComboBox* c = Especies(w);
  // Emptied first so that the keys typed next form the whole text and do not extend the previous
  // species.
  c->setEditText(QString());
  c->setFocus();
  const QString ultima = especies.last();
  // Types the name without its last two characters and in lower case, so the match must ignore
  // case and complete the rest: a name of 12 characters gets 10 keystrokes.
  QTest::keyClicks(c, ultima.left(ultima.size() - 2).toLower());
  EXPECT_EQ(c->currentText(), ultima);
  Pulsa(w, "cmdDatosFisico");
  EXPECT_TRUE(g->TituloCaption().endsWith(".\r\n" + ultima));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(PradosSebesTest, AFailedOrEmptyRequestLeavesNoEarlierTableOnView) {
  PradosSebes* w = Abre();
  Pulsa(w, "optExistencias(0)");
  Pulsa(w, "cmdDatosFisico");
  ASSERT_TRUE(G(w)->isVisibleTo(w));
  const QString antes = G(w)->TituloCaption();
  // Typed text is a value of the filter, never SQL: no species matches it.
  VerDatos(w, QStringLiteral("x' OR '1'='1"));
  // Spliced into the statement, this text would make the condition true for the rows and leave a
  // table on view. Bound as a value it matches none, and an empty result hides the grid without a
  // message.
  EXPECT_FALSE(G(w)->isVisibleTo(w));
  EXPECT_TRUE(mensajes.empty());

  // Loads a real species again, since the blank request below needs a table on view to show that
  // it is left alone.
  VerDatos(w, Especies(w)->List(0));
  ASSERT_TRUE(G(w)->isVisibleTo(w));
  // Blank text is a different case from an unknown species: it brings up a message, and the table
  // already shown stays.
  Especies(w)->setEditText(QString());
  Pulsa(w, "cmdDatosFisico");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "Debe seleccionar una especie");
  EXPECT_EQ(mensajes[0].title, "Prados con sebes");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  // Nothing else changes.
  EXPECT_TRUE(G(w)->isVisibleTo(w));
}

TEST_F(PradosSebesTest, TheCategoryBoxesActOnDevelopmentCategoriesOnly) {
  PradosSebes* w = Abre();
  Pulsa(w, "optFisico(1)");
  EXPECT_EQ(Panel(3), "Físico - Regeneración");
  // No grid on view: a click changes only the box.
  Pulsa(w, "optRegeneracion(2)");
  TablaVXA3* g = G(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Casilla(w, i)->isEnabled()) << i;
  // Row 0 holds the headings. The text is kept because ColumnasVisibles is searched by heading,
  // not by column number.
  const QString col2 = g->TextMatrix(0, 2);
  EXPECT_EQ(col2, "CATEGORÍA 2 (30cm<=Altura<130cm)");
  QTest::mouseClick(Casilla(w, 1), Qt::LeftButton);
  EXPECT_FALSE(ColumnasVisibles(g).contains(col2));
  // Moving to another table disables the boxes but keeps their ticks. Box 1 stays unticked, yet it
  // must hide nothing here, so the visible columns equal Cols().
  Pulsa(w, "optRegeneracion(1)");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Casilla(w, i)->isEnabled()) << i;
  EXPECT_FALSE(Casilla(w, 1)->isChecked());
  EXPECT_EQ(ColumnasVisibles(g).size(), g->Cols());
  Pulsa(w, "optRegeneracion(2)");
  EXPECT_EQ(g->NomTabla(), "T501sb");
  // The tick kept from before applies again on reload, without a new click on the box.
  EXPECT_FALSE(ColumnasVisibles(g).contains(col2));
  QTest::mouseClick(Casilla(w, 1), Qt::LeftButton);
  EXPECT_TRUE(ColumnasVisibles(g).contains(col2));
  // Another category disables the boxes; with the grid hidden a box would change only itself.
  Pulsa(w, "optFisico(2)");
  EXPECT_FALSE(g->isVisibleTo(w));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Casilla(w, i)->isEnabled()) << i;
}

TEST_F(PradosSebesTest, SoilTypeShowsItsTwoTablesOneUnderTheOther) {
  PradosSebes* w = Abre();
  Pulsa(w, "optFisico(3)");
  Pulsa(w, "optSuelo(1)");
  TablaVXA3* g = G(w);
  TablaVXA3* p = Por(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  ASSERT_TRUE(p->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T514sa");
  EXPECT_EQ(p->NomTabla(), "T514sb");
  EXPECT_EQ(g->Top(), 1500);
  EXPECT_EQ(p->AjusteTabla(), 7);
  EXPECT_FALSE(p->OpcionCarga());
  // The second grid's top is the bottom of the first, less two widths, plus 100: a height of 3000
  // with widths of 40 and 50 gives 1500 + 3000 - 40 - 50 + 100 = 4510. Wider columns move it up,
  // so the formula alone does not keep the grids apart; that is checked separately, in pixels.
  const float esperado = g->Top() + g->Height() - g->AnchoPrimeraColumna() - p->AnchoColumnas() + 100;
  EXPECT_NEAR(p->Top(), esperado, 15);
  // On the sample the two grids do not overlap.
  EXPECT_GE(p->y(), g->y() + g->height());
  // The second grid must go both when another soil indicator is chosen and when the category is
  // left, so both ways out are tried.
  Pulsa(w, "optSuelo(2)");
  EXPECT_FALSE(p->isVisibleTo(w));
  Pulsa(w, "optSuelo(1)");
  ASSERT_TRUE(p->isVisibleTo(w));
  Pulsa(w, "optFisico(0)");
  EXPECT_FALSE(p->isVisibleTo(w));
}

TEST_F(PradosSebesTest, TheSecondSoilTableIsLoadedEvenWhenTheFirstIsEmpty) {
  // Runs before Abre, so the window finds the first table already empty.
  Provincia({Vacia("T514sa")});
  PradosSebes* w = Abre();
  Pulsa(w, "optFisico(3)");
  Pulsa(w, "optSuelo(1)");
  // An empty table is not an error: the first grid stays hidden, no box appears and loading goes
  // on to the second.
  EXPECT_TRUE(mensajes.empty());
  EXPECT_FALSE(G(w)->isVisibleTo(w));
  EXPECT_TRUE(Por(w)->isVisibleTo(w));
  EXPECT_EQ(Por(w)->NomTabla(), "T514sb");
}

TEST_F(PradosSebesTest, TheFuelModelButtonOpensItsLookUp) {
  PradosSebes* w = Abre();
  Pestana(w, 1);
  // Entering the tab shows the erosion category and its frame, but leaves the indicator unmarked
  // until the user presses it.
  EXPECT_EQ(Panel(3), "Riesgos - Erosión");
  EXPECT_TRUE(Visible(w, "fraErosion"));
  EXPECT_FALSE(Hijo<QRadioButton>(w, "optErosion")->isChecked());
  Pulsa(w, "optRiesgos(1)");
  Pulsa(w, "optIncendios(0)");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "cmdModelos")->toolTip(), "Visualiza los modelos de combustible");
  Pulsa(w, "cmdModelos");
  // Existente is asked for the look-up by name; a null answer would mean that the button had
  // opened nothing.
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("ModCombustible")), nullptr);
}

TEST_F(PradosSebesTest, TabsClearPanel4AndComingBackResetsTheWindow) {
  PradosSebes* w = Abre();
  Pulsa(w, "optExistencias(1)");
  ASSERT_TRUE(G(w)->isVisibleTo(w));
  Pestana(w, 2);
  EXPECT_EQ(Panel(3), "Técnico");
  EXPECT_EQ(Panel(4), "");
  EXPECT_FALSE(G(w)->isVisibleTo(w));
  // The search is limited to Frame1 so that buttons marked elsewhere in the window do not count.
  EXPECT_TRUE(Marcadas(Hijo<QWidget>(w, "Frame1")).isEmpty());
  Pulsa(w, "optTecnico(1)");
  ASSERT_TRUE(G(w)->isVisibleTo(w));

  // A bare widget stands in for another window: it is announced as active first, so that
  // announcing w afterwards is a return to it.
  QWidget otra;
  FormularioAmbito::NotificaHijaActiva(&otra);
  FormularioAmbito::NotificaHijaActiva(w);
  EXPECT_EQ(Hijo<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
  // What is marked is what is shown: the category, no indicator, no table.
  EXPECT_EQ(Marcadas(w), QList<QRadioButton*>{Hijo<QRadioButton>(w, "optFisico(0)")});
  EXPECT_TRUE(Visible(w, "fraExistencias"));
  EXPECT_FALSE(G(w)->isVisibleTo(w));
  EXPECT_EQ(Panel(3), "Físico - Existencias");
  EXPECT_EQ(Panel(4), "");
  // optTecnico(1) was marked before the window lost its turn, so this shows that the reset also
  // reaches the tabs not on view.
  Pestana(w, 2);
  EXPECT_TRUE(Marcadas(Hijo<QWidget>(w, "Frame1")).isEmpty());
}

TEST_F(PradosSebesTest, ErrorsAreToldInTheWindowsBox) {
  // Prepares two failures in different places: T301s fails when its indicator loads, and the
  // renamed T201s fails when the species list is filled.
  Provincia({Rompe("T301s"), QStringLiteral("ALTER TABLE T201s RENAME TO T201sx")});
  PradosSebes* w = Abre();
  Pulsa(w, "optExistencias(1)");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Prados con sebes");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(G(w)->isVisibleTo(w));
  Pulsa(w, "optExistencias(0)");
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_TRUE(mensajes[1].text.startsWith("¡ Se ha Producido un error !\r\n"));
  // The frame appears even though its query failed, with an empty list inside.
  EXPECT_TRUE(Visible(w, "fraDatosFisico"));
  EXPECT_EQ(Especies(w)->ListCount(), 0);
}

// Makes no checks: it saves pictures for a person to look at, and is skipped unless the
// environment variable names a folder.
TEST_F(PradosSebesTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  PradosSebes* w = Abre();
  w->resize(790, 470);
  Pulsa(w, "optFisico(1)");
  Pulsa(w, "optRegeneracion(2)");
  // qWait keeps the event loop running, so pending layout and painting are done before the window
  // is grabbed.
  QTest::qWait(200);
  w->grab().save(carpeta + "/PradosSebes-regeneracion.png");
  Pulsa(w, "optFisico(3)");
  Pulsa(w, "optSuelo(1)");
  QTest::qWait(200);
  w->grab().save(carpeta + "/PradosSebes-suelo.png");
  Pestana(w, 1);
  Pulsa(w, "optRiesgos(1)");
  Pulsa(w, "optIncendios(0)");
  QTest::qWait(200);
  w->grab().save(carpeta + "/PradosSebes-incendios.png");
}
