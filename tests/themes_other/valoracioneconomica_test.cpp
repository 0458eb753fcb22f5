// The economic valuation window alone, on a copy of the sample province: the four aspects, the
// data and map buttons, and the aspect kept through an activation.
#include "themes_other/Valoracioneconomica.h"

#include <QDir>
#include <QRadioButton>
#include <QToolButton>

#include "platform/grid/TablaVXA3.h"
#include "tests/themes_other/copia_muestra.h"

// The tests reach the controls by object name, so renaming one in the window still compiles and
// fails only here, at run time.
class ValoracionTest : public CopiaMuestra {
 protected:
  void Abre() { CopiaMuestra::Abre<Valoracioneconomica>(); }
  // mouseClick without a position hits the middle of the option. The events are drained so that
  // the checks that follow see the settled window.
  void Elige(const char* opcion) {
    QTest::mouseClick(Hijo<QRadioButton>(opcion), Qt::LeftButton);
    VaciaEventos();
  }
  TablaVXA3* Rejilla() { return Hijo<TablaVXA3>("grdDatos"); }

  // The document the map button handed to the desktop: its name, and that it is there.
  void EsperaMapa(const char* mapa) {
    // Stops the helper before documentos[0] is read from an empty list. It ends the helper alone,
    // so the calling test goes on to its next line.
    ASSERT_EQ(documentos.size(), 1u);
    // Only the end of the path is compared, ignoring case: a file under "PDF/mapa821.pdf"
    // satisfies "/pdf/mapa821.pdf".
    EXPECT_TRUE(documentos[0].endsWith(QString::fromLatin1(mapa), Qt::CaseInsensitive))
        << documentos[0].toStdString();
    EXPECT_TRUE(QFileInfo(documentos[0]).isFile()) << documentos[0].toStdString();
    // Emptied so that a later call in the same test can again demand exactly one document, as the
    // folder loop below does.
    documentos.clear();
  }
};

TEST_F(ValoracionTest, OpensOnTheProductiveAspectWithTheDataButton) {
  Abre();
  EXPECT_EQ(w->windowTitle(), "Valoración económica");
  EXPECT_EQ(Panel(2), "Valoración Económica");
  EXPECT_EQ(Panel(3), "Aspecto Productivo");
  EXPECT_TRUE(Visible("cmdDatos"));
  EXPECT_FALSE(Visible("cmdMapa"));
  EXPECT_FALSE(Visible("grdDatos"));
  EXPECT_EQ(Hijo<QToolButton>("cmdDatos")->text(), "V&er datos");
  EXPECT_EQ(Hijo<QToolButton>("cmdMapa")->text(), "&Ver mapa");
  // The two buttons share one place and take turns in it, so a state with both visible would leave
  // one covering the other.
  EXPECT_EQ(Hijo("cmdDatos")->geometry(), Hijo("cmdMapa")->geometry());
  // The map button comes on show with the data press, hence this order.
  Pulsa(w, "cmdDatos");
  Pulsa(w, "cmdMapa");
  EsperaMapa("mapa821.pdf");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

// The expected texts hold accents and are read back with fromUtf8. nombre ends up in the test's
// name, so it must be unique and made of plain letters or digits.
struct CasoAspecto {
  const char* nombre;
  const char* opcion;
  const char* texto;
  const char* panel3;
  const char* mapa;
};

const CasoAspecto kAspectos[] = {
    {"Productivo", "optProductivo", "Aspecto productivo", "Aspecto Productivo", "/pdf/mapa821.pdf"},
    {"Recreativo", "optRecreativo", "Aspecto recreativo", "Aspecto Recreativo", "/pdf/mapa831.pdf"},
    {"Ambiental", "optAmbiental", "Aspecto ambiental", "Aspecto Ambiental", "/pdf/mapa841.pdf"},
    {"Economico", "optEconomico", "Valor económico total", "Aspecto Económico", "/pdf/mapa851.pdf"},
};

class AspectoValoracion : public ValoracionTest, public ::testing::WithParamInterface<CasoAspecto> {};

TEST_P(AspectoValoracion, ShowsTheSameTableAndItsOwnMap) {
  const CasoAspecto& c = GetParam();
  Abre();
  // From a shown table, so that the option is seen to put the data button back.
  Pulsa(w, "cmdDatos");
  ASSERT_TRUE(Visible("grdDatos"));
  // In the Productivo case this click repeats the aspect the window opened on, so it must put the
  // data button back even though the choice does not change.
  Elige(c.opcion);
  EXPECT_EQ(Hijo<QRadioButton>(c.opcion)->text(), QString::fromUtf8(c.texto));
  EXPECT_EQ(Panel(3), QString::fromUtf8(c.panel3));
  EXPECT_FALSE(Visible("grdDatos"));
  EXPECT_FALSE(Visible("cmdMapa"));
  EXPECT_TRUE(Visible("cmdDatos"));

  // The first data press may have left the same title in panel 4. Blanking it proves that the next
  // press writes it.
  BarraEstado::PonTexto(4, QString());
  Pulsa(w, "cmdDatos");
  EXPECT_TRUE(Visible("grdDatos"));
  EXPECT_EQ(Rejilla()->NomTabla(), "T850");
  EXPECT_EQ(Rejilla()->NumRegistros(), 4);
  EXPECT_EQ(Rejilla()->AjusteTabla(), 13);
  EXPECT_EQ(Rejilla()->AnchoPrimeraColumna(), 1500);
  EXPECT_EQ(Panel(4), Rejilla()->TituloCaption());
  EXPECT_TRUE(Visible("cmdMapa"));
  EXPECT_FALSE(Visible("cmdDatos"));

  Pulsa(w, "cmdMapa");
  EsperaMapa(c.mapa);
  EXPECT_FALSE(Visible("grdDatos"));
  EXPECT_TRUE(Visible("cmdDatos"));
  EXPECT_FALSE(Visible("cmdMapa"));
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // Qt stacks override cursors. A null result means that whatever wait cursor was pushed has also
  // been popped.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, AspectoValoracion, ::testing::ValuesIn(kAspectos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ValoracionTest, AnActivationKeepsTheMarkedAspectForPanel3AndTheMap) {
  Abre();
  Elige("optAmbiental");
  Pulsa(w, "cmdDatos");
  // A marker text the window would not write itself: finding it after the activation shows that
  // panel 4 was left alone, while the grid was hidden.
  BarraEstado::PonTexto(4, QStringLiteral("título"));
  Reactiva();
  EXPECT_TRUE(Hijo<QRadioButton>("optAmbiental")->isChecked());
  EXPECT_EQ(Panel(3), "Aspecto Ambiental");
  EXPECT_EQ(Panel(4), "título");
  EXPECT_FALSE(Visible("grdDatos"));
  EXPECT_TRUE(Visible("cmdDatos"));
  Pulsa(w, "cmdDatos");
  Pulsa(w, "cmdMapa");
  EsperaMapa("mapa841.pdf");
}

TEST_F(ValoracionTest, TheMapSpelledWithACapitalPIsFoundWhateverTheFolderIsCalled) {
  // The data folder of the build names it "PDF"; a tree with "Pdf" or "pdf" is found as well.
  for (const char* carpeta : {"Pdf", "pdf"}) {
    SCOPED_TRACE(carpeta);
    QTemporaryDir datos;
    ASSERT_TRUE(QDir(datos.path()).mkpath(QString::fromLatin1(carpeta)));
    QFile f(datos.path() + "/" + carpeta + "/mapa841.pdf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The window is opened in the first round only, so the second round passes only if the data
    // folder is read again after opening. Each temporary folder is deleted at the end of its
    // round.
    Globales::RutaDatos = datos.path();
    if (!w) Abre();
    Elige("optAmbiental");
    Pulsa(w, "cmdDatos");
    Pulsa(w, "cmdMapa");
    EsperaMapa("mapa841.pdf");
  }
}

TEST_F(ValoracionTest, ATableThatCannotBeLoadedLeavesTheGridHiddenAndTheMapButton) {
  Cambia("DELETE FROM NombresTablas WHERE CodTabla = 'T850'");
  Abre();
  Pulsa(w, "cmdDatos");
  ASSERT_EQ(mensajes.size(), 1u);
  // The match is exact, trailing space included. Even without a table the press moves on to the
  // map button, so the map stays within reach.
  EXPECT_EQ(mensajes[0].text, "No hay entrada en NombresTablas. ");
  EXPECT_FALSE(Visible("grdDatos"));
  EXPECT_TRUE(Visible("cmdMapa"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ValoracionTest, ADatabaseErrorIsShownInTheWindowsBox) {
  Abre();
  // Dropped after the window is open, so the error comes from the load behind the button and not
  // from the opening.
  Cambia("DROP TABLE T850");
  Pulsa(w, "cmdDatos");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Valoración económica");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ValoracionTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  // Without the variable the test counts as skipped, not failed, and writes nothing.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  Abre();
  Elige("optRecreativo");
  Pulsa(w, "cmdDatos");
  QTest::qWait(200);
  w->grab().save(carpeta + "/Valoracioneconomica.png");
}
