// The treeless-land risks window alone on a copy of the sample province.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "platform/grid/TablaVXA3.h"
#include "tests/themes_other/muestra_riesgos.h"
#include "themes_other/DesarboladoRiesgos.h"

namespace {

// Serves as the window's title and as the title of its error box.
const char kCaption[] = "Ámbito de riesgos. Uso forestal monte desarbolado";

}  // namespace

class VentanaDesarbolado : public MuestraRiesgos {
 protected:
  // Fixes the window type, so the tests can call Abre without a template argument.
  void Abre() { MuestraRiesgos::Abre<DesarboladoRiesgos>(); }

  // Clicks the middle of the tab itself instead of setting the index, so the window reacts as it
  // does to a user. Tab 0 is erosion and tab 1 is fires.
  void Pestana(int i) {
    QTabBar* barra = Hijo<QTabWidget>("SSTab1")->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    VaciaEventos();
  }
  // The control's name carries its index in brackets, as in OptIncApartados(1). The temporary
  // UTF-8 bytes live until the whole call ends, long enough for the lookup.
  void Indicador(int i) {
    QTest::mouseClick(Hijo<QRadioButton>(QStringLiteral("OptIncApartados(%1)").arg(i).toUtf8()),
                      Qt::LeftButton);
    VaciaEventos();
  }
  // Button 1 is present for every indicator; button 0 is visible only for the first one.
  void Boton(int i) {
    Pulsa(w, QStringLiteral("cmdDatosIncendio(%1)").arg(i).toUtf8());
    VaciaEventos();
  }
  // Captions sit on labels or on buttons, which share no text() in a common base, so the label is
  // tried first and anything else is read as a button.
  QString Texto(const char* nombre) {
    if (auto* l = qobject_cast<QLabel*>(Hijo(nombre))) return l->text();
    return Hijo<QAbstractButton>(nombre)->text();
  }
  TablaVXA3* rejilla() { return Hijo<TablaVXA3>("grdDatos1"); }
  Chart* grafico() { return Hijo<Chart>("MSChart1"); }
};

TEST_F(VentanaDesarbolado, CadaActivacionVuelveAErosionSinTocarLaConsulta) {
  // A marker query set before opening: it must read the same after each activation and after
  // closing, which shows that this window leaves it alone.
  Globales::ConsultaActual = QStringLiteral("SELECT * FROM T120");
  Abre();
  EXPECT_EQ(w->windowTitle(), kCaption);
  EXPECT_TRUE(static_cast<DesarboladoRiesgos*>(w)->VistaPreviaTeclado());
  auto* tab = Hijo<QTabWidget>("SSTab1");
  ASSERT_EQ(tab->count(), 2);
  EXPECT_EQ(tab->tabText(0), "Erosión");
  EXPECT_EQ(tab->tabText(1), "Incendios");
  // The first pass checks the opening and the second the return after Reactiva. Both must find the
  // same starting state, although the first ends on another tab with a chart visible.
  for (int vez = 0; vez < 2; ++vez) {
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_FALSE(rejilla()->isVisible());
    EXPECT_FALSE(grafico()->isVisible());
    EXPECT_EQ(Panel(2), "Ámbito de riesgo de los montes desarbolados");
    EXPECT_EQ(Panel(3), "Erosión");
    EXPECT_EQ(Panel(4), "");
    EXPECT_EQ(Texto("lblTitulo").split('\n'),
              QStringList({"ÁMBITO DE RIESGOS.", "USO FORESTAL MONTE DESARBOLADO"}));
    EXPECT_EQ(Globales::ConsultaActual, "SELECT * FROM T120");
    // Left on the fire tab with a chart on show; the next activation starts again.
    Pestana(1);
    Indicador(1);
    Boton(1);
    // Makes sure there is something to reset; otherwise the second pass would prove nothing.
    ASSERT_TRUE(grafico()->isVisible());
    Reactiva();
  }
  // Closing blanks panels 2 to 4.
  w->close();
  VaciaEventos();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
  EXPECT_EQ(Globales::ConsultaActual, "SELECT * FROM T120");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(VentanaDesarbolado, ErosionCargaT507dConSuTitulo) {
  Abre();
  Pulsa(w, "cmdDatosErosion");
  VaciaEventos();
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  ASSERT_TRUE(rejilla()->isVisible());
  EXPECT_EQ(rejilla()->NomTabla(), "T507d");
  EXPECT_EQ(rejilla()->AjusteTabla(), 6);
  EXPECT_EQ(rejilla()->Top(), 120);
  // Here panel 4 takes the table's title, unlike the fire buttons, which put the indicator's label
  // there.
  EXPECT_EQ(Panel(4), "507d. Manifestaciones erosivas en monte desarbolado. Porcentaje (%)");
  EXPECT_FALSE(grafico()->isVisible());
}

// One fire indicator: the captions it gives the two buttons, and what each button loads.
struct CasoIndicador {
  const char* nombre;
  int indicador;
  const char* etiqueta1;
  const char* boton1;
  // In twips, compared in whole pixels: 2535 / 15 is 169, and 3732 / 15 drops its fraction to give
  // 248.
  int ancho1;
  bool segundo;  // the second button, its label and the fuel models shown
  const char* tabla1;
  int ajuste1;
  bool grafico;
};

// Only the first indicator has a second button, and only the second draws a chart beside its grid.
const CasoIndicador kIndicadores[] = {
    {"Reaccion", 0, "Combustibilidad", "516d. Combustibilidad en monte desarbolado. Porcentaje (%)", 2535,
     true, "T516d", 0, false},
    {"Evolucion", 1, "Superficie quemada no arbolada", "250d. Superficie quemada de monte desarbolado", 3732,
     false, "T250d", 7, true},
    {"Dinamica", 2, "Presencia y efectividad de la regeneración",
     "517d. Dinámica de la vegetación de monte desarbolado", 3732, false, "T517d", 6, false},
};

class IndicadorIncendio : public VentanaDesarbolado, public ::testing::WithParamInterface<CasoIndicador> {};

TEST_P(IndicadorIncendio, BotonesYTabla) {
  const CasoIndicador& c = GetParam();
  Abre();
  Pestana(1);
  EXPECT_EQ(Panel(3), "Incendios");
  EXPECT_TRUE(Hijo<QRadioButton>("OptIncApartados(0)")->isChecked());  // the tab opens on it
  // Indicator 0 is already chosen when the tab opens, so it is tested in that state without a
  // click.
  if (c.indicador != 0) Indicador(c.indicador);
  EXPECT_EQ(Texto("lblIncIndicador(1)"), c.etiqueta1);
  EXPECT_EQ(Texto("cmdDatosIncendio(1)"), c.boton1);
  EXPECT_EQ(Hijo("cmdDatosIncendio(1)")->width(), c.ancho1 / 15);
  for (const char* n : {"lblIncIndicador(0)", "cmdDatosIncendio(0)", "cmdModelos"})
    EXPECT_EQ(Visible(n), c.segundo) << n;
  if (c.segundo) {
    EXPECT_EQ(Texto("lblIncIndicador(0)"), "Espesor de la capa muerta, césped, musgo y líquenes");
    EXPECT_EQ(Texto("cmdDatosIncendio(0)"),
              "504d. Espesor de la capa protectora en monte desarbolado. Porcentaje (%)");
  }

  Boton(1);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  ASSERT_TRUE(rejilla()->isVisible());
  EXPECT_EQ(rejilla()->NomTabla(), c.tabla1);
  EXPECT_EQ(rejilla()->AjusteTabla(), c.ajuste1);
  EXPECT_EQ(rejilla()->Top(), 120);
  EXPECT_EQ(Panel(4), c.etiqueta1);  // the indicator, not the table's title
  EXPECT_EQ(grafico()->isVisible(), c.grafico);

  if (c.segundo) {
    // The second button replaces the table and the label left by the first while the window stays
    // on the same indicator.
    Boton(0);
    EXPECT_EQ(rejilla()->NomTabla(), "T504d");
    EXPECT_EQ(rejilla()->AjusteTabla(), 0);
    EXPECT_EQ(Panel(4), "Espesor de la capa muerta, césped, musgo y líquenes");
    Pulsa(w, "cmdModelos");
    VaciaEventos();
    // The window registry is asked, because the fuel models open as a window of their own and not
    // as a child of this one.
    EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("ModCombustible")), nullptr);
  }
  // A change of indicator hides what was shown.
  Indicador((c.indicador + 1) % 3);
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_FALSE(grafico()->isVisible());
  EXPECT_EQ(Panel(4), "");
}

INSTANTIATE_TEST_SUITE_P(, IndicadorIncendio, ::testing::ValuesIn(kIndicadores),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(VentanaDesarbolado, GraficoDelAreaQuemadaPorAnio) {
  Abre();
  Pestana(1);
  Indicador(1);
  Boton(1);
  Chart* g = grafico();
  ASSERT_TRUE(g->isVisible());
  EXPECT_EQ(g->TitleText(), "Superficie no arbolada quemada (ha)");
  EXPECT_TRUE(g->ShowLegend());
  EXPECT_EQ(g->ColumnCount(), 1);
  EXPECT_EQ(EtiquetaSerie(g, 1), "Sup. no arbolada");
  const Serie s = LeeSerie(g, 1);
  EXPECT_EQ(s.categorias, Anios());  // year order; the total row without a year left out
  // The same figures read straight from the table in year order, with the year in field 0 and the
  // area in field 1.
  const auto filas = PorAnio(QStringLiteral("SupNoArboladaQuemada"), QStringLiteral("T250d"));
  ASSERT_EQ(filas.size(), 12);
  // The chart holds whole hectares. nearbyint rounds halves to even in the default mode, so 312.5
  // gives 312 where std::round would give 313.
  for (int i = 0; i < filas.size(); ++i) EXPECT_EQ(s.valores[i], std::nearbyint(filas[i][1].toDouble())) << i;
  EXPECT_EQ(s.valores[5], 80.0);   // 2001
  EXPECT_EQ(s.valores[7], 312.0);  // 2003: 312.5 to the even neighbour
}

// What a table that does not load leaves: each button's wording, the grid hidden, no chart.
struct CasoFallo {
  const char* nombre;
  const char* sql;
  // Zero or more selects the fire tab and that indicator, and the load is then started with button
  // 1.
  int indicador;  // -1: the erosion button
  const char* mensaje;
};

// Two ways for a load to find nothing: the table has no rows, or its entry in NombresTablas is
// gone. The texts are compared exactly, so the blank at the end of the erosion message counts.
const CasoFallo kFallos[] = {
    {"Erosion", "DELETE FROM T507d", -1, "No se localiza nada. "},
    {"Combustibilidad", "DELETE FROM T516d", 0, "No se localiza nada."},
    {"Evolucion", "DELETE FROM NombresTablas WHERE CodTabla = 'T250d'", 1, "No se localiza nada."},
};

class FalloDesarbolado : public VentanaDesarbolado, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FalloDesarbolado, MensajeYRejillaOculta) {
  const CasoFallo& c = GetParam();
  Cambia(c.sql);
  Abre();
  if (c.indicador >= 0) {
    Pestana(1);
    if (c.indicador > 0) Indicador(c.indicador);
    Boton(1);
  } else {
    Pulsa(w, "cmdDatosErosion");
    VaciaEventos();
  }
  // Stops here if no box came, since back() on an empty vector is undefined.
  ASSERT_FALSE(mensajes.empty());
  EXPECT_EQ(UltimoMensaje(), c.mensaje);
  EXPECT_EQ(mensajes.back().title, "VXA3");
  EXPECT_EQ(mensajes.back().icon, msg::Icon::Critical);
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_FALSE(grafico()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, FalloDesarbolado, ::testing::ValuesIn(kFallos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The grid never keeps the previous button's table under the new label.
TEST_F(VentanaDesarbolado, LaTablaAnteriorNoQuedaBajoOtraEtiqueta) {
  // Only the second button's table is emptied, so the first still loads and leaves a grid that
  // could linger.
  Cambia("DELETE FROM T504d");
  Abre();
  Pestana(1);
  Boton(1);
  ASSERT_TRUE(rejilla()->isVisible());
  EXPECT_EQ(rejilla()->NomTabla(), "T516d");
  Boton(0);
  EXPECT_EQ(UltimoMensaje(), "No se localiza nada.");
  // The label changes even though the load fails, so the old grid has to be hidden or T516d would
  // stand under the wrong heading.
  EXPECT_EQ(Panel(4), "Espesor de la capa muerta, césped, musgo y líquenes");
  EXPECT_FALSE(rejilla()->isVisible());
}

TEST_F(VentanaDesarbolado, UnErrorDaLaCajaCompacta) {
  // With the table gone the query itself fails, unlike an emptied table. The box then carries the
  // window's caption instead of VXA3.
  Cambia("DROP TABLE T250d");
  Abre();
  Pestana(1);
  Indicador(1);
  Boton(1);
  ASSERT_FALSE(mensajes.empty());
  // Only the opening is compared, as the rest is the error's own text.
  EXPECT_TRUE(UltimoMensaje().startsWith("¡Se ha producido un error!\r\n")) << UltimoMensaje().toStdString();
  EXPECT_EQ(mensajes.back().title, kCaption);
  EXPECT_EQ(mensajes.back().icon, msg::Icon::Critical);
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_FALSE(grafico()->isVisible());
}

// Pictures for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(VentanaDesarbolado, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  Abre();
  // The size is given in twips: 817 by 513 pixels.
  w->resize(12255 / 15, 7700 / 15);
  Pulsa(w, "cmdDatosErosion");
  // Waits with events running, so that the grid is painted before the picture is taken.
  QTest::qWait(200);
  w->grab().save(carpeta + "/DesarboladoRiesgos_erosion.png");
  Pestana(1);
  Indicador(1);
  Boton(1);
  QTest::qWait(300);
  w->grab().save(carpeta + "/DesarboladoRiesgos_evolucion.png");
}
