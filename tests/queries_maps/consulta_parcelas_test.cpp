/*
 * Drives the plot query window through its own widgets, as a user would, and checks what comes
 * out: grid rows, counter labels, map pixels, status panels, messages and printed PDF pages. SetUp
 * connects the globals to a sample province and registers the windows, Abre shows the window, and
 * the tests then pick, type and press before reading the results back. Connections, window
 * registry, current query and status panels are process-wide, so TearDown resets them for the next
 * test. Conecta has to run before Abre, because loading the window already reads the database and
 * the map. The print tests extend the fixture with a temporary PDF folder and compare rendered
 * pages.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "core/DlgSelImpresora.h"
#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/Validacion.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/message_service.h"
#include "platform/controls/combo_box.h"
#include "platform/flexgrid/FlexGrid.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/ConsultaParcelas.h"
#include "queries_maps/ImpresionMapa.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/RegistraVentanas.h"
#include "queries_maps/claseVistas.h"
#include "tests/queries_maps/pagina_pdf.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"

namespace {

// Counts of the sample province (docs/sample-province.md).
const char* kTotalParcelas = "Total Parcelas = 1.946";
// Entries of the species list just after loading, when the scientific names are the chosen kind.
const int kEspecies = 21;
const int kFilasEncina = 825;        // rows of "Quercus ilex" / "Encina": 803 plot numbers, 825 plots
const int kFilasSinCriterio = 4775;  // rows of the query without WHERE
const char* kApostrofoCientifico = "Populus x canadensis 'I-214'";
const char* kApostrofoVulgar = "Chopo 'I-214'";
const char* kPiesUnicos = "1111";  // "Número de pies mayores por hectárea" of one plot only

// Reads the literal's bytes as UTF-8, which matters for texts with accents or signs such as "¡".
QString u8(const char* s) { return QString::fromUtf8(s); }

// The helpers find widgets by object name below the widget they are given, so they also serve for
// other windows, such as the note. They keep no state of their own; what could leak from one test
// into the next sits in the globals that TearDown resets.
class ConsultaParcelasTest : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is then not run, but TearDown still is. It
    // therefore has to cope with windows and connections that were never set up.
    if (!QFileInfo(testpaths::programDir("41/41.mdb")).isFile())
      GTEST_SKIP() << "no sample province in " << testpaths::programDir().toStdString();
    queries_maps::RegistraVentanas();
    Conecta(testpaths::programDir("41"), testpaths::programDir("Auxiliar.mdb"));
  }
  void TearDown() override {
    // Order matters: the window registry is reset while the global connections still exist,
    // pending events are then let through, and only afterwards are the globals dropped. Panels 2
    // to 4 are blanked last, so that nothing done while the windows go away leaves text behind.
    RegistroVentanas::Reinicia();
    VaciaEventos();
    Globales::Reinicia();
    for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
  }

  // Points the globals at a province folder, which must hold 41.mdb, and at an auxiliary database
  // given apart so that a test can swap just that one. A second call before Abre replaces what
  // SetUp connected. The separators fix the number format the tests rely on: 1615 is shown as
  // "1.615" and "500,5" is read as five hundred and a half.
  static void Conecta(const QString& datos, const QString& auxiliar) {
    Globales::ConexionBD = ado::Connection::open(datos + "/41.mdb");
    Globales::ConexionAuxiliar = ado::Connection::open(auxiliar);
    Globales::RutaDatos = datos;
    Globales::CodigoProvincia = "41";
    Globales::SeparadorDecimal = ",";
    Globales::SeparadorMiles = ".";
    Globales::NombreProvincia = "Sevilla";
  }

  ConsultaParcelas* Abre() {
    auto* w = qobject_cast<ConsultaParcelas*>(RegistroVentanas::Muestra("ConsultaParcelas"));
    // EXPECT rather than ASSERT, because the fatal kind can only be used in functions that return
    // void.
    EXPECT_NE(w, nullptr);
    // A fixed size keeps the canvas, and with it the pixel of each plot, the same from run to run.
    // The events are processed afterwards so that the layout has settled before a test reads
    // pixels.
    w->resize(1200, 470);
    VaciaEventos();
    return w;
  }

  // Picks a list entry as the user does.
  static void Elige(QWidget* w, const char* combo, const QString& texto) {
    auto* c = Hijo<ComboBox>(w, combo);
    const int i = c->findText(texto);
    // A fatal failure here leaves only this helper; the calling test goes on with the old choice
    // and may report further failures that follow from it.
    ASSERT_GE(i, 0) << combo << " " << texto.toStdString();
    c->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand. It comes after the index change so that the window's handler already finds the
    // new text.
    emit c->activated(i);
  }
  static void Escribe(QWidget* w, const char* caja, const QString& texto) {
    auto* t = Hijo<QLineEdit>(w, caja);
    // Typing key by key sends real key events through the box, so the window reacts to each
    // character as it does with a user; clearing first keeps a previous value from being extended.
    t->clear();
    QTest::keyClicks(t, texto);
  }
  // Looks for a label first and then for a multi-line box, because the window shows its texts in
  // both. An unknown name marks the test as failed but does not stop it, and gives an empty text.
  static QString Texto(QWidget* w, const char* nombre) {
    if (auto* l = w->findChild<QLabel*>(QString::fromUtf8(nombre))) return l->text();
    if (auto* t = w->findChild<QPlainTextEdit*>(QString::fromUtf8(nombre))) return t->toPlainText();
    ADD_FAILURE() << nombre;
    return {};
  }
  static FlexGrid* Rejilla(QWidget* w) { return Hijo<FlexGrid>(w, "grdDatos"); }
  static LienzoMapa* Lienzo(QWidget* w) { return Hijo<LienzoMapa>(w, "Canvas"); }
  // The canvas pixel of a grid row's plot.
  static QPoint Pixel(QWidget* w, int fila) {
    // Columns 6 and 7 hold the map coordinates X and Y, and row 0 is the heading, so fila starts
    // at 1. The conversion uses the view as it is now: a change of zoom or centre gives another
    // pixel, which may also lie outside the canvas.
    FlexGrid* g = Rejilla(w);
    claseVistas* v = Lienzo(w)->vistaPantalla();
    const double x = g->TextMatrix(fila, 6).toDouble(), y = g->TextMatrix(fila, 7).toDouble();
    return QPoint(qRound(v->Vista->TrfXMapa(x)), qRound(v->Vista->TrfYMapa(y)));
  }
  // Reads the canvas's own image rather than the screen. QImage gives an invalid colour for a
  // point outside it, so callers that expect a given colour check the point against the canvas
  // first.
  static QColor Color(QWidget* w, QPoint p) { return Lienzo(w)->imagen().pixelColor(p); }
  // Rows of the grid as "Nombre|Parcela|Clase|Subclase".
  static QStringList Filas(QWidget* w) {
    QStringList s;
    FlexGrid* g = Rejilla(w);
    // Starts after the heading, so entry 0 of the list is grid row 1. The cover fractions and the
    // coordinates are left out of the text.
    for (int f = 1; f < g->Rows(); ++f)
      s << QStringList{g->TextMatrix(f, 0), g->TextMatrix(f, 1), g->TextMatrix(f, 2), g->TextMatrix(f, 3)}
               .join('|');
    return s;
  }
};

TEST_F(ConsultaParcelasTest, LoadShowsTheCountTheListsAndTheMap) {
  RegistroVentanas::Registra(
      "frmBusca", [] { return new QWidget; }, RegistroVentanas::Tipo::Superior);
  // Leaves a text in panel 4, so that the empty panel expected below shows that the load clears
  // it.
  BarraEstado::PonTexto(4, "antes");
  ConsultaParcelas* w = Abre();
  EXPECT_EQ(w->windowTitle(), u8("Selección de Parcelas"));
  EXPECT_EQ(Texto(w, "Titulo1"), "CONSULTA PARCELAS");
  EXPECT_EQ(Texto(w, "lblTotalParcelas"), kTotalParcelas);
  EXPECT_EQ(Texto(w, "txtVerConsulta"), "Consulta:\n");
  EXPECT_EQ(RegistroVentanas::Existente("frmBusca"), nullptr);
  EXPECT_EQ(BarraEstado::Texto(2), "Consultas VXA3");
  EXPECT_EQ(BarraEstado::Texto(3), u8("Selección de Parcelas"));
  EXPECT_EQ(BarraEstado::Texto(4), "");
  EXPECT_EQ(Hijo<ComboBox>(w, "cboEspecies")->count(), kEspecies);
  EXPECT_EQ(Hijo<ComboBox>(w, "cboCriterio")->count(), 9);
  EXPECT_EQ(Hijo<ComboBox>(w, "cboComparacion1")->count(), 6);
  EXPECT_EQ(Hijo<ComboBox>(w, "cboCriterioMorf")->count(), 22);
  EXPECT_EQ(Hijo<ComboBox>(w, "cboComparacion2")->count(), 2);
  EXPECT_EQ(Hijo<ComboBox>(w, "cboValor")->List(0), "arenoso");
  // isVisibleTo asks whether the widget would show along with w, so the answer concerns the
  // widget's own state. At load the value list is on show and the number box that shares its role
  // is hidden.
  EXPECT_TRUE(Hijo<ComboBox>(w, "cboValor")->isVisibleTo(w));
  EXPECT_FALSE(Hijo<QLineEdit>(w, "txtValor2")->isVisibleTo(w));
  // The counters stay hidden until a query has run. After a clear they are visible but empty,
  // which is a different state.
  for (const char* l : {"lblTotalObtenido", "lblParcelasVis", "lblParcelasObt"})
    EXPECT_FALSE(Hijo<QLabel>(w, l)->isVisibleTo(w)) << l;
  EXPECT_TRUE(Hijo<QRadioButton>(w, "optCientifico")->isChecked());
  ASSERT_NE(Lienzo(w)->vistaPantalla(), nullptr);
  EXPECT_TRUE(Lienzo(w)->vistaPantalla()->Ecw->URL().endsWith("41.ecw", Qt::CaseInsensitive));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ConsultaParcelasTest, AMapThatDoesNotOpenStillUnloadsTheSearchPopUp) {
  RegistroVentanas::Registra(
      "frmBusca", [] { return new QWidget; }, RegistroVentanas::Tipo::Superior);
  // Replaces the connection made in SetUp with a province whose map does not open. This has to
  // come before Abre, since the load is what fails.
  Conecta(testpaths::programDir("variantes/sin_muni41/41"), testpaths::programDir("Auxiliar.mdb"));
  ConsultaParcelas* w = Abre();
  // Fatal, because the next line reads element 0, which must exist.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith(u8("¡ Se ha Producido un error !\r\n")));
  EXPECT_EQ(RegistroVentanas::Existente("frmBusca"), nullptr);
  // The load stopped at the map: nothing after it ran.
  EXPECT_EQ(Hijo<ComboBox>(w, "cboEspecies")->count(), 0);
}

TEST_F(ConsultaParcelasTest, ASpeciesQueryFillsTheGridTheCountersAndTheMap) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", "Quercus ilex");
  EXPECT_EQ(Texto(w, "txtVerConsulta"), "PARCELAS con ESPECIE = Quercus ilex");
  Pulsa(w, "cmdVerDatos");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(mensajes.empty()) << mensajes.front().text.toStdString();
  FlexGrid* g = Rejilla(w);
  // One row more than the data, for the heading: 825 + 1 = 826.
  ASSERT_EQ(g->Rows(), kFilasEncina + 1);
  ASSERT_EQ(g->Cols(), 8);
  QStringList cabeceras;
  for (int c = 0; c < 8; ++c) cabeceras << g->TextMatrix(0, c);
  EXPECT_EQ(cabeceras.join(','), "Nombre,Parcela,Clase,Subclase,FccTotal,FccArborea,X,Y");
  // ASSERT stops at the first wrong row instead of reporting up to 825 failures.
  for (int f = 1; f < g->Rows(); ++f) ASSERT_EQ(g->TextMatrix(f, 0), "Quercus ilex");
  // Ordered by plot, class and subclass.
  EXPECT_LE(g->TextMatrix(1, 1).toInt(), g->TextMatrix(2, 1).toInt());
  // The three counters measure different things: 825 result rows, 803 distinct plot numbers drawn
  // as points, and 825 plots told apart by number, class and subclass. Records that share a number
  // share one point.
  EXPECT_EQ(Texto(w, "lblTotalObtenido"), "Datos obtenidos=825");
  EXPECT_EQ(Texto(w, "lblParcelasVis"), "Puntos visualizados= 803");
  EXPECT_EQ(Texto(w, "lblParcelasObt"), "Parcelas obtenidas= 825");
  EXPECT_TRUE(Hijo<QLabel>(w, "lblParcelasObt")->isVisibleTo(w));
  // The box shows the query without its ORDER BY, while the global copy carries it. In both the
  // species is a "?" parameter, not text pasted into the SQL.
  EXPECT_TRUE(Texto(w, "txtConsulta").endsWith(" WHERE (especieparcela.especie=?)"));
  EXPECT_TRUE(Globales::ConsultaActual.endsWith(
      " WHERE (especieparcela.especie=?) ORDER BY Parcela.Estadillo, Parcela.Cla, Parcela.Subclase"));
  EXPECT_EQ(Texto(w, "txtVerConsulta"), "PARCELAS con ESPECIE = Quercus ilex");
  // Every plot is a black point on the map.
  for (int f : {1, kFilasEncina / 2, kFilasEncina}) {
    // The rows tried are the first, the middle and the last: 1, 825 / 2 = 412, and 825. A plot may
    // fall outside the part of the map on show, where there is no pixel to compare.
    const QPoint p = Pixel(w, f);
    if (Lienzo(w)->rect().contains(p)) {
      EXPECT_EQ(Color(w, p), QColor(Qt::black)) << f;
    }
  }
}

TEST_F(ConsultaParcelasTest, OnePlotNumberOfTwoRecordsGivesThreeRowsOnePointTwoPlots) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboCriterio", u8("Número de pies mayores por hectárea"));
  Elige(w, "cboComparacion1", "=");
  Escribe(w, "txtValor", kPiesUnicos);
  EXPECT_EQ(Texto(w, "txtVerConsulta"),
            u8("PARCELAS con ESPECIE = TODAS y Número de pies mayores por hectárea = 1111"));
  Pulsa(w, "cmdVerDatos");
  // Four rows are the heading and three results. The three share one plot number, hence one point,
  // but split into two class and subclass pairs, hence two plots.
  ASSERT_EQ(Rejilla(w)->Rows(), 4);
  EXPECT_EQ(Texto(w, "lblTotalObtenido"), "Datos obtenidos=3");
  EXPECT_EQ(Texto(w, "lblParcelasVis"), "Puntos visualizados= 1");
  EXPECT_EQ(Texto(w, "lblParcelasObt"), "Parcelas obtenidas= 2");
  const QStringList filas = Filas(w);
  // Fields 1 and 2 to 3 of the joined text are the plot number and the class with its subclass.
  // The query orders by these, so rows of the same plot are adjacent and comparing the first with
  // the last is enough to see both plots.
  EXPECT_EQ(filas[0].section('|', 1, 1), filas[2].section('|', 1, 1));
  EXPECT_NE(filas[0].section('|', 2, 3), filas[2].section('|', 2, 3));
}

TEST_F(ConsultaParcelasTest, NamesWithApostrophesUnderBothNameKinds) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", u8(kApostrofoCientifico));
  Pulsa(w, "cmdVerDatos");
  EXPECT_TRUE(mensajes.empty());
  // An apostrophe would end an SQL literal if the name were pasted into the query. Getting the two
  // rows back shows that it travels as a value; the list is kept to compare with the search by
  // common name.
  const QStringList cientifico = Filas(w);
  ASSERT_EQ(cientifico.size(), 2);
  EXPECT_TRUE(cientifico[0].startsWith(u8(kApostrofoCientifico) + "|"));

  // The name kind refills the list, drops the chosen species and says so in the sentence.
  Pulsa(w, "optVulgar");
  EXPECT_EQ(Hijo<ComboBox>(w, "cboEspecies")->currentText(), "");
  EXPECT_EQ(Texto(w, "txtVerConsulta"), "PARCELAS con ESPECIE = TODAS");
  Elige(w, "cboEspecies", u8(kApostrofoVulgar));
  EXPECT_EQ(Texto(w, "txtVerConsulta"), u8("PARCELAS con ESPECIE = Chopo 'I-214'"));
  Pulsa(w, "cmdVerDatos");
  EXPECT_TRUE(mensajes.empty());
  // The grid always names the species scientifically.
  EXPECT_EQ(Filas(w), cientifico);
}

TEST_F(ConsultaParcelasTest, AddWidensTheSelectionWithOr) {
  ConsultaParcelas* w = Abre();
  // Adding is refused in two cases with different messages: when no query has been run yet, and
  // when the criteria are the same as those already applied.
  Pulsa(w, "cmdAñadir");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "Debe haberse ejecutado previamente alguna consulta.");
  EXPECT_EQ(mensajes[0].title, "VXA3");

  Elige(w, "cboEspecies", u8(kApostrofoCientifico));
  Pulsa(w, "cmdVerDatos");
  ASSERT_EQ(Rejilla(w)->Rows(), 3);
  Pulsa(w, "cmdAñadir");
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[1].text, "Introduzca nuevas condiciones.");

  Elige(w, "cboEspecies", "Quercus ilex");
  Pulsa(w, "cmdAñadir");
  // Still two messages, so this third press was accepted.
  ASSERT_EQ(mensajes.size(), 2u) << mensajes.back().text.toStdString();
  // 825 rows of one species, 2 of the other and the heading make 828. The sum is exact because
  // each row names a single species, so the two results cannot overlap.
  EXPECT_EQ(Rejilla(w)->Rows(), kFilasEncina + 2 + 1);
  EXPECT_TRUE(
      Texto(w, "txtConsulta").endsWith(" WHERE (especieparcela.especie=?) OR (especieparcela.especie=?)"));
  EXPECT_EQ(Texto(w, "txtVerConsulta"), u8("PARCELAS con ESPECIE = Populus x canadensis 'I-214'\nY ADEMÁS:\n"
                                           "PARCELAS con ESPECIE = Quercus ilex"));
  // The union keeps the plot order.
  FlexGrid* g = Rejilla(w);
  for (int f = 2; f < g->Rows(); ++f) ASSERT_LE(g->TextMatrix(f - 1, 1).toInt(), g->TextMatrix(f, 1).toInt());
  // The same criteria again add nothing.
  Pulsa(w, "cmdAñadir");
  EXPECT_EQ(mensajes.back().text, "Introduzca nuevas condiciones.");
}

TEST_F(ConsultaParcelasTest, AddAfterAQueryWithoutWhereKeepsEveryPlot) {
  ConsultaParcelas* w = Abre();
  Pulsa(w, "cmdVerDatos");
  EXPECT_EQ(Texto(w, "txtVerConsulta"), "PARCELAS con ESPECIE = TODAS");
  // A query without criteria already holds all 4775 rows. Adding a species with OR must not turn
  // into a plain WHERE on that species, which would shrink the result to 825, so the same row
  // count is expected again after the addition. The sentence does grow, though.
  ASSERT_EQ(Rejilla(w)->Rows(), kFilasSinCriterio + 1);
  EXPECT_EQ(Texto(w, "txtConsulta"), ConsultaParcelas::ConsultaBase());
  Elige(w, "cboEspecies", "Quercus ilex");
  Pulsa(w, "cmdAñadir");
  EXPECT_TRUE(mensajes.empty()) << mensajes.front().text.toStdString();
  EXPECT_EQ(Rejilla(w)->Rows(), kFilasSinCriterio + 1);
  EXPECT_TRUE(Texto(w, "txtVerConsulta").endsWith(u8("\nY ADEMÁS:\nPARCELAS con ESPECIE = Quercus ilex")));
}

TEST_F(ConsultaParcelasTest, ClearEmptiesCriteriaGridCountersAndMap) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", "Quercus ilex");
  Elige(w, "cboCriterio", "Altitud (m)");
  Elige(w, "cboComparacion1", ">");
  Escribe(w, "txtValor", "100");
  Pulsa(w, "cmdVerDatos");
  FlexGrid* g = Rejilla(w);
  const int filas = g->Rows();
  ASSERT_GT(filas, 1);
  // Taken before the clear, because the coordinates it is computed from disappear with the cells.
  const QPoint p = Pixel(w, 1);
  Pulsa(w, "cmdSuprimir");
  // Clearing empties the cells, heading included, but keeps the number of rows. Rows() therefore
  // does not tell whether there is a result.
  EXPECT_EQ(g->Rows(), filas);
  EXPECT_EQ(g->TextMatrix(1, 0), "");
  EXPECT_EQ(g->TextMatrix(0, 0), "");
  // A cleared list shows a single blank, not an empty text as the species list does after a change
  // of name kind. Comparisons with "" would miss this state.
  for (const char* c :
       {"cboEspecies", "cboCriterio", "cboComparacion1", "cboCriterioMorf", "cboComparacion2", "cboValor"})
    EXPECT_EQ(Hijo<ComboBox>(w, c)->currentText(), " ") << c;
  EXPECT_EQ(Hijo<QLineEdit>(w, "txtValor")->text(), "");
  EXPECT_EQ(Texto(w, "txtConsulta"), "");
  EXPECT_EQ(Texto(w, "lblTotalObtenido"), "");
  EXPECT_TRUE(Hijo<QLabel>(w, "lblTotalObtenido")->isVisibleTo(w));
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  // The black point has to go from the map as well as from the grid.
  EXPECT_NE(Color(w, p), QColor(Qt::black));
  // The clear also empties the current query, so adding is refused just as before the first query.
  Pulsa(w, "cmdAñadir");
  EXPECT_EQ(mensajes.back().text, "Debe haberse ejecutado previamente alguna consulta.");
}

TEST_F(ConsultaParcelasTest, AnEmptyResultIsToldAndClearsEverything) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", "Quercus ilex");
  Elige(w, "cboCriterio", "Altitud (m)");
  Elige(w, "cboComparacion1", ">");
  // Higher than any plot, so the query runs correctly but finds nothing.
  Escribe(w, "txtValor", "99999");
  Pulsa(w, "cmdVerDatos");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No hay parcelas con las condiciones indicadas.");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Exclamation);
  EXPECT_EQ(mensajes[0].title, "VXA3");
  // An empty result also resets the criteria, unlike a query that fails, which leaves them for the
  // user to correct.
  EXPECT_EQ(Hijo<ComboBox>(w, "cboEspecies")->currentText(), " ");
  // The button must be usable again on the path that ends in a message too.
  EXPECT_TRUE(Hijo<QToolButton>(w, "cmdVerDatos")->isEnabled());
}

TEST_F(ConsultaParcelasTest, AFailedQueryShowsItsErrorOnlyAndKeepsTheCriteria) {
  // An auxiliary database whose criterion names a column the plot tables lack.
  QTemporaryDir dir;
  // Works on a copy, because the row added below would otherwise stay in the sample data and
  // appear in the other tests.
  const QString aux = dir.path() + "/Auxiliar.mdb";
  ASSERT_TRUE(QFile::copy(testpaths::programDir("Auxiliar.mdb"), aux));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(aux.toUtf8().constData(), &db), SQLITE_OK);
  // The row pairs the name offered in the list with the column put into the query. It has to be
  // there before Abre, since the criteria list is filled while the window loads.
  ASSERT_EQ(
      sqlite3_exec(db, "INSERT INTO Criterio VALUES ('Roto', 'Parcela.NoExiste')", nullptr, nullptr, nullptr),
      SQLITE_OK);
  // Closed before Conecta opens the same file, so that the insertion is finished and this handle
  // holds no lock on it.
  sqlite3_close(db);
  Conecta(testpaths::programDir("41"), aux);
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", u8(kApostrofoCientifico));
  Pulsa(w, "cmdVerDatos");
  ASSERT_EQ(Rejilla(w)->Rows(), 3);
  // Kept to check that the failed query does not replace the one whose rows are still on show.
  const QString consulta = Globales::ConsultaActual;

  Elige(w, "cboCriterio", "Roto");
  Elige(w, "cboComparacion1", "=");
  Escribe(w, "txtValor", "1");
  Pulsa(w, "cmdVerDatos");
  // Exactly one message: the error must not be followed by the notice that no plots were found.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith(u8("¡ Se ha Producido un error !\r\n")));
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_EQ(mensajes[0].title, u8("Selección de Parcelas"));
  EXPECT_EQ(Hijo<ComboBox>(w, "cboCriterio")->currentText(), "Roto");
  EXPECT_EQ(Hijo<QLineEdit>(w, "txtValor")->text(), "1");
  // The selection on show stays.
  EXPECT_EQ(Rejilla(w)->Rows(), 3);
  EXPECT_EQ(Globales::ConsultaActual, consulta);
  // Adding goes through the same failure and must leave the three grid rows alone too.
  Pulsa(w, "cmdAñadir");
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_TRUE(mensajes[1].text.startsWith(u8("¡ Se ha Producido un error !\r\n")));
  EXPECT_EQ(Rejilla(w)->Rows(), 3);
}

TEST_F(ConsultaParcelasTest, TypedValuesMustBeNumbersInTheUsersFormat) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboCriterio", "Altitud (m)");
  Elige(w, "cboComparacion1", ">=");
  // Starts with a number but goes on with quotes and SQL words. The whole text must be a number,
  // so it is refused before any query is stored, as the empty ConsultaActual shows.
  Escribe(w, "txtValor", "100' OR '1'='1");
  Pulsa(w, "cmdVerDatos");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, u8("No es un valor numérico"));
  EXPECT_EQ(mensajes[0].title, "ERROR");
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  Escribe(w, "txtValor", "500,5");
  Pulsa(w, "cmdVerDatos");
  // The count is still 1, so the comma was accepted as the decimal separator.
  EXPECT_EQ(mensajes.size(), 1u);
  // 1 615 rows of the plots above 500 m; the grid counts them with thousands points.
  EXPECT_EQ(Rejilla(w)->Rows(), 1616);
  EXPECT_EQ(Texto(w, "lblTotalObtenido"), "Datos obtenidos=1.615");
  // Samples rows 1, 51, 101 and so on up to 1601, enough to see that the grid is filled far down
  // without reading its 1615 rows.
  for (int f = 1; f < Rejilla(w)->Rows(); f += 50) ASSERT_FALSE(Rejilla(w)->TextMatrix(f, 0).isEmpty());
}

TEST_F(ConsultaParcelasTest, MorphologicalCriteriaOfferTheirComparisonsAndValues) {
  ConsultaParcelas* w = Abre();
  auto* comparacion = Hijo<ComboBox>(w, "cboComparacion2");
  auto* valor = Hijo<ComboBox>(w, "cboValor");
  Elige(w, "cboCriterioMorf", u8("Reacción del suelo. pH"));
  // The comparisons depend on the criterion and not on the kind of value box: pH offers six with a
  // value list, the soil class two with a list, and humus six with a typed number. Each choice
  // refills both lists, so the criterion has to be picked before the comparison and the value.
  EXPECT_EQ(comparacion->count(), 6);
  EXPECT_EQ(valor->count(), 3);
  EXPECT_EQ(Hijo<QLineEdit>(w, "txtCritMorf")->text(), "30");
  Elige(w, "cboCriterioMorf", "Clase de suelo");
  EXPECT_EQ(comparacion->count(), 2);
  EXPECT_EQ(valor->List(3), "limoso");
  Elige(w, "cboComparacion2", "=");
  Elige(w, "cboValor", "limoso");
  EXPECT_EQ(Texto(w, "txtVerConsulta"), "PARCELAS con ESPECIE = TODAS y Clase de suelo = limoso");
  Pulsa(w, "cmdVerDatos");
  EXPECT_TRUE(mensajes.empty());
  EXPECT_GT(Rejilla(w)->Rows(), 1);

  Elige(w, "cboCriterioMorf", u8("Humus (cm)"));
  // A criterion with numeric values swaps the list for the text box; the two are not shown
  // together.
  EXPECT_FALSE(valor->isVisibleTo(w));
  EXPECT_TRUE(Hijo<QLineEdit>(w, "txtValor2")->isVisibleTo(w));
  EXPECT_EQ(Hijo<QLineEdit>(w, "txtCritMorf")->text(), "0");
  EXPECT_EQ(comparacion->count(), 6);
  Elige(w, "cboComparacion2", ">=");
  // An empty number box is left out of the sentence and of the query alike.
  EXPECT_EQ(Texto(w, "txtVerConsulta"), "PARCELAS con ESPECIE = TODAS");
  Escribe(w, "txtValor2", "19");
  EXPECT_EQ(Texto(w, "txtVerConsulta"), "PARCELAS con ESPECIE = TODAS y Humus (cm) >= 19");
  Pulsa(w, "cmdVerDatos");
  EXPECT_TRUE(mensajes.empty());
  // The typed number is passed as a parameter too, so the text ends in "?" and not in 19.
  EXPECT_TRUE(Texto(w, "txtConsulta").endsWith(" WHERE (Parcela.Humus >= ?)"));
}

TEST_F(ConsultaParcelasTest, AClickOnARowHighlightsItsPlot) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", u8(kApostrofoCientifico));
  Pulsa(w, "cmdVerDatos");
  ASSERT_EQ(Rejilla(w)->Rows(), 3);
  const QPoint p = Pixel(w, 1);
  ASSERT_TRUE(Lienzo(w)->rect().contains(p));
  EXPECT_EQ(Color(w, p), QColor(Qt::black));
  QTableView* vista = Rejilla(w)->vista();
  // The model behind the view has no heading row, so its index (0, 0) is row 1 of the grid, the
  // row whose pixel was taken above.
  const QRect celda = vista->visualRect(vista->model()->index(0, 0));
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
  // The mark has a dark centre and bright green around it. Checking a second point 6 pixels to the
  // right shows that it is wider than the plain black point.
  EXPECT_EQ(Color(w, p), QColor(100, 100, 0));
  EXPECT_EQ(Color(w, p + QPoint(6, 0)), QColor(0, 255, 0));
  // A click on a row without coordinates changes nothing.
  Pulsa(w, "cmdSuprimir");
  // The rows survive the clear, so the same rectangle still hits a cell, now with empty
  // coordinates.
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ConsultaParcelasTest, ColumnWidthsFollowTheLongerOfHeadingAndValues) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", u8(kApostrofoCientifico));
  Pulsa(w, "cmdVerDatos");
  FlexGrid* g = Rejilla(w);
  ASSERT_EQ(g->Rows(), 3);
  // "Clase" is longer than "A"; the species name is longer than "Nombre".
  EXPECT_EQ(g->ColWidth(2), AnchoTexto(g->font(), w, "Clase"));
  EXPECT_EQ(g->ColWidth(0), AnchoTexto(g->font(), w, u8(kApostrofoCientifico)));
}

TEST_F(ConsultaParcelasTest, EnterMovesOnAsTabAndTheGridOffersItsExport) {
  ConsultaParcelas* w = Abre();
  // Qt gives a widget the focus only in an active window, so the window is activated before
  // setFocus.
  w->activateWindow();
  auto* valor = Hijo<QLineEdit>(w, "txtValor");
  valor->setFocus();
  QTest::keyClick(valor, Qt::Key_Return);
  VaciaEventos();
  EXPECT_FALSE(valor->hasFocus());

  Elige(w, "cboEspecies", u8(kApostrofoCientifico));
  Pulsa(w, "cmdVerDatos");
  Globales::ExcelDisponible = true;
  QString menu;
  QWidget* exportada = nullptr;
  // The context menu runs its own event loop, so the click below returns only once the menu is
  // closed. The timer is therefore armed first and fires inside that loop; without m->close() the
  // test would hang. The table to export is read there because it is reset by the time the click
  // returns.
  QTimer::singleShot(50, [&] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(m);
    menu = m->objectName();
    exportada = Globales::TablaExportar.data();
    m->close();
  });
  QTableView* vista = Rejilla(w)->vista();
  QTest::mouseClick(vista->viewport(), Qt::RightButton, {},
                    vista->visualRect(vista->model()->index(0, 0)).center());
  EXPECT_EQ(menu, "mnuExportar");
  EXPECT_EQ(exportada, Rejilla(w));
  EXPECT_TRUE(Globales::TablaExportar.isNull());
}

// A province whose plot query gives more rows and points than a 16-bit counter holds.
TEST_F(ConsultaParcelasTest, CountersAreNotLimitedTo16Bits) {
  QTemporaryDir dir;
  QDir().mkpath(dir.path() + "/Mapas");
  // Links the sample's map folders instead of copying them; the parent folder Mapas must exist
  // before the links can be made.
  for (const char* carpeta : {"Mapas/Mapas", "Mapas/Raster"})
    ASSERT_TRUE(QFile::link(testpaths::programDir("41/") + carpeta, dir.path() + "/" + carpeta));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() + "/41.mdb").toUtf8().constData(), &db), SQLITE_OK);
  // The recursive query counts from 1 to 33000, just past 32767, the top of a signed 16-bit
  // integer. Each plot has its own number, its own X from 250001 to 283000 and a single species
  // record, so rows, points and plots must all come to 33000.
  const char* sql =
      "CREATE TABLE DescEspecie (Especie TEXT(3), NOMBREVXA3 TEXT(100), NOMBREVXA TEXT(100));"
      "INSERT INTO DescEspecie VALUES ('045', 'Quercus ilex', 'Encina');"
      "CREATE TABLE PCDetTabla (CodTabla LONG, Valor TEXT(10), DenValor TEXT(100));"
      "CREATE TABLE Parcela (Estadillo LONG, Cla TEXT(1), Subclase TEXT(2), Estrato TEXT(2), Tipo TEXT(1),"
      " CX LONG, CY LONG, FccTot SHORT, FccArb SHORT);"
      "CREATE TABLE EspecieParcela (Estadillo LONG, Cla TEXT(1), Subclase TEXT(2), Especie TEXT(3));"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000)"
      " INSERT INTO Parcela SELECT i, 'A', '1', '01', '1', 250000 + i, 4150000, 50, 40 FROM n;"
      "INSERT INTO EspecieParcela SELECT Estadillo, Cla, Subclase, '045' FROM Parcela;";
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  Conecta(dir.path(), testpaths::programDir("Auxiliar.mdb"));
  ConsultaParcelas* w = Abre();
  EXPECT_EQ(Texto(w, "lblTotalParcelas"), "Total Parcelas = 33.000");
  Pulsa(w, "cmdVerDatos");
  EXPECT_TRUE(mensajes.empty()) << mensajes.front().text.toStdString();
  EXPECT_EQ(Texto(w, "lblTotalObtenido"), "Datos obtenidos=33.000");
  EXPECT_EQ(Texto(w, "lblParcelasVis"), "Puntos visualizados= 33.000");
  EXPECT_EQ(Texto(w, "lblParcelasObt"), "Parcelas obtenidas= 33.000");
}

TEST_F(ConsultaParcelasTest, AHighlightFarOutsideTheCanvasIsNoError) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", u8(kApostrofoCientifico));
  Pulsa(w, "cmdVerDatos");
  ASSERT_EQ(Rejilla(w)->Rows(), 3);
  // Strongly zoomed in far from the plot: its pixel lies beyond 16 bits.
  xgeo::View& vista = *Lienzo(w)->vistaPantalla()->Vista;
  double x1, y1, x2, y2;
  // The visible extent is read before zooming, because the zoom shrinks it. One of its corners
  // becomes the centre, which moves the plot far off the canvas at scale 50.
  vista.ExtensionVisible(x1, y1, x2, y2);
  vista.Centro(x1, y1);
  vista.setEscala(50);
  // Checks the premise: with the plot's pixel nearby, the click would prove nothing about large
  // coordinates.
  ASSERT_GT(std::abs(Pixel(w, 1).x()) + std::abs(Pixel(w, 1).y()), 40000);
  QTableView* t = Rejilla(w)->vista();
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                    t->visualRect(t->model()->index(0, 0)).center());
  EXPECT_TRUE(mensajes.empty()) << mensajes.front().text.toStdString();
}

// Pairs an entry of the image list with the ending expected of the background file's path.
struct Fondo {
  const char* texto;
  const char* archivo;
};

TEST_F(ConsultaParcelasTest, TheBackgroundFollowsTheImageChoice) {
  ConsultaParcelas* w = Abre();
  claseVistas* v = Lienzo(w)->vistaPantalla();
  ASSERT_NE(v, nullptr);
  // "Relieve" comes last because 41.ecw is already the background at load; picked first, it would
  // pass even if the choice did nothing.
  for (const Fondo& f : {Fondo{"Fcc", "41_Fcc.ecw"}, Fondo{"C. específica", "41_Ce.ecw"},
                         Fondo{"D. espacial", "41_De.ecw"}, Fondo{"Relieve", "41.ecw"}}) {
    Elige(w, "cboImagen", u8(f.texto));
    EXPECT_TRUE(v->Ecw->URL().endsWith(f.archivo, Qt::CaseInsensitive)) << v->Ecw->URL().toStdString();
  }
  EXPECT_TRUE(mensajes.empty());

  // The folder changes while the window is open, so this also shows that the path is read at each
  // choice. When the image is not there, the background is emptied instead of keeping the previous
  // picture under the new name.
  Globales::RutaDatos = testpaths::programDir("variantes/sin_41_de_ecw/41");
  Elige(w, "cboImagen", "D. espacial");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith(u8("¡ No se encuentra la foto: ")));
  EXPECT_TRUE(v->Ecw->URL().isEmpty());
}

TEST_F(ConsultaParcelasTest, TheNoteKeepsAndGivesBackTheStatusPanels) {
  ConsultaParcelas* w = Abre();
  BarraEstado::PonTexto(4, "cuatro");
  Pulsa(w, "cmdObservaciones");
  QWidget* nota = RegistroVentanas::Existente("frmObservaciones");
  ASSERT_NE(nota, nullptr);
  EXPECT_TRUE(nota->isVisible());
  EXPECT_EQ(nota->windowTitle(), "Observaciones");
  EXPECT_TRUE(
      Hijo<QLabel>(nota, "lblObservaciones")->text().endsWith("sobre la totalidad de los parámetros"));
  // The note blanks panels 2 and 3 while it is open and leaves panel 4 alone.
  EXPECT_EQ(BarraEstado::Texto(2), "");
  EXPECT_EQ(BarraEstado::Texto(3), "");
  EXPECT_EQ(BarraEstado::Texto(4), "cuatro");
  Pulsa(w, "cmdObservaciones");  // already open: only to the front
  EXPECT_EQ(RegistroVentanas::Existente("frmObservaciones"), nota);
  // The text written meanwhile must be overwritten on closing by the one saved when the note
  // opened. The second press above matters here: had it saved the panels again, it would have
  // stored the blanks and these would come back.
  BarraEstado::PonTexto(2, "otra");
  RegistroVentanas::Descarga("frmObservaciones");
  EXPECT_EQ(BarraEstado::Texto(2), "Consultas VXA3");
  EXPECT_EQ(BarraEstado::Texto(3), u8("Selección de Parcelas"));
}

TEST_F(ConsultaParcelasTest, ClosingEmptiesThePanelsAndTheQuery) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", "Quercus ilex");
  Pulsa(w, "cmdVerDatos");
  // Makes sure there is a query to empty; otherwise the check after closing would pass by itself.
  ASSERT_FALSE(Globales::ConsultaActual.isEmpty());
  w->close();
  // Lets the closing finish before the checks, which read only globals and no longer touch w.
  VaciaEventos();
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(BarraEstado::Texto(p), "") << p;
}

// A picture of a query with its plots on the map: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(ConsultaParcelasTest, Captura) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", "Quercus suber");
  Elige(w, "cboCriterioMorf", "Clase de suelo");
  Elige(w, "cboComparacion2", "=");
  Elige(w, "cboValor", "franco");
  Pulsa(w, "cmdVerDatos");
  QTableView* vista = Rejilla(w)->vista();
  // Model row 2 is grid row 3, so the result needs at least three rows; the click puts a
  // highlighted plot into the picture.
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier,
                    vista->visualRect(vista->model()->index(2, 0)).center());
  // Gives the window time to paint before it is grabbed.
  QTest::qWait(300);
  w->grab().save(carpeta + "/ConsultaParcelas.png");
  Pulsa(w, "cmdObservaciones");
  QTest::qWait(200);
  RegistroVentanas::Existente("frmObservaciones")->grab().save(carpeta + "/frmObservaciones.png");
}

// Adds printing to a PDF folder of its own, so that a test can tell which file its print produced.
class ImprimeParcelasTest : public ConsultaParcelasTest {
 protected:
  void SetUp() override {
    ConsultaParcelasTest::SetUp();
    FijaCarpetaPdf(dir_.path());
  }
  void TearDown() override {
    // The folder setting is withdrawn first, since dir_ is deleted together with the fixture once
    // TearDown is over.
    FijaCarpetaPdf({});
    ConsultaParcelasTest::TearDown();
  }
  QStringList Pdfs() const {
    // QDir::Time puts the newest first; reversed, the list runs from the oldest to the newest.
    return QDir(dir_.path()).entryList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed);
  }
  // Prints through "&Imprimir" and the dialog; the file written (empty: none).
  QString Imprime(ConsultaParcelas* w, const QString& texto) {
    // Recognises the new file by comparing the names before and after, so a print that failed or
    // was cancelled gives an empty text. The answer to the dialog has to be arranged before the
    // press that opens it.
    const QStringList antes = Pdfs();
    ContestaImpresora(texto);
    Pulsa(w, "cmd_Imprimir");
    VaciaEventos();
    for (const QString& f : Pdfs())
      if (!antes.contains(f)) return dir_.filePath(f);
    return {};
  }
  QTemporaryDir dir_;
};

// Page millimetres of a map point on the page the printer holds: the screen view's extent centred
// on the printable area at the printed scale.
QPointF EnPagina(claseVistas& pantalla, double escala, double x, double y) {
  QPrinter& p = Impresora();
  const ImpresionMapa::Pagina g = ImpresionMapa::CalculaPagina(p);
  const QRect area = p.pageLayout().paintRectPixels(p.resolution());
  double x1, y1, x2, y2;
  // Uses the extent of the screen view at the time of the call, so the view must not have been
  // moved or zoomed since the page was printed.
  pantalla.Vista->ExtensionVisible(x1, y1, x2, y2);
  // One inch on paper covers escala * 0.0254 metres. At 600 dots per inch and 1:100000 that is
  // 2540 m, so k is about 0.236 pixels per metre.
  const double k = p.resolution() / (escala * 0.0254);  // pixels per metre
  // Y is subtracted because map coordinates grow upwards and page pixels downwards.
  const QPointF px(g.W / 2.0 + (x - (x1 + x2) / 2) * k, g.H / 2.0 - (y - (y1 + y2) / 2) * k);
  // Rescales from the page's W by H units to the printable area in printer pixels, adds the
  // margin, and turns pixels into millimetres with 25.4 / resolution.
  return (QPointF(area.topLeft()) + QPointF(px.x() * area.width() / g.W, px.y() * area.height() / g.H)) *
         25.4 / p.resolution();
}

TEST_F(ImprimeParcelasTest, PrintsTheViewWithEveryPlotRingedAndTheTitleBlock) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", "Quercus ilex");
  Pulsa(w, "cmdVerDatos");
  const QString con = Imprime(w, u8("Encinares de la Sierra Norte"));
  ASSERT_FALSE(con.isEmpty());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  FlexGrid* g = Rejilla(w);
  // Printing leaves the grid's current cell on the last row and on column 7, the last one.
  EXPECT_EQ(g->Row(), g->Rows() - 1);
  EXPECT_EQ(g->Col(), 7);
  // The view created for the print must be taken out of the map's collection afterwards.
  EXPECT_FALSE(Lienzo(w)->claseMapa()->ColVistas().Contiene("Impresion"));
  // The second page is printed without results from the same map extent, so the two pages should
  // differ only in the plots.
  Pulsa(w, "cmdSuprimir");
  const QString sin = Imprime(w, u8("Encinares de la Sierra Norte"));
  ASSERT_FALSE(sin.isEmpty());

  const PaginaPdf a(con, 200), b(sin, 200);
  ASSERT_TRUE(a.valida() && b.valida());
  for (const QString& t :
       {u8("TERCER MORVALIA"), u8("Encinares de la Sierra Norte"), u8("Consulta de Parcelas"), u8("Sevilla"),
        "Fecha: " + QDate::currentDate().toString("dd MM yy")})
    EXPECT_TRUE(a.texto().contains(t)) << t.toStdString();
  const qsizetype i = a.texto().indexOf("Escala = 1:");
  ASSERT_GE(i, 0);
  // The 11 skips "Escala = 1:" itself. The section keeps what comes before the first character
  // that is neither a digit nor a point, so "250.000" followed by other text becomes 250000 once
  // the points are removed. The scale is expected in whole thousands.
  QString cifras = a.texto().mid(i + 11).section(QRegularExpression("[^0-9.]"), 0, 0);
  ASSERT_TRUE(cifras.endsWith(".000")) << cifras.toStdString();
  const double escala = cifras.remove('.').toDouble();
  EXPECT_EQ(b.texto(), a.texto());  // the page of no results holds the same texts

  // The rings, by comparison with the page of no results: every difference lies on a plot's ring.
  const double alcance = 60.0 / Impresora().resolution() * 25.4;
  QVector<QPointF> plots;
  // The clear emptied the coordinates, so the query is run again to get the plots back into the
  // grid.
  Elige(w, "cboEspecies", "Quercus ilex");
  Pulsa(w, "cmdVerDatos");
  claseVistas* pantalla = Lienzo(w)->vistaPantalla();
  for (int f = 1; f < g->Rows(); ++f)
    plots << EnPagina(*pantalla, escala, g->TextMatrix(f, 6).toDouble(), g->TextMatrix(f, 7).toDouble());
  int distintos = 0, lejos = 0;
  for (int y = 0; y < a.imagen().height(); ++y)
    for (int x = 0; x < a.imagen().width(); ++x) {
      // Grey differences below 40 count as equal, so that slight variations in rendering are not
      // taken for ink.
      if (std::abs(qGray(a.imagen().pixel(x, y)) - qGray(b.imagen().pixel(x, y))) < 40) continue;
      ++distintos;
      const QPointF mm(x * 25.4 / 200, y * 25.4 / 200);
      // none_of yields 0 or 1, so lejos counts the differing pixels that have no plot within
      // reach.
      lejos += std::none_of(plots.begin(), plots.end(),
                            [&](QPointF p) { return QLineF(mm, p).length() < alcance; });
    }
  // Guards the next check: two identical pages would also give lejos = 0.
  EXPECT_GT(distintos, 1000);
  EXPECT_EQ(lejos, 0);
  // Black on the ring's radius of a plot well inside the map.
  int negros = 0, dentro = 0;
  const double r = 40.0 / Impresora().resolution() * 25.4;
  for (QPointF p : plots) {
    // Leaves out plots within 20 mm of the left, top and right edges or 60 mm of the foot, so that
    // the sampled point of each ring lies well inside the page.
    if (p.x() < 20 || p.y() < 20 || p.x() > a.mm().width() - 20 || p.y() > a.mm().height() - 60) continue;
    ++dentro;
    // Tests a single point per ring, the one straight to the right of the centre.
    negros += EsOscuro(a.imagen().pixel(a.pixel(p.x() + r, p.y())));
  }
  // Without enough plots inside, the equality below could hold as 0 = 0.
  EXPECT_GT(dentro, 100);
  EXPECT_EQ(negros, dentro);
  if (const QString c = qEnvironmentVariable("VXA_CAPTURAS"); !c.isEmpty()) {
    QDir().mkpath(c);
    a.imagen().save(c + "/impresion_parcelas.png");
  }
}

TEST_F(ImprimeParcelasTest, ACancelledDialogPrintsNothing) {
  ConsultaParcelas* w = Abre();
  // The second argument names the button to press, here the one that cancels.
  ContestaImpresora("no", "btnCancelar");
  Pulsa(w, "cmd_Imprimir");
  VaciaEventos();
  EXPECT_TRUE(Pdfs().isEmpty());
  EXPECT_TRUE(mensajes.empty());
  // A cancelled print must leave no printing view behind either.
  EXPECT_FALSE(Lienzo(w)->claseMapa()->ColVistas().Contiene("Impresion"));
}

TEST_F(ImprimeParcelasTest, APrintAfterAFailedOneStillPrints) {
  ConsultaParcelas* w = Abre();
  Elige(w, "cboEspecies", "Quercus ilex");
  Pulsa(w, "cmdVerDatos");
  FlexGrid* g = Rejilla(w);
  // Keeps the real X of row 3, so that the same grid can be printed correctly after the failure.
  const QString x = g->TextMatrix(3, 6);
  // A text where a number is needed makes the print fail part of the way through, with the type
  // mismatch message expected below.
  g->setTextMatrix(3, 6, "sin coordenada");
  Imprime(w, "primero");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, u8("¡ Se ha producido un Error !\r\n\r\nNo coinciden los tipos"));
  EXPECT_EQ(mensajes[0].title, u8("Selección de Parcelas"));
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Exclamation);
  // The printing view has to be removed on the error path as well, so that the next print starts
  // from the same state as the first.
  EXPECT_FALSE(Lienzo(w)->claseMapa()->ColVistas().Contiene("Impresion"));

  g->setTextMatrix(3, 6, x);
  const QString pdf = Imprime(w, "segundo");
  ASSERT_FALSE(pdf.isEmpty());
  // Still the one message of the first attempt, so the second print raised none.
  EXPECT_EQ(mensajes.size(), 1u);
  // A low resolution of 30 is enough, since only the text of the page is checked.
  const PaginaPdf p(pdf, 30);
  ASSERT_TRUE(p.valida());
  EXPECT_TRUE(p.texto().contains("segundo"));
}

}  // namespace
