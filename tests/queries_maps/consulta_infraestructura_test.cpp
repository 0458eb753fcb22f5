// The other-information selection driven as a user drives it, on the sample province of the build
// (docs/sample-province.md) and on copies of its database changed for one case: the nine kinds,
// the field search (text and number), "&Todos", the picked row on the map, the marks read back from
// the canvas image.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "core/DlgSelImpresora.h"
#include "core/Globales.h"
#include "core/PopUp.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/ConsultaInfraestructura.h"
#include "queries_maps/CriteriosInfraestructura.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/RegistraVentanas.h"
#include "queries_maps/claseVistas.h"
#include "tests/queries_maps/pagina_pdf.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"

namespace {

// The key under which the window is shown and unloaded; the title below heads both the window and
// its error boxes.
const QString kNombre = QStringLiteral("ConsultaInfraestructura");
const QString kTitulo = QStringLiteral("Selección Otra Información");

// Without the sample database the tests are skipped, not failed.
bool HayMuestra() { return QFileInfo(testpaths::programDir("41/41.mdb")).isFile(); }

// Runs the statements in turn and goes on after one that fails, reporting each failure with its
// SQL. The ASSERT on opening ends only this helper, not the test that called it. Freeing a null
// message does nothing, so success needs no separate path.
void ejecuta(const QString& base, const QStringList& sentencias) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(base.toUtf8().constData(), &db), SQLITE_OK);
  for (const QString& s : sentencias) {
    char* error = nullptr;
    const int r = sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(r, SQLITE_OK) << (error ? error : "") << " " << s.toStdString();
    sqlite3_free(error);
  }
  sqlite3_close(db);
}

// The sample's database copied and changed by the statements.
struct BaseCambiada {
  // The folder and the copy in it are deleted with this object, so it has to outlive the window
  // that reads the database.
  QTemporaryDir dir;
  QString ruta;
  explicit BaseCambiada(const QString& origen, const QStringList& sentencias) {
    ruta = dir.filePath("41.mdb");
    QFile::copy(origen, ruta);
    ejecuta(ruta, sentencias);
  }
};

// A test opens the window with Abre, picks a kind with Opcion, sets up the search with Elige and
// runs it with Busca. Each of these drains the event queue before returning, so what follows sees
// the finished state. Opcion and Busca also empty the recorded messages first, so a test reads
// only those of its last step.
class ConsultaInfraestructuraTest : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    // A skip here leaves out the test body, but TearDown still runs and has to cope with a set-up
    // that did nothing.
    if (!HayMuestra()) GTEST_SKIP() << "no sample province";
    Globales::Reinicia();
    Globales::CodigoProvincia = "41";
    // These separators make "20,5" a valid number in the numeric search.
    Globales::SeparadorDecimal = ",";
    Globales::SeparadorMiles = ".";
    Globales::ExcelDisponible = true;
    BarraEstado::PonTexto(1, "Sevilla");
    queries_maps::RegistraVentanas();
  }
  // Windows go first and their pending events are drained, so nothing is still using the shared
  // state when it is reset at the end.
  void TearDown() override {
    RegistroVentanas::Reinicia();
    VaciaEventos();
    for (int p = 1; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
    Globales::Reinicia();
  }

  // Opens the window on a data folder and a database (the sample province unless given).
  ConsultaInfraestructura* Abre(const QString& datos = testpaths::programDir("41"),
                                const QString& base = {}) {
    // The folder and both connections are set before the window is shown, because its loading
    // reads them. Passing another database changes the tables but keeps the sample's map and
    // rasters.
    Globales::RutaDatos = datos;
    Globales::ConexionBD = ado::Connection::open(base.isEmpty() ? datos + "/41.mdb" : base);
    Globales::ConexionAuxiliar = ado::Connection::open(testpaths::programDir("Auxiliar.mdb"));
    w = qobject_cast<ConsultaInfraestructura*>(RegistroVentanas::Muestra(kNombre));
    EXPECT_NE(w, nullptr);
    if (w) {
      // A fixed size keeps the canvas, and so the marks that fall inside it, alike from run to
      // run.
      w->resize(1200, 700);
      w->show();
      QApplication::setActiveWindow(w);
      w->activateWindow();
    }
    VaciaEventos();
    return w;
  }

  template <typename T = QWidget>
  T* Hijo(const char* nombre) {
    // Searches by object name and class together, so a control with the right name but of another
    // class counts as absent too.
    T* c = w->findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
  ComboBox* Lista(const char* n) { return Hijo<ComboBox>(n); }
  QString Texto(const char* n) { return Hijo<QLabel>(n)->text(); }
  // Visibility is asked relative to the window, so the answer depends on the controls' own state
  // and not on whether the window is on screen.
  bool Visible(const char* n) { return Hijo<QWidget>(n)->isVisibleTo(w); }
  TablaVXA3* Rejilla() { return Hijo<TablaVXA3>("grdDatos"); }
  LienzoMapa* Lienzo() { return Hijo<LienzoMapa>("Ventana"); }

  void Opcion(const char* opcion) {
    mensajes.clear();
    // On its mark, where a short caption's button takes the click.
    QRadioButton* o = Hijo<QRadioButton>(opcion);
    QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, QPoint(8, o->height() / 2));
    VaciaEventos();
  }
  // Picks a list entry as the user does.
  void Elige(const char* combo, const QString& texto) {
    ComboBox* c = Lista(combo);
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << combo << " " << texto.toStdString();
    c->setCurrentIndex(i);
    // Qt emits activated only for a user's choice, not when the index is set by code, so it is
    // sent by hand for handlers that listen to it.
    emit c->activated(i);
    VaciaEventos();
  }
  void Busca(const char* boton = "cmdBuscar") {
    mensajes.clear();
    Pulsa(w, boton);
    VaciaEventos();
  }
  // Clicks the grid's row (1 = first data row) in its third column.
  void PulsaFila(int fila) {
    // The grid counts its heading as row 0 while the model starts at the first data row, hence
    // fila - 1. The click goes to column 2 because columns 0 and 1, the coordinates, are hidden
    // and have no area to hit. The row is scrolled into view first, or its rectangle could lie
    // outside the viewport.
    QTableView* vista = Rejilla()->vista();
    const QModelIndex i = vista->model()->index(fila - 1, 2);
    vista->scrollTo(i);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, vista->visualRect(i).center());
    VaciaEventos();
  }
  // Gives the expected count by a query of the test's own on the connection the window uses, with
  // the values bound as parameters.
  int Cuenta(const QString& sql, const QVariantList& valores = {}) {
    ado::Recordset rs;
    rs.open(sql, Globales::ConexionBD, valores);
    const int n = static_cast<int>(rs.recordCount());
    rs.close();
    return n;
  }
  // Uses the view's transform as it stands now, so a pixel worked out before the map moves is no
  // longer valid after it.
  QPoint Pixel(double x, double y) {
    claseVistas* v = Lienzo()->vistaPantalla();
    return QPoint(static_cast<int>(std::lround(v->Vista->TrfXMapa(x))),
                  static_cast<int>(std::lround(v->Vista->TrfYMapa(y))));
  }
  QColor Color(QPoint p) { return Lienzo()->imagen().pixelColor(p); }

  ConsultaInfraestructura* w = nullptr;
};

TEST_F(ConsultaInfraestructuraTest, LoadShowsTheMapWithTheSearchDisabledAndThePopUpGone) {
  int mostrado = 0;
  // A plain widget takes the place of the search pop-up. The counter shows that it was created
  // once, and the later look-up that loading the window also removed it.
  RegistroVentanas::Registra(
      "frmBusca",
      [&] {
        ++mostrado;
        return new QWidget;
      },
      RegistroVentanas::Tipo::Superior);
  // Filled beforehand so that the empty values expected below show a real clearing.
  Globales::ConsultaActual = "antes";
  BarraEstado::PonTexto(4, "antes");
  ASSERT_TRUE(Abre());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_EQ(w->windowTitle(), kTitulo);
  EXPECT_EQ(Texto("Titulo1"), "CONSULTA OTRA INFORMACIÓN");
  EXPECT_EQ(mostrado, 1);
  EXPECT_EQ(RegistroVentanas::Existente("frmBusca"), nullptr);
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  EXPECT_EQ(BarraEstado::Texto(2), "Consultas VXA3");
  EXPECT_EQ(BarraEstado::Texto(3), "Selección otra información");
  EXPECT_EQ(BarraEstado::Texto(4), "");
  for (const char* c : {"CboInfraestructura", "cboOperador", "cboDatos", "txtDatosNum", "cmdBuscar",
                        "cmdTodos", "cmdImprimir"})
    EXPECT_FALSE(Hijo(c)->isEnabled()) << c;
  for (const char* c : {"lblTotal", "lblTotalParcelas"}) EXPECT_FALSE(Visible(c)) << c;
  EXPECT_FALSE(Lienzo()->lblNombre()->isVisibleTo(w));
  claseVistas* v = Lienzo()->vistaPantalla();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->Ecw->URL().endsWith("41.ecw", Qt::CaseInsensitive)) << v->Ecw->URL().toStdString();

  w->close();
  VaciaEventos();
  // Closing empties panels 2 to 4; panel 1, which holds the province, is not checked here.
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(BarraEstado::Texto(p), "") << p;
}

TEST_F(ConsultaInfraestructuraTest, AMapThatCannotBeOpenedIsTheLoadsErrorBoxAndThePopUpGoes) {
  RegistroVentanas::Registra(
      "frmBusca", [] { return new QWidget; }, RegistroVentanas::Tipo::Superior);
  QTemporaryDir vacia;
  // The folder is empty but the database is good, so the map is the only thing that can fail. The
  // window must still open, with one error box and no screen view.
  ASSERT_TRUE(Abre(vacia.path(), testpaths::programDir("41/41.mdb")));
  EXPECT_EQ(RegistroVentanas::Existente("frmBusca"), nullptr);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << UltimoMensaje().toStdString();
  EXPECT_EQ(mensajes[0].title, kTitulo);
  EXPECT_EQ(Lienzo()->vistaPantalla(), nullptr);
}

// One kind on one database: the sample's, its gaps variant, or the sample's changed.
struct CasoClase {
  // Names the case in the failure trace; opcion is the object name of the radio button to click.
  const char* nombre;
  const char* opcion;
  const char* tabla;
  const char* base;     // "" sample, "huecos" the gaps variant, "sin_areas", "areas_minusculas"
  const char* mensaje;  // the box's subject; nullptr when the kind loads
};

// The cases separate a table that is absent from one that is there but empty: both give the same
// message, but they leave the buttons and the frame's title in different states.
const CasoClase kClases[] = {
    {"Viveros", "optViveros", "Viveros", "", nullptr},
    {"Casas", "optCasas", "CasasForest", "", nullptr},
    {"Bases", "optBases", "BasesAereas", "", nullptr},
    {"Puntos", "optPuntos", "PtosAgua", "", nullptr},
    {"Areas", "OptAreas", "AreasRecreat", "", nullptr},
    {"Miradores", "OptMiradores", "Miradores", "", nullptr},
    {"Centros", "OptCentros", "CentrosInterp", "", nullptr},
    {"Refugios", "OptRefugio", "Refugios", "", nullptr},
    {"EstacionesAbsent", "OptEstaciones", "EstacInvierno", "", "Estaciones de invierno"},
    {"CasasEmpty", "optCasas", "CasasForest", "huecos", "Casas forestales"},
    {"RefugiosAbsent", "OptRefugio", "Refugios", "huecos", "Casas refugio"},
    {"AreasEmpty", "OptAreas", "AreasRecreat", "huecos", "Áreas Recreativas"},
    {"AreasAbsent", "OptAreas", "AreasRecreat", "sin_areas", "Áreas Recreativas"},
    {"AreasSpeltLowerCase", "OptAreas", "AreasRecreat", "areas_minusculas", nullptr},
};

TEST_F(ConsultaInfraestructuraTest, EachKindShowsItsTableOrTheProvinceHasNone) {
  const QString muestra = testpaths::programDir("41/41.mdb");
  BaseCambiada sinAreas(muestra, {"DROP TABLE AreasRecreat", "DROP TABLE AreasRecreatCoord"});
  // The rename goes through tmp_a because SQLite compares table names without regard to case and
  // would take the new spelling for a name already in use.
  BaseCambiada minusculas(
      muestra, {"ALTER TABLE AreasRecreat RENAME TO tmp_a", "ALTER TABLE tmp_a RENAME TO Areasrecreat"});
  const QString huecos = testpaths::programDir("variantes/huecos_datos/41/41.mdb");
  for (const CasoClase& c : kClases) {
    SCOPED_TRACE(c.nombre);
    const QString base = QString(c.base) == "huecos"             ? huecos
                         : QString(c.base) == "sin_areas"        ? sinAreas.ruta
                         : QString(c.base) == "areas_minusculas" ? minusculas.ruta
                                                                 : muestra;
    ASSERT_TRUE(Abre(testpaths::programDir("41"), base));
    // A kind loaded first: the grid and the printing button are what the next option meets.
    Opcion("optViveros");
    // Listing everything enables the printing button, which the check on it below makes certain
    // before the next option is clicked.
    Pulsa(w, "cmdTodos");
    VaciaEventos();
    const int antes = Rejilla()->NumRegistros();
    const QString tituloAntes = Hijo<QGroupBox>("FrameInfraestructura")->title();
    ASSERT_TRUE(Hijo("cmdImprimir")->isEnabled());
    Opcion(c.opcion);
    if (c.mensaje) {
      ASSERT_EQ(mensajes.size(), 1u) << UltimoMensaje().toStdString();
      EXPECT_EQ(mensajes[0].text,
                "En Sevilla no existe información sobre " + QString::fromUtf8(c.mensaje) + ".");
      EXPECT_EQ(mensajes[0].icon, msg::Icon::Information);
      EXPECT_EQ(mensajes[0].title, "VXA3");
      // A kind without data must leave the grid as it was: the same rows and still the table
      // Viveros.
      EXPECT_EQ(Rejilla()->NumRegistros(), antes);
      EXPECT_EQ(Rejilla()->NomTabla(), "Viveros");
      // With the table absent, searching and printing are switched off and the frame keeps its old
      // title. With an empty table both stay enabled and the title becomes the option's caption.
      const bool falta = !Globales::ConexionBD->tableExists(c.tabla);
      EXPECT_EQ(Hijo("cmdBuscar")->isEnabled(), !falta);
      EXPECT_EQ(Hijo("cmdImprimir")->isEnabled(), !falta);
      EXPECT_EQ(Hijo<QGroupBox>("FrameInfraestructura")->title(),
                falta ? tituloAntes : Hijo<QRadioButton>(c.opcion)->text());
    } else {
      EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
      EXPECT_EQ(Rejilla()->NomTabla(), c.tabla);
      // This total counts the rows of the table itself, with or without coordinates; the count of
      // found rows stays hidden until a search is made.
      EXPECT_EQ(Texto("lblTotalParcelas"),
                "Total = " + QString::number(Cuenta(QString("SELECT * FROM ") + c.tabla)));
      EXPECT_TRUE(Visible("lblTotalParcelas"));
      EXPECT_FALSE(Visible("lblTotal"));
      EXPECT_TRUE(Hijo<QGroupBox>("FrameInfraestructura")
                      ->title()
                      .contains(Hijo<QRadioButton>(c.opcion)->text().toUpper().left(5)));
      EXPECT_EQ(Lista("CboInfraestructura")->ListCount(), 4);
      for (const char* b : {"CboInfraestructura", "cboOperador", "cboDatos", "cmdBuscar", "cmdTodos"})
        EXPECT_TRUE(Hijo(b)->isEnabled()) << b;
      // Printing keeps its state until the kind is missing.
      EXPECT_TRUE(Hijo("cmdImprimir")->isEnabled());
    }
    // Unloaded so that the next round loads a new window on its own database and not one that
    // still shows this one.
    RegistroVentanas::Descarga(kNombre);
    VaciaEventos();
  }
}

TEST_F(ConsultaInfraestructuraTest, TextSearchFindsANameWithAnApostropheAndAFailedSearchLeavesNoOldCount) {
  ASSERT_TRUE(Abre());
  Opcion("OptMiradores");
  Elige("CboInfraestructura", "Nombre");
  // A text field offers 2 operators and the list of values; a numeric one offers 6 and a plain box
  // to type in.
  EXPECT_EQ(Lista("cboOperador")->ListCount(), 2);
  EXPECT_TRUE(Visible("cboDatos"));
  EXPECT_FALSE(Visible("txtDatosNum"));
  // The apostrophe would close a quoted literal early if the name were pasted into the SQL, so
  // finding the row needs it passed as a value.
  const QString nombre = "Mirador de l'Almona";
  Elige("cboOperador", "=");
  Elige("cboDatos", nombre);
  Busca();
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // The join leaves out rows without coordinates, as the search itself does, so both counts can be
  // compared.
  const int esperadas = Cuenta(
      "SELECT * FROM Miradores INNER JOIN MiradoresCoord ON Miradores.Codigo = MiradoresCoord.Codigo "
      "WHERE Nombre=?",
      {nombre});
  ASSERT_GT(esperadas, 0);
  TablaVXA3* g = Rejilla();
  ASSERT_EQ(g->NumRegistros(), esperadas);
  // Row 0 is the heading, so the data runs from 1 to filas() - 1.
  for (int f = 1; f < g->filas(); ++f) EXPECT_EQ(g->TextMatrix(f, 2), nombre);
  EXPECT_EQ(Texto("lblTotal"), "Obtenidas = " + QString::number(esperadas));
  EXPECT_TRUE(Visible("lblTotal"));
  EXPECT_TRUE(Hijo("cmdImprimir")->isEnabled());
  EXPECT_TRUE(g->vista()->isColumnHidden(0));
  EXPECT_TRUE(g->vista()->isColumnHidden(1));

  // A value that matches nothing, a quote in it and all: the box, and no count of the search before.
  Lista("cboDatos")->setEditText("x' OR '1'='1");
  // Pasted between quotes, this text would read Nombre='x' OR '1'='1' and match every row; taken
  // as one value it matches none.
  Busca();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada.");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(Texto("lblTotal"), "Obtenidas = 0");
  EXPECT_TRUE(Hijo("cmdBuscar")->isEnabled());

  // An operator typed in, not taken from the list, runs nothing.
  Lista("cboDatos")->setEditText(nombre);
  Lista("cboOperador")->setEditText("= Nombre OR 1=1 OR Nombre=");
  Busca();
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // The zero is still that of the search before, which shows that no new one replaced it.
  EXPECT_EQ(Texto("lblTotal"), "Obtenidas = 0");
}

TEST_F(ConsultaInfraestructuraTest, NumericSearchReadsTheUsersDecimalComma) {
  ASSERT_TRUE(Abre());
  Opcion("optViveros");
  Elige("CboInfraestructura", "Superficie (ha)");
  EXPECT_FALSE(Visible("cboDatos"));
  EXPECT_TRUE(Visible("txtDatosNum"));
  EXPECT_EQ(Lista("cboOperador")->ListCount(), 6);
  Elige("cboOperador", ">");
  auto* valor = Hijo<QLineEdit>("txtDatosNum");
  // Typed key by key as a user would, with a comma; the window has to search for 20.5.
  QTest::keyClicks(valor, "20,5");
  Busca();
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  const int esperadas = Cuenta(
      "SELECT * FROM Viveros INNER JOIN ViverosCoord ON Viveros.Codigo = ViverosCoord.Codigo "
      "WHERE Superficie > 20.5");
  // The filter must keep some rows and drop others, or a search that ignored the value would pass
  // as well.
  ASSERT_GT(esperadas, 0);
  EXPECT_LT(esperadas, Cuenta("SELECT * FROM ViverosCoord"));
  EXPECT_EQ(Rejilla()->NumRegistros(), esperadas);
  EXPECT_EQ(Texto("lblTotal"), "Obtenidas = " + QString::number(esperadas));

  // Not a number: the error box; the search button comes back and no count stays.
  valor->setText("veinte");
  // setText bypasses any validator of the box, so the letters reach the search and its number
  // conversion fails.
  Busca();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << UltimoMensaje().toStdString();
  EXPECT_EQ(mensajes[0].title, kTitulo);
  // After an error the count is hidden, whereas a search that ran and matched nothing shows
  // "Obtenidas = 0".
  EXPECT_FALSE(Visible("lblTotal"));
  EXPECT_TRUE(Hijo("cmdBuscar")->isEnabled());

  // An empty value: nothing, no message.
  valor->clear();
  Busca();
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ConsultaInfraestructuraTest, TodosListsTheRowsWithCoordinatesAndTheMapCentresOnAPickedRow) {
  ASSERT_TRUE(Abre());
  Opcion("optPuntos");
  Busca("cmdTodos");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // Listing all takes only rows that have coordinates, so it is compared with the coordinate
  // table, while the total below comes from the main table.
  const int conCoordenadas = Cuenta("SELECT * FROM PtosAguaCoord");
  TablaVXA3* g = Rejilla();
  ASSERT_EQ(g->NumRegistros(), conCoordenadas);
  EXPECT_EQ(Texto("lblTotal"), "Obtenidas = " + QString::number(conCoordenadas));
  EXPECT_EQ(Texto("lblTotalParcelas"), "Total = " + QString::number(Cuenta("SELECT * FROM PtosAgua")));
  EXPECT_TRUE(Hijo("cmdImprimir")->isEnabled());

  // Every row is marked in blue, 4 x 4.
  const QColor azul(0, 0, 255);
  // The first, middle and last rows are sampled. The mark starts at the point and extends right
  // and down, so an offset of 2, 2 falls inside it; points outside the canvas are passed over.
  for (int f : {1, g->filas() / 2, g->filas() - 1}) {
    const QPoint p = Pixel(g->Valor(f, 0).toDouble(), g->Valor(f, 1).toDouble());
    if (!Lienzo()->rect().contains(p)) continue;
    EXPECT_EQ(Color(p + QPoint(2, 2)), azul) << f;
  }

  const int fila = 7;
  const double x = g->Valor(fila, 0).toDouble(), y = g->Valor(fila, 1).toDouble();
  PulsaFila(fila);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  double cx = 0, cy = 0;
  Lienzo()->vistaPantalla()->Vista->CentroExtensionVisible(cx, cy);
  EXPECT_NEAR(cx, x, 1e-6);
  EXPECT_NEAR(cy, y, 1e-6);
  // Worked out again because the click moved the map. The distance of 2 leaves room for rounding
  // and for a canvas whose centre falls between pixels.
  const QPoint p = Pixel(x, y);
  EXPECT_LE((p - Lienzo()->rect().center()).manhattanLength(), 2);
  // The red 10 x 10 box over the point, outlined in the kind's colour, and the name beside it.
  EXPECT_EQ(Color(p + QPoint(5, 5)), QColor(255, 0, 0));
  EXPECT_EQ(Color(p + QPoint(9, 9)), QColor(255, 0, 0));
  // The red fill reaches offset 9, so offset 10 lies on the right-hand outline.
  EXPECT_EQ(Color(p + QPoint(10, 5)), azul);
  QLabel* etiqueta = Lienzo()->lblNombre();
  EXPECT_TRUE(etiqueta->isVisibleTo(w));
  EXPECT_EQ(etiqueta->text(), g->TextMatrix(fila, 2));
  EXPECT_EQ(etiqueta->pos(), p + QPoint(15, 0));

  // The heading row changes nothing on the map.
  QTableView* vista = g->vista();
  QTest::mouseClick(vista->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  VaciaEventos();
  double hx = 0, hy = 0;
  Lienzo()->vistaPantalla()->Vista->CentroExtensionVisible(hx, hy);
  // Compared exactly, with no tolerance, because a click on the heading must not move the map at
  // all.
  EXPECT_EQ(hx, cx);
  EXPECT_EQ(hy, cy);
}

TEST_F(ConsultaInfraestructuraTest, RowsAfterOneWithoutCoordinatesAreStillMarked) {
  ASSERT_TRUE(Abre());
  Opcion("optPuntos");
  TablaVXA3* g = Rejilla();
  // Zero means not found, which is possible because data rows start at 1; the loop stops at the
  // first row whose coordinate is null.
  int sin = 0;
  for (int f = 1; f < g->filas() && !sin; ++f)
    if (g->Valor(f, 0).isNull()) sin = f;
  ASSERT_GT(sin, 0) << "the sample has a row without coordinates";
  int marcadas = 0;
  for (int f = sin + 1; f < g->filas(); ++f) {
    if (g->Valor(f, 0).isNull()) continue;
    const QPoint p = Pixel(g->Valor(f, 0).toDouble(), g->Valor(f, 1).toDouble());
    // The mark's far corner must be on the canvas too, so that a mark cut by the edge is not
    // judged.
    if (!Lienzo()->rect().contains(p + QPoint(4, 4))) continue;
    EXPECT_EQ(Color(p + QPoint(2, 2)), QColor(0, 0, 255)) << f;
    ++marcadas;
  }
  // Keeps the test from passing when nearly all the rows were passed over.
  EXPECT_GT(marcadas, 10);
}

TEST_F(ConsultaInfraestructuraTest, CoordinatesKeepTheirDecimalsNearNorthingFourMillion) {
  BaseCambiada base(testpaths::programDir("41/41.mdb"),
                    {"UPDATE PtosAguaCoord SET X = X + 0.3, Y = 4123456.7 WHERE Codigo = "
                     "(SELECT MIN(Codigo) FROM PtosAguaCoord)"});
  ASSERT_TRUE(Abre(testpaths::programDir("41"), base.ruta));
  Opcion("optPuntos");
  Busca("cmdTodos");
  TablaVXA3* g = Rejilla();
  int fila = 0;
  // The exact comparison works only if the value reaches the grid as the same double that was
  // stored, so finding the row is already part of the check.
  for (int f = 1; f < g->filas(); ++f)
    if (g->Valor(f, 1).toDouble() == 4123456.7) fila = f;
  ASSERT_GT(fila, 0);
  PulsaFila(fila);
  double cx = 0, cy = 0;
  Lienzo()->vistaPantalla()->Vista->CentroExtensionVisible(cx, cy);
  // A single-precision reading would give 4123456.75.
  EXPECT_NEAR(cy, 4123456.7, 1e-6);
  // Only the fraction is compared, so the test need not know the sample's X; it relies on that X
  // being a whole number before 0.3 is added.
  EXPECT_NEAR(cx - std::floor(cx), 0.3, 1e-6);
}

TEST_F(ConsultaInfraestructuraTest, RightClickOnTheGridOpensTheExportMenu) {
  ASSERT_TRUE(Abre());
  Opcion("optViveros");
  QWidget* visto = nullptr;
  // The earlier menu is kept and put back after the click, since the new one refers to local
  // variables of this test. The grid to export is set only while the menu runs: it equals the grid
  // inside the call and is null afterwards.
  PopUp::Menu antes = PopUp::EstableceMenu([&](QWidget* rejilla) {
    visto = rejilla;
    EXPECT_EQ(Globales::TablaExportar, rejilla);
  });
  QTableView* vista = Rejilla()->vista();
  QTest::mouseClick(vista->viewport(), Qt::RightButton, Qt::NoModifier,
                    vista->visualRect(vista->model()->index(0, 2)).center());
  VaciaEventos();
  PopUp::EstableceMenu(antes);
  EXPECT_EQ(visto, Rejilla());
  EXPECT_EQ(Globales::TablaExportar, nullptr);
}

// Under a display: VXA_CAPTURAS=<folder> saves the window with the water points on the map.
TEST_F(ConsultaInfraestructuraTest, Captura) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  ASSERT_TRUE(Abre());
  Opcion("optPuntos");
  Busca("cmdTodos");
  PulsaFila(5);
  // Gives the window time to be painted before it is grabbed.
  QTest::qWait(300);
  w->grab().save(carpeta + "/consulta_infraestructura.png");
}

// The page of the screen view: the found viewpoints in black boxes under the block with the
// window's subtitle, by comparison with the page of a search that found nothing; a cancelled dialog
// prints nothing and the printer view never outlives the print.
TEST_F(ConsultaInfraestructuraTest, PrintsTheFoundMarksInBlackUnderTheTitleBlock) {
  QTemporaryDir pdfs;
  FijaCarpetaPdf(pdfs.path());
  ASSERT_TRUE(Abre());
  Globales::NombreProvincia = "Sevilla";
  // Prints once and returns the path of the PDF that was not there before, or an empty string when
  // none appeared. The answer to the printer dialog is prepared before the button is pressed, as
  // the dialog opens during that press.
  auto imprime = [&](const QString& texto, const char* boton = "btnImprimir") {
    const QStringList antes = QDir(pdfs.path()).entryList({"*.pdf"});
    ContestaImpresora(texto, boton);
    Pulsa(w, "cmdImprimir");
    VaciaEventos();
    for (const QString& f : QDir(pdfs.path()).entryList({"*.pdf"}))
      if (!antes.contains(f)) return pdfs.filePath(f);
    return QString();
  };
  Opcion("OptMiradores");
  Busca("cmdTodos");
  const int encontrados = Rejilla()->NumRegistros();
  ASSERT_GT(encontrados, 0);
  EXPECT_TRUE(imprime("no", "btnCancelar").isEmpty());
  EXPECT_TRUE(QDir(pdfs.path()).entryList({"*.pdf"}).isEmpty());
  const QString con = imprime(QStringLiteral("Miradores de la Sierra Norte"));
  ASSERT_FALSE(con.isEmpty());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_FALSE(Lienzo()->claseMapa()->ColVistas().Contiene("Impresion"));

  // The same window on a province whose viewpoints lie far off the map: the map without marks.
  RegistroVentanas::Descarga(kNombre);
  VaciaEventos();
  // With all viewpoints moved to 0, 0 the search still finds the same rows and the page carries
  // the same text, so only the marks can set the two pages apart.
  BaseCambiada sinPuntos(testpaths::programDir("41/41.mdb"), {"UPDATE MiradoresCoord SET X = 0, Y = 0"});
  ASSERT_TRUE(Abre(testpaths::programDir("41"), sinPuntos.ruta));
  Opcion("OptMiradores");
  Busca("cmdTodos");
  mensajes.clear();
  const QString sin = imprime(QStringLiteral("Miradores de la Sierra Norte"));
  ASSERT_FALSE(sin.isEmpty());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_FALSE(Lienzo()->claseMapa()->ColVistas().Contiene("Impresion"));

  // Both pages are rendered with the same setting, so they can be compared pixel by pixel.
  const PaginaPdf a(con, 100), b(sin, 100);
  ASSERT_TRUE(a.valida() && b.valida());
  for (const QString& t :
       {QStringLiteral("Consulta otra Información"), QStringLiteral("Miradores de la Sierra Norte"),
        QStringLiteral("Sevilla"), "Fecha: " + QDate::currentDate().toString("dd MM yy")})
    EXPECT_TRUE(a.texto().contains(t)) << t.toStdString();
  EXPECT_EQ(b.texto(), a.texto());
  // The marks: pixels dark on the page of results only, inside the map above the title block.
  int marcas = 0, claras = 0;
  // The comparison stops 60 above the foot of the page, which leaves the title block out.
  const int alto = a.pixel(0, a.mm().height() - 60).y();
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < a.imagen().width(); ++x) {
      const bool oa = EsOscuro(a.imagen().pixel(x, y)), ob = EsOscuro(b.imagen().pixel(x, y));
      marcas += oa && !ob;
      claras += ob && !oa;
    }
  // Asks for more than 4 dark pixels for each viewpoint found, so 10 viewpoints need at least 41.
  // Pixels dark only on the page without marks must stay under a tenth of that difference, or the
  // two maps themselves would not match.
  EXPECT_GT(marcas, 4 * encontrados);
  EXPECT_LT(claras, marcas / 10);
  if (const QString c = qEnvironmentVariable("VXA_CAPTURAS"); !c.isEmpty()) {
    QDir().mkpath(c);
    a.imagen().save(c + "/impresion_infraestructura.png");
  }
  // The setting is cleared because the temporary folder is deleted when the test ends.
  FijaCarpetaPdf({});
}

}  // namespace
