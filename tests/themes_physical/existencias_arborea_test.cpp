// The tree-cover stocks window on the sample province, as a user drives it: tabs, options, lists,
// data and map buttons, column boxes and the equations.
#include <sqlite3.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>

#include "platform/controls/combo_box.h"
#include "platform/controls/multi_row_tab_widget.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/support/test_paths.h"
#include "tests/themes_physical/entorno_fisico.h"
#include "themes_physical/ExistenciasCubiertaArborea.h"

namespace {

// The apostrophes in this name would end a quoted SQL literal early, so a query works with it only
// if the name is bound or escaped. The tests pick it on purpose wherever a species reaches a
// query.
const QString kEspecieApostrofo = QStringLiteral("Populus x canadensis 'I-214'");
// Fixed opening of the window's error box. The tests compare it with startsWith because the text
// that follows depends on the database error.
const QString kError = QStringLiteral("¡ Se ha Producido un error !\r\n");
// Serves both as the expected window title and as the expected title of the error box.
const QString kCaption = QStringLiteral("Existencias cubierta arbórea");

}  // namespace

// Fixture for driving the real window against the real sample data. SetUp connects to the
// untouched province; a test that needs other data calls Muestra again with SQL statements, and
// must do so before Abre, since the window starts reading when it opens. Controls are then found
// by object name and used through clicks, and the results are read back from the widgets, the
// status panels, the recorded messages and the recorded documents.
class ExistenciasArborea : public EntornoFisico {
 protected:
  void SetUp() override {
    EntornoFisico::SetUp();
    // GTEST_SKIP returns from SetUp, so Muestra does not run and gtest leaves out the test body. A
    // build without the sample data reports these tests as skipped, not failed.
    if (!QFileInfo(testpaths::programDir("41/41.mdb")).isFile()) GTEST_SKIP() << "no sample province";
    Muestra();
  }

  // The sample province of the build; a copy when statements must change it.
  void Muestra(const QStringList& cambios = {}) {
    // Drops the global connection first. On a second call, such as the one in CadaRotura after
    // SetUp, the earlier database is let go before another one is prepared.
    Globales::ConexionBD.reset();
    QString ruta = testpaths::programDir("41/41.mdb");
    if (!cambios.isEmpty()) {
      const QString copia = dir.path() + QStringLiteral("/rota.mdb");
      // QFile::copy refuses to overwrite an existing file, so a copy left by an earlier call has
      // to go first.
      QFile::remove(copia);
      // A fatal assertion ends Muestra but not the test that called it. ConexionBD then stays
      // empty, and the failure is on record before the later ones it causes.
      ASSERT_TRUE(QFile::copy(ruta, copia));
      // QFile::copy carries the source's permissions over, so a read-only sample would give a copy
      // that the statements below could not change.
      QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
      sqlite3* db = nullptr;
      // The file is an SQLite database in spite of its .mdb name; SQLite goes by the content. The
      // path is passed as UTF-8, which is what sqlite3_open expects.
      ASSERT_EQ(sqlite3_open(copia.toUtf8().constData(), &db), SQLITE_OK);
      // EXPECT instead of ASSERT: a failing statement is reported with its SQL, and the loop still
      // reaches sqlite3_close.
      for (const QString& sql : cambios)
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << qPrintable(sql);
      // With no explicit transaction each statement has committed by itself, so the changes are in
      // the file when the application's own connection opens it below.
      sqlite3_close(db);
      ruta = copia;
    }
    Globales::ConexionBD = ado::Connection::open(ruta);
    // The data folder stays that of the sample even when the database is the changed copy. The
    // expected map paths are built from it.
    Globales::RutaDatos = testpaths::programDir("41");
  }

  // Opens the window through the registry by its name, the same name under which Descarga later
  // unloads it.
  ExistenciasCubiertaArborea* Abre() {
    auto* w = qobject_cast<ExistenciasCubiertaArborea*>(
        RegistroVentanas::Muestra(QStringLiteral("ExistenciasCubiertaArborea")));
    // ASSERT cannot be used in a function that returns a value, so a missing window is recorded
    // here and the null pointer is still returned.
    EXPECT_NE(w, nullptr);
    // Delivers the pending show and activation events, so that the tests look at a settled window.
    QApplication::processEvents();
    return w;
  }

  // isVisible also depends on the parents: a control inside a hidden frame counts as hidden even
  // if it was not hidden itself.
  static bool Visible(QWidget* w, const char* nombre) { return Hijo<QWidget>(w, nombre)->isVisible(); }
  static ComboBox* Lista(QWidget* w, const char* nombre) { return Hijo<ComboBox>(w, nombre); }
  static TablaVXA3* Rejilla(QWidget* w, const char* nombre) { return Hijo<TablaVXA3>(w, nombre); }
  // Keeps the order of the list and its repeated items. A test that does not care about the order
  // has to sort the result itself.
  static QStringList Elementos(ComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }

  // A click on the tab, as the user brings it to the front.
  static void Pestana(QWidget* w, int i) {
    auto* tabs = Hijo<MultiRowTabWidget>(w, "SSTab1");
    // The click goes to the middle of the tab's rectangle, so the change of tab arrives by the
    // same route as a user's and runs the window's handlers, as setCurrentIndex called from
    // outside might not show.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    QApplication::processEvents();
  }

  // Picks the item from the open list with the mouse.
  static void Elige(ComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    // findText gives -1 for a text that is not in the list. Stopping here avoids a click on an
    // invalid index.
    ASSERT_GE(i, 0) << texto.toStdString();
    c->showPopup();
    QAbstractItemView* v = c->view();
    const QModelIndex indice = v->model()->index(i, 0);
    // An item scrolled out of sight has its rectangle outside the viewport, and the click below
    // would miss it. Long lists such as the 21 species need this step.
    v->scrollTo(indice);
    // visualRect is in viewport coordinates, so the click must go to the viewport and not to the
    // view.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(indice).center());
    QApplication::processEvents();
    // Confirms that the click really chose the item. As with any fatal assertion in a helper, a
    // failure ends Elige and the calling test goes on.
    ASSERT_EQ(c->currentText(), texto);
  }
};

// Checks the state right after opening, before any click: the first tab and its default option,
// the frames on show, the preselected species, the three panels and the placing of the main
// controls.
TEST_F(ExistenciasArborea, OpensOnTheStocksTabWithTheLastSpeciesOfT201) {
  ExistenciasCubiertaArborea* w = Abre();
  EXPECT_EQ(w->windowTitle(), kCaption);
  auto* tabs = Hijo<MultiRowTabWidget>(w, "SSTab1");
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), "Existencias");
  EXPECT_EQ(tabs->tabText(1), "Indicadores dasométricos");
  EXPECT_EQ(tabs->tabText(2), "Ecuaciones");
  EXPECT_EQ(tabs->tabText(3), "Indicadores dendrométricos");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(Hijo<QLabel>(w, "Titulo1")->text(), "EXISTENCIAS CUBIERTA ARBÓREA");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptEspecie")->isChecked());
  EXPECT_TRUE(Visible(w, "fraExistencias"));
  EXPECT_TRUE(Visible(w, "fraExistenciasTotales"));
  for (const char* oculto : {"fraConcepto", "fraCantidad", "fraVolumen", "fraErrores", "FraEstratosQuercus",
                             "grdDatos", "grdDatosPor", "lblModelo", "LblUds", "cmdCodigos"})
    EXPECT_FALSE(Visible(w, oculto)) << oculto;
  ComboBox* especie = Lista(w, "cboEspecie");
  // A species is already chosen on opening, so the data button works at once. The dendrometric
  // lists differ: they start on Arbutus unedo.
  EXPECT_EQ(especie->currentText(), "Tamarix africana");
  EXPECT_EQ(especie->count(), 21);
  EXPECT_TRUE(Elementos(especie).contains(kEspecieApostrofo));
  // Species names are shown in italics; the lists of strata, checked further down, are upright.
  EXPECT_TRUE(especie->font().italic());
  EXPECT_EQ(Panel(2), "Existencias cubierta arborea");
  EXPECT_EQ(Panel(3), "Existencias");
  EXPECT_EQ(Panel(4), "Existencias por clase diamétrica y especie");
  // The grids size themselves to their table; their places are the design's.
  EXPECT_EQ(Rejilla(w, "grdDatos")->pos(), QPoint(5415 / 15, 45 / 15));
  EXPECT_EQ(Rejilla(w, "grdDatosPor")->pos(), QPoint(5400 / 15, 4080 / 15));
  EXPECT_EQ(tabs->geometry(), QRect(0, 480 / 15, 5280 / 15, 6495 / 15));
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

// One data button as the user reaches it: tab, option, item of the list, button.
struct BotonDatos {
  const char* nombre;
  int pestana;
  const char* opcion;
  const char* lista;  // nullptr: no list
  const char* elegido;
  const char* boton;  // nullptr: the option loads by itself
  const char* tabla;
  const char* gemela;  // nullptr: the lower grid stays hidden
  const char* titulo;  // the grid's own title after the load
  // Text that the grid adds to its title, usually the chosen species or stratum. Panel 4 shows the
  // title without it. The separators differ between tables and are compared exactly.
  const char* sufijo;
  // The top is in twips, as in the design, and need not be a multiple of 15; the test rounds it to
  // whole pixels before comparing.
  int top, ajuste;
  float ancho, primera;  // twips; 0: not set
  const char* panel4;    // nullptr: the table's own title
};

// Adds parameters to the plain fixture. Each row runs as a test of its own, with a fresh SetUp and
// a newly opened window.
class CadaBotonDatos : public ExistenciasArborea, public ::testing::WithParamInterface<BotonDatos> {};

// Follows one row from tab to option, list and button, and then compares the upper grid, its lower
// companion and the panel with the row.
TEST_P(CadaBotonDatos, LoadsItsTableWithTitleLayoutAndPanel) {
  const BotonDatos& c = GetParam();
  ExistenciasCubiertaArborea* w = Abre();
  // The window opens on tab 0, so only the other tabs need a click.
  if (c.pestana != 0) Pestana(w, c.pestana);
  Pulsa(w, c.opcion);
  // The option is pressed before the list is used, because it is the option that brings the frame
  // holding that list to the front.
  if (c.lista) Elige(Lista(w, c.lista), QString::fromUtf8(c.elegido));
  if (c.boton) Pulsa(w, c.boton);
  // Stops at the first message box, whose text tells more than the grid checks that would fail
  // after it.
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  TablaVXA3* g = Rejilla(w, "grdDatos");
  ASSERT_TRUE(g->isVisible());
  EXPECT_EQ(g->NomTabla(), c.tabla);
  EXPECT_GT(g->NumRegistros(), 0);
  EXPECT_EQ(g->TituloCaption(), QString::fromUtf8(c.titulo) + QString::fromUtf8(c.sufijo));
  // The grid sits on whole pixels, so its top comes back as a multiple of 15 twips. A design top
  // of 500 gives 500 / 15 = 33 and 33 * 15 = 495; a top of 10 gives 0.
  EXPECT_EQ(g->Top(), c.top / 15 * 15);
  EXPECT_EQ(g->AjusteTabla(), c.ajuste);
  EXPECT_EQ(g->AnchoColumnas(), c.ancho);
  // A zero in the row means that the first column's width is not laid down, and nothing is
  // compared.
  if (c.primera > 0) EXPECT_EQ(g->AnchoPrimeraColumna(), c.primera);
  TablaVXA3* p = Rejilla(w, "grdDatosPor");
  // Works both ways: the lower grid must be on show when the row names a second table, and hidden
  // when it does not.
  EXPECT_EQ(p->isVisible(), c.gemela != nullptr);
  if (c.gemela) {
    EXPECT_EQ(p->NomTabla(), c.gemela);
    EXPECT_EQ(p->AjusteTabla(), 8);
  }
  EXPECT_EQ(Panel(4), c.panel4 ? QString::fromUtf8(c.panel4) : QString::fromUtf8(c.titulo));
  // The load may set a wait cursor; none may be left on the override stack when it is done.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The Volumen row has no button because its option loads the table by itself. Of the rows that
// give a panel 4 text, DensidadClase is the one where it differs from the title. The last argument
// turns the row's name into the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Existencias, CadaBotonDatos,
    ::testing::Values(
        BotonDatos{"Especie", 0, "OptEspecie", "cboEspecie", "Populus x canadensis 'I-214'", "cmdExistencias",
                   "T201", nullptr, "201. EXISTENCIAS TOTALES POR ESPECIE Y ESTRATO",
                   ".\r\nPopulus x canadensis 'I-214'", 1560, 11, 520, 0, nullptr},
        BotonDatos{"Concepto", 0, "OptConcepto", "cboConcepto", "Área protegida", "CmdConcepto", "T202",
                   nullptr, "202. EXISTENCIAS POR CONCEPTO DE CLASIFICACIÓN", "", 10, 7, 520, 4300, nullptr},
        BotonDatos{"Cantidad", 0, "optCantidad", nullptr, nullptr, "cmdCantidad", "T203", "T203p",
                   "203. CANTIDAD DE PIES MAYORES POR ESPECIE Y ESTRATO.", "", 120, 8, 520, 0,
                   "203. CANTIDAD DE PIES MAYORES POR ESPECIE Y ESTRATO."},
        BotonDatos{"Volumen", 0, "OptVolumen", nullptr, nullptr, nullptr, "T204", "T204p",
                   "204. VOLUMEN MADERABLE CON CORTEZA POR ESPECIE Y ESTRATO.", "", 120, 8, 520, 0,
                   "204. VOLUMEN MADERABLE CON CORTEZA POR ESPECIE Y ESTRATO."},
        BotonDatos{"Errores", 0, "OptErrores", nullptr, nullptr, "opt_211Errores", "T211T", "T211E",
                   "211. ERRORES RELATIVOS DE MUESTREO EN EXISTENCIAS (%)", "", 120, 8, 520, 0,
                   "211. ERRORES RELATIVOS DE MUESTREO EN EXISTENCIAS (%)"},
        BotonDatos{"QuercusTodos", 0, "OptQuercus", "CboEstratoQuercus", "Todos los estratos",
                   "CmdDatosEstratosQuercus", "T213", nullptr,
                   "213. EXISTENCIAS DE ALCORNOQUE: PIES, LONGITUD Y SUPERFICIE DE DESCORCHE",
                   ". \rTodos los estratos", 500, 8, 1000, 5000, nullptr},
        BotonDatos{"QuercusEstrato", 0, "OptQuercus", "CboEstratoQuercus", "03", "CmdDatosEstratosQuercus",
                   "T213", nullptr,
                   "213. EXISTENCIAS DE ALCORNOQUE: PIES, LONGITUD Y SUPERFICIE DE DESCORCHE",
                   ". \r Estrato 03", 500, 8, 1000, 5000, nullptr},
        BotonDatos{"DensidadEstrato", 1, "optEstrato", "cboEspecie2", "Populus x canadensis 'I-214'",
                   "cmdEspecieDasometricos", "T301", nullptr,
                   "301. INDICADORES DASOMÉTRICOS POR ESPECIE Y ESTRATO", ". Populus x canadensis 'I-214'",
                   1560, 8, 780, 0, nullptr},
        BotonDatos{"DensidadClase", 1, "optClase", "cboEspecie2", "Quercus suber", "cmdEspecieDasometricos",
                   "T301CD", nullptr, "301. INDICADORES DASOMÉTRICOS POR ESPECIE, ESTRATO Y CLASE DIAMÉTRICA",
                   ".\r\nQuercus suber", 1560, 8, 780, 0,
                   "Densidad de masa. Existencias por hectárea de cada  especie, estrato y clase diamétrica"},
        BotonDatos{"QuercusDasTodos", 1, "OptQuercusDas", "CboEstratoQuercusDas", "Todos los estratos",
                   "CmdDatosQuercusDas", "T304", nullptr,
                   "304. PORCENTAJE DE PIES DE ALCORNOQUE POR CLASE DE DESCORCHE", ". Todos los estratos",
                   950, 8, 750, 4000, nullptr},
        BotonDatos{"QuercusDasEstrato", 1, "OptQuercusDas", "CboEstratoQuercusDas", "05",
                   "CmdDatosQuercusDas", "T304", nullptr,
                   "304. PORCENTAJE DE PIES DE ALCORNOQUE POR CLASE DE DESCORCHE", ". Estrato 05", 950, 8,
                   750, 4000, nullptr},
        BotonDatos{"Dendro1", 3, "optDendro1", "cboEspecie3", "Populus x canadensis 'I-214'", "cmdCalidas2",
                   "T402", nullptr, "402. DISTRIBUCIÓN DE PIES POR CALIDAD",
                   ".\r\nPopulus x canadensis 'I-214'", 1560, 8, 780, 0, nullptr},
        BotonDatos{"Dendro2", 3, "optDendro2", "cboEspecie4", "Pinus pinea", "cmdForma2", "T403", nullptr,
                   "403. VOLUMEN CON CORTEZA POR FORMA DE CUBICACIÓN", ".\r\nPinus pinea", 1560, 8, 870, 0,
                   nullptr},
        BotonDatos{"Dendro3", 3, "optDendro3", "cboEspecie5", "Quercus ilex", "cmdCalidad", "T406", nullptr,
                   "406. ALTURA MEDIA POR CALIDAD", ". Quercus ilex", 1560, 8, 520, 0, nullptr},
        BotonDatos{"Dendro4", 3, "optDendro4", "cboEspecie6", "Olea europaea", "cmdForma", "T407", nullptr,
                   "407. ALTURA MEDIA POR FORMA DE CUBICACIÓN", ".\r\nOlea europaea", 1560, 8, 780, 0,
                   nullptr}),
    [](const ::testing::TestParamInfo<BotonDatos>& i) { return std::string(i.param.nombre); });

TEST_F(ExistenciasArborea, TheConceptTableNamesItsConceptAndOnlyPropiedadShowsTheCodes) {
  ExistenciasCubiertaArborea* w = Abre();
  Pulsa(w, "OptConcepto");
  ComboBox* concepto = Lista(w, "cboConcepto");
  EXPECT_EQ(concepto->count(), 4);
  // -1 means that no concept is preselected, unlike the species list, so the button has nothing to
  // load yet.
  EXPECT_EQ(concepto->ListIndex(), -1);
  EXPECT_FALSE(Visible(w, "fraExistenciasTotales"));
  EXPECT_TRUE(Visible(w, "fraConcepto"));
  // Nothing chosen: nothing loads.
  Pulsa(w, "CmdConcepto");
  EXPECT_FALSE(Visible(w, "grdDatos"));
  Elige(concepto, QStringLiteral("Propiedad"));
  Pulsa(w, "CmdConcepto");
  // The top left cell of the grid carries the name of the chosen concept, which is how the test
  // tells which concept was loaded.
  EXPECT_EQ(Rejilla(w, "grdDatos")->TextMatrix(0, 0), "Propiedad");
  EXPECT_TRUE(Visible(w, "cmdCodigos"));
  Hijo<QAbstractButton>(w, "cmdCodigos")->click();
  QWidget* codigos = RegistroVentanas::Existente(QStringLiteral("CodPropiedad"));
  ASSERT_NE(codigos, nullptr);
  EXPECT_TRUE(codigos->isVisible());
  RegistroVentanas::Descarga(QStringLiteral("CodPropiedad"));
  Elige(concepto, QStringLiteral("Estado de masa"));
  Pulsa(w, "CmdConcepto");
  // Loading another concept takes the codes button away again.
  EXPECT_FALSE(Visible(w, "cmdCodigos"));
  // A typed text that is no item of the list loads nothing.
  concepto->setEditText(QStringLiteral("propiedad"));
  Pulsa(w, "CmdConcepto");
  // The typed text differs from the item Propiedad in its first letter's case alone, so the match
  // is case sensitive. The grid still shows the concept loaded before.
  EXPECT_EQ(Rejilla(w, "grdDatos")->TextMatrix(0, 0), "Estado de masa");
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ExistenciasArborea, ColumnBoxesShowAndHideTheirColumns) {
  ExistenciasCubiertaArborea* w = Abre();
  TablaVXA3* g = Rejilla(w, "grdDatos");
  // A box changed while the grid is hidden acts at the next load.
  Hijo<QCheckBox>(w, "chkTotales(5)")->click();
  Pulsa(w, "cmdExistencias");
  ASSERT_TRUE(g->isVisible());
  // Box i of this group stands for column i + 1: box 5 hides column 6, and box 0, further down,
  // hides column 1.
  EXPECT_TRUE(g->vista()->isColumnHidden(6));
  Hijo<QCheckBox>(w, "chkTotales(5)")->click();
  // With the grid on show the box acts at once, with no new load.
  EXPECT_FALSE(g->vista()->isColumnHidden(6));
  Hijo<QCheckBox>(w, "chkTotales(0)")->click();
  EXPECT_TRUE(g->vista()->isColumnHidden(1));

  // The density boxes: box i is column i + 1 of T301, i + 2 of T301CD, whose table lacks box 6.
  Pestana(w, 1);
  auto* caja0 = Hijo<QCheckBox>(w, "chkDensidad(0)");
  EXPECT_EQ(caja0->text(), "CANT.P.MA");
  EXPECT_TRUE(Visible(w, "chkDensidad(6)"));
  Pulsa(w, "cmdEspecieDasometricos");
  ASSERT_TRUE(g->isVisible());
  // For T301 the column is i + 1, so box 2 hides column 3 and leaves column 4 alone.
  Hijo<QCheckBox>(w, "chkDensidad(2)")->click();
  EXPECT_TRUE(g->vista()->isColumnHidden(3));
  EXPECT_FALSE(g->vista()->isColumnHidden(4));
  // Puts the box back to its first state, so that the click after the change to T301CD hides the
  // column again instead of showing it.
  Hijo<QCheckBox>(w, "chkDensidad(2)")->click();
  Pulsa(w, "optClase");
  // The same boxes serve both tables: the option changes their captions and hides the box that has
  // no column.
  EXPECT_EQ(caja0->text(), "Cantidad de pies");
  EXPECT_FALSE(Visible(w, "chkDensidad(6)"));
  Pulsa(w, "cmdEspecieDasometricos");
  ASSERT_EQ(g->NomTabla(), "T301CD");
  Hijo<QCheckBox>(w, "chkDensidad(2)")->click();
  // The same box 2 now means column 4, because T301CD shifts the columns by one. Checking column 3
  // as well catches the use of the other table's offset.
  EXPECT_TRUE(g->vista()->isColumnHidden(4));
  EXPECT_FALSE(g->vista()->isColumnHidden(3));
  // Applied after the next load too.
  Pulsa(w, "cmdEspecieDasometricos");
  EXPECT_TRUE(g->vista()->isColumnHidden(4));

  // A dendrometric box: column index + 1.
  Pestana(w, 3);
  Pulsa(w, "cmdCalidas2");
  ASSERT_EQ(g->NomTabla(), "T402");
  Hijo<QCheckBox>(w, "chkCalidad(1)")->click();
  // Box 1 hides column 2.
  EXPECT_TRUE(g->vista()->isColumnHidden(2));
  EXPECT_EQ(Hijo<QCheckBox>(w, "chkVolumenForma(5)")->text(), "Forma 6");
  EXPECT_TRUE(mensajes.empty());
}

// The data button and the map button take turns: pressing one hides it and leaves the other on
// offer. The test follows the positions, the strata button, the grids and the documents opened
// through one round for the counts and two for the volume.
TEST_F(ExistenciasArborea, TheCountAndVolumeFramesSwapDataAndMapButtons) {
  ExistenciasCubiertaArborea* w = Abre();
  Pulsa(w, "optCantidad");
  // Both buttons are on show side by side, at 780 / 15 = 52 and 2280 / 15 = 152 pixels.
  EXPECT_EQ(Hijo<QWidget>(w, "cmdCantidad")->x(), 780 / 15);
  EXPECT_EQ(Hijo<QWidget>(w, "cmdCantidadMapa")->x(), 2280 / 15);
  EXPECT_FALSE(Visible(w, "Cmdestratos"));
  Pulsa(w, "cmdCantidad");
  EXPECT_FALSE(Visible(w, "cmdCantidad"));
  // Left alone, the map button moves between the two places, to 1560 / 15 = 104.
  EXPECT_EQ(Hijo<QWidget>(w, "cmdCantidadMapa")->x(), 1560 / 15);
  EXPECT_TRUE(Visible(w, "Cmdestratos"));
  Pulsa(w, "cmdCantidadMapa");
  // Comparing the whole list proves that one document was opened and no more.
  EXPECT_EQ(documentos, QStringList{Globales::RutaDatos + "/PDF/mapa131.pdf"});
  EXPECT_FALSE(Visible(w, "cmdCantidadMapa"));
  EXPECT_TRUE(Visible(w, "cmdCantidad"));
  // The data button has a place of its own when alone, 1530 / 15 = 102, not the 104 of the map
  // button.
  EXPECT_EQ(Hijo<QWidget>(w, "cmdCantidad")->x(), 1530 / 15);
  EXPECT_FALSE(Visible(w, "grdDatos"));
  EXPECT_FALSE(Visible(w, "grdDatosPor"));
  Hijo<QAbstractButton>(w, "Cmdestratos")->click();
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("Estratos")), nullptr);
  RegistroVentanas::Descarga(QStringLiteral("Estratos"));

  // The volume option loads at once and offers the map.
  documentos.clear();
  Pulsa(w, "OptVolumen");
  EXPECT_TRUE(Visible(w, "cmdVolumenMapa"));
  EXPECT_FALSE(Visible(w, "cmdVolumen"));
  EXPECT_TRUE(Visible(w, "Cmd1estratos"));
  EXPECT_FALSE(Visible(w, "fraMapas"));
  // The map opens once, and the option writes its caption.
  Pulsa(w, "cmdVolumenMapa");
  EXPECT_EQ(documentos, QStringList{Globales::RutaDatos + "/PDF/mapa132.pdf"});
  EXPECT_EQ(Panel(4), "Volumen maderable con corteza de todas las especies");
  EXPECT_TRUE(Visible(w, "fraMapas"));
  EXPECT_TRUE(Hijo<QWidget>(w, "optIncr")->isEnabled());
  EXPECT_TRUE(Visible(w, "cmdVolumen"));
  EXPECT_EQ(Hijo<QWidget>(w, "cmdVolumen")->x(), 780 / 15);
  EXPECT_FALSE(Visible(w, "cmdVolumenMapa"));
  EXPECT_FALSE(Visible(w, "Cmd1estratos"));
  EXPECT_FALSE(Visible(w, "grdDatos"));
  // Data again, then the map again with the option already selected: still one map.
  Pulsa(w, "cmdVolumen");
  // Going back to the data disables the frame of map options; what is checked here is that it is
  // disabled, not that it is hidden.
  EXPECT_FALSE(Hijo<QWidget>(w, "fraMapas")->isEnabled());
  EXPECT_TRUE(Visible(w, "grdDatos"));
  // Cleared again to count the documents of the second round alone. The map option is already
  // selected by now, and the press must still open the map once.
  documentos.clear();
  Pulsa(w, "cmdVolumenMapa");
  EXPECT_EQ(documentos, QStringList{Globales::RutaDatos + "/PDF/mapa132.pdf"});
  Pulsa(w, "optIncr");
  // The list already holds the volume map from the press before, so only its last entry is
  // compared.
  EXPECT_EQ(documentos.last(), Globales::RutaDatos + "/PDF/mapa133.pdf");
  EXPECT_EQ(Panel(4), "Incremento anual del volumen con corteza de todas las especies");

  // The errors button stays unselected and shows the strata button.
  Pulsa(w, "OptErrores");
  EXPECT_FALSE(Visible(w, "Cmd2estratos"));
  Pulsa(w, "opt_211Errores");
  // It is a radio button used as a push button: it does its work and does not stay checked, so it
  // can be pressed again.
  EXPECT_FALSE(Hijo<QRadioButton>(w, "opt_211Errores")->isChecked());
  EXPECT_TRUE(Visible(w, "Cmd2estratos"));
  EXPECT_TRUE(mensajes.empty());
}

// Goes through the four tabs and back to the first, checking what each one sets up on entry:
// panels, default option, frames and lists. The order matters, because some checks depend on what
// the tab before left on show.
TEST_F(ExistenciasArborea, EachTabIsPreparedWhenItComesToTheFront) {
  ExistenciasCubiertaArborea* w = Abre();
  Pulsa(w, "OptQuercus");
  ComboBox* estratos = Lista(w, "CboEstratoQuercus");
  QStringList esperados;
  // Pads the number to two digits, giving 01 to 10, the form in which the strata appear in the
  // list.
  for (int i = 1; i <= 10; ++i) esperados << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  esperados << "Todos los estratos";
  EXPECT_EQ(Elementos(estratos), esperados);
  EXPECT_EQ(estratos->currentText(), "Todos los estratos");
  EXPECT_FALSE(estratos->font().italic());
  EXPECT_EQ(Panel(4), Hijo<QRadioButton>(w, "OptQuercus")->text());

  Pestana(w, 1);
  EXPECT_EQ(Panel(3), "Indicadores dasométricos");
  EXPECT_EQ(Panel(4), "Densidad de masa. Existencias por hectárea de cada estrato y especie");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "optEstrato")->isChecked());
  EXPECT_TRUE(Visible(w, "Frame2"));
  EXPECT_FALSE(Visible(w, "FraEstratosQuercusDas"));
  EXPECT_EQ(Lista(w, "cboEspecie2")->currentText(), "Tamarix africana");
  // The cork-oak option keeps the table on show and hides only the lower grid.
  Pulsa(w, "cmdEspecieDasometricos");
  // Makes sure that a table is on show before the option is changed; otherwise the check that it
  // stays would prove nothing.
  ASSERT_TRUE(Visible(w, "grdDatos"));
  Pulsa(w, "OptQuercusDas");
  EXPECT_TRUE(Visible(w, "grdDatos"));
  EXPECT_FALSE(Visible(w, "Frame2"));
  EXPECT_TRUE(Visible(w, "FraEstratosQuercusDas"));
  EXPECT_EQ(Lista(w, "CboEstratoQuercusDas")->currentText(), "Todos los estratos");
  EXPECT_FALSE(Lista(w, "CboEstratoQuercusDas")->font().italic());

  Pestana(w, 2);
  EXPECT_EQ(Panel(3), "Ecuaciones");
  EXPECT_EQ(Panel(4), "");
  // The table left on show by the density tab is hidden on entering the equations.
  EXPECT_FALSE(Visible(w, "grdDatos"));
  EXPECT_FALSE(Visible(w, "lblModelo"));
  EXPECT_FALSE(Visible(w, "LblUds"));
  ComboBox* especie = Lista(w, "cboEspecieEcuacion");
  EXPECT_EQ(especie->count(), 21);
  // No species is preselected here, and the parameter list stays empty until one is chosen.
  EXPECT_EQ(especie->ListIndex(), -1);
  EXPECT_EQ(Lista(w, "cboParametro")->count(), 0);

  Pestana(w, 3);
  EXPECT_EQ(Panel(3), "Indicadores dendrométricos");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "optDendro1")->isChecked());
  EXPECT_TRUE(Visible(w, "FraCalidad"));
  EXPECT_EQ(Lista(w, "cboEspecie3")->currentText(), "Arbutus unedo");

  Pestana(w, 0);
  EXPECT_EQ(Panel(3), "Existencias");
  // The first tab was left with the cork-oak option selected. Coming back does not keep it: the
  // species option and its frame return.
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptEspecie")->isChecked());
  EXPECT_TRUE(Visible(w, "fraExistenciasTotales"));
  EXPECT_FALSE(Visible(w, "FraEstratosQuercus"));
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(ExistenciasArborea, DendrometricListsAreFilledOnceAndKept) {
  ExistenciasCubiertaArborea* w = Abre();
  Pestana(w, 3);
  ComboBox* calidad = Lista(w, "cboEspecie3");
  // A choice other than the one the list starts with, so that a refill would be noticed further
  // down.
  Elige(calidad, QStringLiteral("Quercus suber"));
  Pulsa(w, "optDendro2");
  EXPECT_TRUE(Visible(w, "fraForma"));
  EXPECT_FALSE(Visible(w, "FraCalidad"));
  // T403 has a row without species: it is passed over and the list goes on.
  ComboBox* forma = Lista(w, "cboEspecie4");
  EXPECT_EQ(forma->count(), 20);
  EXPECT_EQ(forma->currentText(), "Arbutus unedo");
  EXPECT_TRUE(mensajes.empty());
  const QString captionForma = Hijo<QRadioButton>(w, "optDendro2")->text();
  EXPECT_EQ(Panel(4), captionForma);
  Pulsa(w, "optDendro1");
  // Returning to the option keeps the user's choice, which shows that the list was not filled
  // again.
  EXPECT_EQ(calidad->currentText(), "Quercus suber");
  EXPECT_EQ(Panel(4), Hijo<QRadioButton>(w, "optDendro1")->text());
  // With its list filled, the second option leaves panel 4 as it was.
  Pulsa(w, "optDendro2");
  EXPECT_EQ(Panel(4), Hijo<QRadioButton>(w, "optDendro1")->text());
  // An emptied text refills the list.
  ComboBox* altura = Lista(w, "cboEspecie6");
  Pulsa(w, "optDendro4");
  ASSERT_EQ(altura->count(), 20);
  // The window takes an empty text as the sign that the list has to be filled.
  altura->setEditText(QString());
  // Another option is selected in between, so that pressing optDendro4 is a real change of option.
  Pulsa(w, "optDendro3");
  Pulsa(w, "optDendro4");
  EXPECT_EQ(altura->currentText(), "Arbutus unedo");
  // This time the list was refilled, and with that the option's caption goes to panel 4.
  EXPECT_EQ(Panel(4), Hijo<QRadioButton>(w, "optDendro4")->text());
}

// A form of the equations tab and what the label shows (nullptr: no equation on show).
struct Ecuacion {
  const char* nombre;
  const char* especie;
  const char* parametro;
  const char* forma;
  const char* formula;
};

class CadaEcuacion : public ExistenciasArborea, public ::testing::WithParamInterface<Ecuacion> {};

// The lists must be used in this order, because each choice fills the next list.
TEST_P(CadaEcuacion, TheChosenFormShowsItsEquationAndTheUnits) {
  const Ecuacion& c = GetParam();
  ExistenciasCubiertaArborea* w = Abre();
  Pestana(w, 2);
  Elige(Lista(w, "cboEspecieEcuacion"), QString::fromUtf8(c.especie));
  Elige(Lista(w, "cboParametro"), QString::fromUtf8(c.parametro));
  Elige(Lista(w, "cboForma"), QString::fromUtf8(c.forma));
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  auto* modelo = Hijo<QLabel>(w, "lblModelo");
  // A null formula expects the label both hidden and empty, so that no earlier equation is left in
  // it.
  EXPECT_EQ(modelo->isVisible(), c.formula != nullptr);
  EXPECT_EQ(modelo->text(), c.formula ? QString::fromUtf8(c.formula) : QString());
  auto* unidades = Hijo<QLabel>(w, "LblUds");
  // The units appear once a form is chosen, even when there is no equation to show.
  EXPECT_TRUE(unidades->isVisible());
  EXPECT_EQ(unidades->text(),
            "UNIDADES:\r\n\r\nVCC      (dm³)\r\nVSC      (dm³)\r\nIAVC     (dm³)\r\nVLE      (dm³)\r\n"
            "D.n.      (mm)\r\nD.n.m.   (mm)\r\nH.t.       (m)");
  // Integer division again: 2000 / 15 gives 133 pixels.
  EXPECT_EQ(unidades->height(), 2000 / 15);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The rows cover different kinds of expression. Numbers are written with a decimal comma, and
// negative coefficients stand in brackets after a plus sign. The expected texts for IAVC and VSC
// also begin with VCC, so the left side does not follow the chosen parameter. Modelo9SinRegla
// expects no equation at all, yet still the units.
INSTANTIATE_TEST_SUITE_P(
    Ecuaciones, CadaEcuacion,
    ::testing::Values(
        Ecuacion{"Modelo8", "Quercus ilex", "VCC", "Forma 1", "VCC = 12,5 + (-0,75) D.n. + (0,031) (D.n.)²"},
        Ecuacion{"Modelo15", "Quercus ilex", "Altura total", "Forma 1", "H.t. = 1,3 + (0,85) ln(D.n.)"},
        Ecuacion{"Modelo20", "Quercus ilex", "IAVC", "Forma 1",
                 "VCC = (12,5) + (-0,75) (D.n.) + (0,002) (D.n.)³"},
        Ecuacion{"Modelo1", "Quercus ilex", "VCC", "Forma 2", "VCC = 2,1 + (0,045) (D.n.)² x H.t."},
        Ecuacion{"Modelo13", "Quercus ilex", "VCC", "Forma 4", "VCC = 4,75 + (0,6) (D.n. - 225,5 )"},
        Ecuacion{"Modelo21ConNulo", "Quercus ilex", "VSC", "Forma 4",
                 "VCC = (0,05) (D.n.)² + (-0,0002) (D.n.)³"},
        Ecuacion{"Modelo9SinRegla", "Quercus ilex", "Altura total", "Forma 4", nullptr}),
    [](const ::testing::TestParamInfo<Ecuacion>& i) { return std::string(i.param.nombre); });

TEST_F(ExistenciasArborea, AModelWithoutItsExpressionRowLeavesNoEquation) {
  // Replaces the connection opened by SetUp with one to a changed copy, before the window exists.
  Muestra({QStringLiteral("DELETE FROM T401Modelos WHERE Modelo='15'")});
  ExistenciasCubiertaArborea* w = Abre();
  Pestana(w, 2);
  Elige(Lista(w, "cboEspecieEcuacion"), QStringLiteral("Quercus ilex"));
  Elige(Lista(w, "cboParametro"), QStringLiteral("VCC"));
  Elige(Lista(w, "cboForma"), QStringLiteral("Forma 1"));
  // First puts an equation on show, so that the checks at the end prove that it is cleared and not
  // merely that it was never set.
  ASSERT_TRUE(Visible(w, "lblModelo"));
  // The height equation of this species and form uses model 15, whose expression row was deleted
  // above.
  Elige(Lista(w, "cboParametro"), QStringLiteral("Altura total"));
  Elige(Lista(w, "cboForma"), QStringLiteral("Forma 1"));
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_FALSE(Visible(w, "lblModelo"));
  EXPECT_EQ(Hijo<QLabel>(w, "lblModelo")->text(), "");
}

// Follows the chain from species to parameter to form, and what a change at the top does to the
// lists and labels below it.
TEST_F(ExistenciasArborea, TheEquationListsNarrowEachOther) {
  ExistenciasCubiertaArborea* w = Abre();
  Pestana(w, 2);
  ComboBox* especie = Lista(w, "cboEspecieEcuacion");
  ComboBox* parametro = Lista(w, "cboParametro");
  ComboBox* forma = Lista(w, "cboForma");
  Elige(especie, QStringLiteral("Quercus ilex"));
  // The row without parameter is left out.
  QStringList parametros = Elementos(parametro);
  // The order of the parameters is not laid down here, so both sides are compared sorted.
  parametros.sort();
  // The extra brackets keep the commas inside the braces from being read as further macro
  // arguments.
  EXPECT_EQ(parametros, (QStringList{"Altura total", "IAVC", "VCC", "VSC"}));
  Elige(especie, QStringLiteral("Quercus suber"));
  Elige(parametro, QStringLiteral("VCC"));
  // In Orden order, as often as stored.
  EXPECT_EQ(Elementos(forma), (QStringList{"Forma 3", "Forma 1", "Forma 3"}));
  Elige(forma, QStringLiteral("Forma 1"));
  auto* modelo = Hijo<QLabel>(w, "lblModelo");
  EXPECT_EQ(modelo->text(), "VCC = 5,5 + (0,3) D.n. + (0,01) (D.n.)²");
  // A new species empties the equation at once and leaves the units.
  Elige(especie, QStringLiteral("Quercus ilex"));
  EXPECT_EQ(modelo->text(), "");
  // The forms belonged to the former species and parameter, so they go too until a parameter is
  // chosen again.
  EXPECT_EQ(forma->count(), 0);
  EXPECT_TRUE(Visible(w, "LblUds"));
  // A species with an apostrophe goes to the queries as a value.
  Elige(especie, kEspecieApostrofo);
  Elige(parametro, QStringLiteral("Altura total"));
  Elige(forma, QStringLiteral("Forma 1"));
  EXPECT_TRUE(modelo->isVisible());
  // Checks only the beginning: what matters is that the query found an equation for this name, not
  // its coefficients.
  EXPECT_TRUE(modelo->text().startsWith("H.t. = ")) << modelo->text().toStdString();
  // Leaving the tab hides both labels.
  Pestana(w, 0);
  EXPECT_FALSE(Visible(w, "lblModelo"));
  EXPECT_FALSE(Visible(w, "LblUds"));
  EXPECT_TRUE(mensajes.empty());
}

// A database error in a handler is told in the window's box and goes no further.
struct Rotura {
  const char* nombre;
  const char* tabla;
  int pestana;
  const char* opcion;  // nullptr: entering the tab is enough
};

class CadaRotura : public ExistenciasArborea, public ::testing::WithParamInterface<Rotura> {};

TEST_P(CadaRotura, ShowsTheWindowsErrorBox) {
  const Rotura& c = GetParam();
  // The table is dropped before the window opens, so the error arises when the tab or the option
  // first needs it.
  Muestra({QStringLiteral("DROP TABLE ") + QString::fromLatin1(c.tabla)});
  ExistenciasCubiertaArborea* w = Abre();
  // Limits the count below to the messages caused by the tab and the option.
  mensajes.clear();
  if (c.pestana != 0) Pestana(w, c.pestana);
  if (c.opcion) Pulsa(w, c.opcion);
  // Exactly one box: where a row has both a tab and an option, entering the tab must not report an
  // error of its own.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith(kError)) << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, kCaption);
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  // The wait cursor must be gone on the error path as well, or the whole application would keep
  // it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Two rows fail on entering the tab and three on pressing an option, so both kinds of handler are
// covered.
INSTANTIATE_TEST_SUITE_P(Existencias, CadaRotura,
                         ::testing::Values(Rotura{"EstratosQuercus", "T213", 0, "OptQuercus"},
                                           Rotura{"EntradaEnEcuaciones", "T401Datos", 2, nullptr},
                                           Rotura{"EstratosQuercusDas", "T304", 1, "OptQuercusDas"},
                                           Rotura{"EspeciesDendrometricas", "T402", 3, nullptr},
                                           Rotura{"Volumen", "T204", 0, "OptVolumen"}),
                         [](const ::testing::TestParamInfo<Rotura>& i) {
                           return std::string(i.param.nombre);
                         });

// The two grids load independently. With T203 empty, the upper one stays hidden without a message,
// while the lower one still loads T203p and panel 4 still gets the title.
TEST_F(ExistenciasArborea, AnEmptyTableIsNotToldAndLeavesItsGridAsItWas) {
  Muestra({QStringLiteral("DELETE FROM T203")});
  ExistenciasCubiertaArborea* w = Abre();
  Pulsa(w, "optCantidad");
  Pulsa(w, "cmdCantidad");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_FALSE(Visible(w, "grdDatos"));
  EXPECT_TRUE(Visible(w, "grdDatosPor"));
  EXPECT_EQ(Rejilla(w, "grdDatosPor")->NomTabla(), "T203p");
  EXPECT_EQ(Panel(4), "203. CANTIDAD DE PIES MAYORES POR ESPECIE Y ESTRATO.");
}

// Leaving for another child window and coming back resets the window to its first tab and default
// species. The test builds a real MDI area because this depends on a change of the active child.
TEST_F(ExistenciasArborea, AMoveFromAnotherChildRefillsTheSelectedOptionsList) {
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  // Created directly and not through the registry, so that it can be placed in this area.
  // addSubWindow hands it to the area, which destroys it at the end of the test.
  auto* w = new ExistenciasCubiertaArborea;
  QMdiSubWindow* marco = area.addSubWindow(w);
  marco->showMaximized();
  QMdiSubWindow* otro = area.addSubWindow(new QWidget);
  otro->show();
  area.setActiveSubWindow(marco);
  QApplication::processEvents();
  // Species, grid and tab are all moved away from their starting state, so that each check below
  // can show a reset.
  Elige(Lista(w, "cboEspecie"), QStringLiteral("Pinus pinea"));
  Pulsa(w, "cmdExistencias");
  ASSERT_TRUE(Visible(w, "grdDatos"));
  Pestana(w, 3);
  area.setActiveSubWindow(otro);
  // The return to the window is the step under test; the activation of the other child before it
  // is what makes it a real change.
  area.setActiveSubWindow(marco);
  QApplication::processEvents();
  EXPECT_EQ(Hijo<MultiRowTabWidget>(w, "SSTab1")->currentIndex(), 0);
  EXPECT_EQ(Lista(w, "cboEspecie")->currentText(), "Tamarix africana");
  EXPECT_FALSE(Visible(w, "grdDatos"));
  EXPECT_EQ(Panel(3), "Existencias");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(ExistenciasArborea, ClosingEmptiesThePanelsAndReopeningStartsAfresh) {
  ExistenciasCubiertaArborea* w = Abre();
  Elige(Lista(w, "cboEspecie"), QStringLiteral("Pinus pinea"));
  Pulsa(w, "cmdExistencias");
  ASSERT_TRUE(Visible(w, "grdDatos"));
  // Any text that is not empty will do: it makes the clearing on close visible.
  Globales::ConsultaActual = QStringLiteral("x");
  RegistroVentanas::Descarga(QStringLiteral("ExistenciasCubiertaArborea"));
  QApplication::processEvents();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  // The old pointer must not be used after the unload, so it is replaced by the newly opened
  // window.
  w = Abre();
  EXPECT_EQ(Lista(w, "cboEspecie")->currentText(), "Tamarix africana");
  EXPECT_FALSE(Visible(w, "grdDatos"));
}

// Pictures of each tab for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(ExistenciasArborea, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  // Without the variable the test is skipped, so an ordinary run writes no pictures.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  ExistenciasCubiertaArborea* w = Abre();
  // The size of the design in twips, giving 792 by 518 pixels.
  w->resize(11880 / 15, 7770 / 15);
  Pulsa(w, "cmdExistencias");
  // Runs the event loop for a moment, so that layout and painting are finished before the window
  // is grabbed.
  QTest::qWait(200);
  w->grab().save(carpeta + "/ExistenciasCubiertaArborea-0.png");
  Pulsa(w, "OptConcepto");
  Elige(Lista(w, "cboConcepto"), QStringLiteral("Propiedad"));
  Pulsa(w, "CmdConcepto");
  QTest::qWait(200);
  w->grab().save(carpeta + "/ExistenciasCubiertaArborea-0-concepto.png");
  Pulsa(w, "OptVolumen");
  QTest::qWait(200);
  w->grab().save(carpeta + "/ExistenciasCubiertaArborea-0-volumen.png");
  Pestana(w, 1);
  Pulsa(w, "cmdEspecieDasometricos");
  QTest::qWait(200);
  w->grab().save(carpeta + "/ExistenciasCubiertaArborea-1.png");
  Pestana(w, 2);
  // An equation has to be chosen first; on entry this tab shows neither the equation nor the
  // units.
  Elige(Lista(w, "cboEspecieEcuacion"), QStringLiteral("Quercus ilex"));
  Elige(Lista(w, "cboParametro"), QStringLiteral("VCC"));
  Elige(Lista(w, "cboForma"), QStringLiteral("Forma 1"));
  QTest::qWait(200);
  w->grab().save(carpeta + "/ExistenciasCubiertaArborea-2.png");
  Pestana(w, 3);
  Pulsa(w, "cmdCalidas2");
  QTest::qWait(200);
  w->grab().save(carpeta + "/ExistenciasCubiertaArborea-3.png");
}
