// The institutional window on the sample province as a user drives it: the four regimes, every data
// button with its table, twin, layout and tool buttons, the maps, and the loads that fail.
#include "themes_other/Institucional.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "tests/themes_other/entorno_otros.h"

namespace {

// These three are object names of the regime options, used to press them; kCaptionT103 is a
// visible text, expected both on the first button and in panel 4.
const char* const kPropiedad = "OptRegimenPropiedad";
const char* const kProteccion = "OptRegimenProteccion";
const char* const kCinegetico = "OptRegimenCinegetico";
const char* const kCaptionT103 = "103. SUPERFICIE FORESTAL POR USO Y PROPIEDAD";

}  // namespace

// Each test opens the window, presses options and buttons by object name, and checks the two
// grids, the tool buttons and the status panels. Tests that alter the province's data do it before
// Abre.
class InstitucionalTest : public EntornoOtros {
 protected:
  // This name hides the base's template of the same name, so the call has to be qualified.
  Institucional* Abre() { return EntornoOtros::Abre<Institucional>("Institucional"); }
  static TablaVXA3* G(QWidget* w, int n) { return Hijo<TablaVXA3>(w, n == 1 ? "grdDatos1" : "grdDatos2"); }
  // The data buttons on show, by caption.
  static QStringList Botones(QWidget* w) {
    QStringList l;
    for (int i = 1; i <= 5; ++i) {
      auto* b = Hijo<QPushButton>(w, QStringLiteral("cmd%1").arg(i));
      // isVisibleTo ignores whether the window itself is on screen and asks only if the button
      // would show with it. The captions come out in button order, so tests can index them.
      if (b->isVisibleTo(w)) l << b->text();
    }
    return l;
  }
};

TEST_F(InstitucionalTest, OpensOnThePropertyRegimeWithItsThreeButtons) {
  Institucional* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Institucional");
  EXPECT_TRUE(Hijo<QRadioButton>(w, kPropiedad)->isChecked());
  EXPECT_EQ(Botones(w), (QStringList{kCaptionT103,
                                     "106. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y "
                                     "PROPIEDAD",
                                     "117. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y PROPIEDAD"}));
  // Sizes are given in twips, 15 to a pixel at 96 dpi, while Qt answers in pixels: 2235 / 15 is
  // 149.
  EXPECT_EQ(Hijo<QGroupBox>(w, "frmdatos")->height(), 2235 / 15);
  for (const char* n : {"grdDatos1", "grdDatos2", "frmver"}) EXPECT_FALSE(Visible(w, n)) << n;
  EXPECT_EQ(Panel(2), "Institucional");
  EXPECT_EQ(Panel(3), "Régimen de propiedad");
  EXPECT_EQ(Panel(4), "");
  EXPECT_EQ(Hijo<QGroupBox>(w, "frmdatos")->title(), "Mostrar datos de :");
  EXPECT_EQ(Hijo<QAbstractButton>(w, "Botonestratos")->toolTip(), "Visualiza los estratos");
  EXPECT_EQ(Hijo<QWidget>(w, "fraInstitucional")->geometry(), QRect(16, 32, 246, 89));
  EXPECT_TRUE(mensajes.empty());
}

// One data button under one regime, with everything its press must bring. The regime is part of
// the case because cmd1 to cmd3 load other tables when the option changes.
struct BotonRegimen {
  const char* nombre;  // the case's name
  const char* opcion;
  const char* boton;
  const char* tabla1;
  int ajuste1;
  float ancho1;        // first column of the upper grid after the load
  const char* tabla2;  // nullptr: the lower grid stays hidden
  float ancho2;
  bool tituloPropio;  // panel 4: the table's own title, else the button's caption
  // Whether cmdCodigos is on show after the load; estratos says the same for Botonestratos.
  bool codigos;
  bool estratos;
  // The number in the map's file name: 611 stands for PDF/mapa611.pdf. It goes with the regime,
  // not with the button.
  int mapa;
};
// GoogleTest finds this by argument lookup and uses it when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const BotonRegimen& c, std::ostream* os) { *os << c.opcion << ' ' << c.boton; }

class CadaBoton : public InstitucionalTest, public ::testing::WithParamInterface<BotonRegimen> {};

TEST_P(CadaBoton, LoadsItsTablesWithTheirLayoutAndToolsThenTheMapGoesBackToTheButtons) {
  const BotonRegimen& c = GetParam();
  Institucional* w = Abre();
  Pulsa(w, c.opcion);
  const QString regimen = Hijo<QRadioButton>(w, c.opcion)->text();
  EXPECT_EQ(Panel(3), regimen);
  // Noted before the load so that the map button can be shown to bring back the same captions.
  const QStringList botones = Botones(w);
  Pulsa(w, c.boton);
  // The streamed part is evaluated only when the check fails, and then the list has at least one
  // message to index.
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  TablaVXA3* g1 = G(w, 1);
  TablaVXA3* g2 = G(w, 2);
  ASSERT_TRUE(g1->isVisibleTo(w));
  EXPECT_EQ(g1->NomTabla(), c.tabla1);
  EXPECT_EQ(g1->Left(), 4200);
  EXPECT_EQ(g1->AjusteTabla(), c.ajuste1);
  EXPECT_EQ(g1->AnchoPrimeraColumna(), c.ancho1);
  EXPECT_EQ(g2->isVisibleTo(w), c.tabla2 != nullptr);
  if (c.tabla2) {
    // Integer division brings 100 twips down to a whole pixel: 100 / 15 is 6, and 6 * 15 is 90.
    EXPECT_EQ(g1->Top(), 100 / 15 * 15);
    EXPECT_EQ(g2->NomTabla(), c.tabla2);
    EXPECT_EQ(g2->Left(), 4200);
    // The twin sits 10 twips below the lower edge of the upper grid (whole pixels).
    EXPECT_NEAR(g2->Top(), g1->Top() + g1->Height() + 10, 15);
    // The tolerance above is one pixel either way, so this also rules out an overlap. With the
    // upper grid at 90 and 3000 high, 3100 rounds down to 3090, which is just its lower edge.
    EXPECT_GE(g2->Top(), g1->Top() + g1->Height());
    EXPECT_EQ(g2->AjusteTabla(), 5);
    EXPECT_EQ(g2->AnchoPrimeraColumna(), c.ancho2);
    // Each row of the twin is its upper row in percent.
    ASSERT_GT(g2->NumRegistros(), 0);
    // The percentages are rounded, so a row may miss 100 slightly.
    for (int f : FilasDatos(g2)) EXPECT_NEAR(SumaFila(g2, f), 100.0, 0.05) << f;
  }
  EXPECT_EQ(Panel(3), regimen);
  EXPECT_EQ(Panel(4), c.tituloPropio ? g1->TituloCaption() : Hijo<QPushButton>(w, c.boton)->text());
  EXPECT_TRUE(Visible(w, "frmver"));
  EXPECT_TRUE(Visible(w, "cmdMapa"));
  EXPECT_EQ(Visible(w, "cmdCodigos"), c.codigos);
  EXPECT_EQ(Visible(w, "Botonestratos"), c.estratos);

  Pulsa(w, "cmdMapa");
  // Comparing the whole list also proves that loading the tables opened no document of its own.
  EXPECT_EQ(documentos, QStringList{Documento(QStringLiteral("PDF/mapa%1.pdf").arg(c.mapa))});
  EXPECT_EQ(Botones(w), botones);
  for (const char* n : {"grdDatos1", "grdDatos2", "frmver", "cmdMapa"}) EXPECT_FALSE(Visible(w, n)) << n;
  EXPECT_EQ(Panel(3), regimen);
  EXPECT_EQ(Panel(4), "");
  EXPECT_TRUE(mensajes.empty());
}

// The codes button goes with the three property cases and the strata button with T117 and T118.
// The management regime has no case here because it loads its table from the option, without a
// data button.
INSTANTIATE_TEST_SUITE_P(Institucional, CadaBoton,
                         ::testing::Values(BotonRegimen{"PropiedadUso", kPropiedad, "cmd1", "T103", 8, 100,
                                                        "T103p", 1810, false, true, false, 611},
                                           BotonRegimen{"PropiedadFormacion", kPropiedad, "cmd2", "T106", 8,
                                                        100, "T106p", 1200, false, true, false, 611},
                                           BotonRegimen{"PropiedadEstrato", kPropiedad, "cmd3", "T117", 22,
                                                        1200, nullptr, 0, true, true, true, 611},
                                           BotonRegimen{"ProteccionUso", kProteccion, "cmd1", "T104", 8, 100,
                                                        "T104p", 1810, false, false, false, 621},
                                           BotonRegimen{"ProteccionFormacion", kProteccion, "cmd2", "T107", 8,
                                                        100, "T107p", 1200, false, false, false, 621},
                                           BotonRegimen{"ProteccionEstrato", kProteccion, "cmd3", "T118", 22,
                                                        1200, nullptr, 0, true, false, true, 621},
                                           BotonRegimen{"RegimenProteccion", kProteccion, "cmd4", "T620", 8,
                                                        2500, nullptr, 0, true, false, false, 621},
                                           BotonRegimen{"Monumentos", kProteccion, "cmd5", "T621", 8, 1200,
                                                        nullptr, 0, true, false, false, 621},
                                           BotonRegimen{"Cinegetico", kCinegetico, "cmd1", "T630", 22, 200,
                                                        nullptr, 0, false, false, false, 631}),
                         [](const ::testing::TestParamInfo<BotonRegimen>& i) {
                           return std::string(i.param.nombre);
                         });

TEST_F(InstitucionalTest, EachRegimeOffersItsButtonsAndManagementItsTableAtOnce) {
  Institucional* w = Abre();
  Pulsa(w, "cmd1");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  Pulsa(w, kProteccion);
  EXPECT_EQ(Botones(w).size(), 5);
  EXPECT_EQ(Botones(w)[3], "620. RÉGIMEN DE PROTECCIÓN");
  // The frame grows and shrinks with the number of buttons: 3500 / 15 is 233 pixels for five, 950
  // / 15 is 63 for the single one of the hunting regime.
  EXPECT_EQ(Hijo<QGroupBox>(w, "frmdatos")->height(), 3500 / 15);
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(4), "");
  Pulsa(w, kCinegetico);
  EXPECT_EQ(Botones(w), QStringList{"630. RÉGIMEN CINEGÉTICO"});
  EXPECT_EQ(Hijo<QGroupBox>(w, "frmdatos")->height(), 950 / 15);
  EXPECT_EQ(Panel(3), "Régimen cinegético");

  // Puts a table and its tools on show first, so that the management option has something to hide.
  Pulsa(w, "cmd1");
  Pulsa(w, "OptRegimengestion");
  EXPECT_EQ(Panel(3), "Régimen gestión técnica");
  for (const char* n : {"frmdatos", "frmver", "cmdMapa", "grdDatos2"}) EXPECT_FALSE(Visible(w, n)) << n;
  TablaVXA3* g1 = G(w, 1);
  ASSERT_TRUE(g1->isVisibleTo(w));
  // The option alone loads this table; no button is pressed in between.
  EXPECT_EQ(g1->NomTabla(), "T640");
  EXPECT_EQ(g1->AjusteTabla(), 16);
  EXPECT_EQ(g1->AnchoPrimeraColumna(), 800);
  EXPECT_EQ(Panel(4), g1->TituloCaption());
  EXPECT_EQ(Panel(4), "640. RÉGIMEN DE GESTIÓN TÉCNICA");
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(InstitucionalTest, AFailedUpperLoadKeepsTheShownPairAndPanel4) {
  // One empty table for each way of loading: T106 has a twin, T118 is loaded alone by a button,
  // and T640 comes straight from an option.
  Provincia({Vacia("T106"), Vacia("T118"), Vacia("T640")});
  Institucional* w = Abre();
  Pulsa(w, "cmd1");
  ASSERT_TRUE(Visible(w, "grdDatos2"));
  // The empty table brings no message; its twin is not loaded under the table on show.
  Pulsa(w, "cmd2");
  EXPECT_TRUE(mensajes.empty());
  // Both grids still hold what cmd1 loaded. Had T106p been loaded, the lower grid would show
  // percentages of a table that is not above it.
  EXPECT_EQ(G(w, 1)->NomTabla(), "T103");
  EXPECT_EQ(G(w, 2)->NomTabla(), "T103p");
  EXPECT_TRUE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(Visible(w, "grdDatos2"));
  EXPECT_EQ(Panel(4), kCaptionT103);

  Pulsa(w, kProteccion);
  Pulsa(w, "cmd3");
  // Changing regime had already hidden the first pair, so after this failed load there is nothing
  // to keep and panel 4 stays empty.
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  EXPECT_EQ(Panel(4), "");
  Pulsa(w, "OptRegimengestion");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(4), "");
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(InstitucionalTest, ADatabaseErrorIsToldInTheWindowsBox) {
  Provincia({Rompe("T104"), Rompe("T640")});
  Institucional* w = Abre();
  Pulsa(w, kProteccion);
  Pulsa(w, "cmd1");
  // At least one box is required here, and only the first is examined; the index below needs it to
  // exist.
  ASSERT_GE(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Institucional");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  // The override cursor applies to the whole application, so one left behind by a failed load
  // would stay over every window.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(Visible(w, "grdDatos2"));
  mensajes.clear();
  Pulsa(w, "OptRegimengestion");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].title, "Institucional");
  // The regime is named in panel 3 even though its table could not be loaded.
  EXPECT_EQ(Panel(3), "Régimen gestión técnica");
}

TEST_F(InstitucionalTest, TheToolButtonsOpenTheLookUps) {
  Institucional* w = Abre();
  // T117 is the one table of the property regime that brings both tool buttons, so a single load
  // is enough for the two look-ups.
  Pulsa(w, "cmd3");
  Pulsa(w, "cmdCodigos");
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("CodPropiedad")), nullptr);
  Pulsa(w, "Botonestratos");
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("Estratos")), nullptr);
}

TEST_F(InstitucionalTest, ComingBackMarksThePropertyRegimeAndShowsIt) {
  Institucional* w = Abre();
  // Stands for another child window: announcing it as active and then w again imitates the user
  // leaving and coming back.
  QWidget otra;
  Pulsa(w, kCinegetico);
  Pulsa(w, "cmd1");
  FormularioAmbito::NotificaHijaActiva(&otra);
  FormularioAmbito::NotificaHijaActiva(w);
  EXPECT_TRUE(Hijo<QRadioButton>(w, kPropiedad)->isChecked());
  EXPECT_EQ(Botones(w).size(), 3);
  EXPECT_EQ(Botones(w)[0], kCaptionT103);
  EXPECT_EQ(Panel(3), "Régimen de propiedad");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  // Also from the management regime, whose table goes.
  Pulsa(w, "OptRegimengestion");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  FormularioAmbito::NotificaHijaActiva(&otra);
  FormularioAmbito::NotificaHijaActiva(w);
  EXPECT_TRUE(Hijo<QRadioButton>(w, kPropiedad)->isChecked());
  // The management regime had hidden the button frame, so the return has to show it again as well
  // as mark the option.
  EXPECT_TRUE(Visible(w, "frmdatos"));
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_EQ(Panel(3), "Régimen de propiedad");
}

TEST_F(InstitucionalTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  // Runs only when the variable names a folder; otherwise the test counts as skipped and writes
  // nothing.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  Institucional* w = Abre();
  w->resize(760, 540);
  Pulsa(w, "cmd1");
  // qWait keeps processing events, which lets the layout and the painting finish before the window
  // is grabbed.
  QTest::qWait(200);
  w->grab().save(carpeta + "/Institucional.png");
  Pulsa(w, kProteccion);
  Pulsa(w, "cmd3");
  QTest::qWait(200);
  w->grab().save(carpeta + "/Institucional-estrato.png");
}
