// The shrub-cover window on the sample province as a user drives it: the species list with its
// type-ahead, "Ver datos", the column boxes and the strata button.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/controls/combo_box.h"
#include "tests/themes_physical/entorno_muestra.h"
#include "themes_physical/ExistenciasCubiertaarbustiva.h"

// Drives one window with clicks and key presses, then reads the outcome from its child widgets,
// the status panels and the recorded messages. Each test gets its window from Abre and hands it to
// the small look-up helpers, which find the children by object name. The usual path is a species
// in the combo, a press of CmdDatos, then checks on the grid's table, titles and panels. A test
// that needs other data calls Provincia before Abre, because the species list is already filled
// when the window opens.
class ArbustivaTest : public EntornoMuestra {
 protected:
  ExistenciasCubiertaarbustiva* Abre() {
    auto* w = qobject_cast<ExistenciasCubiertaarbustiva*>(
        RegistroVentanas::Muestra(QStringLiteral("ExistenciasCubiertaarbustiva")));
    EXPECT_NE(w, nullptr);
    // A known window size, so the banner rectangle checked in the opening test has a fixed layout
    // to be measured in.
    w->resize(800, 500);
    QApplication::processEvents();
    return w;
  }
  static TablaVXA3* G(QWidget* w) { return Hijo<TablaVXA3>(w, "grdDatos1"); }
  static ComboBox* Especies(QWidget* w) { return Hijo<ComboBox>(w, "cmbespecie"); }
  static QCheckBox* Casilla(QWidget* w, int i) {
    return Hijo<QCheckBox>(w, QStringLiteral("Check(%1)").arg(i));
  }
  // Keeps the combo's own order, so comparing with an ordered query checks the order as well as
  // the names.
  static QStringList Elementos(ComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->ListCount(); ++i) l << c->List(i);
    return l;
  }
  // Types the name's first letters until the type-ahead has chosen it.
  static void Escribe(ComboBox* c, const QString& especie) {
    c->setFocus();
    // Sends one letter per pass and stops as soon as the combo shows the name; a name already
    // chosen gets no key at all. If no match comes, the loop ends with the last letter, so the
    // caller has to check the text itself.
    for (int n = 1; n <= especie.size() && c->currentText() != especie; ++n)
      QTest::keyClick(c, especie[n - 1].toLatin1());
  }
};

TEST_F(ArbustivaTest, OpensWithTheSpeciesOfT502AndTheFirstChosen) {
  ExistenciasCubiertaarbustiva* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Existencias cubierta arbustiva");
  ado::Recordset rs;
  // DISTINCT and ORDER BY matter: the list must show each species once and in this order.
  rs.open(QStringLiteral("SELECT DISTINCT Especie FROM T502 ORDER BY Especie"), Globales::ConexionBD);
  QStringList esperadas;
  for (; !rs.eof(); rs.moveNext()) esperadas << rs.value(0).toString();
  // Stops the test on a poor sample, where the comparison would prove little and first() could
  // meet an empty list.
  ASSERT_GE(esperadas.size(), 5);
  EXPECT_EQ(Elementos(Especies(w)), esperadas);
  EXPECT_EQ(Especies(w)->ListIndex(), 0);
  EXPECT_EQ(Especies(w)->currentText(), esperadas.first());
  EXPECT_TRUE(Especies(w)->font().italic());
  EXPECT_EQ(Panel(2), "Existencia Cubierta Arbustiva");
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(Panel(4), "");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "Botonestratos"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Casilla(w, i)->isChecked()) << i;
  EXPECT_EQ(Hijo<QLabel>(w, "Label1")->text(), "CUBIERTA ARBUSTIVA, FRUTESCENTE Y SUFRUTICOSA");
  // The banner ships with the program.
  auto* banner = Hijo<QLabel>(w, "Image1");
  EXPECT_EQ(banner->pixmap().size(), QSize(1417, 236));
  EXPECT_EQ(banner->geometry(), QRect(32, 54, 752, 167));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ArbustivaTest, VerDatosLoadsTheSpeciesWithTitlesAndTheStrataButton) {
  ExistenciasCubiertaarbustiva* w = Abre();
  const QString especie = Especies(w)->currentText();
  Pulsa(w, "CmdDatos");
  ASSERT_TRUE(mensajes.empty());
  TablaVXA3* g = G(w);
  ASSERT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T502");
  EXPECT_EQ(g->AjusteTabla(), 8);
  EXPECT_EQ(Panel(3), "502. MATORRAL POR ESPECIE Y ESTRATO");
  EXPECT_EQ(Panel(4), especie);
  // The caption is the text of panel 3 plus a full stop, a line break and the species, so both
  // change together.
  EXPECT_EQ(g->TituloCaption(), "502. MATORRAL POR ESPECIE Y ESTRATO.\r\n" + especie);
  // The species is not among the visible titles; the user reads it in panel 4 and in the caption.
  EXPECT_EQ(ColumnasVisibles(g),
            (QStringList{"Estrato", "Presencia (%)", "F.c.c. (%)", "Altura media (dm)"}));
  EXPECT_TRUE(Visible(w, "Botonestratos"));
  Pulsa(w, "Botonestratos");
  EXPECT_NE(RegistroVentanas::Existente(QStringLiteral("Estratos")), nullptr);
}

TEST_F(ArbustivaTest, ASpeciesWithAnApostropheLoadsLikeAnyOther) {
  ExistenciasCubiertaarbustiva* w = Abre();
  // The name holds two single quotes, and a quote ends an SQL text literal unless it is doubled.
  const QString especie = QStringLiteral("Retama monosperma 'Blanca'");
  ASSERT_TRUE(Elementos(Especies(w)).contains(especie));
  Escribe(Especies(w), especie);
  ASSERT_EQ(Especies(w)->currentText(), especie);
  Pulsa(w, "CmdDatos");
  EXPECT_TRUE(mensajes.empty());
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  // A badly quoted criterion could also match nothing without raising an error, so the rows are
  // counted too.
  EXPECT_GT(G(w)->NumRegistros(), 0);
  EXPECT_EQ(Panel(4), especie);
}

TEST_F(ArbustivaTest, TheBoxesHideColumnsAndTheChoiceLastsUntilTheNextActivation) {
  ExistenciasCubiertaarbustiva* w = Abre();
  Pulsa(w, "CmdDatos");
  TablaVXA3* g = G(w);
  QTest::mouseClick(Casilla(w, 1), Qt::LeftButton);
  // Check(1) governs "F.c.c. (%)", the third visible title; the rest keep their order.
  EXPECT_EQ(ColumnasVisibles(g), (QStringList{"Estrato", "Presencia (%)", "Altura media (dm)"}));
  // Another species forces a real reload, which must respect the box left unticked.
  Escribe(Especies(w), Especies(w)->List(2));
  Pulsa(w, "CmdDatos");
  EXPECT_EQ(ColumnasVisibles(g), (QStringList{"Estrato", "Presencia (%)", "Altura media (dm)"}));
  QWidget otra;
  // The other child is announced first, so the notice for this window counts as a change of active
  // child and resets boxes, species, grid and panels.
  FormularioAmbito::NotificaHijaActiva(&otra);
  FormularioAmbito::NotificaHijaActiva(w);
  EXPECT_TRUE(Casilla(w, 1)->isChecked());
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "Botonestratos"));
  EXPECT_EQ(Especies(w)->ListIndex(), 0);
  EXPECT_EQ(Panel(3), "");
  Pulsa(w, "CmdDatos");
  EXPECT_TRUE(ColumnasVisibles(g).contains("F.c.c. (%)"));
  w->close();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
}

TEST_F(ArbustivaTest, NoSpeciesChosenHidesTheGridAndTellsNothing) {
  ExistenciasCubiertaarbustiva* w = Abre();
  // The grid has to be visible first, or finding it hidden at the end would prove nothing.
  Pulsa(w, "CmdDatos");
  ASSERT_TRUE(Visible(w, "grdDatos1"));
  ComboBox* c = Especies(w);
  c->setFocus();
  QTest::keyClick(c, c->currentText()[0].toLatin1());
  // Deleting the only typed letter leaves the combo with no entry chosen, index -1.
  QTest::keyClick(c, Qt::Key_Backspace);
  ASSERT_EQ(c->ListIndex(), -1);
  Pulsa(w, "CmdDatos");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ArbustivaTest, AnEmptyT502LeavesTheListEmptyAndNoStrataButton) {
  Provincia({Vacia("T502")});
  ExistenciasCubiertaarbustiva* w = Abre();
  EXPECT_EQ(Especies(w)->ListCount(), 0);
  Pulsa(w, "CmdDatos");
  EXPECT_FALSE(Visible(w, "grdDatos1"));
  EXPECT_FALSE(Visible(w, "Botonestratos"));
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(ArbustivaTest, ErrorsOfTheListAndOfTheLoadAreToldInTheWindowsBox) {
  struct Caso {
    const char* nombre;
    QString cambio;
    bool alAbrir;
  };
  // A dropped table already fails while the list is filled. The other change leaves the list
  // readable and fails only when the data are loaded.
  const Caso casos[] = {{"lista", QStringLiteral("DROP TABLE T502"), true}, {"carga", Rompe("T502"), false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Provincia({c.cambio});
    mensajes.clear();
    ExistenciasCubiertaarbustiva* w = Abre();
    ASSERT_EQ(mensajes.size(), c.alAbrir ? 1u : 0u);
    if (!c.alAbrir) Pulsa(w, "CmdDatos");
    // One message in total either way: "lista" has 1 from opening, "carga" has 0 from opening and
    // 1 from the button.
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
        << mensajes[0].text.toStdString();
    EXPECT_EQ(mensajes[0].title, "Existencias cubierta arbustiva");
    EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
    EXPECT_FALSE(Visible(w, "grdDatos1"));
    EXPECT_FALSE(Visible(w, "Botonestratos"));
    // An override cursor applies to the whole application, so it must be gone after a failure too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The registry is emptied and filled again so that the next Abre builds a new window on the
    // next case's data.
    RegistroVentanas::Reinicia();
    VaciaEventos();
    themes_physical::RegistraVentanas();
  }
}

// A picture for a person to compare with the design: VXA_CAPTURAS=<folder> (Xvfb).
TEST_F(ArbustivaTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  ExistenciasCubiertaarbustiva* w = Abre();
  Pulsa(w, "CmdDatos");
  // Gives pending layout and painting time to finish before the window is grabbed.
  QTest::qWait(200);
  w->grab().save(carpeta + "/ExistenciasCubiertaarbustiva.png");
}
