// The regeneration window on the sample province as a user drives it: the three indicators, the
// species list and its type-ahead, the density buttons, the charts and the column boxes.
#include "themes_physical/Regeneracion.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/controls/combo_box.h"
#include "tests/themes_physical/entorno_muestra.h"

namespace {

// Checks how the indicator, the species and the density button decide which frames, tables and
// panel texts are shown. The tests open the window with Abre, press controls by name and read the
// grids, the panels and the lists mensajes and documentos, which collect the message boxes and the
// opened documents. Choosing an indicator only prepares the controls and fills the species list
// from that indicator's table. CmdDatos then loads the data, except that cmdrege2 loads its two
// tables at once. Tests on altered data call Provincia before Abre, because the opening already
// reads the species.
const char* const kCmdrege1 =
    "501c. Densidad de la regeneración en las categorías de desarrollo 1,2 y 3. Porcentaje (%)";
const char* const kCmdrege2 = "210. Cantidad de pies menores. (Categoría de desarrollo 4)";

}  // namespace

class RegeneracionTest : public EntornoMuestra {
 protected:
  Regeneracion* Abre() {
    auto* w = qobject_cast<Regeneracion*>(RegistroVentanas::Muestra(QStringLiteral("Regeneración")));
    EXPECT_NE(w, nullptr);
    // One fixed size, with the pending events run, gives the tests the same layout to read.
    w->resize(800, 500);
    QApplication::processEvents();
    return w;
  }
  static TablaVXA3* G(QWidget* w) { return Hijo<TablaVXA3>(w, "grdDatos1"); }
  static TablaVXA3* Por(QWidget* w) { return Hijo<TablaVXA3>(w, "grdDatosPor"); }
  static ComboBox* Especies(QWidget* w) { return Hijo<ComboBox>(w, "CmbEspecie"); }
  // The boxes of a group are named by group and index: "ChkRege" with 3 looks for "ChkRege(3)".
  static QCheckBox* Casilla(QWidget* w, const char* arreglo, int i) {
    return Hijo<QCheckBox>(w, QStringLiteral("%1(%2)").arg(QString::fromLatin1(arreglo)).arg(i));
  }
  static QStringList Elementos(ComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->ListCount(); ++i) l << c->List(i);
    return l;
  }
  // The distinct species of a table in the SQL order of the window's list.
  static QStringList EspeciesDe(const QString& tabla) {
    // Asks the database directly, so the window's list is compared with the data and not with
    // itself.
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT DISTINCT Especie FROM %1 ORDER BY Especie").arg(tabla),
            Globales::ConexionBD);
    QStringList l;
    for (; !rs.eof(); rs.moveNext()) l << rs.value(0).toString();
    return l;
  }
  // Picks a chart from the list with the arrow keys.
  static void EligeGrafico(QWidget* w, const QString& item) {
    auto* c = Hijo<ComboBox>(w, "cboGraficos");
    const int destino = c->findText(item);
    // An ASSERT leaves only this helper, not the test that called it; the caller goes on with its
    // own checks.
    ASSERT_GE(destino, 0) << item.toStdString();
    c->setFocus();
    // Each key moves one item. With nothing chosen the index is -1, so reaching item 0 takes one
    // Down; an item that is already current gets no key at all.
    while (c->currentIndex() != destino)
      QTest::keyClick(c, c->currentIndex() < destino ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
  }
};

TEST_F(RegeneracionTest, OpensWithTiposDeRegeneracionAndItsSpecies) {
  Regeneracion* w = Abre();
  EXPECT_EQ(w->objectName(), "Regeneración");
  EXPECT_EQ(w->windowTitle(), "Regeneración");
  EXPECT_EQ(w->TablaActualDensidad(), "501");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "Option1")->isChecked());
  EXPECT_EQ(Panel(2), "Físico Natural");
  EXPECT_EQ(Panel(3), "Regeneración");
  EXPECT_EQ(Panel(4), "");
  for (const char* n : {"Frame1", "Frameabajo", "LabelEspecie", "CmbEspecie", "CmdDatos"})
    EXPECT_TRUE(Visible(w, n)) << n;
  // The grids stay hidden until data are asked for, even though a species is already chosen.
  for (const char* n :
       {"Frame3", "Frame4", "lblGraficos", "cboGraficos", "Botonestratos", "grdDatos1", "grdDatosPor"})
    EXPECT_FALSE(Visible(w, n)) << n;
  const QStringList especies = EspeciesDe("T501a");
  ASSERT_GE(especies.size(), 5);
  EXPECT_EQ(Elementos(Especies(w)), especies);
  // The opening chooses the last species, not the first: a list of five would give index 4.
  EXPECT_EQ(Especies(w)->ListIndex(), especies.size() - 1);
  EXPECT_EQ(Especies(w)->currentText(), especies.last());
  EXPECT_TRUE(Especies(w)->font().italic());
  EXPECT_EQ(Hijo<QGroupBox>(w, "Frame1")->geometry(), QRect(16, 136, 272, 189));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(RegeneracionTest, VerDatosLoadsTheSpeciesTableWithTheBoxesApplied) {
  Regeneracion* w = Abre();
  const QString especie = Especies(w)->currentText();
  // Unticked before the load, so the new table must come up with that column already hidden.
  QTest::mouseClick(Casilla(w, "ChkRege", 3), Qt::LeftButton);
  Pulsa(w, "CmdDatos");
  // The streamed text is evaluated only when the assertion fails, which is when the list has an
  // entry 0 to read.
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  TablaVXA3* g = G(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T501a");
  EXPECT_EQ(g->Top(), 1620);
  EXPECT_EQ(g->AjusteTabla(), 10);
  // The caption joins title, full stop, line break and species, while panel 4 shows the title
  // alone without the final stop.
  EXPECT_EQ(g->TituloCaption(), "501a. Tipos de regeneración por estrato. Porcentaje (%).\r\n" + especie);
  EXPECT_EQ(Panel(4), "501a. Tipos de regeneración por estrato. Porcentaje (%)");
  EXPECT_EQ(ColumnasVisibles(g), (QStringList{"Estrato", "Siembra o semilla", "Plantación",
                                              "Brote de cepa o raíz", "Dudoso", "Mixto"}));
  EXPECT_TRUE(Visible(w, "Botonestratos"));
  // Every row is the species'.
  EXPECT_EQ(g->NumRegistros(), 10);
  // Ticking the box again brings its column back in the table on show, with no second load.
  QTest::mouseClick(Casilla(w, "ChkRege", 3), Qt::LeftButton);
  EXPECT_TRUE(ColumnasVisibles(g).contains("Desconocido"));
}

TEST_F(RegeneracionTest, TheTypeAheadChoosesTheSpeciesAndAnEmptyPrefixNone) {
  Regeneracion* w = Abre();
  ComboBox* c = Especies(w);
  const QStringList especies = Elementos(c);
  c->setFocus();
  // Typed in lower case to show that case does not matter. No item stands before the first
  // species, so index 0 is right even if later ones share the three letters.
  QTest::keyClicks(c, QString(especies.first().left(3)).toLower());
  EXPECT_EQ(c->ListIndex(), 0);
  EXPECT_EQ(c->currentText(), especies.first());
  Pulsa(w, "CmdDatos");
  EXPECT_TRUE(G(w)->TituloCaption().endsWith("\r\n" + especies.first()));
  // Three backspaces undo the three letters typed above; the empty prefix must leave no item
  // chosen (-1) and not fall back to the first.
  for (int i = 0; i < 3; ++i) QTest::keyClick(c, Qt::Key_Backspace);
  EXPECT_EQ(c->ListIndex(), -1);
  // No species chosen: the table on show stays, nothing is told.
  Pulsa(w, "CmdDatos");
  EXPECT_TRUE(mensajes.empty());
  EXPECT_TRUE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(G(w)->TituloCaption().endsWith("\r\n" + especies.first()));
}

TEST_F(RegeneracionTest, CategoriaDeDesarrolloTicksEveryBoxAgain) {
  Regeneracion* w = Abre();
  Pulsa(w, "Option2");
  EXPECT_TRUE(Visible(w, "Frame3"));
  EXPECT_FALSE(Visible(w, "Frame1"));
  const char* consejos[] = {"h<30cm", "30<=h<130cm", "h>=130cm D.n.<2,5cm", "h>=130cm 2,5cm<= D.n.<7,5cm"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Casilla(w, "chkcate", i)->isChecked()) << i;
    EXPECT_EQ(Casilla(w, "chkcate", i)->toolTip(), QString::fromUtf8(consejos[i]));
  }
  EXPECT_EQ(Casilla(w, "chkcate", 3)->text(),
            "CATEGORÍA 4 (Altura>=130cm" + QString(50, ' ') + "2,5cm<=D.n<7,5cm)");
  EXPECT_EQ(Elementos(Especies(w)), EspeciesDe("T501b"));
  // Index 1 is the second category, whose tool tip "30<=h<130cm" is also the heading of the column
  // it hides.
  QTest::mouseClick(Casilla(w, "chkcate", 1), Qt::LeftButton);
  Pulsa(w, "CmdDatos");
  TablaVXA3* g = G(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T501b");
  EXPECT_EQ(g->AnchoColumnas(), 520);
  EXPECT_FALSE(ColumnasVisibles(g).contains("30<=h<130cm"));
  // Option2 is already chosen, yet pressing it again must run it in full: the boxes are ticked
  // again and the loaded table is hidden.
  Pulsa(w, "Option2");
  EXPECT_TRUE(Casilla(w, "chkcate", 1)->isChecked());
  EXPECT_FALSE(g->isVisibleTo(w));
}

TEST_F(RegeneracionTest, DensityOfCategories1To3AndTheirCharts) {
  Regeneracion* w = Abre();
  Pulsa(w, "Option3");
  for (const char* n : {"Frame4", "cmdrege1", "cmdrege2"}) EXPECT_TRUE(Visible(w, n)) << n;
  // The indicator alone shows just the two density buttons; the rest waits until one of them is
  // pressed.
  for (const char* n : {"Frame5", "Frameabajo", "CmbEspecie", "Botonestratos"})
    EXPECT_FALSE(Visible(w, n)) << n;
  Pulsa(w, "cmdrege1");
  EXPECT_EQ(w->TablaActualDensidad(), "501");
  EXPECT_EQ(Panel(4), kCmdrege1);
  for (const char* n : {"Frame5", "Frameabajo", "CmbEspecie", "CmdDatos", "cboGraficos", "lblGraficos"})
    EXPECT_TRUE(Visible(w, n)) << n;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Casilla(w, "chkden", i)->isChecked()) << i;
  EXPECT_EQ(Elementos(Hijo<ComboBox>(w, "cboGraficos")),
            (QStringList{"Categoría 1", "Categoría 2", "Categoría 3"}));
  // Unlike cmdrege2, this button only prepares the species list and the boxes; CmdDatos does the
  // loading.
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  Pulsa(w, "CmdDatos");
  TablaVXA3* g = G(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T501c");
  EXPECT_EQ(g->Top(), 1620);
  EXPECT_EQ(g->AnchoColumnas(), 780);
  EXPECT_EQ(ColumnasVisibles(g), (QStringList{"Estrato", "Nula", "Escaso", "Normal", "Abundante"}));
  const char* archivos[] = {"41GraRe1.pdf", "41GraRe2.pdf", "41GraRe3.pdf"};
  for (int i = 0; i < 3; ++i) {
    // Emptied in each turn, so the list must hold exactly the chart just picked: i = 1 picks
    // "Categoría 2" and expects 41GraRe2.pdf.
    documentos.clear();
    EligeGrafico(w, QStringLiteral("Categoría %1").arg(i + 1));
    EXPECT_EQ(documentos, QStringList{Documento(archivos[i])});
    EXPECT_FALSE(g->isVisibleTo(w));
    // Opening a chart hides the grid, and CmdDatos is the way back to the same table.
    Pulsa(w, "CmdDatos");
    EXPECT_TRUE(g->isVisibleTo(w));
    EXPECT_EQ(g->NomTabla(), "T501c");
  }
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(RegeneracionTest, SmallTreesOfCategory4AndTheirChartThenVerDatosReloads) {
  Regeneracion* w = Abre();
  Pulsa(w, "Option3");
  Pulsa(w, "cmdrege2");
  EXPECT_EQ(w->TablaActualDensidad(), "210");
  EXPECT_EQ(Panel(4), kCmdrege2);
  TablaVXA3* g = G(w);
  TablaVXA3* p = Por(w);
  // Both grids are on show straight after cmdrege2, with no press of CmdDatos.
  ASSERT_TRUE(g->isVisibleTo(w));
  ASSERT_TRUE(p->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T210");
  EXPECT_EQ(p->NomTabla(), "T210p");
  EXPECT_EQ(g->Top(), 240);
  for (TablaVXA3* r : {g, p}) {
    EXPECT_EQ(r->AnchoColumnas(), 520);
    EXPECT_EQ(r->AjusteTabla(), 8);
  }
  for (const char* n : {"CmbEspecie", "LabelEspecie", "CmdDatos", "Frame5"}) EXPECT_FALSE(Visible(w, n)) << n;
  EXPECT_TRUE(Visible(w, "Botonestratos"));
  EXPECT_EQ(Elementos(Hijo<ComboBox>(w, "cboGraficos")), QStringList{"Categoría 4"});
  EligeGrafico(w, QStringLiteral("Categoría 4"));
  EXPECT_EQ(documentos, QStringList{Documento("41GraRe4.pdf")});
  EXPECT_FALSE(g->isVisibleTo(w));
  EXPECT_FALSE(p->isVisibleTo(w));
  // Hidden while the tables are on show, CmdDatos appears once a chart has replaced them, to bring
  // them back.
  ASSERT_TRUE(Visible(w, "CmdDatos"));
  Pulsa(w, "CmdDatos");
  EXPECT_TRUE(g->isVisibleTo(w));
  EXPECT_TRUE(p->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T210");
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(RegeneracionTest, Category4TablesComeBackAlsoWithAnEmptySpeciesList) {
  // T501c feeds the species list of the third indicator, so emptying it leaves that list with no
  // items.
  Provincia({Vacia("T501c")});
  Regeneracion* w = Abre();
  Pulsa(w, "Option3");
  EXPECT_EQ(Especies(w)->ListCount(), 0);
  Pulsa(w, "cmdrege1");
  Pulsa(w, "CmdDatos");
  EXPECT_TRUE(mensajes.empty());
  // Without a species nothing is loaded and nothing is told, though the strata button still
  // appears.
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(Visible(w, "Botonestratos"));
  Pulsa(w, "cmdrege2");
  EligeGrafico(w, QStringLiteral("Categoría 4"));
  ASSERT_FALSE(Visible(w, "grdDatos1"));
  // The category 4 tables do not depend on a species, so the empty list must not stop this reload.
  Pulsa(w, "CmdDatos");
  EXPECT_TRUE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(Visible(w, "grdDatosPor"));
  EXPECT_EQ(G(w)->NomTabla(), "T210");
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(RegeneracionTest, EmptyCategory4TablesAreToldOnce) {
  struct Caso {
    const char* vacia;
    bool primeraVisible;
  };
  // An empty T210 leaves both grids hidden although T210p has rows; an empty T210p hides only the
  // second grid. Either way there is a single message.
  for (const Caso& c : {Caso{"T210", false}, Caso{"T210p", true}}) {
    Provincia({Vacia(c.vacia)});
    mensajes.clear();
    Regeneracion* w = Abre();
    Pulsa(w, "Option3");
    Pulsa(w, "cmdrege2");
    ASSERT_EQ(mensajes.size(), 1u) << c.vacia;
    EXPECT_EQ(mensajes[0].text, "No se localiza nada. ");
    EXPECT_EQ(mensajes[0].title, "VXA3");
    EXPECT_EQ(Visible(w, "grdDatos1"), c.primeraVisible) << c.vacia;
    EXPECT_FALSE(Visible(w, "grdDatosPor")) << c.vacia;
    // The window of this turn is dropped and the windows are registered afresh, so the next turn
    // opens a new one on its own altered province.
    RegistroVentanas::Reinicia();
    VaciaEventos();
    themes_physical::RegistraVentanas();
  }
}

TEST_F(RegeneracionTest, ASingleBlankSpeciesLoadsNothing) {
  // A blank sorts before the names, so this row becomes item 0 of the species list.
  Provincia({"INSERT INTO T501a (Orden, Estrato, Especie) VALUES (999, '01', ' ')"});
  Regeneracion* w = Abre();
  ComboBox* c = Especies(w);
  ASSERT_EQ(c->List(0), " ");
  c->setFocus();
  // Typing a space selects the blank species. It has a valid index, yet CmdDatos must treat it as
  // no species at all.
  QTest::keyClick(c, Qt::Key_Space);
  ASSERT_EQ(c->ListIndex(), 0);
  Pulsa(w, "CmdDatos");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(RegeneracionTest, ADatabaseErrorIsToldInTheWindowsBox) {
  Provincia({Rompe("T501a")});
  Regeneracion* w = Abre();
  Pulsa(w, "CmdDatos");
  // One message in all, counting the opening as well as the press of CmdDatos.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Regeneración");
  // A null pointer means that no override cursor is left set after the error.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RegeneracionTest, ActivationClearsTheIndicatorAndHidesItsFrames) {
  Regeneracion* w = Abre();
  Pulsa(w, "CmdDatos");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  QWidget otra;
  // Another widget is announced as active first, so that announcing the window next counts as
  // coming back to it.
  FormularioAmbito::NotificaHijaActiva(&otra);
  FormularioAmbito::NotificaHijaActiva(w);
  // Coming back leaves no indicator chosen, and the user has to pick one before any frame shows
  // again.
  for (const char* n : {"Option1", "Option2", "Option3"})
    EXPECT_FALSE(Hijo<QRadioButton>(w, n)->isChecked()) << n;
  for (const char* n : {"Frame1", "Frame3", "Frame4", "Frameabajo", "grdDatos1", "grdDatosPor"})
    EXPECT_FALSE(Visible(w, n)) << n;
  EXPECT_TRUE(Visible(w, "fraIndicador"));
  EXPECT_EQ(Panel(4), "");
  w->close();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
}

// Pictures for a person to compare with the design: VXA_CAPTURAS=<folder> (Xvfb).
TEST_F(RegeneracionTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  // Without a folder in the variable the test is skipped, so ordinary runs write no pictures.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  Regeneracion* w = Abre();
  Pulsa(w, "CmdDatos");
  // Gives the window time to finish painting before it is grabbed.
  QTest::qWait(200);
  w->grab().save(carpeta + "/Regeneracion-1.png");
  Pulsa(w, "Option2");
  QTest::qWait(200);
  w->grab().save(carpeta + "/Regeneracion-2.png");
  Pulsa(w, "Option3");
  Pulsa(w, "cmdrege2");
  QTest::qWait(200);
  w->grab().save(carpeta + "/Regeneracion-3.png");
}
