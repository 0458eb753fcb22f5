/*
 * Loads tables of a temporary province database into the grid and checks what a user or a calling
 * form gets back: texts, columns, sizes, joined cells, mouse signals and colours. The fixture
 * opens the database and hands the grid three recordsets, and the tests then compare the grid's
 * own calls with the Qt view inside it. Grid calls count the heading as row 0, while the view's
 * model starts at the first data row. Sizes go through twips in the grid's own calls and through
 * pixels in Qt's, at 15 twips to the pixel. Layout tests need the window shown and the grid made
 * visible before they measure.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ado/ado.h"
#include "platform/base/twips.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/grid/legible.h"
#include "provincia_prueba.h"
#include "tests/support/usuario.h"

namespace {

// What a label needs to show whole in a cell of the grid.
int AnchoEtiqueta(const TablaVXA3& g, const QString& texto) {
  // Measured with the view's own font, so the expected width follows the fonts of the machine; the
  // 6 is room beyond the text in pixels.
  return QFontMetrics(g.vista()->font()).horizontalAdvance(texto) + 6;
}

class TablaVXA3Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts, such as 1.000,25, need the Spanish separators. The default locale is
    // global to the process, so TearDown sets it back to C for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // Stops here if there is no directory, since the database is written into it on the next line.
    ASSERT_TRUE(dir_.isValid());
    conexion_ = ado::Connection::open(prueba::creaProvincia(dir_.path()));
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  // What the table loader does: three recordsets handed over, closed right after the build.
  void carga(TablaVXA3& g, const QString& cod) {
    // These live only as long as this call, so the grid must take all it shows during CargaDatos.
    ado::Recordset t, c, d;
    t.open("select * from NombresTablas where CodTabla='" + cod + "'", conexion_);
    // The ascending order puts a hidden field with heading -1 ahead of the visible ones, which is
    // why it becomes the first column object of T201.
    c.open("select * from NombresCampos where CodTabla='" + cod + "' Order by NumCabecera ASC", conexion_);
    d.open("select * from [" + cod + "] Order by Orden ASC", conexion_);
    g.setRsTabla(&t);
    g.setRsCampos(&c);
    g.setRsDatos(&d);
    g.CargaDatos(cod);
    d.close();
    c.close();
    t.close();
  }

  // A grid of that table in a shown window of the size the layout tests start from.
  TablaVXA3* EnVentana(QWidget& ventana, const QString& cod) {
    // The window is shown before the grid exists, and a child added to a shown window stays hidden
    // until setVisible(true), which the layout tests call themselves. The window owns the grid, so
    // the pointer is good while the window lives.
    ventana.resize(1400, 900);
    ventana.show();
    auto* g = new TablaVXA3(&ventana);
    carga(*g, cod);
    return g;
  }

  // Declared before the connection and so destroyed after it: the connection member is released
  // before the directory is removed.
  QTemporaryDir dir_;
  ado::ConnectionPtr conexion_;
};

TEST_F(TablaVXA3Test, BuildsTitleHeadingsFormatsAndColumnObjects) {
  TablaVXA3 g;
  carga(g, "T105");
  EXPECT_EQ(g.NomTabla(), "T105");
  EXPECT_EQ(g.TituloCaption(), "105. SUPERFICIE POR USO Y ALTITUD.");
  // The heading counts as a row here but not among the records: 9 against 8.
  EXPECT_EQ(g.filas(), prueba::kFilasT105 + 1);
  EXPECT_EQ(g.NumRegistros(), prueba::kFilasT105);
  EXPECT_EQ(g.Cols(), 7);
  EXPECT_EQ(g.NumColumnas(), 7);

  // Data rows start at 1, so (1, 1) is 1000 * 1 + 0.25 and (8, 6) is the last row's total of
  // 41256.25. The cell at (6, 5) is NULL in the database and shows a dash.
  struct Celda {
    int fila, col;
    const char* texto;
  } celdas[] = {
      {0, 0, "Uso"},      {0, 1, "< 200 m"}, {0, 6, "Total"}, {1, 0, "Monte arbolado"}, {1, 1, "1.000,25"},
      {1, 5, "1.502,25"}, {6, 5, "-"},       {8, 0, "Total"}, {8, 1, "8.000,25"},       {8, 6, "41.256,25"},
  };
  for (const auto& c : celdas)
    EXPECT_EQ(g.TextMatrix(c.fila, c.col), QString::fromUtf8(c.texto)) << c.fila << "," << c.col;
  EXPECT_EQ(g.vista()->model()->headerData(1, Qt::Horizontal).toString(), "< 200 m");
  EXPECT_THROW(g.TextMatrix(9, 0), RunTimeError);

  EXPECT_EQ(g.AlineacionColumna(0), 0);
  EXPECT_EQ(g.AlineacionColumna(1), 7);
  // Numbers keep the metadata width; the label column takes what its longest label needs.
  EXPECT_EQ(g.AnchoCol(6), 1200);
  // The metadata gives this column no width, so the grid has to find one.
  EXPECT_GT(g.AnchoCol(1), 300);
  EXPECT_GT(g.AnchoCol(0), 2400);
  EXPECT_GE(g.vista()->columnWidth(0), AnchoEtiqueta(g, QStringLiteral("Agrícola y prados artificiales")));
  EXPECT_EQ(g.ExcelColorTitulo(), 16384);
  EXPECT_EQ(g.ExcelColorCabecera(), 8388608);
  EXPECT_TRUE(g.ExcelConMarco());

  ASSERT_NE(g.columna(1), nullptr);
  EXPECT_EQ(g.columna(1)->NomCampo, "Uso");
  // Names are matched without regard to case. Clase2 is stored under heading 3 and its object says
  // 2, as the objects count visible headings from 0.
  EXPECT_EQ(g.columna("clase2")->NumCabecera, 2);
  EXPECT_EQ(g.columna("clase2")->TituloCabecera, "200-400 m");
  EXPECT_EQ(g.columna("NoEsta"), nullptr);
  // Positions run from 1 to the number of columns; outside them the answer is a null pointer,
  // whereas TextMatrix throws.
  EXPECT_EQ(g.columna(0), nullptr);
  EXPECT_EQ(g.columna(8), nullptr);
  QStringList orden;
  for (cColumna* c : g) orden << c->NomCampo;
  EXPECT_EQ(orden, QStringList({"Uso", "Clase1", "Clase2", "Clase3", "Clase4", "Clase5", "Total"}));
}

// With NULL metadata the field name serves as heading, alignment becomes 1 and the column goes to
// the export. The second load reuses the grid, so nothing of the first table may linger.
TEST_F(TablaVXA3Test, ColumnsWithoutPresentationValuesAndHiddenFields) {
  TablaVXA3 g;
  carga(g, "TSin");
  EXPECT_EQ(g.TituloCaption(), "");
  EXPECT_EQ(g.TextMatrix(0, 0), "Campo1");
  EXPECT_EQ(g.TextMatrix(1, 1), "1");
  EXPECT_EQ(g.AlineacionColumna(0), 1);
  EXPECT_TRUE(g.columna(1)->AExcel);
  EXPECT_GT(g.AnchoCol(0), 0);

  carga(g, "T201");
  // Three column objects but two visible columns: the hidden field has an object and no cells.
  EXPECT_EQ(g.NumColumnas(), 3);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.columna(1)->NomCampo, "EspecieVXA3");
  EXPECT_EQ(g.columna(1)->NumCabecera, -1);
  // The export flag is NULL here as in TSin, but a hidden field stays out of the export.
  EXPECT_FALSE(g.columna(1)->AExcel);
  EXPECT_EQ(g.columna(2)->NumCabecera, 0);
  EXPECT_EQ(g.TextMatrix(2, 1), "33,25");
}

TEST_F(TablaVXA3Test, BadInputRaisesCleanErrorsAndKeepsTheTableOnShow) {
  TablaVXA3 g;
  try {
    g.CargaDatos("T105");
    FAIL() << "no error without recordsets";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 91);
  }
  // A good table first, so that the failed load has something to leave in place. T901 lists the
  // column Falta, which its data table lacks; the grid must notice this before it gives up T105.
  carga(g, "T105");
  try {
    carga(g, "T901");
    FAIL() << "no error for a missing column";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 3265);
    EXPECT_TRUE(e.description().contains("Falta"));
  }
  EXPECT_EQ(g.NomTabla(), "T105");
  EXPECT_EQ(g.TextMatrix(1, 0), "Monte arbolado");
  EXPECT_EQ(g.NumColumnas(), 7);
}

// The leading :: picks the function outside this namespace, which counts rows on a table view.
int FilasALaVista(TablaVXA3* g) { return ::FilasALaVista(g->vista()); }

// The rows seen are the larger of ajuste and the room, but no more than the 8 there are: ajuste 5
// with room for 2 gives 5, ajuste 12 with room for 2 gives 8, and ajuste 0 with room for 4 gives
// 4.
struct Sitio {
  const char* caso;
  int ajuste;
  int filasDeSitio;  // room below the grid, in rows, beyond its title and headings
  int vistas;        // rows the user sees
};

class CadaSitio : public TablaVXA3Test, public ::testing::WithParamInterface<Sitio> {};

TEST_P(CadaSitio, TheGridShowsEveryRowTheRoomAllowsAndItsLayoutNumberAtLeast) {
  const Sitio& c = GetParam();
  QWidget ventana;
  auto* g = EnVentana(ventana, "T105");
  g->setAjusteTabla(0);
  g->setVisible(true);
  ASSERT_EQ(FilasALaVista(g), prueba::kFilasT105);
  const int altoFila = g->vista()->verticalHeader()->defaultSectionSize();
  // What the title, headings and frame take, found by subtracting the rows while all of them are
  // in sight.
  const int fijo = g->height() - prueba::kFilasT105 * altoFila;
  // The extra half row keeps the room clear of a row boundary, where a pixel either way would
  // change the count.
  ventana.resize(1400, fijo + c.filasDeSitio * altoFila + altoFila / 2);
  g->setAjusteTabla(c.ajuste);
  QApplication::processEvents();
  EXPECT_EQ(FilasALaVista(g), c.vistas);
  EXPECT_EQ(g->vista()->verticalScrollBar()->isVisible(), c.vistas < prueba::kFilasT105);
  EXPECT_EQ(g->height() * 15, g->Height());
  // The window grown again: every row.
  ventana.resize(1400, 900);
  EXPECT_EQ(FilasALaVista(g), prueba::kFilasT105);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(TablaVXA3, CadaSitio,
                         ::testing::Values(Sitio{"holgada", 3, 20, 8}, Sitio{"justa", 7, 8, 8},
                                           Sitio{"corta", 3, 5, 5}, Sitio{"menosQueElMinimo", 5, 2, 5},
                                           Sitio{"masMinimoQueFilas", 12, 2, 8}, Sitio{"ceroCorta", 0, 4, 4},
                                           Sitio{"ceroHolgada", 0, 20, 8}),
                         [](const ::testing::TestParamInfo<Sitio>& i) { return std::string(i.param.caso); });

TEST_F(TablaVXA3Test, TheNextGridBelowEndsTheRoomOfTheOneAbove) {
  QWidget ventana;
  auto* arriba = EnVentana(ventana, "T105");
  auto* abajo = new TablaVXA3(&ventana);
  carga(*abajo, "T105p");
  arriba->setAjusteTabla(3);
  arriba->setVisible(true);
  ASSERT_EQ(FilasALaVista(arriba), prueba::kFilasT105);
  const int altoFila = arriba->vista()->verticalHeader()->defaultSectionSize();
  const int fijo = arriba->height() - prueba::kFilasT105 * altoFila;
  // The twin placed so that five rows of the upper grid fit above it.
  abajo->move(50, fijo + 5 * altoFila + 2);
  abajo->setAjusteTabla(5);
  abajo->setVisible(true);
  EXPECT_EQ(FilasALaVista(arriba), 5);
  EXPECT_LE(arriba->y() + arriba->height(), abajo->y());
  EXPECT_EQ(FilasALaVista(abajo), prueba::kFilasT105);
  // Hidden, it leaves the room again; a grid beside (not below) never takes it.
  abajo->setVisible(false);
  EXPECT_EQ(FilasALaVista(arriba), prueba::kFilasT105);
  // Its top now leaves height for only two rows, so the upper grid would shrink if a neighbour
  // beside it counted.
  abajo->move(arriba->width() + 10, fijo + 2 * altoFila);
  abajo->setVisible(true);
  EXPECT_EQ(FilasALaVista(arriba), prueba::kFilasT105);
}

struct Ancho {
  const char* caso;
  int sobra;  // room right of the grid beyond its metadata widths, pixels
  // Whether the longest label must fit whole; otherwise the first column lies between the width
  // put and the width the label needs.
  bool etiquetaEntera;
};

class CadaAncho : public TablaVXA3Test, public ::testing::WithParamInterface<Ancho> {};

TEST_P(CadaAncho, CutLabelsTakeTheWidthTheyNeedAsFarAsTheRoomAllows) {
  const Ancho& c = GetParam();
  QWidget ventana;
  auto* g = EnVentana(ventana, "T105p");
  // All 8 rows stay in sight, so no vertical scroll bar takes width from the columns.
  g->setAjusteTabla(8);
  g->setAnchoPrimeraColumna(1750);
  g->setVisible(true);
  const int etiqueta = AnchoEtiqueta(*g, QStringLiteral("Agrícola y prados artificiales"));
  // The label has to need more than the 1750 twips put, or the cases below could not tell a
  // widened column from an unchanged one.
  ASSERT_GT(etiqueta, twips::toPixels(1750));
  int numeros = 0;
  QList<int> anchos;
  for (int col = 1; col < g->Cols(); ++col) {
    anchos << g->vista()->columnWidth(col);
    numeros += anchos.back();
  }
  const int marco = g->vista()->frameWidth() * 2;
  // The width exactly filled by the columns and the frame, plus the spare pixels of the case. With
  // 10 spare the first column can grow, but not enough for the label.
  ventana.resize(twips::toPixels(1750) + numeros + marco + c.sobra, 900);
  QApplication::processEvents();
  const int primera = g->vista()->columnWidth(0);
  if (c.etiquetaEntera) {
    EXPECT_GE(primera, etiqueta);
  } else {
    EXPECT_GE(primera, twips::toPixels(1750));
    EXPECT_LT(primera, etiqueta);
  }
  // The numbers keep their widths, the last value put reads back, no column scrolls out of sight.
  for (int col = 1; col < g->Cols(); ++col) EXPECT_EQ(g->vista()->columnWidth(col), anchos[col - 1]) << col;
  // The widening is only for display: the property still returns the value put, not the width on
  // screen.
  EXPECT_EQ(g->AnchoPrimeraColumna(), 1750);
  EXPECT_LE(g->x() + g->width(), ventana.width());
}

INSTANTIATE_TEST_SUITE_P(TablaVXA3, CadaAncho,
                         ::testing::Values(Ancho{"sobrado", 400, true}, Ancho{"escaso", 10, false},
                                           Ancho{"nada", 0, false}),
                         [](const ::testing::TestParamInfo<Ancho>& i) { return std::string(i.param.caso); });

TEST_F(TablaVXA3Test, WidthsAndHiddenColumnsSizeTheGrid) {
  QWidget ventana;
  auto* g = EnVentana(ventana, "T105");
  g->setAjusteTabla(8);
  const int ancho = g->width();
  g->OcultaColumna(3);
  EXPECT_EQ(g->CabVisibles(), 6);
  EXPECT_LT(g->width(), ancho);
  g->MuestraColumna(3);
  EXPECT_EQ(g->width(), ancho);

  g->setAnchoColumnas(520);
  g->setAnchoPrimeraColumna(1750);
  EXPECT_EQ(g->AnchoColumnas(), 520);
  EXPECT_EQ(g->AnchoPrimeraColumna(), 1750);
  // 520 twips are not a whole number of pixels, so the width may be off by up to one pixel, 15
  // twips.
  for (int c = 1; c < g->Cols(); ++c) EXPECT_NEAR(g->AnchoCol(c), 520, 15);
  // The window has room: the first column shows its labels whole rather than the 1750 put.
  EXPECT_GE(g->vista()->columnWidth(0), AnchoEtiqueta(*g, QStringLiteral("Agrícola y prados artificiales")));

  // Each load starts again from the metadata widths.
  carga(*g, "T105p");
  // The columns are back to their metadata widths, though AnchoPrimeraColumna still reads back the
  // 1750 put before the load.
  EXPECT_GE(g->AnchoCol(0), 2400);
  EXPECT_GT(g->AnchoCol(1), 600);
  EXPECT_EQ(g->AnchoPrimeraColumna(), 1750);

  g->setTop(2900);
  // 2900 / 15 is 193.33; 193 pixels are kept and give 2895. The 150 below is 10 pixels exactly and
  // comes back unchanged.
  EXPECT_EQ(g->Top(), 2895);  // whole pixels
  g->setLeft(150);
  EXPECT_EQ(g->Left(), 150);
}

TEST_F(TablaVXA3Test, RepeatedValuesOfKeyColumnsAreJoinedWithinTheirGroups) {
  TablaVXA3 g;
  carga(g, "T116");
  QTableView* v = g.vista();
  // Joining takes both this mode and the flag of each column; setting the mode back to 0 undoes
  // the spans.
  g.setCombinaCeldas(3);
  g.setCombinaColumna(0, true);
  g.setCombinaColumna(1, true);
  // Rows here are the view's, from 0. Encinares covers 0 to 2 and Pinares 3 and 4. Rows 2 and 3
  // both hold stratum 02 but belong to different formations, so they stay apart.
  struct Span {
    int fila, col, filas;
  } esperados[] = {{0, 0, 3}, {3, 0, 2}, {0, 1, 2}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {0, 2, 1}};
  for (const auto& s : esperados) EXPECT_EQ(v->rowSpan(s.fila, s.col), s.filas) << s.fila << "," << s.col;
  EXPECT_TRUE(g.CombinaColumna(1));
  EXPECT_FALSE(g.CombinaColumna(2));
  // The texts stay readable cell by cell.
  EXPECT_EQ(g.TextMatrix(2, 0), "Encinares");
  g.setCombinaCeldas(0);
  EXPECT_EQ(v->rowSpan(0, 0), 1);
  // The joining belongs to the table it was set for.
  g.setCombinaCeldas(3);
  carga(g, "T116");
  EXPECT_EQ(v->rowSpan(0, 0), 1);
  EXPECT_EQ(g.CombinaCeldas(), 0);
  EXPECT_FALSE(g.CombinaColumna(0));
}

TEST_F(TablaVXA3Test, MousePressesRaiseThePressAndTheSelectedRow) {
  QWidget ventana;
  ventana.resize(1200, 600);
  auto* g = new TablaVXA3(&ventana);
  ventana.show();
  carga(*g, "T105");
  g->setVisible(true);
  QTableView* v = g->vista();
  int pulsado = 0, selecciones = 0;
  QObject::connect(g, &TablaVXA3::PulsaRaton, [&](int& boton, int&, float&, float&) { pulsado = boton; });
  QObject::connect(g, &TablaVXA3::SeleccionaFila, [&] { ++selecciones; });

  // Model row 1 is grid row 2, the number FilaSeleccionada gives after the left click.
  const QPoint celda = v->visualRect(v->model()->index(1, 2)).center();
  QTest::mousePress(v->viewport(), Qt::RightButton, {}, celda);
  EXPECT_EQ(pulsado, 2);
  // A right press reports its button but does not raise the row selection; only the left click
  // does.
  EXPECT_EQ(selecciones, 0);
  QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, celda);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celda);
  EXPECT_EQ(pulsado, 1);
  EXPECT_EQ(selecciones, 1);
  EXPECT_EQ(g->FilaSeleccionada(), 2);
  QTest::keyClick(v, Qt::Key_Down);
  EXPECT_EQ(g->FilaSeleccionada(), 3);

  QHeaderView* h = v->horizontalHeader();
  // The 5 pixels land inside the second heading, clear of its edge. A click on the headings
  // selects row 0.
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
  EXPECT_EQ(g->FilaSeleccionada(), 0);
}

TEST_F(TablaVXA3Test, CellTextsColoursAndTheExportFlag) {
  TablaVXA3 g;
  carga(g, "T105");
  g.setFilaActual(2);
  g.setColActual(0);
  EXPECT_EQ(g.TextoCelda(), "Monte arbolado ralo");
  g.setColorCelda(0x0000FF00);
  EXPECT_EQ(g.ColorCelda(), 0x0000FF00);
  EXPECT_EQ(g.vista()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
  // Row 0 of the matrix is the heading, so the text turns up in the model's header data and not in
  // a cell.
  g.setTextMatrix(0, 0, "Pinus pinea");
  EXPECT_EQ(g.vista()->model()->headerData(0, Qt::Horizontal).toString(), "Pinus pinea");
  g.setTextMatrix(3, 2, "n.d.");
  EXPECT_EQ(g.TextMatrix(3, 2), "n.d.");
  g.setTituloCaption(g.TituloCaption() + ".\r\nPinus pinea");
  EXPECT_TRUE(g.TituloCaption().endsWith("Pinus pinea"));

  bool excel = false;
  // The grid keeps the address and reads the variable whenever asked, so a later change shows
  // without another call. The variable must outlive that use.
  g.setExportacionActiva(&excel);
  EXPECT_FALSE(g.ExportacionActiva());
  excel = true;
  EXPECT_TRUE(g.ExportacionActiva());
}

TEST_F(TablaVXA3Test, HeadingsAndTextReadOnTheColoursAround) {
  struct Caso {
    const char* caso;
    QColor boton;  // what the window around gives the headings
  };
  const Caso casos[] = {
      {"verdeOscuro", QColor(0, 64, 0)}, {"claro", QColor(230, 230, 230)}, {"negro", QColor(Qt::black)}};
  for (const Caso& c : casos) {
    QWidget ventana;
    QPalette p = ventana.palette();
    p.setColor(QPalette::Window, c.boton);
    p.setColor(QPalette::Button, c.boton);
    // Black text cannot be read on dark green or black, so the grid must pick another heading
    // colour there.
    p.setColor(QPalette::ButtonText, Qt::black);
    ventana.setPalette(p);
    ventana.resize(900, 600);
    // Declared after its window, so it is destroyed first and detaches itself; the window would
    // otherwise try to delete an object on the stack.
    TablaVXA3 g(&ventana);
    carga(g, "T105");
    ventana.show();
    QApplication::processEvents();
    const QPalette cab = g.vista()->horizontalHeader()->palette();
    EXPECT_EQ(cab.color(QPalette::Button), c.boton) << c.caso;  // the background stays the window's
    EXPECT_GE(legible::contrast(cab.color(QPalette::ButtonText), cab.color(QPalette::Button)), 4.5) << c.caso;
  }
  // A table background alone (metadata, look-ups): the cells' text reads on it.
  TablaVXA3 g;
  carga(g, "T105");
  // Dark blue in BGR order, white and a system colour. The cast gives the last one the same signed
  // type as the others, which the braced list requires.
  for (int32_t fondo : {0x00400000, 0x00FFFFFF, int32_t(0x80000018u)}) {
    g.setColorFondoTabla(fondo);
    const QPalette v = g.vista()->palette();
    EXPECT_GE(legible::contrast(v.color(QPalette::Text), v.color(QPalette::Base)), 4.5) << fondo;
  }
}

}  // namespace
