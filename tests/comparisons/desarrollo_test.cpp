// The indicator window on the sample province as a user drives it: tabs, the 28 indicators, the
// defoliation colours, the carbon tables, failed loads, the export menu and the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "comparisons/Desarrollosostenible.h"
#include "comparisons/RegistraVentanas.h"
#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/controls/multi_row_tab_widget.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/support/muestra_privada.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"
#include "themes_physical/FormularioAmbito.h"

namespace {

// Expected whole text of the box for an indicator whose table is listed but has no rows. A table
// without its entry gives a different text, so the two cases can be told apart.
const char* const kNoCalculado = "Ese indicador no ha sido calculado para esta provincia";

}  // namespace

// Fixture for the tests that drive the window. It points the Globales connection at one data
// folder, opens the window through the registry by name, and finds its controls by object name, so
// renaming a control in the window breaks these tests. The tests read the boxes raised on the way
// from mensajes.
class Indicadores : public MuestraPrivada {
 protected:
  void SetUp() override {
    MuestraPrivada::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before going on without data.
    if (IsSkipped() || HasFatalFailure()) return;
    comparisons::RegistraVentanas();
    Provincia(QStringLiteral("41"));
  }

  // The data tree of the sample ("41") or of a variant's program folder.
  static void Provincia(const QString& datos) {
    // The old connection is let go first, and RutaDatos must be set before the open because the
    // file name is built from it. The file is 41.mdb and the code "41" whatever the folder, so a
    // variant differs only by its path.
    Globales::ConexionBD.reset();
    Globales::RutaDatos = testpaths::programDir(datos);
    Globales::ConexionBD = ado::Connection::open(Globales::RutaDatos + QStringLiteral("/41.mdb"));
    Globales::CodigoProvincia = QStringLiteral("41");
  }

  // Opens the window by its registered name, so SetUp must have registered it. The null check is
  // an EXPECT because a fatal gtest assertion cannot be used in a function that returns a value;
  // on failure the caller still gets the null.
  Desarrollosostenible* Abre() {
    auto* w = qobject_cast<Desarrollosostenible*>(
        RegistroVentanas::Muestra(QStringLiteral("Desarrollosostenible")));
    EXPECT_NE(w, nullptr);
    QApplication::processEvents();
    return w;
  }

  // 1 gives the first grid; any other number gives the second.
  static TablaVXA3* Rejilla(QWidget* w, int n) {
    return Hijo<TablaVXA3>(w, n == 1 ? "grdDatos1" : "grdDatos2");
  }

  // A click on the tab as the user gives it.
  static void PulsaTab(QWidget* w, int tab) {
    // The rectangle is asked for at each click because the rows of tabs trade places with the
    // current tab, so a position kept from before could land on another tab.
    auto* t = Hijo<MultiRowTabWidget>(w, "SSTab1");
    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(tab).center());
  }
  // The tab of the option, then the option.
  static void Elige(QWidget* w, int tab, const char* opcion) {
    // The tab has to come first: its page must be on show for the click to reach the option, and a
    // tab change clears the choice made before it.
    PulsaTab(w, tab);
    Pulsa(w, opcion);
  }

  // Background the user sees in a cell (grid row counted with the headings as row 0).
  static QColor Fondo(TablaVXA3* g, int fila, int columna) {
    // The model has no heading row, so grid row 1 is model row 0. A cell with no background of its
    // own gives an invalid QColor, which is how the tests recognise "no colour".
    return g->vista()->model()->index(fila - 1, columna).data(Qt::BackgroundRole).value<QColor>();
  }
};

// Checks the state before any choice: first tab current, panels 2 and 3 filled, panel 4 empty, and
// neither the grids nor the legend visible.
TEST_F(Indicadores, OpensOnTheFirstCriterionWithNothingOnShow) {
  Desarrollosostenible* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Desarollo sostenible");
  // The double space before BOSQUES is part of the text compared.
  EXPECT_EQ(Hijo<QLabel>(w, "Label1")->text(),
            "CRITERIOS E INDICADORES PANEUROPEOS DE GESTIÓN SOSTENIBLE DE  BOSQUES");
  auto* tabs = Hijo<MultiRowTabWidget>(w, "SSTab1");
  ASSERT_EQ(tabs->count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tabs->tabText(i), QStringLiteral("Criterio %1").arg(i + 1));
    // Two rows of three, the current tab's row next to the pages.
    EXPECT_EQ(tabs->visualRow(i), i < 3 ? 1 : 0) << i;
  }
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(Hijo<QLabel>(w, "lblCriterio1")->text(),
            "MANTENIMIENTO Y MEJORA DE LOS RECURSOS FORESTALES Y SU CONTRIBUCIÓN A LOS CICLOS DEL CARBONO");
  EXPECT_EQ(Panel(2), "Desarrollo Sostenible");
  EXPECT_EQ(Panel(3), "Criterio 1");
  EXPECT_EQ(Panel(4), "");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_FALSE(Visible(w, "Frmadefoliacion"));
  // Walks the window's own list of indicators, so one added there is checked here too. The class
  // name in front is needed because the fixture is also called Indicadores.
  for (const auto& ind : Desarrollosostenible::Indicadores())
    EXPECT_FALSE(Hijo<QRadioButton>(w, ind.opcion)->isChecked()) << ind.opcion;
  // The first focus goes to the tabs, so it marks no indicator.
  EXPECT_EQ(QApplication::focusWidget(), tabs);
  // Layout in pixels of the twips of the design.
  EXPECT_EQ(tabs->geometry(), QRect(4, 35, 299, 412));
  // Pixels here and twips in the grid tests agree at 15 twips to the pixel: the tab control's top
  // of 35 is 525 twips and its height of 412 is 6180.
  EXPECT_EQ(Hijo<QWidget>(w, "Label1")->geometry(), QRect(4, 10, 781, 23));
  EXPECT_TRUE(mensajes.empty());
}

// Compares each page with a list of texts read from the screen by position, so it catches a wrong
// caption, a missing or extra widget, and a wrong order.
TEST_F(Indicadores, EachTabNamesItsCriterionAndItsGroupsInOrder) {
  struct Tab {
    int indice;
    const char* titulo;
    std::vector<const char*> textos;  // headings and option captions, top to bottom
  };
  // The order 2, 3, 1 makes each click a real change of tab, as the window opens on 0. One entry
  // stands for one widget, so the text that appears twice under index 1 must be found on two
  // widgets.
  const Tab tabs[] = {
      {2,
       "MANTENIMIENTO Y MEJORA DE LA FUNCIÓN PRODUCTORA DE LOS MONTES  (MADERA Y OTROS PRODUCTOS)",
       {"Producción de madera", "Balance entre crecimiento y cortas de madera en los últimos años",
        "Porcentaje de la superficie forestal sometida a un  plan de gestión o a directrices de manejo",
        "Productos no maderables", "Valor y cantidad de  frutos", "Valor y cantidad de  corcho",
        "Valor y cantidad de las capturas cinegéticas"}},
      {3,
       "MANTENIMIENTO, CONSERVACIÓN Y APROPIADA MEJORA DE LA BIODIVERSIDAD EN LOS ECOSISTEMAS FORESTALES",
       {"Ecosistemas forestales vulnerables, raros y representativos",
        "Variación de la superficie forestal arbolada natural  y seminatural antigua",
        "Variación de la superficie de reservas forestales estrictamente protegidas",
        "Superficie forestal arbolada protegida por un régimen especial de protección", "Especies amenazadas",
        "Cantidad de especies amenazadas en relación con la cantidad total de especies forestales presentes",
        "Biodiversidad en bosques ",
        "Superficie forestal gestionada para la utilización y conservación de recursos genéticos forestales",
        "Proporción de bosques con mezcla de dos o más especies"}},
      {1,
       "MANTENIMIENTO Y MEJORA DE LA SALUD Y VITALIDAD DE LOS ECOSISTEMAS FORESTALES",
       {"Cambios en los niveles importantes de defoliación de bosques según la clasificación correpondiente "
        "de "
        "la UN/ECE y la CEE (clases 2, 3 y 4) en los últimos años",
        "Porcentajes de defoliación en los últimos años",
        "Daños importantes causados por agentes bióticos y abióticos",
        "Daños importantes causados por agentes bióticos y abióticos",
        "Superficie forestal anualmente quemada",
        "Variación del balance de nutrientes y de la acidez en los últimos años (pH y capacidad de "
        "intercambio "
        "catiónico); nivel de saturación de carbono en  los puntos de la red europea",
        "Variación de la acidez y de la entrada de nutrientes por el aporte de la lluvia"}},
  };
  Desarrollosostenible* w = Abre();
  for (const Tab& t : tabs) {
    SCOPED_TRACE(t.indice);
    PulsaTab(w, t.indice);
    EXPECT_EQ(Panel(3), QStringLiteral("Criterio %1").arg(t.indice + 1));
    // Object names count from 1 and tab indices from 0: index 2 looks for fraCriterio3 and
    // lblCriterio3. The temporary byte array lives until the call ends, so its pointer is good for
    // the search.
    QWidget* marco =
        Hijo<QWidget>(w, QStringLiteral("fraCriterio%1").arg(t.indice + 1).toLatin1().constData());
    EXPECT_EQ(
        Hijo<QLabel>(w, QStringLiteral("lblCriterio%1").arg(t.indice + 1).toLatin1().constData())->text(),
        t.titulo);
    // What the frame shows, from the top down.
    QList<QWidget*> vistos;
    // Only direct children count, and visibility is asked relative to the frame, so a widget
    // hidden on purpose is left out whatever the state of the windows above it.
    for (QWidget* c : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (c->isVisibleTo(marco)) vistos << c;
    // findChildren does not promise screen order, so the widgets are sorted by their top edge. Two
    // with the same top would have no fixed order.
    std::sort(vistos.begin(), vistos.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    // Fatal on purpose: the loop below indexes vistos by the positions of textos, so the sizes
    // must match.
    ASSERT_EQ(vistos.size(), static_cast<qsizetype>(t.textos.size()));
    for (size_t i = 0; i < t.textos.size(); ++i) {
      // A widget is either a label or a button, so one of the casts gives null and the other
      // supplies the text. Another kind of visible child would need its own branch.
      const auto* l = qobject_cast<QLabel*>(vistos[i]);
      const auto* o = qobject_cast<QAbstractButton*>(vistos[i]);
      EXPECT_EQ(l ? l->text() : o->text(), QString::fromUtf8(t.textos[i])) << i;
      // Every text is whole on screen: nothing overlaps the next line.
      if (i + 1 < t.textos.size()) {
        EXPECT_LE(vistos[i]->geometry().bottom(), vistos[i + 1]->y()) << i;
      }
      // Also covers the last widget, which has no next line to be compared with.
      EXPECT_LE(vistos[i]->geometry().bottom(), marco->height()) << i;
    }
  }
}

// What one indicator must show. 26 of the 28 are listed below; Option1_8 fills two grids and
// Option3_4 has no table in the sample, so each is covered by a test of its own.
struct CasoIndicador {
  const char* opcion;
  int tab;
  const char* tabla;
  const char* titulo;  // panel 4 and the grid's title
  int top;             // twips; 0: centred on the tab control
  bool unida;          // the first column's repeated values joined
};

// gtest finds this through the argument's type, so it must stay in the same namespace as the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const CasoIndicador& c, std::ostream* os) { *os << c.opcion; }

// Adds the parameter to the fixture, so a TEST_P has both GetParam and the helpers of Indicadores.
class CadaIndicador : public Indicadores, public ::testing::WithParamInterface<CasoIndicador> {};

TEST_P(CadaIndicador, ShowsItsTableWithItsTitleInPanel4) {
  const CasoIndicador& c = GetParam();
  Desarrollosostenible* w = Abre();
  Elige(w, c.tab, c.opcion);
  // The streamed text is evaluated only when the assertion fails, that is when there is a first
  // message to read.
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  TablaVXA3* g1 = Rejilla(w, 1);
  EXPECT_TRUE(Hijo<QRadioButton>(w, c.opcion)->isChecked());
  EXPECT_TRUE(g1->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), c.tabla);
  EXPECT_EQ(g1->TituloCaption(), QString::fromUtf8(c.titulo));
  // filas counts the heading row, so more than 1 means at least one row of data.
  EXPECT_GT(g1->filas(), 1);
  EXPECT_EQ(Panel(2), "Desarrollo Sostenible");
  EXPECT_EQ(Panel(3), QStringLiteral("Criterio %1").arg(c.tab + 1));
  EXPECT_EQ(Panel(4), QString::fromUtf8(c.titulo));
  // A table shown alone has 8 here; the pair of carbon tables has 6.
  EXPECT_EQ(g1->AjusteTabla(), 8);
  EXPECT_EQ(g1->Left(), 4665);
  // Joining takes two settings, the grid's mode and the flag of column 0, and both must be off for
  // the other indicators, since they share this grid.
  EXPECT_EQ(g1->CombinaCeldas(), c.unida ? 3 : 0);
  EXPECT_EQ(g1->CombinaColumna(0), c.unida);
  if (c.top) {
    // Integer division rounds the twips down to a whole pixel: 1420 / 15 is 94, and 94 * 15 gives
    // 1410.
    EXPECT_EQ(g1->Top(), c.top / 15 * 15);
  } else {
    // Its middle level with the tab control's, as its height was just before the layout.
    EXPECT_GT(g1->Top(), 525);
    // The tab control runs from 525 to 6705 twips, so its middle is at 3615. A grid centred there
    // must begin above that point.
    EXPECT_LT(g1->Top(), 525 + 6180 / 2);
  }
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  // qstrcmp compares the characters; == on two const char* would compare addresses.
  EXPECT_EQ(Visible(w, "Frmadefoliacion"), qstrcmp(c.opcion, "Option2_1") == 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {
// Names each case after its option, so a failure or a test filter shows Option2_1 instead of a
// number. gtest accepts only letters, digits and underscores here, and each name once.
std::string NombreCaso(const ::testing::TestParamInfo<CasoIndicador>& i) { return i.param.opcion; }
}  // namespace

// Only Option2_1 has a fixed top, and only 1_3, 2_2 and 2_4 join the first column. The table name
// does not always follow from the option: Option3_5 reads Criterio33b.
INSTANTIATE_TEST_SUITE_P(
    Desarrollosostenible, CadaIndicador,
    ::testing::Values(
        CasoIndicador{"Option1_1", 0, "Criterio11",
                      "Indicador 1.1. SUPERFICIE DE BOSQUE Y OTROS TERRENOS FORESTALES", 0, false},
        CasoIndicador{"Option1_2", 0, "Criterio12",
                      "Indicador 1.2. SUPERFICIE FORESTAL ARBOLADA SEGÚN TIPOS DE VEGETACIÓN", 0, false},
        CasoIndicador{"Option1_3", 0, "Criterio13",
                      "Indicador 1.3. SUPERFICIE DE BOSQUE Y OTROS TERRENOS FORESTALES SEGÚN USO Y PROPIEDAD",
                      0, true},
        CasoIndicador{"Option1_4", 0, "Criterio14",
                      "Indicador 1.4. SUPERFICIE FORESTAL ARBOLADA SEGÚN EL ESTADO DE LA MASA", 0, false},
        CasoIndicador{"Option1_5", 0, "Criterio15",
                      "Indicador 1.5. SUPERFICIE FORESTAL ARBOLADA SEGÚN EL ORIGEN DE LA MASA", 0, false},
        CasoIndicador{"Option1_6", 0, "Criterio16",
                      "Indicador 1.6. VARIACIÓN DEL VOLUMEN DE LA BIOMASA ARBÓREA (VCC m³)", 0, false},
        CasoIndicador{"Option1_7", 0, "Criterio17",
                      "Indicador 1.7. VARIACIÓN DE LA ESTRUCTURA DE CLASES DIAMÉTRICAS (PIES)", 0, false},
        CasoIndicador{"Option2_1", 1, "Criterio21",
                      "Indicador 2.1. PORCENTAJES DE DEFOLIACIÓN EN LOS ÚLTIMOS AÑOS", 1420, false},
        CasoIndicador{"Option2_2", 1, "Criterio22",
                      "Indicador 2.2. DAÑOS IMPORTANTES CAUSADOS POR AGENTES BIÓTICOS Y ABIÓTICOS", 0, true},
        CasoIndicador{"Option2_3", 1, "Criterio23", "Indicador 2.3. SUPERFICIE FORESTAL ANUALMENTE QUEMADA",
                      0, false},
        CasoIndicador{"Option2_4", 1, "Criterio24",
                      "Indicador 2.4. VARIACIÓN DE LA ACIDEZ Y DE LA ENTRADA DE NUTRIENTES POR LA LLUVIA", 0,
                      true},
        CasoIndicador{"Option3_1", 2, "Criterio31",
                      "Indicador 3.1. BALANCE ENTRE CRECIMIENTO Y CORTAS DE MADERA (m³)", 0, false},
        CasoIndicador{"Option3_2", 2, "Criterio32",
                      "Indicador 3.2. SUPERFICIE FORESTAL SOMETIDA A UN PLAN DE GESTIÓN. PORCENTAJE (%)", 0,
                      false},
        CasoIndicador{"Option3_3", 2, "Criterio33", "Indicador 3.3. VALOR Y CANTIDAD DE FRUTOS", 0, false},
        CasoIndicador{"Option3_5", 2, "Criterio33b", "Indicador 3.5. VALOR Y CANTIDAD DE CORCHO", 0, false},
        CasoIndicador{"Option4_1", 3, "Criterio41",
                      "Indicador 4.1. SUPERFICIE FORESTAL ARBOLADA NATURAL Y SEMINATURAL ANTIGUA", 0, false},
        CasoIndicador{"Option4_2", 3, "Criterio42",
                      "Indicador 4.2. SUPERFICIE DE RESERVAS FORESTALES ESTRICTAMENTE PROTEGIDAS", 0, false},
        CasoIndicador{"Option4_3", 3, "Criterio43",
                      "Indicador 4.3. SUPERFICIE FORESTAL ARBOLADA CON RÉGIMEN ESPECIAL DE PROTECCIÓN", 0,
                      false},
        CasoIndicador{"Option4_4", 3, "Criterio44",
                      "Indicador 4.4. ESPECIES AMENAZADAS Y TOTAL DE ESPECIES FORESTALES", 0, false},
        CasoIndicador{"Option4_5", 3, "Criterio45",
                      "Indicador 4.5. SUPERFICIE GESTIONADA PARA LOS RECURSOS GENÉTICOS FORESTALES", 0,
                      false},
        CasoIndicador{"Option4_6", 3, "Criterio46",
                      "Indicador 4.6. PROPORCIÓN DE BOSQUES CON MEZCLA DE DOS O MÁS ESPECIES (%)", 0, false},
        CasoIndicador{"Option5", 4, "Criterio51",
                      "Indicador 5.1. SUPERFICIE GESTIONADA PARA LA PROTECCIÓN DEL SUELO Y DEL AGUA", 0,
                      false},
        CasoIndicador{"Option6_1", 5, "Criterio61",
                      "Indicador 6.1. CUOTA DEL SECTOR FORESTAL EN EL PRODUCTO INTERIOR BRUTO (%)", 0, false},
        CasoIndicador{"Option6_2", 5, "Criterio62",
                      "Indicador 6.2. DISPONIBILIDAD DE RECREO (ha por habitante)", 0, false},
        CasoIndicador{"Option6_3", 5, "Criterio63",
                      "Indicador 6.3. SUPERFICIE FORESTAL DEDICADA A USO RECREATIVO", 0, false},
        CasoIndicador{"Option6_4", 5, "Criterio64",
                      "Indicador 6.4. VARIACIÓN DE LAS TASAS DE EMPLEO FORESTAL", 0, false}),
    NombreCaso);

// Indicator 1.3 is chosen first because it turns on the joining of cells in the first grid; the
// carbon table that follows in the same grid must turn it off.
TEST_F(Indicadores, TheCarbonIndicatorShowsBothTablesUnderItsOwnTitle) {
  Desarrollosostenible* w = Abre();
  Pulsa(w, "Option1_3");
  Pulsa(w, "Option1_8");
  ASSERT_TRUE(mensajes.empty());
  TablaVXA3* g1 = Rejilla(w, 1);
  TablaVXA3* g2 = Rejilla(w, 2);
  EXPECT_TRUE(g1->isVisibleTo(w));
  EXPECT_TRUE(g2->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), "Criterio18");
  EXPECT_EQ(g2->NomTabla(), "Criterio18p");
  // The first grid starts level with the tab control, at 525 twips or 35 pixels. The second has a
  // fixed place at 3900, which is 260 pixels.
  EXPECT_EQ(g1->Top(), 525);
  EXPECT_EQ(g2->Top(), 3900);
  EXPECT_EQ(g1->AjusteTabla(), 6);
  EXPECT_EQ(g2->AjusteTabla(), 6);
  EXPECT_EQ(g1->CombinaCeldas(), 0);  // the joining of 1.3 does not stay
  EXPECT_EQ(Panel(4), "FIJACIÓN DE CARBONO");
  // Any other indicator hides the second table again.
  Pulsa(w, "Option1_1");
  EXPECT_FALSE(g2->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), "Criterio11");
}

// Follows the colours from the text in the database to the background on screen; the reading and
// the bands are tested apart from the window in LecturaDefoliacion.
TEST_F(Indicadores, DefoliationCellsTakeTheColourOfTheirLegendClass) {
  Desarrollosostenible* w = Abre();
  Elige(w, 1, "Option2_1");
  ASSERT_TRUE(mensajes.empty());
  auto* leyenda = Hijo<QGroupBox>(w, "Frmadefoliacion");
  EXPECT_TRUE(leyenda->isVisibleTo(w));
  EXPECT_EQ(leyenda->title(), "Clasificación de defoliación de la UN/ECE");
  const std::pair<const char*, const char*> clases[] = {{"Clase 0", "0% a 10 %"},
                                                        {"Clase 1", "11% a 25 %"},
                                                        {"Clase 2", "26% a 60 %"},
                                                        {"Clase 3", "> 60%"},
                                                        {"Clase 4", "100%"}};
  // The names are kept in variables because constData points into them and they are used on the
  // lines that follow.
  for (int k = 0; k < 5; ++k) {
    const QByteArray clase = "lblClase" + QByteArray::number(k), rango = "lblRango" + QByteArray::number(k);
    EXPECT_EQ(Hijo<QLabel>(leyenda, clase.constData())->text(), clases[k].first);
    EXPECT_EQ(Hijo<QLabel>(leyenda, rango.constData())->text(), clases[k].second);
  }
  // ninguno is a default QColor, which is invalid and equals what Fondo gives for a cell with no
  // background.
  const QColor verde(0, 255, 0), azul(0, 0, 255), rojo(255, 0, 0), granate(128, 0, 0), ninguno;
  // The legend shows the colours the cells take (class 1's label a darker green than its cells).
  EXPECT_EQ(Hijo<QLabel>(leyenda, "lblClase2")->palette().color(QPalette::Window), azul);
  EXPECT_EQ(Hijo<QLabel>(leyenda, "lblClase3")->palette().color(QPalette::Window), rojo);
  EXPECT_EQ(Hijo<QLabel>(leyenda, "lblClase4")->palette().color(QPalette::Window), granate);
  // Rows and columns are counted as in TextMatrix, with the headings as row 0 and the year labels
  // as column 0.
  struct Celda {
    int fila, columna;
    const char* texto;
    QColor color;
  };
  // The sample's texts are written with the decimal comma (docs/sample-province.md).
  const Celda celdas[] = {
      {1, 1, "10", ninguno}, {1, 2, "10,5", verde},       {1, 3, "8,2", ninguno}, {2, 1, "25", verde},
      {2, 2, "25,5", azul},  {2, 3, "12", verde},         {3, 1, "60", azul},     {3, 2, "60,5", rojo},
      {3, 3, "", ninguno},   {4, 1, "75", rojo},          {4, 2, "100", granate}, {4, 3, " 30,0", azul},
      {5, 1, "0", ninguno},  {5, 2, "sin dato", ninguno}, {5, 3, "5", ninguno},
  };
  TablaVXA3* g = Rejilla(w, 1);
  // One heading row and five of data; one label column and three of values. Fatal, because the
  // table above reads cells up to row 5, column 3.
  ASSERT_EQ(g->filas(), 6);
  ASSERT_EQ(g->Cols(), 4);
  for (const Celda& c : celdas) {
    SCOPED_TRACE(c.texto);
    // Colouring must leave the text as it was stored: " 30,0" keeps its leading space and comma
    // although it is read as 30 and falls in the blue band.
    EXPECT_EQ(g->TextMatrix(c.fila, c.columna), c.texto);
    EXPECT_EQ(Fondo(g, c.fila, c.columna), c.color);
  }
  // The year labels of the first column keep the grid's colour.
  for (int fila = 1; fila < g->filas(); ++fila) EXPECT_FALSE(Fondo(g, fila, 0).isValid()) << fila;
  EXPECT_EQ(Panel(4), "Indicador 2.1. PORCENTAJES DE DEFOLIACIÓN EN LOS ÚLTIMOS AÑOS");
  // Another indicator of the tab hides the legend.
  Pulsa(w, "Option2_3");
  EXPECT_FALSE(leyenda->isVisibleTo(w));
}

// Both functions are static and need no window or data, so this is a plain TEST that runs without
// the sample province.
TEST(LecturaDefoliacion, ReadsTheNumberTheTextBeginsWithAndClassesIt) {
  struct Caso {
    const char* texto;
    double valor;
  };
  // Comma and point both serve as the decimal mark, leading blanks are skipped, and reading stops
  // at the first character that cannot continue the number: "1,2,3" gives 1.2 and "7a" gives 7.
  // Text with no number in front gives 0, which takes no colour.
  const Caso casos[] = {{"25,5", 25.5}, {"25.5", 25.5}, {"  10,5 %", 10.5}, {"100", 100}, {"abc", 0},
                        {"", 0},        {"7a", 7},      {"1,2,3", 1.2},     {"-3", -3}};
  for (const Caso& c : casos) EXPECT_DOUBLE_EQ(Desarrollosostenible::ValorCelda(c.texto), c.valor) << c.texto;
  struct Banda {
    double valor;
    QColor color;
  };
  // Each upper limit belongs to its own band: 25 is still green and 60 still blue. Red goes from
  // above 60 to below 100, and dark red is for exactly 100. Empty braces stand for the invalid
  // colour, expected up to 10 and above 100.
  const Banda bandas[] = {{0, {}},
                          {10, {}},
                          {10.01, {0, 255, 0}},
                          {25, {0, 255, 0}},
                          {25.5, {0, 0, 255}},
                          {60, {0, 0, 255}},
                          {60.5, {255, 0, 0}},
                          {99.9, {255, 0, 0}},
                          {100, {128, 0, 0}},
                          {100.5, {}},
                          {-5, {}}};
  for (const Banda& b : bandas)
    EXPECT_EQ(Desarrollosostenible::ColorDefoliacion(b.valor), b.color) << b.valor;
}

TEST_F(Indicadores, ATabChangeClearsTheTableTheLegendAndTheChoice) {
  Desarrollosostenible* w = Abre();
  Elige(w, 1, "Option2_1");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  // A second table is loaded on another tab so that the way back has something to clear, and so
  // that the mark on Option2_1 is checked after leaving its tab and returning.
  Elige(w, 2, "Option3_5");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  PulsaTab(w, 1);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "Frmadefoliacion"));
  EXPECT_FALSE(Hijo<QRadioButton>(w, "Option2_1")->isChecked());
  EXPECT_EQ(Panel(3), "Criterio 2");
  EXPECT_EQ(Panel(4), "");
  // Back on "Criterio 3" none of its five options is marked, and each loads its table.
  PulsaTab(w, 2);
  for (const char* o : {"Option3_1", "Option3_2", "Option3_3", "Option3_5", "Option3_4"})
    EXPECT_FALSE(Hijo<QRadioButton>(w, o)->isChecked()) << o;
  auto* tabs = Hijo<MultiRowTabWidget>(w, "SSTab1");
  EXPECT_EQ(tabs->visualRow(2), 1);
  // The keys move between the tabs too.
  tabs->setFocus();
  // Index 2 ends one row of tabs and 3 begins the other, so this key press also crosses from row
  // to row.
  QTest::keyClick(tabs, Qt::Key_Right);
  EXPECT_EQ(tabs->currentIndex(), 3);
  // The rows trade places: tabs 3 to 5 come next to the pages and tabs 0 to 2 move to the far row.
  EXPECT_EQ(tabs->visualRow(3), 1);
  EXPECT_EQ(tabs->visualRow(0), 0);
  EXPECT_EQ(Panel(3), "Criterio 4");
}

// Three outcomes of a load without data: no entry in NombresTablas gives the loader's critical
// box, a table without rows gives the information box, and indicator 2.3 gives none. In each case
// the grid must not keep the previous table. A table is seen on show before the failed load, or
// its absence afterwards would prove nothing.
TEST_F(Indicadores, AMissingIndicatorIsToldOnceOrNotAtAllAndHidesThePreviousTable) {
  Desarrollosostenible* w = Abre();
  // The sample has no table for the hunting indicator: the loader's box alone.
  Elige(w, 2, "Option3_3");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  Pulsa(w, "Option3_4");
  // Exactly one: the window must not add its own "no ha sido calculado" box after the loader's.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No hay entrada en NombresTablas. ");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(4), "");

  // The data gaps variant: Criterio45 and Criterio23 without rows, Criterio18 without its entry.
  Provincia(QStringLiteral("variantes/huecos_datos/41"));
  // The window stays open while the connection changes, so the loads from here on must use the new
  // one. The messages are emptied so that the counts below start from zero.
  mensajes.clear();
  Elige(w, 3, "Option4_4");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  Pulsa(w, "Option4_5");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, kNoCalculado);
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Information);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(4), "");

  // Indicator 2.3 says nothing.
  mensajes.clear();
  Elige(w, 1, "Option2_2");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  Pulsa(w, "Option2_3");
  EXPECT_TRUE(mensajes.empty());
  EXPECT_FALSE(Visible(w, "grdDatos1"));

  // The carbon indicator without its first table: the second alone, at its place.
  Elige(w, 0, "Option1_8");
  // One box, for Criterio18 alone; its failure must not stop the load of the second table.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No hay entrada en NombresTablas. ");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(Visible(w, "grdDatos2"));
  // The second grid does not move up into the free space, and the title in panel 4 stays.
  EXPECT_EQ(Rejilla(w, 2)->Top(), 3900);
  EXPECT_EQ(Panel(4), "FIJACIÓN DE CARBONO");
}

TEST_F(Indicadores, ADatabaseErrorIsToldInTheWindowsBoxAndOnlyDefoliationShowsTheHourglass) {
  std::vector<int> relojes;  // hourglass depth while each box was up
  // Takes the place of the fixture's handler but still fills mensajes, and notes the hourglass
  // depth at the moment of each box, which could not be known afterwards. Answering Ok lets the
  // window go on without a person.
  msg::setHandler([this, &relojes](const msg::Request& r) {
    mensajes.push_back(r);
    relojes.push_back(Hourglass::depth());
    return msg::Answer::Ok;
  });
  Desarrollosostenible* w = Abre();
  Elige(w, 4, "Option5");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  // With no connection the next loads fail, which stands for a database error.
  Globales::ConexionBD.reset();
  // The option is already marked, so this also shows that a click on it loads again and not only a
  // change of mark.
  Pulsa(w, "Option5");
  Elige(w, 1, "Option2_1");
  ASSERT_EQ(mensajes.size(), 2u);
  for (const msg::Request& m : mensajes) {
    // Only the opening is compared, because the rest of the text depends on the error.
    EXPECT_TRUE(m.text.startsWith("¡ Se ha Producido un error !\r\n")) << m.text.toStdString();
    EXPECT_EQ(m.title, "Desarollo sostenible");
    EXPECT_EQ(m.icon, msg::Icon::Critical);
  }
  // In order of the boxes: depth 0 for Option5, then 1 for the defoliation indicator, whose box
  // comes up while its hourglass is still on.
  EXPECT_EQ(relojes, (std::vector<int>{0, 1}));
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  // The hourglass must be taken off on the error path too, or the wait cursor would stay over the
  // whole application.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Indicadores, TheRightPressOpensTheExportMenuOnEitherGridOnlyWithExcel) {
  Desarrollosostenible* w = Abre();
  // The carbon indicator is used because it is the one that shows both grids at once.
  Pulsa(w, "Option1_8");
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    MenuExportarSoloConExcel(Rejilla(w, n));
  }
}

TEST_F(Indicadores, EnterMovesTheFocusLikeTab) {
  Desarrollosostenible* w = Abre();
  // Focus moves by key only in the active window, so the test waits for activation before sending
  // any.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* tabs = Hijo<MultiRowTabWidget>(w, "SSTab1");
  tabs->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tabs, Qt::Key_Return);
  QApplication::processEvents();
  // The focus reaches the first indicator, which a focus other than the mouse's marks.
  EXPECT_EQ(QApplication::focusWidget(), Hijo<QWidget>(w, "Option1_1"));
  EXPECT_TRUE(Hijo<QRadioButton>(w, "Option1_1")->isChecked());
  // Marking by focus counts as a choice: the table is loaded without a click.
  EXPECT_TRUE(Visible(w, "grdDatos1"));
  EXPECT_EQ(tabs->currentIndex(), 0);
  // Key_Return above is the main key and Key_Enter the one on the keypad; both must move the
  // focus. The key goes to the widget that has the focus now, no longer to the tabs.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), Hijo<QWidget>(w, "Option1_1"));
}

TEST_F(Indicadores, CloseEmptiesThePanelsAndTheQuery) {
  Desarrollosostenible* w = Abre();
  Pulsa(w, "Option1_2");
  // Makes sure there is something to empty before the window is closed.
  ASSERT_FALSE(Panel(4).isEmpty());
  // Set by hand so that the check after closing does not depend on what the indicator left there.
  Globales::ConsultaActual = QStringLiteral("select 1");
  w->close();
  // Pending events are run before looking, so that the registry has let go of the window. From
  // here on w must not be used.
  VaciaEventos();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("Desarrollosostenible")), nullptr);
}
