// The infrastructure window alone on a copy of the build's sample province (skipped without one):
// its tabs, indicators, pictures, map and data buttons, and the search frame driven from the keyboard.
#include "themes_other/Infraestructura.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/support/muestra_privada.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Holds a character outside ASCII, so it goes through QString::fromUtf8 before the message's own
// text is appended to it.
const char* const kCajaError = "¡ Se ha Producido un error !\r\n";

}  // namespace

// Finds the window's controls by object name, acts on them with mouse and keys, and reads the
// outcome back from the controls, the status bar panels and the mensajes and documentos lists. A
// test that changes the copy, the province or the data folder does so before Abre, and every
// helper that reaches a control needs the window Abre makes.
class VentanaInfraestructura : public MuestraPrivada {
 protected:
  void SetUp() override {
    MuestraPrivada::SetUp();
    // A skip or a fatal failure inside the base SetUp only returns from that function, so its
    // outcome has to be tested here or the rest would run without a sample.
    if (IsSkipped() || HasFatalFailure()) return;
    Globales::SeparadorDecimal = QStringLiteral(",");
    Globales::SeparadorMiles = QStringLiteral(".");
    Globales::ConexionAuxiliar = ado::Connection::open(testpaths::programDir("Auxiliar.mdb"));
    // Panel 1 carries the province name that some messages quote. A test may overwrite it before
    // Abre.
    BarraEstado::PonTexto(1, QStringLiteral("Sevilla"));
  }

  void TearDown() override {
    // The window goes before the base clears up. GoogleTest runs TearDown after a skipped SetUp
    // too, when w is still null, and deleting null does nothing.
    delete w;
    MuestraPrivada::TearDown();
    BarraEstado::PonTexto(1, QString());
  }

  // Opens the connection and the window together, so the window meets whatever the test has
  // already changed in the copy. Call it once per test: a second call would overwrite w and the
  // first window would never be deleted.
  void Abre() {
    Globales::ConexionBD = ado::Connection::open(base);
    w = new Infraestructura;
    w->show();
    VaciaEventos();
  }

  template <typename T = QWidget>
  T* Hijo(const QString& nombre) {
    // A missing name or a child of another type gives null. That is recorded as a failure but does
    // not stop the test, because GoogleTest's fatal assertions need a function returning void; a
    // caller that dereferences the result then crashes.
    T* c = w->findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
  }

  void Pestana(int i) {
    QTabBar* barra = Hijo<QTabWidget>("SSTab1")->tabBar();
    // A click at the centre of the tab's rectangle takes the same path as the user's. On the tab
    // already in front it raises no currentChanged.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    VaciaEventos();
  }

  // "optForestal(1)": its tab first, then the option.
  void Indicador(const QString& opcion) {
    // The prefix picks the tab and its case matters: "OptViales(0)" gives 0, "optForestal(1)"
    // gives 1, and any other name, such as "OptRecreo(3)", gives 2.
    Pestana(opcion.startsWith("OptViales") ? 0 : opcion.startsWith("optForestal") ? 1 : 2);
    QTest::mouseClick(Hijo<QRadioButton>(opcion), Qt::LeftButton);
    VaciaEventos();
  }

  // Types into a list with type-ahead, after emptying what was typed before.
  void Escribe(const char* lista, const QString& texto) {
    ComboBox* c = combo(lista);
    c->setFocus(Qt::OtherFocusReason);
    // Forty is well above the longest field name in these tests, "Longitud de pista (m)" with 21
    // characters, so nothing of an earlier entry is left before the new text.
    for (int i = 0; i < 40; ++i) QTest::keyClick(c, Qt::Key_Backspace);
    QTest::keyClicks(c, texto);
    VaciaEventos();
  }

  // The field has to come first, because choosing one empties the operators and values. numero
  // tells which value control the field uses: the text box txtDatosNum for numbers, the list
  // cboDatos for text.
  void Busca(const QString& campo, const QString& operador, const QString& valor, bool numero) {
    Escribe("CboInfraestructura", campo);
    Escribe("cboOperador", operador);
    if (numero) {
      QLineEdit* caja = Hijo<QLineEdit>("txtDatosNum");
      // keyClicks adds to what the box already holds, so a value from an earlier search would run
      // into the new one.
      caja->clear();
      QTest::keyClicks(caja, valor);
    } else {
      combo("cboDatos")->setEditText(valor);  // pasted: the type-ahead would only pick items
    }
    Pulsa(w, "cmdBuscar");
    VaciaEventos();
  }

  // Keeps the list's own order, so comparing the result with an expected list checks the sorting
  // as well as the contents.
  QStringList Items(const char* lista) {
    QStringList l;
    for (int i = 0; i < combo(lista)->ListCount(); ++i) l << combo(lista)->List(i);
    return l;
  }

  // The values of one field of the copy, as numbers.
  QList<double> Valores(const QString& sql) {
    ado::Recordset rs;
    rs.open(sql, Globales::ConexionBD);
    QList<double> v;
    // Takes only the first column of each row, so the query must name the wanted field first.
    for (const auto& f : rs.rows()) v << f.value(0).toDouble();
    return v;
  }
  // Counts by fetching the rows, so it does not matter which column the query selects.
  int Cuenta(const QString& sql) { return static_cast<int>(Valores(sql).size()); }

  // As the user sees it: a button of a tab behind is not seen.
  bool Visto(const char* nombre) { return Hijo(nombre)->isVisible(); }
  // One digit each for the picture, the search frame and the grid, in that order: "111" is the
  // data view, "000" the road tab or the map view.
  QString Derecha() {
    QString s;
    for (const char* n : {"picImagen", "FrameInfraestructura", "grdDatos"}) s += Visto(n) ? "1" : "0";
    return s;
  }
  // Digits in the order forestry map, forestry data, recreation map, recreation data. "1000" is
  // the forestry tab showing data and "0100" the same tab showing its map; the buttons of the tab
  // behind give 0.
  QString Botones() {
    QString s;
    for (const char* n :
         {"cmdMapaInfraestructura", "cmdDatosInfraestructura", "cmdMapaRecreo", "cmdDatosRecreo"})
      s += Visto(n) ? "1" : "0";
    return s;
  }
  // A pixmap does not remember the file it came from, so the name is read from a property of the
  // label.
  QString Imagen() { return Hijo("picImagen")->property("vxaImagen").toString(); }
  ComboBox* combo(const char* nombre) { return Hijo<ComboBox>(nombre); }
  TablaVXA3* rejilla() { return Hijo<TablaVXA3>("grdDatos"); }
  QString Marco() { return Hijo<QGroupBox>("FrameInfraestructura")->title(); }
  bool BusquedaHabilitada() {
    bool todos = true, alguno = false;
    for (const char* n : {"CboInfraestructura", "cboOperador", "cboDatos", "cmdBuscar", "cmdTodos"}) {
      todos = todos && Hijo(n)->isEnabled();
      alguno = alguno || Hijo(n)->isEnabled();
    }
    EXPECT_EQ(todos, alguno) << "the five search controls go together";
    return todos;
  }

  // Null until Abre, then owned by the fixture and deleted in TearDown.
  Infraestructura* w = nullptr;
};

TEST_F(VentanaInfraestructura, OpensOnTheRoadTabWithTheLogoAndNothingOnTheRight) {
  Abre();
  EXPECT_EQ(w->windowTitle(), "Infraestructura");
  EXPECT_EQ(Hijo<QLabel>("Titulo1")->text(), "INFRAESTRUCTURA");
  auto* tabs = Hijo<QTabWidget>("SSTab1");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Infraestructura viaria");
  EXPECT_EQ(tabs->tabText(1), "Infraestructura forestal");
  EXPECT_EQ(tabs->tabText(2), "Equipamientos de recreo");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(BarraEstado::Texto(2), "Infraestructura");
  EXPECT_EQ(BarraEstado::Texto(3), "Infraestructura viaria");
  EXPECT_EQ(Derecha(), "000");
  EXPECT_EQ(Botones(), "0000");
  // The logo is already loaded although the picture is hidden on this tab, so the name is checked
  // apart from Derecha.
  EXPECT_EQ(Imagen(), "LogoVXA3.jpg");
  EXPECT_FALSE(combo("cboOperador")->isEditable()) << "the operators cannot be typed in";
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(VentanaInfraestructura, RoadOptionsOpenTheirMapsAndTabsSetTheButtons) {
  Abre();
  const struct {
    const char* opcion;
    const char* texto;
    const char* mapa;
  } viales[] = {{"OptViales(0)", "Densidad de viales", "mapa511.pdf"},
                {"OptViales(1)", "Vías pecuarias", "mapa512.pdf"}};
  for (const auto& v : viales) {
    // Emptied on each round so that the size check counts only the map opened by this option.
    documentos.clear();
    Indicador(v.opcion);
    EXPECT_EQ(BarraEstado::Texto(4), QString::fromUtf8(v.texto));
    // Fatal, because the next lines index the first document.
    ASSERT_EQ(documentos.size(), 1) << v.opcion;
    EXPECT_EQ(QFileInfo(documentos[0]).fileName(), v.mapa);
    EXPECT_TRUE(QFileInfo(documentos[0]).isFile());
    EXPECT_EQ(Derecha(), "000");
  }
  Pestana(1);
  EXPECT_EQ(BarraEstado::Texto(3), "Infraestructura forestal");
  // Changing tab clears the option name that the road choice left in panel 4.
  EXPECT_EQ(BarraEstado::Texto(4), "");
  // The right side appears with the tab itself, before any indicator has been chosen.
  EXPECT_EQ(Derecha(), "111");
  EXPECT_EQ(Botones(), "1000");
  Pestana(2);
  EXPECT_EQ(Botones(), "0010");
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(Hijo<QRadioButton>(QStringLiteral("OptRecreo(%1)").arg(i))->isChecked());
  Pestana(0);
  EXPECT_EQ(Derecha(), "000");
  // The loop above ended on OptViales(1), so this shows that going to other tabs and back unmarks
  // the option.
  for (const char* o : {"OptViales(0)", "OptViales(1)"}) EXPECT_FALSE(Hijo<QRadioButton>(o)->isChecked());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

// One indicator that has rows in the sample, with what the window must show for it. nombre becomes
// part of the test's name, where GoogleTest accepts only letters, digits and underscores, hence no
// spaces or accents.
struct CasoIndicador {
  const char* nombre;
  const char* opcion;
  const char* tabla;  // as the sample spells it
  const char* imagen;
  const char* numero;  // heading of the number field
  // The expected result of Botones(): "1000" for the forestry tab, "0010" for the recreation tab.
  const char* botones;
};

// Joins the window fixture with a parameter, so the test body runs once per case, each time with
// its own window.
class IndicadorCargado : public VentanaInfraestructura,
                         public ::testing::WithParamInterface<CasoIndicador> {};

TEST_P(IndicadorCargado, ShowsItsTablePictureAndFieldList) {
  const CasoIndicador& c = GetParam();
  Abre();
  Indicador(c.opcion);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // "Areasrecreat" of the window is the table "AreasRecreat".
  EXPECT_EQ(rejilla()->NomTabla().compare(c.tabla, Qt::CaseInsensitive), 0);
  // The expected count comes from the copy itself and not from a fixed number, so the test holds
  // for whatever rows the sample has.
  EXPECT_EQ(rejilla()->NumRegistros(), Cuenta(QStringLiteral("SELECT Orden FROM ") + c.tabla));
  ado::Recordset rs;
  rs.open(QStringLiteral("SELECT Titulo FROM NombresTablas WHERE CodTabla='%1'").arg(c.tabla),
          Globales::ConexionBD);
  // Exactly one title row must exist for the table, otherwise the frame's title below would have
  // nothing definite to be compared with.
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(Marco(), rs.value(0).toString());
  EXPECT_EQ(BarraEstado::Texto(4), Hijo<QRadioButton>(c.opcion)->text());
  // The first two columns are loaded but hidden, so column 2 is the first one the user sees; the
  // searches read it by that number.
  EXPECT_TRUE(rejilla()->vista()->isColumnHidden(0));
  EXPECT_TRUE(rejilla()->vista()->isColumnHidden(1));
  EXPECT_FALSE(rejilla()->vista()->isColumnHidden(2));
  EXPECT_EQ(rejilla()->AjusteTabla(), 6);
  EXPECT_FALSE(rejilla()->CargaCompleta());
  EXPECT_EQ(Imagen(), c.imagen);
  EXPECT_EQ(Derecha(), "111");
  EXPECT_EQ(Botones(), c.botones);
  EXPECT_TRUE(BusquedaHabilitada());
  QStringList campos = {"Municipio", "Nombre", "Tipo", QString::fromUtf8(c.numero)};
  // Sorted with the combo box's own comparison, since a plain QString order could place the items
  // differently from the list.
  std::sort(campos.begin(), campos.end(), ComboBox::sortsBefore);
  EXPECT_EQ(Items("CboInfraestructura"), campos);
  // The operators depend on the kind of field, so the list stays empty until a field is chosen.
  EXPECT_EQ(Items("cboOperador"), QStringList());
}

// The empty first argument leaves the suite name without a prefix, and the lambda appends the
// case's nombre to the test name. OptRecreo(2) is absent here because the sample has no table for
// it; it is among the empty cases further down.
INSTANTIATE_TEST_SUITE_P(
    , IndicadorCargado,
    ::testing::Values(CasoIndicador{"Viveros", "optForestal(0)", "Viveros", "Vivero.jpg", "Superficie (ha)",
                                    "1000"},
                      CasoIndicador{"CasasForestales", "optForestal(1)", "CasasForest", "Casaforestal.jpg",
                                    "Habitaciones", "1000"},
                      CasoIndicador{"BasesAereas", "optForestal(2)", "BasesAereas", "Basesmediosaereos.jpg",
                                    "Longitud de pista (m)", "1000"},
                      CasoIndicador{"AreasRecreativas", "OptRecreo(0)", "AreasRecreat",
                                    "Areasrecreativas.jpg", "Plazas", "0010"},
                      CasoIndicador{"Refugios", "OptRecreo(1)", "Refugios", "Refugio.jpg", "Plazas", "0010"},
                      CasoIndicador{"CentrosInterpretacion", "OptRecreo(3)", "CentrosInterp",
                                    "Centrointerpretacion.jpg", "Visitantes al año", "0010"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// An indicator without rows and the boxes it must bring, in the order they appear. titulo belongs
// to the last box only.
struct CasoVacio {
  const char* nombre;
  const char* opcion;
  std::vector<const char*> mensajes;  // the loader's own box first, when it gives one
  const char* titulo;
};

class IndicadorVacio : public VentanaInfraestructura, public ::testing::WithParamInterface<CasoVacio> {};

// Panel 1 names another province: the messages take it from there, not from a fixed text.
TEST_P(IndicadorVacio, TellsTheProvinceHasNoneAndDisablesTheSearch) {
  const CasoVacio& c = GetParam();
  // Run before Abre, so the window finds these three tables already empty.
  Cambia("DELETE FROM CasasForest; DELETE FROM BasesAereas; DELETE FROM AreasRecreat;");
  BarraEstado::PonTexto(1, QStringLiteral("Huelva"));
  Abre();
  // Loads an indicator that has rows first, so the grid has a table and a count that the empty one
  // must leave alone.
  Indicador("optForestal(0)");
  const QString antes = rejilla()->NomTabla();
  const int filas = rejilla()->NumRegistros();
  Indicador(c.opcion);
  ASSERT_EQ(mensajes.size(), c.mensajes.size())
      << UltimoMensaje().toStdString() << " / " << mensajes.front().text.toStdString();
  for (size_t i = 0; i < mensajes.size(); ++i) EXPECT_EQ(mensajes[i].text, QString::fromUtf8(c.mensajes[i]));
  // Title and icon are checked on the last box, because in the winter stations case the loader's
  // box comes before it.
  EXPECT_EQ(mensajes.back().title, c.titulo);
  EXPECT_EQ(mensajes.back().icon, msg::Icon::Information);
  // With no table loaded to give a title, the frame takes the option's caption.
  EXPECT_EQ(Marco(), Hijo<QRadioButton>(c.opcion)->text());
  EXPECT_EQ(BarraEstado::Texto(4), Hijo<QRadioButton>(c.opcion)->text());
  EXPECT_FALSE(BusquedaHabilitada());
  EXPECT_EQ(Items("CboInfraestructura"), QStringList());
  // The grid keeps the table it showed; "&Todos" cannot bring it back under the new title.
  EXPECT_EQ(rejilla()->NomTabla(), antes);
  EXPECT_EQ(rejilla()->NumRegistros(), filas);
  // Cleared so that the check after the button sees only what that press brings.
  mensajes.clear();
  Pulsa(w, "cmdTodos");
  EXPECT_FALSE(rejilla()->CargaCompleta());
  EXPECT_TRUE(mensajes.empty());
  // The next indicator with rows enables the search again.
  Indicador("optForestal(0)");
  EXPECT_TRUE(BusquedaHabilitada());
}

// Three of the cases quote the province and so show that panel 1 is read; the air bases text names
// none. The boxes of the forestry tab are titled "Infraestructura" and those of the recreation tab
// "VXA3".
INSTANTIATE_TEST_SUITE_P(
    , IndicadorVacio,
    ::testing::Values(
        CasoVacio{"CasasForestales",
                  "optForestal(1)",
                  {"En Huelva no existe información de casas forestales"},
                  "Infraestructura"},
        CasoVacio{"BasesAereas",
                  "optForestal(2)",
                  {"En esta provincia no existe la información solicitada"},
                  "Infraestructura"},
        CasoVacio{"AreasRecreativas",
                  "OptRecreo(0)",
                  {"En Huelva no existe información sobre Áreas Recreativas"},
                  "VXA3"},
        // The province has no winter stations: no table, so the loader tells of the missing metadata first.
        CasoVacio{"EstacionesInvierno",
                  "OptRecreo(2)",
                  {"No hay entrada en NombresTablas. ",
                   "En Huelva no existe información sobre Estaciones de Invierno"},
                  "VXA3"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(VentanaInfraestructura, TextSearchMatchesAValueWithAnApostropheAndTodosListsAllAgain) {
  Abre();
  Indicador("OptRecreo(0)");
  const int todas = rejilla()->NumRegistros();
  const QString nombre = QStringLiteral("Área recreativa de l'Almona");
  // Inside an SQL literal the apostrophe is doubled, so l''Almona here stands for the same text as
  // l'Almona in nombre.
  const int iguales = Cuenta("SELECT Orden FROM AreasRecreat WHERE Nombre='Área recreativa de l''Almona'");
  ASSERT_GT(iguales, 0) << "the sample holds the name";

  // Choosing the field (here by typing) offers the operators and values at once.
  Escribe("CboInfraestructura", "Nom");
  EXPECT_EQ(combo("CboInfraestructura")->currentText(), "Nombre");
  // A text field offers only equality and its opposite; a number field offers six operators.
  EXPECT_EQ(Items("cboOperador"), QStringList({"=", "<>"}));
  EXPECT_TRUE(Items("cboDatos").contains(nombre));
  EXPECT_TRUE(Visto("cboDatos"));
  EXPECT_FALSE(Visto("txtDatosNum"));

  Busca("Nombre", "=", nombre, false);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_EQ(rejilla()->NumRegistros(), iguales);
  EXPECT_EQ(rejilla()->TextMatrix(1, 2), nombre);
  EXPECT_TRUE(rejilla()->vista()->isColumnHidden(0));
  EXPECT_EQ(Marco(), rejilla()->TituloCaption()) << "the frame keeps the table's title";

  Busca("Nombre", "<>", nombre, false);
  // With 10 rows of which 2 have the name, this expects 8. Filtering the 2 rows left by the
  // previous search would give 0 instead.
  EXPECT_EQ(rejilla()->NumRegistros(), todas - iguales) << "each search filters the whole table again";

  // A value typed by hand that no row has: nothing found, the rows stay.
  Busca("Nombre", "=", QStringLiteral("Área de l'Almona'); DROP TABLE AreasRecreat; --"), false);
  ASSERT_EQ(mensajes.size(), 1u);
  // The apostrophe and what follows it are compared as plain text. If it ended the literal early,
  // a database error would be expected here and not the message for no match.
  EXPECT_EQ(mensajes[0].text, "No se localiza nada.");
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  // A search without a match leaves the result of the one before it, here the "<>" rows, and not
  // the whole table.
  EXPECT_EQ(rejilla()->NumRegistros(), todas - iguales);

  Pulsa(w, "cmdTodos");
  VaciaEventos();
  EXPECT_EQ(rejilla()->NumRegistros(), todas);
  EXPECT_TRUE(rejilla()->CargaCompleta());
  EXPECT_TRUE(rejilla()->vista()->isColumnHidden(1));
  EXPECT_EQ(combo("CboInfraestructura")->currentText(), "Nombre") << "the choices stay";
  EXPECT_EQ(combo("cboOperador")->currentText(), "=");
}

TEST_F(VentanaInfraestructura, NumberSearchReadsTheDecimalCommaUnderEachOperator) {
  Abre();
  Indicador("optForestal(0)");
  const QList<double> valores = Valores("SELECT Superficie FROM Viveros");
  double v = 0;
  // Keeps the last surface that is not a whole number, so that the search depends on the decimal
  // comma being read.
  for (double x : valores)
    if (x != std::floor(x)) v = x;
  ASSERT_NE(v, 0) << "the sample has a surface with decimals";
  // Written with one decimal, 2.5 becomes "2,5". The comparisons below use the full value, so the
  // expected counts hold only for a surface with no more than one decimal.
  const QString escrito = QString::number(v, 'f', 1).replace('.', ',');

  Escribe("CboInfraestructura", "Sup");
  EXPECT_EQ(Items("cboOperador"), QStringList({"=", ">", ">=", "<", "<=", "<>"}));
  EXPECT_TRUE(Visto("txtDatosNum"));
  EXPECT_FALSE(Visto("cboDatos"));

  // Each operator is paired with the same comparison in C++, which works out the expected count
  // from the values read directly from the copy.
  const std::pair<const char*, std::function<bool(double)>> operadores[] = {
      {"=", [v](double x) { return x == v; }},  {">", [v](double x) { return x > v; }},
      {">=", [v](double x) { return x >= v; }}, {"<", [v](double x) { return x < v; }},
      {"<=", [v](double x) { return x <= v; }}, {"<>", [v](double x) { return x != v; }}};
  for (const auto& [op, cumple] : operadores) {
    SCOPED_TRACE(op);
    mensajes.clear();
    // Brings back the whole table before each search, so when nothing matches the count to expect
    // is that of all the rows.
    Pulsa(w, "cmdTodos");
    Busca(QStringLiteral("Superficie (ha)"), QString::fromLatin1(op), escrito, true);
    const int esperadas = static_cast<int>(std::count_if(valores.begin(), valores.end(), cumple));
    // Some operators may rightly match nothing: if v is the largest surface, ">" expects 0 rows
    // and the message takes their place.
    if (esperadas == 0) {
      EXPECT_EQ(UltimoMensaje(), "No se localiza nada.");
      EXPECT_EQ(rejilla()->NumRegistros(), valores.size());
    } else {
      EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
      EXPECT_EQ(rejilla()->NumRegistros(), esperadas);
    }
  }

  // Not a number: the validation message, and nothing is loaded.
  Pulsa(w, "cmdTodos");
  // The box accepts letters as they are typed and the check comes when searching, so only the box
  // from the next search may be counted.
  mensajes.clear();
  Busca(QStringLiteral("Superficie (ha)"), ">", QStringLiteral("doce"), true);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No es un valor numérico");
  EXPECT_EQ(rejilla()->NumRegistros(), valores.size());
}

// Without its NumCabecera -1 row the number field is still found through its grid column.
TEST_F(VentanaInfraestructura, NumberFieldWithoutItsFilterRowIsFound) {
  Cambia("DELETE FROM NombresCampos WHERE CodTabla='Viveros' AND NumCabecera=-1");
  Abre();
  Indicador("optForestal(0)");
  const QList<double> valores = Valores("SELECT Superficie FROM Viveros");
  // Nothing exceeds the maximum, so ">=" can match only the rows equal to it, which is what the
  // last line counts. The table must have at least one row, since max_element on an empty list
  // returns its end.
  const double maximo = *std::max_element(valores.begin(), valores.end());
  Busca(QStringLiteral("Superficie (ha)"), ">=", QString::number(maximo, 'f', 1).replace('.', ','), true);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_EQ(rejilla()->NumRegistros(), std::count(valores.begin(), valores.end(), maximo));
}

TEST_F(VentanaInfraestructura, SearchWithoutOperatorOrValueDoesNothing) {
  Abre();
  // Before any indicator the button has no table to list again, and must neither load one nor
  // complain.
  Pulsa(w, "cmdTodos");  // no table yet
  EXPECT_TRUE(rejilla()->NomTabla().isEmpty());
  Indicador("optForestal(2)");
  const int filas = rejilla()->NumRegistros();
  Escribe("CboInfraestructura", "Tipo");
  Pulsa(w, "cmdBuscar");  // no operator chosen
  Escribe("cboOperador", "<>");
  combo("cboDatos")->setEditText(QString());
  Pulsa(w, "cmdBuscar");  // no value
  EXPECT_EQ(rejilla()->NumRegistros(), filas);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // Another field empties the operators and values and offers its own.
  Escribe("CboInfraestructura", "Long");
  // -1 means no item is chosen: the "<>" picked for the previous field does not carry over.
  EXPECT_EQ(combo("cboOperador")->ListIndex(), -1);
  // "Long" selects "Longitud de pista (m)", a number field, hence six operators.
  EXPECT_EQ(Items("cboOperador").size(), 6);
  EXPECT_TRUE(Hijo<QLineEdit>("txtDatosNum")->text().isEmpty());
}

TEST_F(VentanaInfraestructura, MapAndDataButtonsSwapAndBringBackTheSameTable) {
  Abre();
  const struct {
    const char* opcion;
    const char* mapa;
    const char* datos;
    const char* pdf;
    const char* botonesMapa;
    const char* imagen;
  } casos[] = {
      {"optForestal(0)", "cmdMapaInfraestructura", "cmdDatosInfraestructura", "mapa521.pdf", "0100",
       "Vivero.jpg"},
      {"OptRecreo(3)", "cmdMapaRecreo", "cmdDatosRecreo", "mapa531.pdf", "0001", "Centrointerpretacion.jpg"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.opcion);
    Indicador(c.opcion);
    Busca("Tipo", "<>", combo("cboDatos")->List(0), false);
    // Rows and title are noted before the map so that the return to the data can be compared with
    // them.
    const int filas = rejilla()->NumRegistros();
    const QString titulo = Marco();
    documentos.clear();
    Pulsa(w, c.mapa);
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(QFileInfo(documentos[0]).fileName(), c.pdf);
    // The map view hides the picture, the frame and the grid, and the data button takes the place
    // of the map button: "1000" turns into "0100", or "0010" into "0001".
    EXPECT_EQ(Derecha(), "000");
    EXPECT_EQ(Botones(), c.botonesMapa);
    Pulsa(w, c.datos);
    EXPECT_EQ(Derecha(), "111");
    EXPECT_EQ(rejilla()->NumRegistros(), filas);
    EXPECT_EQ(Marco(), titulo);
    EXPECT_EQ(combo("CboInfraestructura")->currentText(), "Tipo");
    EXPECT_EQ(combo("cboOperador")->currentText(), "<>");
    EXPECT_EQ(Imagen(), c.imagen);
  }
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

// A data folder without LogoVXA3.jpg: the picture stays empty, the tabs still set themselves up.
TEST_F(VentanaInfraestructura, MissingLogoLeavesThePictureEmpty) {
  QTemporaryDir datos;
  ASSERT_TRUE(QDir().mkpath(datos.filePath("Imagenes")));
  // Only this picture is copied, so the logo is the one that fails while the nurseries' indicator
  // still finds its own.
  ASSERT_TRUE(
      QFile::copy(testpaths::programDir("41/imagenes/Vivero.jpg"), datos.filePath("Imagenes/Vivero.jpg")));
  // Set before Abre because the window already looks for the logo while opening.
  Globales::RutaDatos = datos.path();
  Abre();
  EXPECT_TRUE(Hijo<QLabel>("picImagen")->pixmap().isNull());
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, QString::fromUtf8(kCajaError) + "No se encuentra el archivo");
  EXPECT_EQ(mensajes[0].title, "Infraestructura");
  // Panel 3 and the hidden right side show that the setup of the tab went on after the failed
  // picture.
  EXPECT_EQ(BarraEstado::Texto(3), "Infraestructura viaria");
  EXPECT_EQ(Derecha(), "000");
  mensajes.clear();
  Indicador("optForestal(0)");  // the tab change tells of the logo again
  // Exactly one box: the tab change asks for the logo and fails, then the indicator's picture
  // loads without a message.
  EXPECT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(Imagen(), "Vivero.jpg");
  EXPECT_EQ(Botones(), "1000");
  EXPECT_GT(rejilla()->NumRegistros(), 0);
}
