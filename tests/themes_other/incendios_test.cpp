// The fires window alone on a copy of the sample province.
#include "themes_other/Incendios.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "platform/grid/TablaVXA3.h"
#include "tests/themes_other/muestra_riesgos.h"

namespace {

// Each title is expected in two places, the table's caption and the status bar's fourth panel, so
// both checks share one constant.
const char kTituloCombustible[] = "516. MODELO DE COMBUSTIBLE POR ESTRATO. PORCENTAJE (%)";
const char kTituloEspesor[] = "504. ESPESOR DE LA CAPA PROTECTORA. PORCENTAJE (%)";

}  // namespace

class VentanaIncendios : public MuestraRiesgos {
 protected:
  // This name hides the base's template, so the call has to name the class. It lets the tests
  // write a plain Abre().
  void Abre() { MuestraRiesgos::Abre<Incendios>(); }

  // Clicks the middle of the tab as a user would, instead of setting the index. Tabs count from 0:
  // reaction to fire, evolution, dynamics.
  void Pestana(int i) {
    QTabBar* barra = Hijo<QTabWidget>("SSTab1")->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    VaciaEventos();
  }
  // QTest clicks the centre of the widget when no position is given. Events are drained afterwards
  // so the checks see the finished change.
  void Opcion(const char* nombre) {
    QTest::mouseClick(Hijo<QRadioButton>(nombre), Qt::LeftButton);
    VaciaEventos();
  }
  // The three tabs share this one grid: it holds T516 or T504 on the first, T250 on the second and
  // T517 on the third. A tab must therefore undo what another left in it, and the tests check
  // NomTabla() to know whose data it shows.
  TablaVXA3* rejilla() { return Hijo<TablaVXA3>("grdDatos1"); }
  // The number is also how many series the chart draws: MSChart1 has one and MSChart2 has two.
  Chart* grafico(int n) { return Hijo<Chart>(n == 1 ? "MSChart1" : "MSChart2"); }
};

TEST_F(VentanaIncendios, AbreEnReaccionAlFuegoConElCombustible) {
  Abre();
  auto* tab = Hijo<QTabWidget>("SSTab1");
  ASSERT_EQ(tab->count(), 3);
  EXPECT_EQ(tab->tabText(0), "Reacción al fuego");
  EXPECT_EQ(tab->tabText(1), "Evolución de los incendios");
  EXPECT_EQ(tab->tabText(2), "Dinámica de la vegetación tras los incendios");
  EXPECT_EQ(tab->currentIndex(), 0);
  EXPECT_FALSE(static_cast<Incendios*>(w)->VistaPreviaTeclado());
  EXPECT_TRUE(Hijo<QRadioButton>("OptCombustibilidad")->isChecked());
  EXPECT_TRUE(Visible("fraCombustibilidad"));
  EXPECT_FALSE(Visible("fraEspesor"));
  EXPECT_TRUE(Visible("cmdDatosCombustibilidad"));
  // Everything that depends on loaded data starts hidden; only the button that asks for the data
  // is offered.
  for (const char* n :
       {"cmdMapaCombustibilidad", "cmdModelos", "Botonestratos02", "grdDatos1", "MSChart1", "MSChart2"})
    EXPECT_FALSE(Visible(n)) << n;
  EXPECT_EQ(Panel(2), "Incendios");
  EXPECT_EQ(Panel(3), "Reacción al fuego");
  EXPECT_EQ(Panel(4), kTituloCombustible);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

// One option of "Reacción al fuego": its data button, the table, the map and the buttons' places.
struct CasoReaccion {
  // Ends the test's name, so only letters, digits and underscores; the test also compares it to
  // tell the fuel case from the thickness one.
  const char* nombre;
  const char* opcion;
  const char* marco;
  const char* datos;
  const char* mapa;
  const char* estratos;
  const char* tabla;
  const char* titulo;
  // Places of the two buttons once the table is on show, in the units of Left().
  int leftMapa, leftEstratos;
  int leftDatosTrasMapa;  // where "Ver datos" comes back after the map
  const char* pdf;
};

// The fuel option has a third button, cmdModelos, at 1500 between the map at 150 and the strata at
// 3000. Thickness has only two, which sit closer together at 750 and 2520. If a button is moved,
// its numbers here have to follow.
const CasoReaccion kReaccion[] = {
    {"Combustibilidad", "OptCombustibilidad", "fraCombustibilidad", "cmdDatosCombustibilidad",
     "cmdMapaCombustibilidad", "Botonestratos02", "T516", kTituloCombustible, 150, 3000, 1500, "mapa221.pdf"},
    {"Espesor", "OptEspesorcapa", "fraEspesor", "cmdDatosEspesor", "cmdMapaEspesor", "Botonestratos", "T504",
     kTituloEspesor, 750, 2520, 720, "mapa222.pdf"},
};

// Runs each of its tests for both rows of kReaccion, so every test has to allow for the fuel case
// having one more button.
class ReaccionAlFuego : public VentanaIncendios, public ::testing::WithParamInterface<CasoReaccion> {};

TEST_P(ReaccionAlFuego, DatosYMapaSeRelevan) {
  const CasoReaccion& c = GetParam();
  // QByteArray compares the letters; == between two const char* would compare addresses.
  const bool combustible = QByteArray(c.nombre) == "Combustibilidad";
  Abre();
  Opcion(c.opcion);
  EXPECT_TRUE(Visible(c.marco));
  EXPECT_FALSE(Visible(combustible ? "fraEspesor" : "fraCombustibilidad"));
  EXPECT_EQ(Panel(4), c.titulo);
  EXPECT_FALSE(Visible(c.estratos));

  Pulsa(w, c.datos);
  VaciaEventos();
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  ASSERT_TRUE(rejilla()->isVisible());
  EXPECT_EQ(rejilla()->NomTabla(), c.tabla);
  EXPECT_EQ(rejilla()->TituloCaption(), c.titulo);
  EXPECT_EQ(Panel(4), c.titulo);
  EXPECT_EQ(rejilla()->AjusteTabla(), 12);
  // The data and map buttons take turns: loading the table hides the first and shows the second,
  // and the map reverses it further down.
  EXPECT_FALSE(Visible(c.datos));
  EXPECT_TRUE(Visible(c.mapa));
  EXPECT_EQ(Left(c.mapa), c.leftMapa);
  EXPECT_TRUE(Visible(c.estratos));
  EXPECT_EQ(Left(c.estratos), c.leftEstratos);
  EXPECT_EQ(Visible("cmdModelos"), combustible);
  if (combustible) {
    EXPECT_EQ(Left("cmdModelos"), 1500);
  }

  // Pressed before the map, because for fuel the map hides this button.
  Pulsa(w, c.estratos);
  VaciaEventos();
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("Estratos")), nullptr);
  if (combustible) {
    Pulsa(w, "cmdModelos");
    VaciaEventos();
    EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("ModCombustible")), nullptr);
  }

  Pulsa(w, c.mapa);
  VaciaEventos();
  // Exactly one document in the whole test, so neither the data nor the strata nor the models
  // button may open any.
  ASSERT_EQ(documentos.size(), 1);
  EXPECT_TRUE(documentos[0].endsWith(QLatin1String(c.pdf), Qt::CaseInsensitive))
      << documentos[0].toStdString();
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_EQ(Panel(4), c.titulo);
  EXPECT_TRUE(Visible(c.datos));
  EXPECT_EQ(Left(c.datos), c.leftDatosTrasMapa);
  EXPECT_FALSE(Visible(c.mapa));
  EXPECT_FALSE(Visible("cmdModelos"));
  // The fuel map hides its strata button; the thickness map leaves it.
  EXPECT_EQ(Visible(c.estratos), !combustible);
}

// A table that does not load: the box, and the buttons stay as they were for another try.
TEST_P(ReaccionAlFuego, SinTablaNoSeRelevanLosBotones) {
  const CasoReaccion& c = GetParam();
  // Removes the rows but keeps the table, so the query works and finds nothing; this is the
  // "nothing found" box, not the error one.
  Cambia(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.tabla)).toUtf8().constData());
  Abre();
  Opcion(c.opcion);
  Pulsa(w, c.datos);
  VaciaEventos();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada.");
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(rejilla()->isVisible());
  // If the buttons had changed over, the user would be offered a map and strata without a table
  // and could not ask for the data again.
  EXPECT_TRUE(Visible(c.datos));
  EXPECT_FALSE(Visible(c.mapa));
  EXPECT_FALSE(Visible(c.estratos));
  EXPECT_FALSE(Visible("cmdModelos"));
}

// With an empty prefix the names begin with the suite itself, and each ends in the row's nombre,
// such as /Espesor.
INSTANTIATE_TEST_SUITE_P(, ReaccionAlFuego, ::testing::ValuesIn(kReaccion),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(VentanaIncendios, ReactivadaMuestraElCombustibleYLoMarca) {
  Abre();
  Opcion("OptEspesorcapa");
  Pulsa(w, "cmdDatosEspesor");
  // The window is first taken as far as possible from its opening state, with the other option, a
  // loaded table and another tab, so that each check after Reactiva() tests a real change.
  Pestana(1);
  Reactiva();
  EXPECT_EQ(Hijo<QTabWidget>("SSTab1")->currentIndex(), 0);
  EXPECT_TRUE(Visible("fraCombustibilidad"));
  EXPECT_FALSE(Visible("fraEspesor"));
  EXPECT_TRUE(Hijo<QRadioButton>("OptCombustibilidad")->isChecked());
  EXPECT_FALSE(Hijo<QRadioButton>("OptEspesorcapa")->isChecked());
  EXPECT_EQ(Panel(3), "Reacción al fuego");
  EXPECT_EQ(Panel(4), kTituloCombustible);
  EXPECT_FALSE(rejilla()->isVisible());
}

TEST_F(VentanaIncendios, VolverALaPestanaConElEspesorDejaVerDatosA720) {
  Abre();
  Opcion("OptEspesorcapa");
  Pulsa(w, "cmdDatosEspesor");
  VaciaEventos();
  // Tab 2 loads T517 into the shared grid, so coming back also shows that its data are not left on
  // view in the first tab.
  Pestana(2);
  Pestana(0);
  EXPECT_TRUE(Visible("fraEspesor"));
  EXPECT_TRUE(Visible("cmdDatosEspesor"));
  // The same place as after the map, leftDatosTrasMapa in the thickness row, although no map was
  // opened here.
  EXPECT_EQ(Left("cmdDatosEspesor"), 720);
  EXPECT_FALSE(Visible("cmdMapaEspesor"));
  EXPECT_TRUE(Visible("Botonestratos"));  // a return leaves it as it was
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_EQ(Panel(3), "Reacción al fuego");
  EXPECT_EQ(Panel(4), kTituloEspesor);
}

TEST_F(VentanaIncendios, DinamicaCargaT517ConLaPrimeraColumnaUnida) {
  Abre();
  Pestana(2);
  EXPECT_EQ(Panel(3), "Dinámica de la vegetación tras los incendios");
  ASSERT_TRUE(rejilla()->isVisible());
  EXPECT_EQ(rejilla()->NomTabla(), "T517");
  EXPECT_EQ(Panel(4), rejilla()->TituloCaption());
  EXPECT_EQ(Panel(4), "517. DINÁMICA DE LA VEGETACIÓN TRAS LOS INCENDIOS");
  // This merging belongs to T517 alone. The check at the end goes to tab 1 and expects 0 again,
  // since the same grid then holds T250.
  EXPECT_EQ(rejilla()->CombinaCeldas(), 3);
  EXPECT_TRUE(rejilla()->CombinaColumna(0));
  EXPECT_EQ(rejilla()->AjusteTabla(), 6);
  EXPECT_EQ(rejilla()->AnchoPrimeraColumna(), 600);
  EXPECT_TRUE(Hijo<QRadioButton>("optPresencia")->isChecked());
  EXPECT_FALSE(grafico(1)->isVisible());
  EXPECT_FALSE(grafico(2)->isVisible());
  Pestana(1);
  EXPECT_EQ(rejilla()->CombinaCeldas(), 0);
}

// The three charts of "Evolución de los incendios", against the table in year order.
struct CasoGrafico {
  const char* nombre;
  const char* opcion;
  // Which chart is used, 1 or 2, and also the number of columns it must have.
  int grafico;
  const char* titulo;
  bool leyenda;
  QList<const char*> series;  // the legend's names; empty: not set
};

// The leading blank in the first title is part of the expected text. The legend is shown only with
// two series, yet SupMedia still names its single one.
const CasoGrafico kGraficos[] = {
    {"SupTotal",
     "optSupTotal",
     2,
     " Superficie quemada (ha)",
     true,
     {"Superficie no arbolada (ha)", "Superficie arbolada (ha)"}},
    {"NumIncendios", "optNumIncendios", 1, "Número de incendios", false, {}},
    {"SupMedia", "optSupMedia", 1, "Superficie media (ha)", false, {"Superficie media (ha)"}},
};

class EvolucionIncendios : public VentanaIncendios, public ::testing::WithParamInterface<CasoGrafico> {};

TEST_P(EvolucionIncendios, GraficoPorAnioEnOrden) {
  const CasoGrafico& c = GetParam();
  Abre();
  Pestana(1);
  EXPECT_EQ(Panel(3), "Evolución de los incendios");
  ASSERT_TRUE(rejilla()->isVisible());
  EXPECT_EQ(rejilla()->NomTabla(), "T250");
  EXPECT_EQ(rejilla()->AjusteTabla(), 12);
  EXPECT_EQ(Panel(4), "250. EVOLUCIÓN DE LOS INCENDIOS FORESTALES");
  // The table loads on entering the tab, but no chart is drawn until an option is pressed.
  for (const char* o : {"optSupTotal", "optNumIncendios", "optSupMedia"})
    EXPECT_FALSE(Hijo<QRadioButton>(o)->isChecked()) << o;
  EXPECT_FALSE(grafico(1)->isVisible());
  EXPECT_FALSE(grafico(2)->isVisible());

  Opcion(c.opcion);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_EQ(Panel(4), Hijo<QRadioButton>(c.opcion)->text());
  Chart* g = grafico(c.grafico);
  ASSERT_TRUE(g->isVisible());
  // 3 - n gives the other chart: 1 for 2 and 2 for 1.
  EXPECT_FALSE(grafico(3 - c.grafico)->isVisible());
  EXPECT_EQ(g->TitleText(), c.titulo);
  EXPECT_EQ(g->ShowLegend(), c.leyenda);
  EXPECT_EQ(g->ColumnCount(), c.grafico);
  for (int i = 0; i < c.series.size(); ++i) EXPECT_EQ(EtiquetaSerie(g, i + 1), c.series[i]);

  // Index 0 of each row is not one of the requested columns, so these start at 1: f[1] is
  // NumIncendios, f[2] SupQuemada, f[3] SupArboladaQuemada and f[4] SuperficieMedia.
  const auto filas = PorAnio(QStringLiteral("NumIncendios, SupQuemada, SupArboladaQuemada, SuperficieMedia"),
                             QStringLiteral("T250"));
  // Must hold before the loop, which uses the row's index to reach into the chart's values.
  ASSERT_EQ(filas.size(), 12);
  const Serie s1 = LeeSerie(g, 1);
  EXPECT_EQ(s1.categorias, Anios());  // stored out of order, drawn in year order; the total row left out
  for (int i = 0; i < filas.size(); ++i) {
    const QVariantList& f = filas[i];
    // By default nearbyint takes a half to the even neighbour, so 40.5 becomes 40 and not 41.
    auto r = [](const QVariant& v) { return std::nearbyint(v.toDouble()); };
    if (c.grafico == 2) {
      // The unwooded area is the total less the wooded part, each rounded before subtracting:
      // 120.5 and 40.5 give 120 - 40 = 80.
      EXPECT_EQ(s1.valores[i], r(f[2]) - r(f[3])) << i;
      EXPECT_EQ(g->Value(i + 1, 2), r(f[3])) << i;
    } else if (QByteArray(c.opcion) == "optNumIncendios") {
      EXPECT_EQ(s1.valores[i], f[1].toDouble()) << i;
    } else {
      EXPECT_EQ(s1.valores[i], f[4].toDouble()) << i;
    }
  }
  // The sample's worked years: 120.5 of which 40.5 wooded (2001), a mean of 12.25 (2004).
  if (c.grafico == 2) {
    // The list counts from 0 and Value() from 1, so valores[5] and row 6 are the same year, 2001.
    // The first year is thus 1996.
    EXPECT_EQ(s1.valores[5], 80.0);
    EXPECT_EQ(g->Value(6, 2), 40.0);
  } else if (QByteArray(c.opcion) == "optSupMedia") {
    EXPECT_EQ(s1.valores[8], 12.25);
  }
}

INSTANTIATE_TEST_SUITE_P(, EvolucionIncendios, ::testing::ValuesIn(kGraficos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(VentanaIncendios, OtraOpcionCambiaDeGrafico) {
  Abre();
  Pestana(1);
  Opcion("optSupTotal");
  ASSERT_TRUE(grafico(2)->isVisible());
  Opcion("optNumIncendios");
  EXPECT_FALSE(grafico(2)->isVisible());
  EXPECT_TRUE(grafico(1)->isVisible());
  Pestana(0);
  EXPECT_FALSE(grafico(1)->isVisible());
  // Coming back must not restore the earlier choice: the chart stays hidden and its option is no
  // longer marked.
  Pestana(1);
  EXPECT_FALSE(grafico(1)->isVisible());
  EXPECT_FALSE(Hijo<QRadioButton>("optNumIncendios")->isChecked());
}

// A Null in a charted column is an empty cell, drawn as 0; the chart is whole and no box shows.
TEST_F(VentanaIncendios, UnNuloSeDibujaComoCero) {
  // One column for each chart tried below. SupQuemada keeps its value, so the total chart also
  // shows what a subtraction with one Null side gives.
  Cambia("UPDATE T250 SET NumIncendios = NULL, SupArboladaQuemada = NULL WHERE Año = 1999");
  Abre();
  Pestana(1);
  for (const char* o : {"optNumIncendios", "optSupTotal"}) {
    Opcion(o);
    EXPECT_TRUE(mensajes.empty()) << o << UltimoMensaje().toStdString();
    Chart* g = grafico(QByteArray(o) == "optSupTotal" ? 2 : 1);
    ASSERT_TRUE(g->isVisible()) << o;
    const Serie s = LeeSerie(g, 1);
    ASSERT_EQ(s.categorias, Anios()) << o;
    // Index 3 is 1999. The cell must be empty, not hold a 0, and the next year must keep its
    // value, so the gap does not shift or cut short the series.
    EXPECT_EQ(s.valores[3], std::nullopt) << o;
    EXPECT_NE(s.valores[4], std::nullopt) << o;
  }
  // Here the wooded area itself, the second series, is the Null. The chart is still filled because
  // optSupTotal came last in the loop.
  EXPECT_EQ(grafico(2)->Value(4, 2), std::nullopt);
}

// Counts beyond 16 bits are drawn as they are.
TEST_F(VentanaIncendios, CuentasGrandesSinDesbordar) {
  Cambia(
      "UPDATE T250 SET NumIncendios = 70000, SupQuemada = 3000000000.5, SupArboladaQuemada = 0 WHERE Año = "
      "2000");
  Abre();
  Pestana(1);
  Opcion("optNumIncendios");
  // Row 5 is the year 2000. 70000 is above 65535, the most that 16 bits can hold.
  EXPECT_EQ(grafico(1)->Value(5, 1), 70000.0);
  Opcion("optSupTotal");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // Beyond 32 bits signed as well, which end at 2147483647. The half goes to the even 3000000000,
  // and the wooded part taken away is 0.
  EXPECT_EQ(grafico(2)->Value(5, 1), 3000000000.0);
}

// Without T250 on show there is nothing to chart.
TEST_F(VentanaIncendios, SinTablaNoHayGrafico) {
  // Only the table's entry in the metadata goes; the rows of T250 are still there, so a chart
  // could be drawn if the option did not depend on the grid.
  Cambia("DELETE FROM NombresTablas WHERE CodTabla = 'T250'");
  Abre();
  Pestana(1);
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_EQ(Panel(4), "");
  mensajes.clear();  // the loader's own box on the missing metadata
  Opcion("optNumIncendios");
  // The panel follows the chosen option even though no chart comes of it.
  EXPECT_EQ(Panel(4), "Número de incendios");
  EXPECT_FALSE(grafico(1)->isVisible());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(VentanaIncendios, UnErrorDaLaCajaDeLaVentana) {
  // The table loads (its metadata follows the rename) but the chart's query fails.
  Cambia("ALTER TABLE T250 RENAME COLUMN SuperficieMedia TO Media");
  Cambia(
      "UPDATE NombresCampos SET NomCampo = 'Media' WHERE CodTabla = 'T250' AND NomCampo = 'SuperficieMedia'");
  Abre();
  Pestana(1);
  // Needed for the test to mean anything: with no table on show the option draws nothing and gives
  // no box, so the failing query would never run.
  ASSERT_TRUE(rejilla()->isVisible());
  // The option whose chart reads SuperficieMedia, the column that no longer exists under that
  // name.
  Opcion("optSupMedia");
  ASSERT_FALSE(mensajes.empty());
  EXPECT_TRUE(UltimoMensaje().startsWith("¡ Se ha Producido un error !\r\n"))
      << UltimoMensaje().toStdString();
  EXPECT_EQ(mensajes.back().title, "Incendios");
  EXPECT_FALSE(grafico(1)->isVisible());
}

// Pictures for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(VentanaIncendios, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  Abre();
  // A size in twips turned into pixels, 800 by 513.
  w->resize(12000 / 15, 7700 / 15);
  Pulsa(w, "cmdDatosCombustibilidad");
  QTest::qWait(200);
  w->grab().save(carpeta + "/Incendios_reaccion.png");
  Pestana(1);
  Opcion("optSupTotal");
  QTest::qWait(300);
  w->grab().save(carpeta + "/Incendios_evolucion.png");
  Pestana(2);
  QTest::qWait(200);
  w->grab().save(carpeta + "/Incendios_dinamica.png");
}
