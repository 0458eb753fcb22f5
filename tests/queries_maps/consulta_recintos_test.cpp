// The polygon selection driven as a user drives it, on the sample province of the build (counts
// and areas as docs/sample-province.md gives them) and on small provinces of its own for the
// edges (lists without rows, areas under a hectare, polygons without a map feature, more than
// 32,766 polygons).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/DlgSelImpresora.h"
#include "core/Globales.h"
#include "core/LlenaRejilla.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/controls/combo_box.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/spreadsheet/WorkbookService.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/ConsultaRecintos.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/RegistraVentanas.h"
#include "queries_maps/claseVistas.h"
#include "tests/platform/maps/map_fixtures.h"
#include "tests/platform/spreadsheet/xlsx_reader.h"
#include "tests/queries_maps/pagina_pdf.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"

namespace {

// Registry key of the window under test: Abre shows it by this name, SetUp reports it as the
// active child and the empty-list test unloads it by it.
const QString kNombre = QStringLiteral("ConsultaRecintos");

// Tests with fixed counts and areas need the sample database and skip when it is absent. Those
// that build a ProvinciaPequena do not ask, so the edge cases run on every build.
bool HayMuestra() { return QFileInfo(testpaths::programDir("41/41.mdb")).isFile(); }

// Runs SQL and turns a failure into an exception, so a broken fixture stops the test at once
// instead of giving odd counts later. The message is copied before sqlite3_free, because the
// buffer belongs to SQLite and is gone by the time of the throw.
void ejecuta(sqlite3* db, const QString& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string m = error ? error : "sqlite";
    sqlite3_free(error);
    throw std::runtime_error(m);
  }
}

// A province of a few polygons, its forest map, relief and database: polygon n has the label n
// written "###000" and the area given; POLYGON 999 has no feature on the map.
struct ProvinciaPequena {
  // Deletes the whole province from disk when the struct goes; datos is a path inside it and is of
  // no use after that.
  QTemporaryDir dir;
  QString datos;
  // Tables named in vacias are still created but get no rows. The load then meets an empty list,
  // not an SQL error about a missing table.
  explicit ProvinciaPequena(int poligonos = 30, const QStringList& vacias = {}) {
    datos = dir.filePath("41");
    QDir().mkpath(datos + "/Mapas/Mapas");
    fixtures::Capa teselas = fixtures::capaTeselas(poligonos, 4, false);
    // Map areas are in square metres and those of Poligon in hectares, and the two agree: polygon
    // 2 has 1500 x 2 = 3000 here and 0.15 x 2 = 0.30 in the table.
    for (int i = 0; i < teselas.poligonos.size(); ++i) teselas.poligonos[i].superficie = 1500.0 * (i + 1);
    teselas.tema.clear();
    fixtures::escribeMapa(datos + "/Mapas/Mapas/mapa41.ddm", {teselas}, {}, {{"MAPA", "Teselas"}});
    fixtures::escribeRaster(datos + "/Mapas/Raster/41.ecw", fixtures::kProvincia, 60, 60,
                            QColor(180, 140, 90));
    sqlite3* db = nullptr;
    sqlite3_open((datos + "/41.mdb").toUtf8().constData(), &db);
    ejecuta(db, "create table estratos (Estrato text, Descripcion text)");
    ejecuta(db, "create table DescEspecie (Especie text, NOMBREVXA3 text)");
    ejecuta(db, "create table PCDetTabla (CodTabla integer, Valor text, DenValor text)");
    ejecuta(db,
            "create table Poligon (POLYGON integer, Superficie double, Estrato text, Esp1 text, O1 integer, "
            "E1 text, Fcc integer)");
    if (!vacias.contains("estratos"))
      ejecuta(db, "insert into estratos values ('Todos', ''), ('01', ''), ('02', '')");
    if (!vacias.contains("DescEspecie"))
      ejecuta(db, "insert into DescEspecie values ('045', 'Quercus ilex')");
    if (!vacias.contains("PCDetTabla")) ejecuta(db, "insert into PCDetTabla values (17, '1', 'Repoblado')");
    // One transaction for all the rows. Without it SQLite would commit each insert on its own,
    // which is very slow for the 33,000 polygons of the largest case.
    ejecuta(db, "begin");
    // Polygons 1 and 2 go to stratum 01 and the rest to 02, so a search on 02 finds poligonos - 2
    // rows: 28 of the default 30.
    for (int n = 1; n <= poligonos; ++n)
      ejecuta(db, QStringLiteral("insert into Poligon values (%1, %2, '%3', '045', 8, '1', 50)")
                      .arg(n)
                      .arg(0.15 * n)
                      .arg(n <= 2 ? "01" : "02"));
    // The extra row is in stratum 01, so searches on 02 do not count it. It is off the map only
    // while poligonos stays below 999; its 5 hectares are large enough to show in a total that
    // included them.
    ejecuta(db, "insert into Poligon values (999, 5, '01', '045', 8, '1', 50)");
    ejecuta(db, "commit");
    sqlite3_close(db);
  }
};

// Fixture for the window tests. Abre must come before any helper, since they all reach the
// controls through w; after that a test types, clicks and reads back the sentence, the total, the
// grid and the marks on the map.
class ConsultaRecintosTest : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  // Every test starts from reset globals with fixed separators, so expected texts such as
  // "79.633,18" do not depend on the machine's locale. A fatal failure here makes gtest skip the
  // test body but still run TearDown.
  void SetUp() override {
    Globales::Reinicia();
    Globales::CodigoProvincia = "41";
    Globales::SeparadorDecimal = ",";
    Globales::SeparadorMiles = ".";
    Globales::ExcelDisponible = true;
    BarraEstado::PonTexto(1, "Sevilla");
    setProveedorHijoActivo([] { return std::optional<QString>(kNombre); });
    queries_maps::RegistraVentanas();
    ASSERT_TRUE(libros.isValid());
    sheet::setExportFolder(libros.path());
    // Exported workbooks are recorded here and not opened in another program. The lambda holds
    // this fixture's pointer, so TearDown has to take it out before the fixture is destroyed.
    sheet::setOpener([this](const QString& p) {
      abiertos << p;
      return true;
    });
  }
  // The windows go first and their pending events run while the opener, the export folder and the
  // globals are still in place. Only then is the shared state cleared, so that nothing leaks into
  // the next test.
  void TearDown() override {
    RegistroVentanas::Reinicia();
    VaciaEventos();
    sheet::setOpener({});
    sheet::setExportFolder({});
    setProveedorHijoActivo({});
    for (int p = 1; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
    Globales::Reinicia();
  }

  // Opens the window on a data folder and a database (the sample province unless given).
  ConsultaRecintos* Abre(const QString& datos = testpaths::programDir("41"), const QString& base = {}) {
    // Folder and connection are set before Muestra because the window reads its map and its lists
    // as it loads. A separate base allows a good database to be paired with a folder that has no
    // map.
    Globales::RutaDatos = datos;
    Globales::ConexionBD = ado::Connection::open(base.isEmpty() ? datos + "/41.mdb" : base);
    w = qobject_cast<ConsultaRecintos*>(RegistroVentanas::Muestra(kNombre));
    // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions returning
    // void. Callers wrap the call in ASSERT_TRUE to stop on a null window.
    EXPECT_NE(w, nullptr);
    if (w) {
      // Qt gives keyboard focus only inside the active window. Without this, focusWidget() could
      // be null and the tests on keeping or leaving a box would mean nothing.
      QApplication::setActiveWindow(w);
      w->activateWindow();
    }
    VaciaEventos();
    return w;
  }

  // Looks the control up by object name and type, so renaming a control breaks the tests here. The
  // failure prints the name looked for, which the line of the caller may not show when names come
  // from a table.
  template <typename T>
  T* Hijo(const char* nombre) {
    T* c = w->findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
  ComboBox* Lista(const char* n) { return Hijo<ComboBox>(n); }
  QLineEdit* Caja(const char* n) { return Hijo<QLineEdit>(n); }
  QToolButton* Boton(const char* n) { return Hijo<QToolButton>(n); }
  FlexGrid* Rejilla() { return Hijo<FlexGrid>("grdDatos"); }
  QString Frase() { return Hijo<QPlainTextEdit>("txtVerConsulta")->toPlainText(); }
  QString Total() { return Hijo<QLabel>("lblTotal")->text(); }

  // Types into a list as the user does; the type-ahead picks the item.
  void Escribe(const char* lista, const QString& texto) {
    // The list is not emptied first, so the text is added to what is already there; use it on a
    // blank list. A prefix is enough if it tells the items apart: "Quercus s" gives Quercus suber
    // and "Quercus i" Quercus ilex.
    ComboBox* c = Lista(lista);
    c->setFocus();
    QTest::keyClicks(c->lineEdit(), texto);
    VaciaEventos();
  }
  // Types a value and leaves the box with Enter (which moves on as Tab).
  void Teclea(const char* caja, const QString& texto) {
    // The old value is selected and deleted first, so loops can reuse the same box. With an empty
    // texto nothing is typed and Enter leaves a blank box, which is how the empty case is tested.
    QLineEdit* t = Caja(caja);
    t->setFocus();
    t->selectAll();
    QTest::keyClick(t, Qt::Key_Backspace);
    QTest::keyClicks(t, texto);
    QTest::keyClick(t, Qt::Key_Return);
    VaciaEventos();
  }
  // Clicks the real button and does not call the search itself, so the enabling rules count too: a
  // disabled button ignores the click and no search runs.
  void Busca() {
    QTest::mouseClick(Boton("cmdBuscar"), Qt::LeftButton);
    VaciaEventos();
  }
  claseVistas* Vista() { return w->Ventana()->vistaPantalla(); }
  // Left press and release on the grid's row (1 = the first polygon).
  void PulsaFila(int fila) {
    // The grid counts its header as row 0 but the model behind it does not, hence fila - 1. The
    // click goes to the viewport, where item views take the mouse, and the row must be scrolled
    // into view for its centre to be hit.
    QTableView* t = Rejilla()->vista();
    const QRect r = t->visualRect(t->model()->index(fila - 1, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    VaciaEventos();
  }

  QTemporaryDir libros;
  QStringList abiertos;
  // Set by Abre and never deleted here: the registry disposes of the window. After Descarga the
  // pointer must not be used until the next Abre.
  ConsultaRecintos* w = nullptr;
};

// ------------------------------------------------------------------ what the criteria make

TEST(CriteriosRecintos, OnlyTheListedOperatorsReachTheQueryAndEveryValueIsBound) {
  // An operator cannot be a bound parameter, so it goes into the SQL text and has to be one of the
  // six; any other drops its whole condition, here the one on occupancy. The quotes in the stratum
  // do no harm to the query because the value travels in valores, in the order of the
  // placeholders.
  CriteriosRecintos c;
  c.estrato = "01' or '1'='1";
  c.operOcupacion = "= 1 or 1 =";  // not one of the six: no condition
  c.ocupacion = "5";
  c.operFcc = "<>";
  c.fcc = "40";
  const SqlRecintos q = ConsultaRecintosSql(c);
  EXPECT_TRUE(q.sql.endsWith("WHERE (Estrato = ? And Fcc <> ? )")) << q.sql.toStdString();
  EXPECT_EQ(q.valores, QVariantList({"01' or '1'='1", 40}));
  EXPECT_EQ(FraseConsulta(c), "Consulta: Recintos  con ESTRATO = 01' or '1'='1 y  con FCC <>40");
  // A value without its operator is no criterion, in the sentence as in the query.
  CriteriosRecintos sinOperador;
  sinOperador.fcc = "40";
  EXPECT_EQ(FraseConsulta(sinOperador), "Consulta: ");
  EXPECT_EQ(ConsultaRecintosSql(sinOperador).condiciones, 0);
  EXPECT_FALSE(ConsultaRecintosSql(sinOperador).sql.contains("WHERE"));
  // The species code goes with three digits, the state as its number in text.
  CriteriosRecintos especie;
  especie.especie = "Pinus sylvestris";
  especie.codigoEspecie = 21;
  especie.estado = 4;
  // Esp1 holds text such as "045", so the number 21 has to be padded to "021" to match. E1 is text
  // as well, hence "4" in quotes.
  EXPECT_EQ(ConsultaRecintosSql(especie).valores, QVariantList({"021", "4"}));
}

TEST(CriteriosRecintos, CellCodesAndAreasDoNotDependOnTheSeparators) {
  // The same code written with a point, a comma, a space or a no-break space must give 12345. The
  // separators have not been set yet at this point, so the result cannot rest on them.
  for (const char* celda : {"12.345", "12,345", "12 345", "12\u00a0345", "12345"})
    EXPECT_EQ(CodigoDeCelda(QString::fromUtf8(celda)), "12345") << celda;
  EXPECT_EQ(CodigoDeCelda("5"), "5");
  EXPECT_EQ(CodigoDeCelda(" "), "");
  // Set by hand because this test has no fixture, and reset at the end for the tests that follow.
  // Square metres are divided by 10,000 and shown with two decimals: 12345678.9 is 1234.56789
  // hectares, written "1.234,57".
  Globales::SeparadorDecimal = ",";
  Globales::SeparadorMiles = ".";
  const struct {
    double m2;
    const char* ha;
  } casos[] = {{4500, "0,45"},
               {0, "0,00"},
               {0.5, "0,00"},
               {1.5, "0,00"},
               {2.5, "0,00"},
               {12345678.9, "1.234,57"},
               {123456789012, "12.345.678,90"}};
  for (const auto& c : casos) EXPECT_EQ(TextoHectareas(c.m2), c.ha) << c.m2;
  Globales::Reinicia();
}

// ------------------------------------------------------------------ criteria, sentence, enabling

TEST_F(ConsultaRecintosTest, LoadsTheListsAndStartsWithTheCriteriaShut) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  EXPECT_EQ(w->windowTitle(), "Selección de Recintos");
  EXPECT_EQ(Hijo<QLabel>("lblTitulo")->text(), "CONSULTA DE RECINTOS");
  EXPECT_EQ(BarraEstado::Texto(2), "Consultas VXA3");
  EXPECT_EQ(BarraEstado::Texto(3), "Selección Recintos");
  // The text at opening ends in a line break, while after clearing it is "Consulta: " with a
  // space. The two states are told apart on purpose in the expectations.
  EXPECT_EQ(Frase(), "Consulta:\n");
  // "Todos" is no stratum; the species in name order carry their code; list 17 in code order.
  ComboBox* estratos = Lista("cboEstrato");
  ASSERT_EQ(estratos->ListCount(), 10);
  EXPECT_EQ(estratos->List(0), "01");
  EXPECT_EQ(estratos->List(9), "10");
  ComboBox* especies = Lista("cbEspecie");
  ASSERT_EQ(especies->ListCount(), 21);
  EXPECT_EQ(especies->List(0), "Arbutus unedo");
  EXPECT_EQ(especies->ItemData(0), 68);
  EXPECT_TRUE(especies->font().italic());
  ComboBox* estados = Lista("cbEstado");
  ASSERT_EQ(estados->ListCount(), 4);
  EXPECT_EQ(estados->List(3), "Fustal");
  EXPECT_EQ(estados->ItemData(3), 4);
  // Both operator lists must offer exactly the six operators that the query accepts; one more in
  // the list would be a choice that is silently dropped from the search.
  for (const char* op : {"cbOperOcupacion", "cboOperador"}) {
    QStringList ops;
    for (int i = 0; i < Lista(op)->ListCount(); ++i) ops << Lista(op)->List(i);
    EXPECT_EQ(ops, QStringList({"=", ">", ">=", "<", "<=", "<>"})) << op;
  }
  // State before any choice. Occupancy and state wait for a species, each box waits for its
  // operator, the search waits for a complete criterion, and printing and the grid wait for a
  // result.
  const struct {
    const char* nombre;
    bool habilitado;
  } estado[] = {{"cboEstrato", true},    {"cbEspecie", true},    {"cbOperOcupacion", false},
                {"txtOcupacion", false}, {"cbEstado", false},    {"cboOperador", true},
                {"txtFcc", false},       {"cmdBuscar", false},   {"cmdTodos", false},
                {"cmdSuprimir", true},   {"cmdImprimir", false}, {"cmdEstratos", true},
                {"grdDatos", false}};
  for (const auto& e : estado) EXPECT_EQ(Hijo<QWidget>(e.nombre)->isEnabled(), e.habilitado) << e.nombre;
  EXPECT_FALSE(Hijo<QLabel>("lblTotal")->isVisible());
  EXPECT_EQ(Caja("txtOcupacion")->maxLength(), 2);
  EXPECT_EQ(Caja("txtFcc")->maxLength(), 3);
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ConsultaRecintosTest, EachChoiceOpensTheNextCriteriaAndTheSentenceFollows) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  Escribe("cboEstrato", "03");
  EXPECT_TRUE(Boton("cmdBuscar")->isEnabled());
  // A stratum alone does not open the occupancy, which speaks of a species; the species chosen
  // next does.
  EXPECT_FALSE(Lista("cbOperOcupacion")->isEnabled());
  EXPECT_EQ(Frase(), "Consulta: Recintos  con ESTRATO = 03");
  Escribe("cbEspecie", "Quercus s");
  EXPECT_TRUE(Lista("cbOperOcupacion")->isEnabled());
  EXPECT_TRUE(Lista("cbEstado")->isEnabled());
  EXPECT_FALSE(Caja("txtOcupacion")->isEnabled());
  EXPECT_EQ(Frase(), "Consulta: Recintos  con ESTRATO = 03 y  con ESPECIE = Quercus suber");
  // An operator opens its box without touching the sentence.
  Escribe("cbOperOcupacion", ">=");
  EXPECT_TRUE(Caja("txtOcupacion")->isEnabled());
  EXPECT_EQ(Frase(), "Consulta: Recintos  con ESTRATO = 03 y  con ESPECIE = Quercus suber");
  Teclea("txtOcupacion", "7");
  EXPECT_EQ(Frase(),
            "Consulta: Recintos  con ESTRATO = 03 y  con ESPECIE = Quercus suber y  con OCUPACIÓN >=7");
  // "F" is enough to pick "Fustal", whose item data is 4. The sentence shows that code and not the
  // name: ESTADO = '4'.
  Escribe("cbEstado", "F");
  Escribe("cboOperador", ">=");
  EXPECT_TRUE(Caja("txtFcc")->isEnabled());
  Teclea("txtFcc", "40");
  EXPECT_EQ(Frase(),
            "Consulta: Recintos  con ESTRATO = 03 y  con ESPECIE = Quercus suber y  con OCUPACIÓN >=7 y  con "
            "ESTADO = '4' y  con FCC >=40");
  // Emptying a list by typing takes its criterion out.
  ComboBox* estrato = Lista("cboEstrato");
  estrato->setFocus();
  QTest::keyClick(estrato->lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(estrato->lineEdit(), Qt::Key_Backspace);
  // Rebuilds the sentence from what the controls hold now. With the stratum gone the species comes
  // first, so it must follow "Recintos" without the joining "y".
  w->DescribeConsulta();
  EXPECT_TRUE(Frase().startsWith("Consulta: Recintos  con ESPECIE = Quercus suber y "))
      << Frase().toStdString();
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ConsultaRecintosTest, ARefusedValueKeepsTheFocusAndAnEmptyBoxSaysNothing) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  // The operator is needed first, as txtFcc is shut without one. On its own it does not enable the
  // search, which is why the button is expected off after each refused value.
  Escribe("cboOperador", "<");
  // The order matters: the refused values come before "35", so no earlier valid value can have
  // enabled the search. "+7" and "07" are numbers but not written as plain integers, and "1," is a
  // decimal left unfinished; they get the second message, "ab" the first.
  const struct {
    const char* texto;
    const char* mensaje;  // nullptr: accepted
  } casos[] = {{"ab", "No es un valor numérico"},
               {"+7", "No es un valor entero"},
               {"07", "No es un valor entero"},
               {"1,", "No es un valor entero"},
               {"", nullptr},
               {"35", nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    mensajes.clear();
    Teclea("txtFcc", c.texto);
    if (c.mensaje) {
      ASSERT_EQ(mensajes.size(), 1u);
      EXPECT_EQ(mensajes[0].text, c.mensaje);
      EXPECT_EQ(mensajes[0].title, "ERROR");
      EXPECT_EQ(QApplication::focusWidget(), Caja("txtFcc"));
      EXPECT_FALSE(Boton("cmdBuscar")->isEnabled());
    } else {
      EXPECT_TRUE(mensajes.empty());
      EXPECT_NE(QApplication::focusWidget(), Caja("txtFcc"));
    }
  }
  EXPECT_TRUE(Boton("cmdBuscar")->isEnabled());
  EXPECT_EQ(Frase(), "Consulta: Recintos  con FCC <35");
}

// ------------------------------------------------------------------ search, grid, counters, marks

struct Caso {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits
  // only, as gtest demands.
  const char* nombre;
  // Typed in this order and before the boxes, because each choice may open the next control: the
  // species opens the occupancy operator, and that one its box.
  std::vector<std::pair<const char*, const char*>> listas;  // list, what is typed
  std::vector<std::pair<const char*, const char*>> cajas;   // box, value
  int obtenidas;
  const char* hectareas;
  const char* donde;  // the conditions of the query
};

// The values of docs/sample-province.md ("Polygon selection").
const Caso kCasos[] = {
    {"Estrato", {{"cboEstrato", "03"}}, {}, 749, "79.633,18", "WHERE (Estrato = ? )"},
    {"Especie", {{"cbEspecie", "Quercus i"}}, {}, 1731, "183.535,79", "WHERE (Esp1 = ? )"},
    {"Ocupacion",
     {{"cbEspecie", "Quercus i"}, {"cbOperOcupacion", ">="}},
     {{"txtOcupacion", "7"}},
     1172,
     "124.211,98",
     "WHERE (Esp1 = ? And O1 >= ? )"},
    {"Estado",
     {{"cbEspecie", "Quercus i"}, {"cbEstado", "F"}},
     {},
     1094,
     "116.113,83",
     "WHERE (Esp1 = ? And E1 = ? )"},
    {"Fcc", {{"cboOperador", ">="}}, {{"txtFcc", "90"}}, 311, "33.148,89", "WHERE (Fcc >= ? )"},
    {"Cinco",
     {{"cboEstrato", "03"},
      {"cbEspecie", "Quercus s"},
      {"cbOperOcupacion", ">="},
      {"cbEstado", "F"},
      {"cboOperador", ">="}},
     {{"txtOcupacion", "7"}, {"txtFcc", "40"}},
     177,
     "18.599,39",
     "WHERE (Estrato = ? And Esp1 = ? And O1 >= ? And E1 = ? And Fcc >= ? )"},
};

// Joins the window fixture with gtest's parameters, so each row of kCasos runs as a test of its
// own with a new window.
class PorCriterio : public ConsultaRecintosTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(PorCriterio, ListsCountsMarksAndTotalsThePolygons) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  const Caso& c = GetParam();
  for (const auto& [lista, texto] : c.listas) Escribe(lista, texto);
  for (const auto& [caja, valor] : c.cajas) Teclea(caja, valor);
  Busca();
  // The streamed text is evaluated only when the check fails, and then the list has a first
  // element. The same form is used in the other tests.
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  EXPECT_EQ(Total(),
            QStringLiteral("Obtenidas = %1   Superficie = %2 Ha.").arg(c.obtenidas).arg(c.hectareas));
  EXPECT_TRUE(Hijo<QLabel>("lblTotal")->isVisible());
  // ConsultaActual keeps the SQL with its placeholders, so its end shows which conditions were
  // used and in what order, not the values.
  EXPECT_TRUE(Globales::ConsultaActual.endsWith(QString::fromLatin1(c.donde)))
      << Globales::ConsultaActual.toStdString();
  FlexGrid* g = Rejilla();
  EXPECT_TRUE(g->isEnabled());
  // The header counts as a row: 749 polygons make 750 rows.
  ASSERT_EQ(g->Rows(), c.obtenidas + 1);
  QStringList cabeceras;
  for (int col = 0; col < g->Cols(); ++col) cabeceras << g->TextMatrix(0, col);
  EXPECT_EQ(cabeceras,
            QStringList({"Recinto", "Superficie", "Estrato", "Especie", "Ocupación", "Estado", "Fcc"}));
  EXPECT_EQ(g->ColWidth(0), 1000);
  // Every polygon of the sample has its feature: all are marked.
  EXPECT_EQ(Vista()->DameNRecintos(), c.obtenidas);
  EXPECT_TRUE(Boton("cmdImprimir")->isEnabled());
  EXPECT_TRUE(Boton("cmdBuscar")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Muestra, PorCriterio, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(ConsultaRecintosTest, TheGridShowsThePolygonsAsTheDatabaseHoldsThem) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  Escribe("cboEstrato", "03");
  Busca();
  FlexGrid* g = Rejilla();
  // The first polygon of stratum 03 in the sample: 62, 109,53 ha, Quercus suber.
  EXPECT_EQ(g->TextMatrix(1, 0), "62");
  EXPECT_EQ(g->TextMatrix(1, 1), "109,53");
  EXPECT_EQ(g->TextMatrix(1, 2), "03");
  EXPECT_EQ(g->TextMatrix(1, 3), "Quercus suber");
  // A species the list lacks ("099") shows a blank; a polygon of more than 999 keeps its separator.
  QTest::mouseClick(Boton("cmdSuprimir"), Qt::LeftButton);
  // The list was cleared just above because Escribe adds to its text; without that the list would
  // hold "0309".
  Escribe("cboEstrato", "09");
  Busca();
  bool blanco = false, miles = false;
  for (int f = 1; f < g->Rows(); ++f) {
    blanco = blanco || g->TextMatrix(f, 3) == " ";
    miles = miles || g->TextMatrix(f, 0).contains('.');
  }
  EXPECT_TRUE(blanco);
  EXPECT_TRUE(miles);
  EXPECT_EQ(Vista()->DameNRecintos(), g->Rows() - 1);
}

TEST_F(ConsultaRecintosTest, AClickOnAPolygonZoomsToItAndPaintsItFilled) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  Escribe("cboEstrato", "03");
  Busca();
  const QImage antes = w->Ventana()->imagen();
  PulsaFila(1);
  ASSERT_TRUE(w->RecintoResaltado);
  // The map's label has three digits while the grid's cell says "62", so the window has to bring
  // both to one form to find the feature.
  EXPECT_EQ(w->RecintoResaltado->ContenidoEtiq(), "062");
  double x1, y1, x2, y2, v1, v2, v3, v4;
  w->RecintoResaltado->Envolvente(x1, y1, x2, y2);
  Vista()->Vista->ExtensionVisible(v1, v2, v3, v4);  // west, north, east, south
  // The envelope and 1000 m around it are on show, and no more than the canvas's shape needs.
  EXPECT_LE(v1, x1 - 1000 + 1e-6);
  EXPECT_GE(v3, x2 + 1000 - 1e-6);
  EXPECT_LE(v4, y1 - 1000 + 1e-6);
  EXPECT_GE(v2, y2 + 1000 - 1e-6);
  // The view keeps the canvas's shape, so only one side can fit exactly and the other grows. An
  // envelope of 3000 by 1000 m asks for 5000 by 3000; on a square canvas 5000 by 5000 is shown and
  // the width is the side that fits.
  EXPECT_TRUE(std::abs((v3 - v1) - (x2 - x1 + 2000)) < 1 || std::abs((v2 - v4) - (y2 - y1 + 2000)) < 1);
  int verdes = 0;
  const QImage img = w->Ventana()->imagen();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) verdes += img.pixel(x, y) == qRgb(0, 255, 0);
  // More than a twentieth of the canvas in pure green can only be a fill; an outline would give
  // far fewer pixels.
  EXPECT_GT(verdes, img.width() * img.height() / 20);
  EXPECT_NE(img, antes);
  // Another search forgets the picked polygon and shows the whole map again.
  Busca();
  EXPECT_FALSE(w->RecintoResaltado);
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ConsultaRecintosTest, TheGridGoesToAWorkbookTitledWithThePanel) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  Escribe("cboOperador", ">=");
  Teclea("txtFcc", "90");
  Busca();
  // Scheduled before the right click, because an open menu can hold control in its own event loop
  // until it is answered. The ASSERT inside leaves only the lambda; if no menu came up, the checks
  // on the workbook below fail too.
  QTimer::singleShot(50, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "Exportar");
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QTest::mouseClick(Rejilla()->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 10));
  VaciaEventos();
  EXPECT_TRUE(Globales::TablaExportar.isNull());
  ASSERT_EQ(abiertos.size(), 1);
  const xlsxread::Sheet s = xlsxread::read(abiertos.front());
  ASSERT_TRUE(s.ok) << s.error.toStdString();
  EXPECT_EQ(s.name, "Resultado");
  EXPECT_EQ(s.text("A1"), "Selección Recintos");
  EXPECT_EQ(s.text("A3"), "Recinto");
  EXPECT_EQ(s.text("G3"), "Fcc");
  // The grid's text may carry a thousands separator and the workbook holds the bare code, so the
  // cell is stripped before comparing.
  EXPECT_EQ(s.at("A4")->value, CodigoDeCelda(Rejilla()->TextMatrix(1, 0)));
  // Row 3 holds the headings and the data start in row 4, so 311 polygons end in row 314. Row 315
  // must be empty, which shows that nothing was written past the last one.
  EXPECT_TRUE(s.at(QStringLiteral("A%1").arg(3 + 311)));
  EXPECT_FALSE(s.at(QStringLiteral("A%1").arg(4 + 311)));
}

TEST_F(ConsultaRecintosTest, ClearingEmptiesTheCriteriaTheGridAndTheMarks) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  Escribe("cbEspecie", "Quercus i");
  Escribe("cbOperOcupacion", "=");
  Teclea("txtOcupacion", "9");
  Busca();
  PulsaFila(2);
  // Makes sure there is a picked polygon and a query to clear; otherwise the checks after the
  // click would pass on a window where nothing had happened.
  ASSERT_TRUE(w->RecintoResaltado);
  ASSERT_FALSE(Globales::ConsultaActual.isEmpty());
  QTest::mouseClick(Boton("cmdSuprimir"), Qt::LeftButton);
  VaciaEventos();
  EXPECT_EQ(Frase(), "Consulta: ");
  for (const char* l : {"cboEstrato", "cbEspecie", "cbOperOcupacion", "cbEstado", "cboOperador"}) {
    EXPECT_EQ(Lista(l)->ListIndex(), -1) << l;
    EXPECT_EQ(Lista(l)->currentText(), "") << l;
    EXPECT_EQ(Lista(l)->Tag(), "") << l;
  }
  EXPECT_EQ(Caja("txtOcupacion")->text(), "");
  EXPECT_TRUE(Caja("txtOcupacion")->isEnabled());
  EXPECT_FALSE(Boton("cmdBuscar")->isEnabled());
  EXPECT_FALSE(Rejilla()->isEnabled());
  EXPECT_EQ(Rejilla()->TextMatrix(1, 0), "");
  EXPECT_FALSE(Hijo<QLabel>("lblTotal")->isVisible());
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  EXPECT_EQ(Vista()->DameNRecintos(), 0);
  // Nothing of the cleared search survives: no picked polygon, nothing to print.
  EXPECT_FALSE(w->RecintoResaltado);
  EXPECT_FALSE(Boton("cmdImprimir")->isEnabled());
}

TEST_F(ConsultaRecintosTest, OccupancyIsTenthsForEveryValueTheBoxTakes) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  Escribe("cbEspecie", "Quercus i");
  Escribe("cbOperOcupacion", "=");
  // O1 of Quercus ilex: 9 tenths on 283 polygons, 10 tenths on 312 (docs/sample-province.md).
  const struct {
    const char* valor;
    int obtenidas;
  } casos[] = {{"9", 283}, {"10", 312}};
  for (const auto& c : casos) {
    Teclea("txtOcupacion", c.valor);
    Busca();
    // The space after the number is part of the match, so 283 cannot pass for 2830.
    EXPECT_TRUE(Total().startsWith(QStringLiteral("Obtenidas = %1 ").arg(c.obtenidas)))
        << Total().toStdString();
    EXPECT_TRUE(Frase().endsWith(QStringLiteral("OCUPACIÓN =") + c.valor));
  }
  mensajes.clear();
  // Two digits fit the box and are a valid integer, so the value is accepted, but no polygon has
  // 55 tenths. This is the way to a search without results.
  Teclea("txtOcupacion", "55");
  Busca();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada.");
  EXPECT_EQ(mensajes[0].title, "VXA3");
  // The earlier result stays.
  EXPECT_EQ(Rejilla()->Rows(), 313);
}

TEST_F(ConsultaRecintosTest, WithNoCriterionLeftTheSearchListsEveryPolygon) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  ASSERT_TRUE(Abre());
  Escribe("cboEstrato", "01");
  ComboBox* estrato = Lista("cboEstrato");
  QTest::keyClick(estrato->lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(estrato->lineEdit(), Qt::Key_Backspace);
  // Index -1 means no stratum is chosen, so the query gets no condition and no WHERE and reads the
  // whole table. The button was enabled by "01" and stays so after the list is emptied.
  ASSERT_EQ(estrato->ListIndex(), -1);
  ASSERT_TRUE(Boton("cmdBuscar")->isEnabled());
  Busca();
  EXPECT_TRUE(mensajes.empty());
  EXPECT_FALSE(Globales::ConsultaActual.contains("WHERE"));
  EXPECT_EQ(Total(), "Obtenidas = 14980   Superficie = 1.589.149,37 Ha.");
}

TEST_F(ConsultaRecintosTest, TheStrataButtonShowsTheLookUp) {
  if (!HayMuestra()) GTEST_SKIP() << "no sample province";
  bool mostrada = false;
  // Registered after SetUp has registered the module's windows, so the button opens this plain
  // widget. The flag shows that the factory ran.
  RegistroVentanas::Registra(
      "Estratos",
      [&] {
        mostrada = true;
        auto* e = new QWidget;
        e->setObjectName("Estratos");
        return e;
      },
      RegistroVentanas::Tipo::Superior);
  ASSERT_TRUE(Abre());
  QTest::mouseClick(Boton("cmdEstratos"), Qt::LeftButton);
  EXPECT_TRUE(mostrada);
  EXPECT_NE(RegistroVentanas::Existente("Estratos"), nullptr);
}

// ------------------------------------------------------------------ edges on small provinces

TEST_F(ConsultaRecintosTest, AnAreaUnderOneHectareKeepsItsZeroAndAPolygonOffTheMapIsOnlyListed) {
  ProvinciaPequena p;
  ASSERT_TRUE(Abre(p.datos));
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  // Stratum 01: polygons 1 and 2 (1500 and 3000 m²) and 999, which the map lacks.
  Escribe("cboEstrato", "01");
  Busca();
  // The total comes from the map: 1500 + 3000 = 4500 m² is 0,45. With the 5 hectares that the
  // database gives polygon 999 it would be 5,45.
  EXPECT_EQ(Total(), "Obtenidas = 3   Superficie = 0,45 Ha.");
  EXPECT_EQ(Rejilla()->Rows(), 4);
  EXPECT_EQ(Vista()->DameNRecintos(), 2);
  // A polygon of the list without feature: no zoom, no pick.
  PulsaFila(3);
  EXPECT_EQ(Rejilla()->TextMatrix(3, 0), "999");
  EXPECT_FALSE(w->RecintoResaltado);
  PulsaFila(1);
  ASSERT_TRUE(w->RecintoResaltado);
  EXPECT_EQ(w->RecintoResaltado->ContenidoEtiq(), "001");
}

TEST_F(ConsultaRecintosTest, MoreThan32766PolygonsStillGetTheirAreaAndThePrint) {
  // Stratum 02 then holds 32,998 polygons, more than a 16-bit signed integer can count.
  ProvinciaPequena p(33000);
  ASSERT_TRUE(Abre(p.datos));
  Escribe("cboEstrato", "02");
  Busca();
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  // Polygons 3 .. 33000: 1500 m² x (3 + ... + 33000).
  const double m2 = 1500.0 * (33000.0 * 33001.0 / 2 - 3);
  EXPECT_EQ(Total(), "Obtenidas = 32998   Superficie = " + TextoHectareas(m2) + " Ha.");
  EXPECT_EQ(TextoHectareas(m2), "81.677.474,55");
  EXPECT_EQ(Vista()->DameNRecintos(), 32998);
  EXPECT_TRUE(Boton("cmdImprimir")->isEnabled());
}

TEST_F(ConsultaRecintosTest, AListWithoutRowsNamesWhatTheProvinceLacks) {
  const struct {
    const char* tabla;
    const char* mensaje;
    // The lists load in the order strata, species, states, and the first empty one ends the load.
    // Without species the 2 strata are already in and nothing follows; the operators come last and
    // so stay at 0 in all three cases.
    int estratos, especies;  // items loaded before the load stopped
  } casos[] = {{"estratos", "En Sevilla no existe información sobre estratos.", 0, 0},
               {"DescEspecie", "En Sevilla no existe información sobre especies.", 2, 0},
               {"PCDetTabla", "En Sevilla no existe información sobre estados.", 2, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    ProvinciaPequena p(4, {c.tabla});
    mensajes.clear();
    ASSERT_TRUE(Abre(p.datos));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].text, c.mensaje);
    EXPECT_EQ(mensajes[0].title, "VXA3");
    EXPECT_EQ(mensajes[0].icon, msg::Icon::Information);
    EXPECT_EQ(Lista("cboEstrato")->ListCount(), c.estratos);
    EXPECT_EQ(Lista("cbEspecie")->ListCount(), c.especies);
    EXPECT_EQ(Lista("cboOperador")->ListCount(), 0);
    // The window has to go before the next turn: Abre must load a new one under the same name, and
    // this province's folder is deleted at the end of the loop body.
    RegistroVentanas::Descarga(kNombre);
    VaciaEventos();
  }
}

TEST_F(ConsultaRecintosTest, AMapThatCannotBeOpenedIsTheLoadsErrorBoxAndTheSearchPopUpGoes) {
  int mostrado = 0;
  QPointer<QWidget> busca;
  // The load shows this pop-up while it works. Counting the factory's calls proves that it did
  // come up, so its absence afterwards means that it was taken down and not that it was never
  // shown.
  RegistroVentanas::Registra(
      "frmBusca",
      [&] {
        ++mostrado;
        auto* b = new QWidget;
        b->setObjectName("frmBusca");
        busca = b;
        return b;
      },
      RegistroVentanas::Tipo::Superior);
  QTemporaryDir vacia;
  ProvinciaPequena p(4);
  // An empty folder with a good database: only the map can fail, so the one error box has to come
  // from it.
  ASSERT_TRUE(Abre(vacia.path(), p.datos + "/41.mdb"));
  EXPECT_EQ(mostrado, 1);
  EXPECT_EQ(RegistroVentanas::Existente("frmBusca"), nullptr);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Selección de Recintos");
  // The load ended there: no list was filled.
  EXPECT_EQ(Lista("cboEstrato")->ListCount(), 0);
}

// Under a display: VXA_CAPTURAS=<folder> saves the window with the polygons of stratum 03 marked.
TEST_F(ConsultaRecintosTest, Captura) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty() || !HayMuestra()) GTEST_SKIP() << "VXA_CAPTURAS not set or no sample";
  ASSERT_TRUE(Abre());
  Escribe("cboEstrato", "03");
  Escribe("cbEspecie", "Quercus s");
  Busca();
  // Lets pending paint events run before the window is grabbed. The test checks no pixels; it only
  // leaves pictures for a person to look at.
  QApplication::processEvents();
  w->grab().save(carpeta + "/recintos_marcados.png");
  PulsaFila(1);
  QApplication::processEvents();
  w->grab().save(carpeta + "/recintos_resaltado.png");
}

// The page of the polygon window: the found polygons outlined in blue, or the picked one filled,
// under the block with the window's subtitle; a cancelled dialog prints nothing.
TEST_F(ConsultaRecintosTest, PrintsTheFoundPolygonsOrThePickedOneFilled) {
  ProvinciaPequena p(30);
  QTemporaryDir pdfs;
  FijaCarpetaPdf(pdfs.path());
  ASSERT_TRUE(Abre(p.datos));
  // Set after the window is open and still expected on the page, so the name is read when
  // printing, not at load.
  Globales::NombreProvincia = "Sevilla";
  Escribe("cboEstrato", "02");
  Busca();
  // Returns the path of the PDF that appeared during the call, found by comparing the folder's
  // listing before and after, or an empty string if none did. The dialog's answer is arranged
  // before the click, since the dialog comes up during it.
  auto imprime = [&](const QString& texto, const char* boton = "btnImprimir") {
    const QStringList antes = QDir(pdfs.path()).entryList({"*.pdf"});
    ContestaImpresora(texto, boton);
    QTest::mouseClick(Boton("cmdImprimir"), Qt::LeftButton);
    VaciaEventos();
    for (const QString& f : QDir(pdfs.path()).entryList({"*.pdf"}))
      if (!antes.contains(f)) return pdfs.filePath(f);
    return QString();
  };
  auto cuenta = [](const QImage& img, auto es) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += es(img.pixel(x, y));
    return n;
  };
  // Ranges and not exact colours, because lines and edges on the rendered page blend with what is
  // next to them.
  const auto azul = [](QRgb c) { return qBlue(c) > 180 && qRed(c) < 100 && qGreen(c) < 100; };
  const auto verde = [](QRgb c) { return qGreen(c) > 180 && qRed(c) < 100 && qBlue(c) < 100; };

  EXPECT_TRUE(imprime("no", "btnCancelar").isEmpty());
  const QString encontrados = imprime("Monte 41-3001");
  ASSERT_FALSE(encontrados.isEmpty());
  PulsaFila(1);
  ASSERT_TRUE(w->RecintoResaltado);
  const QString elegido = imprime("Monte 41-3001");
  ASSERT_FALSE(elegido.isEmpty());
  EXPECT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  // Printing works through a view named "Impresion"; it must be gone from the map once the page is
  // done.
  EXPECT_FALSE(w->Ventana()->claseMapa()->ColVistas().Contiene("Impresion"));

  const PaginaPdf a(encontrados, 100), b(elegido, 100);
  ASSERT_TRUE(a.valida() && b.valida());
  for (const QString& t : {QString("Consulta de Recintos"), QString("Monte 41-3001"), QString("Sevilla"),
                           "Fecha: " + QDate::currentDate().toString("dd MM yy")})
    EXPECT_TRUE(a.texto().contains(t)) << t.toStdString();
  // The first page must have blue outlines and no green, the second the green fill and no blue.
  // Checking both colours on both pages shows that the picked polygon replaces the found ones and
  // is not drawn over them.
  EXPECT_GT(cuenta(a.imagen(), azul), 500);
  EXPECT_EQ(cuenta(a.imagen(), verde), 0);
  EXPECT_GT(cuenta(b.imagen(), verde), 100);
  EXPECT_EQ(cuenta(b.imagen(), azul), 0);
  if (const QString c = qEnvironmentVariable("VXA_CAPTURAS"); !c.isEmpty()) {
    QDir().mkpath(c);
    a.imagen().save(c + "/impresion_recintos.png");
    b.imagen().save(c + "/impresion_recinto_elegido.png");
  }
  // Gives back the shared setting, as the folder in pdfs is deleted when the test returns.
  FijaCarpetaPdf({});
}

}  // namespace
