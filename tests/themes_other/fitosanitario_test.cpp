// The plant-health window on the sample province as a user drives it: the four indicators, the
// species list of each, "Ver datos" with both grids, and the species that find nothing.
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/controls/combo_box.h"
#include "tests/themes_other/entorno_otros.h"
#include "themes_other/Estadofitosanitario.h"

namespace {

// One row per indicator: the radio button to press and what the window must show for it. The
// accented texts are read with QString::fromUtf8 before the species is joined on. In the two 215
// rows panel3 and titulo are not the same text, since only the table's title carries "(m³)".
struct Caso {
  // Object name of the radio button. It is also the suffix of the parametrised test's name, so it
  // must be unique and hold only letters, digits or underscores.
  const char* opcion;
  const char* panel3;
  const char* tabla;
  const char* titulo;  // the table's own title
  // The percentage table that the lower grid loads for the same species.
  const char* gemela;
  const char* tituloGemela;
  const char* junta;  // before the species in the lower title
};

// The order counts: the opening test takes kCasos[0] as the indicator chosen at the start, and the
// test that walks all the indicators needs Option1 first, because it is already chosen then. Only
// the T214a row breaks the line before the species in the lower title; the other three go on after
// a dot and a blank.
const Caso kCasos[] = {
    {"Option1", "214a. CANTIDAD DE PIES MAYORES AFECTADOS SEGÚN EL AGENTE CAUSANTE DEL DAÑO", "T214a",
     "214a. CANTIDAD DE PIES MAYORES AFECTADOS SEGÚN EL AGENTE CAUSANTE DEL DAÑO", "T214ap",
     "214a. CANTIDAD DE PIES MAYORES AFECTADOS SEGÚN EL AGENTE CAUSANTE DEL DAÑO. PORCENTAJE (%)", ".\r\n"},
    {"Option2", "214b. CANTIDAD DE PIES MAYORES AFECTADOS SEGÚN LA IMPORTANCIA DEL DAÑO", "T214b",
     "214b. CANTIDAD DE PIES MAYORES AFECTADOS SEGÚN LA IMPORTANCIA DEL DAÑO", "T214bp",
     "214b. CANTIDAD DE PIES MAYORES AFECTADOS SEGÚN LA IMPORTANCIA DEL DAÑO. PORCENTAJE (%)", ". "},
    {"Option3", "215a. VOLUMEN MADERABLE CON CORTEZA AFECTADO SEGÚN EL AGENTE CAUSANTE DEL DAÑO", "T215a",
     "215a. VOLUMEN MADERABLE CON CORTEZA (m³) AFECTADO SEGÚN EL AGENTE CAUSANTE DEL DAÑO", "T215ap",
     "215a. VOLUMEN MADERABLE CON CORTEZA (m³) AFECTADO SEGÚN EL AGENTE CAUSANTE DEL DAÑO. PORCENTAJE (%)",
     ". "},
    {"Option4", "215b. VOLUMEN MADERABLE CON CORTEZA AFECTADO SEGÚN LA IMPORTANCIA DEL DAÑO", "T215b",
     "215b. VOLUMEN MADERABLE CON CORTEZA (m³) AFECTADO SEGÚN LA IMPORTANCIA DEL DAÑO", "T215bp",
     "215b. VOLUMEN MADERABLE CON CORTEZA (m³) AFECTADO SEGÚN LA IMPORTANCIA DEL DAÑO. PORCENTAJE (%)", ". "},
};

const char* const kSinGemela = "Eucalyptus camaldulensis";  // in T214a, not in T214ap
// The quotes in this name would end an SQL string literal early if it were put into a query
// unescaped. The list of T214a holds it, so the test that loads each species covers it too.
const char* const kConApostrofo = "Quercus canariensis 'Quejigo de Andalucía'";

// Cases print as their option.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.opcion; }

}  // namespace

class FitosanitarioTest : public EntornoOtros {
 protected:
  Estadofitosanitario* Abre() {
    auto* w =
        qobject_cast<Estadofitosanitario*>(RegistroVentanas::Muestra(QStringLiteral("Estadofitosanitario")));
    EXPECT_NE(w, nullptr);
    w->resize(800, 500);
    // Lets the pending show and resize events run, so the checks that follow see the final layout.
    QApplication::processEvents();
    return w;
  }
  // Any n other than 1 means the lower grid.
  static TablaVXA3* G(QWidget* w, int n) { return Hijo<TablaVXA3>(w, n == 1 ? "grdDatos1" : "grdDatos2"); }
  static ComboBox* Especies(QWidget* w) { return Hijo<ComboBox>(w, "Cmbespecie"); }
  // Keeps the order of the list, so comparing the result with Distintas() checks the sorting as
  // well as the names.
  static QStringList Elementos(ComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->ListCount(); ++i) l << c->List(i);
    return l;
  }
  // Reads the expected species straight from the database, sorted by the same ORDER BY the window
  // is expected to use. A table name cannot be a bound parameter, hence the arg().
  static QStringList Distintas(const char* tabla) {
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT DISTINCT Especie FROM %1 ORDER BY Especie").arg(QLatin1String(tabla)),
            Globales::ConexionBD);
    QStringList l;
    for (; !rs.eof(); rs.moveNext()) l << rs.value(0).toString();
    return l;
  }
  // The row count a grid must show for one species. The species is bound to the ?, so names with
  // apostrophes need no escaping.
  static long Filas(const char* tabla, const QString& especie) {
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM %1 WHERE Especie=?").arg(QLatin1String(tabla)),
            Globales::ConexionBD, {especie});
    return rs.recordCount();
  }
  // Rubs out the typed prefix, then types the name's first letters until the type-ahead has chosen it.
  static void Elige(ComboBox* c, const QString& especie) {
    c->setFocus();
    // The typed prefix is read from Tag(). The limit of 100 ends the loop even if the prefix never
    // empties, and the assertion below then reports the failure.
    for (int n = 0; n < 100 && !c->Tag().isEmpty(); ++n) QTest::keyClick(c, Qt::Key_Backspace);
    // Stops at the first letter that makes the choice unique, so the rest of a long name, accents
    // included, need not be typed.
    for (int n = 1; n <= especie.size() && c->currentText() != especie; ++n)
      QTest::keyClick(c, especie[n - 1].toLatin1());
    // An ASSERT leaves only this helper, not the calling test, which goes on with whatever the
    // combo holds.
    ASSERT_EQ(c->currentText(), especie);
  }
  // Pastes a text the list does not hold (the type-ahead lets only the list's names be typed):
  // Ctrl+A, Ctrl+V with the control characters a keyboard gives them.
  static void Pega(ComboBox* c, const QString& texto) {
    c->setFocus();
    QApplication::clipboard()->setText(texto);
    // A control character is the letter's place in the alphabet: A is 1 and V is 22.
    for (auto [tecla, caracter] : {std::pair{Qt::Key_A, 1}, std::pair{Qt::Key_V, 22}}) {
      QKeyEvent e(QEvent::KeyPress, tecla, Qt::ControlModifier, QString(QChar(caracter)));
      // Sent to the inner line edit, where the text is selected and pasted, instead of to the
      // combo itself.
      QApplication::sendEvent(c->lineEdit(), &e);
    }
    ASSERT_EQ(c->currentText(), texto);
  }
  // At 96 dots per inch a pixel is 1440 / 96 = 15 twips. The division drops the remainder: 1900
  // gives 126, not 127.
  static int Px(int twips) { return twips / 15; }
  // Asks whether the grid would show if the window did, so the answer does not depend on the
  // window really being on screen.
  static bool Mostrada(QWidget* w, int n) { return G(w, n)->isVisibleTo(w); }
};

TEST_F(FitosanitarioTest, OpensOnIndicator214aWithItsSpeciesAndNoneChosen) {
  Estadofitosanitario* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Estado fitosanitario");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "Option1")->isChecked());
  EXPECT_TRUE(Visible(w, "Frame4"));
  ComboBox* c = Especies(w);
  // The names and their order come from the database; the fixed count below catches a sample whose
  // table has changed or is empty, which this comparison alone would let pass.
  EXPECT_EQ(Elementos(c), Distintas("T214a"));
  EXPECT_EQ(Elementos(c).size(), 5);
  EXPECT_TRUE(Elementos(c).contains(kConApostrofo));
  EXPECT_EQ(c->currentText(), "");
  EXPECT_EQ(c->ListIndex(), -1);
  EXPECT_TRUE(c->isEditable());
  EXPECT_TRUE(c->font().italic());
  EXPECT_EQ(Globales::SqlEspecies, "SELECT DISTINCT Especie FROM T214a ORDER BY Especie");
  EXPECT_EQ(Panel(2), "Estado Fitosanitario");
  EXPECT_EQ(Panel(3), kCasos[0].panel3);
  EXPECT_EQ(Panel(4), "");
  EXPECT_FALSE(Mostrada(w, 1));
  EXPECT_FALSE(Mostrada(w, 2));
  EXPECT_FALSE(Visible(w, "Botonestratos"));
  // The button has two places: 1900 twips while no data have been asked for, and 960 once they
  // have and the strata button shares the row. Later tests use the place to tell whether a request
  // was carried out.
  EXPECT_EQ(Hijo(w, "Cmddatoscortas")->x(), Px(1900));
  // The frame repeats the caption of the chosen option, so both are read from the window instead
  // of fixing the text here.
  EXPECT_EQ(Hijo<QLabel>(w, "Lblframe")->text(), Hijo<QRadioButton>(w, "Option1")->text());
  EXPECT_EQ(Hijo<QLabel>(w, "Label1")->text(), "ESTADO FITOSANITARIO");
  EXPECT_EQ(Hijo<QLabel>(w, "Label2")->text(), "Especie");
  EXPECT_EQ(Hijo<QGroupBox>(w, "Frame1")->title(), "Indicadores");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "Cmddatoscortas")->text(), "&Ver datos");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "Botonestratos")->text(), "&Estratos");
  EXPECT_EQ(G(w, 1)->geometry().topLeft(), QPoint(Px(5355), Px(90)));
  EXPECT_EQ(G(w, 2)->geometry().topLeft(), QPoint(Px(5355), Px(3420)));
  EXPECT_TRUE(mensajes.empty());
}

// Joins the window's helpers with a Caso parameter, so each test of this suite runs once per row
// of kCasos.
class CadaIndicador : public FitosanitarioTest, public ::testing::WithParamInterface<Caso> {};

// Every species of the indicator: its table above, its percentage twin below, titled with it.
TEST_P(CadaIndicador, VerDatosShowsEachSpeciesInBothGridsWithItsTitles) {
  const Caso& k = GetParam();
  Estadofitosanitario* w = Abre();
  Pulsa(w, k.opcion);
  ASSERT_TRUE(Hijo<QRadioButton>(w, k.opcion)->isChecked());
  EXPECT_EQ(Panel(3), k.panel3);
  EXPECT_EQ(Hijo<QLabel>(w, "Lblframe")->text(), Hijo<QRadioButton>(w, k.opcion)->text());
  const QStringList especies = Elementos(Especies(w));
  // The loop below takes its species from this list; a wrong or empty list must stop the test
  // here, or the loop could pass without checking anything.
  ASSERT_EQ(especies, Distintas(k.tabla));
  for (const QString& especie : especies) {
    SCOPED_TRACE(especie.toStdString());
    // The box count further down is per species, so the boxes of the previous one must go first.
    mensajes.clear();
    Elige(Especies(w), especie);
    Pulsa(w, "Cmddatoscortas");
    EXPECT_TRUE(Visible(w, "Botonestratos"));
    EXPECT_EQ(Hijo(w, "Cmddatoscortas")->x(), Px(960));
    EXPECT_EQ(Panel(4), "");
    EXPECT_EQ(Panel(3), k.panel3);
    TablaVXA3* g1 = G(w, 1);
    ASSERT_TRUE(Mostrada(w, 1));
    EXPECT_EQ(g1->NomTabla(), k.tabla);
    // For Option4 and Quercus suber this gives "215b. VOLUMEN ... DEL DAÑO. Quercus suber".
    EXPECT_EQ(g1->TituloCaption(), QString::fromUtf8(k.titulo) + ". " + especie);
    EXPECT_EQ(g1->NumRegistros(), Filas(k.tabla, especie));
    EXPECT_EQ(g1->AnchoColumnas(), 780);
    EXPECT_EQ(g1->AjusteTabla(), 8);
    EXPECT_EQ(ColumnasVisibles(g1).value(1), "CD 10");
    // The one expected gap: the species has rows in T214a but none in T214ap. Under the other
    // indicators it is held to the normal checks.
    const bool sinGemela = QString::fromLatin1(k.tabla) == "T214a" && especie == kSinGemela;
    if (sinGemela) {
      // The twin has nothing for it: told once, and the lower grid is not left showing another species.
      EXPECT_FALSE(Mostrada(w, 2));
      ASSERT_EQ(mensajes.size(), 1u);
      EXPECT_EQ(mensajes[0].text, "No se localiza nada. ");
      EXPECT_EQ(mensajes[0].title, "VXA3");
      EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
      // There is no lower table to check, so go on to the next species.
      continue;
    }
    EXPECT_TRUE(mensajes.empty());
    TablaVXA3* g2 = G(w, 2);
    ASSERT_TRUE(Mostrada(w, 2));
    EXPECT_EQ(g2->NomTabla(), k.gemela);
    EXPECT_EQ(g2->TituloCaption(),
              QString::fromUtf8(k.tituloGemela) + QString::fromLatin1(k.junta) + especie);
    EXPECT_EQ(g2->NumRegistros(), Filas(k.gemela, especie));
    EXPECT_EQ(g2->AnchoColumnas(), 780);
    EXPECT_EQ(g2->AjusteTabla(), 8);
  }
  // No busy cursor may be left over, not even after the species whose twin finds nothing.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The option becomes the last part of the test's name, so a failure reads as .../Option3 instead
// of a bare index.
INSTANTIATE_TEST_SUITE_P(Fitosanitario, CadaIndicador, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.opcion); });

TEST_F(FitosanitarioTest, AnotherIndicatorRefillsTheListAndHidesTheGrids) {
  Estadofitosanitario* w = Abre();
  Elige(Especies(w), "Pinus pinea");
  Pulsa(w, "Cmddatoscortas");
  ASSERT_TRUE(Mostrada(w, 1));
  // The first pass presses Option1, which is already chosen, with data on show: pressing the same
  // indicator again must also empty the text and hide the grids. In the later passes the grids are
  // already hidden, and what changes is the list, the query and the panel.
  for (const Caso& k : kCasos) {
    SCOPED_TRACE(k.opcion);
    Pulsa(w, k.opcion);
    EXPECT_EQ(Elementos(Especies(w)), Distintas(k.tabla));
    EXPECT_EQ(Especies(w)->currentText(), "");
    EXPECT_FALSE(Mostrada(w, 1));
    EXPECT_FALSE(Mostrada(w, 2));
    EXPECT_FALSE(Visible(w, "Botonestratos"));
    EXPECT_EQ(Hijo(w, "Cmddatoscortas")->x(), Px(1900));
    EXPECT_EQ(Globales::SqlEspecies,
              QStringLiteral("SELECT DISTINCT Especie FROM %1 ORDER BY Especie").arg(k.tabla));
    EXPECT_EQ(Panel(3), k.panel3);
  }
  // Option4 is still chosen after the loop, so this loads from T215b. The load is needed because
  // the strata button is hidden until then.
  Elige(Especies(w), "Quercus suber");
  Pulsa(w, "Cmddatoscortas");
  Pulsa(w, "Botonestratos");
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("Estratos")), nullptr);
}

// Requests that find nothing never show an earlier species' tables, and tell it once.
TEST_F(FitosanitarioTest, ASpeciesWithoutDataHidesBothGridsAndIsToldOnce) {
  Estadofitosanitario* w = Abre();
  // Loads a species that both tables have, so that hiding the grids below is a real change.
  Elige(Especies(w), "Quercus ilex");
  Pulsa(w, "Cmddatoscortas");
  ASSERT_TRUE(Mostrada(w, 1) && Mostrada(w, 2));
  Pega(Especies(w), "Abies pinsapo");
  Pulsa(w, "Cmddatoscortas");
  EXPECT_FALSE(Mostrada(w, 1));
  EXPECT_FALSE(Mostrada(w, 2));
  // Two tables are involved, yet the user must get one box, not one for each.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada. ");
  EXPECT_TRUE(Visible(w, "Botonestratos"));
  // The upper table loads, the twin finds nothing: only the upper grid, after another species.
  mensajes.clear();
  Elige(Especies(w), kSinGemela);
  Pulsa(w, "Cmddatoscortas");
  EXPECT_TRUE(Mostrada(w, 1));
  // Proves the upper grid was loaded again and does not merely reappear with Quercus ilex.
  EXPECT_TRUE(G(w, 1)->TituloCaption().endsWith(kSinGemela));
  EXPECT_FALSE(Mostrada(w, 2));
  EXPECT_EQ(mensajes.size(), 1u);
}

TEST_F(FitosanitarioTest, NoSpeciesABlankOrNoIndicatorLoadsNothing) {
  Estadofitosanitario* w = Abre();
  // An empty text: nothing at all happens.
  Pulsa(w, "Cmddatoscortas");
  EXPECT_EQ(Hijo(w, "Cmddatoscortas")->x(), Px(1900));
  EXPECT_FALSE(Visible(w, "Botonestratos"));
  Elige(Especies(w), "Pinus pinea");
  Pulsa(w, "Cmddatoscortas");
  ASSERT_TRUE(Mostrada(w, 1));
  // A single blank is no species: no grid, no box.
  Pega(Especies(w), " ");
  Pulsa(w, "Cmddatoscortas");
  EXPECT_FALSE(Mostrada(w, 1));
  EXPECT_FALSE(Mostrada(w, 2));
  // After an activation no indicator is chosen; the list and its frame stay.
  Elige(Especies(w), "Pinus pinea");
  Pulsa(w, "Cmddatoscortas");
  // A known text in the panel, so the empty panel expected after the activation shows it was
  // cleared and had not been empty before.
  BarraEstado::PonTexto(3, QStringLiteral("antes"));
  OtraHijaYVuelta(w);
  for (const Caso& k : kCasos) EXPECT_FALSE(Hijo<QRadioButton>(w, k.opcion)->isChecked()) << k.opcion;
  EXPECT_EQ(Panel(2), "Estado Fitosanitario");
  EXPECT_EQ(Panel(3), "");
  EXPECT_FALSE(Mostrada(w, 1));
  EXPECT_TRUE(Visible(w, "Frame4"));
  EXPECT_EQ(Elementos(Especies(w)), Distintas("T214a"));
  EXPECT_EQ(Especies(w)->currentText(), "Pinus pinea");
  // The species is still written, but with no indicator chosen there is no table to take it from:
  // no grid and no box.
  Pulsa(w, "Cmddatoscortas");
  EXPECT_FALSE(Mostrada(w, 1));
  EXPECT_FALSE(Mostrada(w, 2));
  // The boxes are never cleared in this test, so this covers every request made above.
  EXPECT_TRUE(mensajes.empty());
  w->close();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
}

TEST_F(FitosanitarioTest, BothGridsOfferTheExportMenu) {
  Globales::ExcelDisponible = true;
  Estadofitosanitario* w = Abre();
  Elige(Especies(w), "Quercus suber");
  Pulsa(w, "Cmddatoscortas");
  for (int n : {1, 2}) {
    ASSERT_TRUE(Mostrada(w, n));
    // The click goes to the viewport, the child widget that receives the mouse in a scrolling
    // view.
    QTest::mouseClick(G(w, n)->vista()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  }
  // Order matters here: the upper grid was clicked first, then the lower one.
  EXPECT_EQ(menus, (std::vector<TablaVXA3*>{G(w, 1), G(w, 2)}));
  EXPECT_EQ(Globales::TablaExportar, nullptr);
}

TEST_F(FitosanitarioTest, DatabaseErrorsAreToldInTheWindowsBox) {
  struct Error {
    const char* nombre;
    QString cambio;
    bool alAbrir;  // the species list fails, else the load
  };
  // Dropping T214a breaks the list as soon as the window opens. Breaking only T214ap leaves the
  // list and the upper table working, so the error comes later, when the lower grid loads.
  const Error errores[] = {{"lista", QStringLiteral("DROP TABLE T214a"), true},
                           {"carga", Rompe("T214ap"), false}};
  for (const Error& e : errores) {
    SCOPED_TRACE(e.nombre);
    // The province must be altered before the window opens, since the list is read on opening.
    Provincia({e.cambio});
    mensajes.clear();
    Estadofitosanitario* w = Abre();
    ASSERT_EQ(mensajes.size(), e.alAbrir ? 1u : 0u);
    if (!e.alAbrir) {
      Elige(Especies(w), "Pinus pinea");
      Pulsa(w, "Cmddatoscortas");
      EXPECT_FALSE(Mostrada(w, 2));
    }
    // Counted from before the opening, so in both cases exactly one box is shown in all.
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
        << mensajes[0].text.toStdString();
    EXPECT_EQ(mensajes[0].title, "Estado fitosanitario");
    EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // An error must not leave the combo disabled, or no other species could be tried.
    EXPECT_TRUE(Especies(w)->isEnabled());
    Reinicia();
  }
}

// A picture for a person to compare with the design: VXA_CAPTURAS=<folder> (Xvfb).
TEST_F(FitosanitarioTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  // Without the folder the test is skipped, so ordinary runs write no files.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  Estadofitosanitario* w = Abre();
  QTest::qWait(100);
  w->grab().save(carpeta + "/Estadofitosanitario.png");
  Elige(Especies(w), "Quercus ilex");
  Pulsa(w, "Cmddatoscortas");
  // Leaves the event loop time to paint the grids before the picture is taken.
  QTest::qWait(200);
  w->grab().save(carpeta + "/EstadofitosanitarioDatos.png");
}
