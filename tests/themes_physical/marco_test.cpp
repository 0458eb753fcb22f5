// The frame's column check boxes over a grid.
#include <QCheckBox>
#include <QTableView>

#include "platform/grid/TablaVXA3.h"
#include "tests/themes_physical/entorno_fisico.h"

namespace {

// Builds two small windows on FormularioAmbito to test its grid helpers apart from any theme
// window. ConColumnas ties three check boxes to the columns of one grid, and ConFilas loads a
// table and its twin from a FilaTabla. Both load inside EjecutaCarga, so a database error ends in
// a message box and not in the test. Provincia sets the data and has to run before the load that
// is to meet them.
class ConColumnas : public FormularioAmbito {
 public:
  ConColumnas() : FormularioAmbito(QStringLiteral("ConColumnas"), QStringLiteral("Prueba")) {
    rejilla = CreaRejilla(QStringLiteral("grdDatos"));
    for (int i = 0; i < 3; ++i) {
      auto* c = new QCheckBox(QString::number(i), this);
      c->setChecked(true);
      casillas << c;
    }
    // Connected last, once the list is full and the boxes are ticked, so setting up their first
    // state cannot act on the grid.
    ConectaColumnas(casillas, rejilla, desplazamiento);
  }
  void Carga() {
    EjecutaCarga([this] {
      // The rest runs only if the table was loaded. The box states are applied before the grid is
      // shown, so an unticked column does not appear for a moment.
      if (CargaRejilla(rejilla, QStringLiteral("T105"))) {
        AplicaColumnasVisibles(casillas);
        rejilla->setVisible(true);
      }
    });
  }
  using FormularioAmbito::EstadoControlArray;
  using FormularioAmbito::PonErrorCompacto;
  // Counts the activations; showing the window must give exactly one.
  void InicializaAmbito() override { ++activaciones; }

  TablaVXA3* rejilla;
  QList<QCheckBox*> casillas;
  // With 1, box 0 stands for column 2, box 1 for column 3 and box 2 for column 4.
  int desplazamiento = 1;
  int activaciones = 0;
};

bool Oculta(TablaVXA3* g, int columna) { return g->vista()->isColumnHidden(columna); }

}  // namespace

TEST_F(EntornoFisico, ColumnBoxesShowAndHideTheirColumnsAndSurviveAReload) {
  ConColumnas w;
  w.show();
  EXPECT_EQ(w.activaciones, 1);
  w.Carga();
  ASSERT_TRUE(w.rejilla->isVisible());
  // Box i stands for column i + 1 plus the window's offset.
  QTest::mouseClick(w.casillas[1], Qt::LeftButton);
  EXPECT_TRUE(Oculta(w.rejilla, 3));
  EXPECT_FALSE(Oculta(w.rejilla, 2));
  // Box 1 is still unticked, so the reload must leave column 3 hidden.
  w.Carga();
  EXPECT_TRUE(Oculta(w.rejilla, 3));
  // Ticked from code, the box shows its column again; Enabled follows.
  FormularioAmbito::EstadoControlArray(w.casillas, false, true);
  EXPECT_FALSE(Oculta(w.rejilla, 3));
  for (QCheckBox* c : w.casillas) EXPECT_FALSE(c->isEnabled());
  // With the default arguments the boxes are enabled again.
  FormularioAmbito::EstadoControlArray(w.casillas);
  for (QCheckBox* c : w.casillas) EXPECT_TRUE(c->isEnabled());
  // While the grid is hidden a box changes nothing.
  w.rejilla->setVisible(false);
  // This click unticks box 0, which would hide column 2 if the grid were visible.
  QTest::mouseClick(w.casillas[0], Qt::LeftButton);
  EXPECT_FALSE(Oculta(w.rejilla, 2));
}

TEST_F(EntornoFisico, ATableButtonsErrorIsToldInTheWindowsWording) {
  // The two openings differ in spacing and in the capital P, so the start of the text tells which
  // one was used.
  const std::pair<bool, const char*> casos[] = {{false, "¡ Se ha Producido un error !\r\n"},
                                                {true, "¡Se ha producido un error!\r\n"}};
  Provincia({}, {QStringLiteral("T105")});
  for (const auto& [compacto, texto] : casos) {
    mensajes.clear();
    // A new window for each wording, and the choice is made before the load that fails.
    ConColumnas w;
    w.PonErrorCompacto(compacto);
    w.show();
    w.Carga();
    ASSERT_EQ(mensajes.size(), 1u) << compacto;
    EXPECT_TRUE(mensajes[0].text.startsWith(QString::fromUtf8(texto))) << mensajes[0].text.toStdString();
    EXPECT_EQ(mensajes[0].title, "Prueba");
    EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

namespace {

class ConFilas : public FormularioAmbito {
 public:
  ConFilas() : FormularioAmbito(QStringLiteral("ConFilas"), QStringLiteral("Prueba")) {
    rejilla = CreaRejilla(QStringLiteral("grdDatos1"));
    gemela = CreaRejilla(QStringLiteral("grdDatos2"));
    // Both start hidden, so one that is visible later was shown by the load.
    for (TablaVXA3* g : {rejilla, gemela}) g->setVisible(false);
  }
  void Carga(const FilaTabla& fila) {
    // Keeps the result for the test to read. If the load raises an error, the assignment is
    // skipped and the earlier value stays.
    EjecutaCarga([this, &fila] { cargada = CargaFila(fila, rejilla, gemela); });
  }
  void InicializaAmbito() override {}

  TablaVXA3* rejilla;
  TablaVXA3* gemela;
  bool cargada = false;
};

}  // namespace

TEST_F(EntornoFisico, ATableRowLoadsItsTableAndItsTwinWithTheirOwnValues) {
  // Filled by position, so a change in the order of the fields would shift these values. The last
  // one, 151, is not checked here.
  const FormularioAmbito::FilaTabla conGemela{QStringLiteral("105. Superficie por uso y altitud"),
                                              QStringLiteral("T105"),
                                              QStringLiteral("105. SUPERFICIE POR USO Y ALTITUD."),
                                              1620,
                                              7,
                                              QStringLiteral("T105p"),
                                              2700,
                                              5,
                                              1750,
                                              151};
  ConFilas w;
  w.show();
  w.Carga(conGemela);
  EXPECT_TRUE(w.cargada);
  EXPECT_EQ(Panel(4), "105. SUPERFICIE POR USO Y ALTITUD.");
  EXPECT_TRUE(w.rejilla->isVisible());
  EXPECT_EQ(w.rejilla->NomTabla(), "T105");
  // 1620 and 2700 are whole pixels, 108 and 180 at 15 twips each, so both tops come back
  // unchanged.
  EXPECT_EQ(w.rejilla->Top(), 1620);
  EXPECT_EQ(w.rejilla->AjusteTabla(), 7);
  EXPECT_TRUE(w.gemela->isVisible());
  EXPECT_EQ(w.gemela->NomTabla(), "T105p");
  EXPECT_EQ(w.gemela->Top(), 2700);
  EXPECT_EQ(w.gemela->AjusteTabla(), 5);
  EXPECT_EQ(w.gemela->AnchoPrimeraColumna(), 1750);
  EXPECT_TRUE(mensajes.empty());

  // No title given: panel 4 shows the table's own; an empty twin is told and stays hidden.
  Provincia({QStringLiteral("T108p")});
  ConFilas otra;
  otra.show();
  // Only the fields needed are set; the title stays empty on purpose.
  FormularioAmbito::FilaTabla sinTitulo;
  sinTitulo.codigo = QStringLiteral("T108");
  sinTitulo.top = 1620;
  sinTitulo.ajuste = 8;
  sinTitulo.gemela = QStringLiteral("T108p");
  otra.Carga(sinTitulo);
  EXPECT_EQ(Panel(4), "108. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ALTITUD.");
  EXPECT_TRUE(otra.rejilla->isVisible());
  EXPECT_FALSE(otra.gemela->isVisible());
  // The first half left no message, so this one belongs to the empty twin.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No se localiza nada. ");
}

TEST_F(EntornoFisico, ATableRowCanWaitForItsTableBeforePanel4AndTheTwin) {
  FormularioAmbito::FilaTabla fila;
  fila.caption = fila.titulo = QStringLiteral("105. Superficie por uso y altitud");
  fila.codigo = QStringLiteral("T105");
  fila.ajuste = 7;
  fila.gemela = QStringLiteral("T105p");
  fila.ajusteGemela = 5;
  // Leaves the grid at its own top and ignores the row's.
  fila.conservaTop = true;
  // First column of the main grid, in twips.
  fila.ancho = 1300;
  fila.sinAviso = true;
  // Panel 4 and the twin wait until the main table has loaded.
  fila.soloTrasCarga = true;
  // Places the twin from the main grid's lower edge instead of a fixed top.
  fila.gemelaDebajo = true;
  // An empty table: no message, panel 4 and the twin untouched, the grid where it was.
  Provincia({QStringLiteral("T105")});
  ConFilas w;
  w.show();
  w.rejilla->setTop(600);
  // A marker text, so that a panel left alone can be told from one that was emptied.
  BarraEstado::PonTexto(4, QStringLiteral("antes"));
  w.Carga(fila);
  EXPECT_FALSE(w.cargada);
  EXPECT_TRUE(mensajes.empty());
  EXPECT_EQ(Panel(4), "antes");
  EXPECT_FALSE(w.gemela->isVisible());
  EXPECT_EQ(w.gemela->NomTabla(), "");

  // Brings the full sample back while the same window stays open.
  Provincia();
  w.Carga(fila);
  EXPECT_TRUE(w.cargada);
  EXPECT_EQ(Panel(4), fila.titulo);
  EXPECT_EQ(w.rejilla->Top(), 600);
  EXPECT_EQ(w.rejilla->AnchoPrimeraColumna(), 1300);
  ASSERT_TRUE(w.gemela->isVisible());
  EXPECT_EQ(w.gemela->NomTabla(), "T105p");
  // The gap asked for is 10 twips, and cutting to pixels can move either edge by less than 15. The
  // tolerance alone would allow an overlap of 5, which the next check rules out.
  EXPECT_NEAR(w.gemela->Top(), w.rejilla->Top() + w.rejilla->Height() + 10, 15);
  EXPECT_GE(w.gemela->Top(), w.rejilla->Top() + w.rejilla->Height());
}
