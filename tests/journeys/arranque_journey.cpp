// The start-up road as a user walks it: entry screen, data location, main window, browser, end.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QToolBar>

#include "comparisons/RegistraVentanas.h"
#include "platform/webview/WebView.h"
#include "queries_maps/RegistraVentanas.h"
#include "shell/Internet.h"
#include "tests/journeys/piezas_que_faltan.h"
#include "tests/shell/entorno_shell.h"
#include "tests/support/test_paths.h"
#include "themes_other/RegistraVentanas.h"
#include "themes_physical/RegistraVentanas.h"

namespace {

// Object names of the menu actions that must switch together. MnArchivo is left out because
// EsperaConmutados expects it enabled in both states; an action added here has to be off while the
// data location is being chosen and on once one is accepted.
const char* const kMenusConmutados[] = {"mnuVXA3",      "mnuAmbitos", "mnuComparaciones", "mnuDesarrollo",
                                        "mnuConsultas", "mnuVentana", "mnuAyuda"};

// Every switched command of the main window: its data menus and its toolbar buttons but three.
void EsperaConmutados(MDIFormGeneral* principal, bool on) {
  // Each name is streamed into the check, so a failure tells which menu was in the wrong state.
  for (const char* m : kMenusConmutados)
    EXPECT_EQ(principal->findChild<QAction*>(QString::fromLatin1(m))->isEnabled(), on) << m;
  for (QAction* a : principal->Toolbar1()->actions()) {
    // A toolbar's actions() also returns its separators, which stand for no command.
    if (a->isSeparator()) continue;
    // These three buttons must stay usable without a database. With on false, "Salir" gives false
    // || true and must be enabled, while "Estratos" gives false || false and must be disabled;
    // with on true every button must be enabled.
    const bool fijo = QStringList({"vxa3", "Inventario", "Salir"}).contains(a->objectName());
    EXPECT_EQ(a->isEnabled(), on || fijo) << a->objectName().toStdString();
  }
  // Checked without regard to on: the way to choose a location or leave must stay open in both
  // states.
  EXPECT_TRUE(principal->findChild<QAction*>(QStringLiteral("MnArchivo"))->isEnabled());
}

}  // namespace

// Adds nothing to the shell fixture; it only gives these tests a suite name of their own.
class Arranque : public EntornoShell {};

TEST_F(Arranque, TwoClicksFromTheEntryScreenToTheProvince) {
  Crea();
  ASSERT_TRUE(app->Inicia());
  frmentrada* entrada = app->Entrada();
  ASSERT_NE(entrada, nullptr);
  EXPECT_TRUE(entrada->isVisible());
  // windowFlags() also carries the window type and other hints, so the value is masked to look at
  // the frameless bit alone.
  EXPECT_EQ(entrada->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
  Pulsa(entrada, "CmdEntrar");
  Vacia();
  EXPECT_EQ(app->Entrada(), nullptr);
  frmProvincia* provincia = app->Provincia();
  ASSERT_NE(provincia, nullptr);
  EXPECT_TRUE(provincia->isVisible());
  // The main window already exists while the chooser is up, but hidden and with its data commands
  // off. It appears only once a folder has been accepted.
  MDIFormGeneral* principal = app->Principal();
  ASSERT_NE(principal, nullptr);
  EXPECT_FALSE(principal->isVisible());
  EsperaConmutados(principal, false);

  // The chooser opens at the program folder, which holds the province: accept it as it stands.
  EXPECT_EQ(QDir::fromNativeSeparators(provincia->Carpeta()), arbol.Programa());
  Pulsa(provincia, "cmdAceptar");
  Vacia();
  // The message is built only when the check fails, so a clean run never asks for the last message
  // here.
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_EQ(app->Provincia(), nullptr);
  EXPECT_TRUE(principal->isVisible());
  EXPECT_TRUE(principal->isMaximized());
  EXPECT_EQ(principal->TextoPanel(1), "Sevilla");
  EXPECT_FALSE(principal->findChild<QLabel*>(QStringLiteral("Panel1Imagen"))->pixmap().isNull());
  EsperaConmutados(principal, true);
  ASSERT_NE(Globales::ConexionBD, nullptr);
  // The open connection, the data path and the province code must agree: the file is Datos() +
  // "/41.mdb" and the code is its base name, "41".
  EXPECT_EQ(Globales::ConexionBD->path(), arbol.Datos() + "/41.mdb");
  EXPECT_EQ(Globales::RutaDatos, arbol.Datos());
  EXPECT_EQ(Globales::CodigoProvincia, "41");
  // The search window must be loaded by now yet still hidden: Existente() finds it and isVisible()
  // is false.
  QWidget* busca = RegistroVentanas::Existente(QStringLiteral("frmBusca"));
  ASSERT_NE(busca, nullptr);
  EXPECT_FALSE(busca->isVisible());

  // Choosing the data location again switches the data commands off until a choice is confirmed.
  QTest::keyClick(principal, Qt::Key_O, Qt::ControlModifier);
  ASSERT_NE(app->Provincia(), nullptr);
  EsperaConmutados(principal, false);
  // Reopening the chooser puts the path back from Datos() to the program folder at once, while the
  // connection and the province in panel 1 stay as they were.
  EXPECT_EQ(Globales::RutaDatos, arbol.Programa());
  EXPECT_NE(Globales::ConexionBD, nullptr);  // kept until a new choice
  EXPECT_EQ(principal->TextoPanel(1), "Sevilla");
  // The same folder is accepted a second time, which must be enough to switch the commands on
  // again.
  Pulsa(app->Provincia(), "cmdAceptar");
  Vacia();
  EsperaConmutados(principal, true);
}

// Runs one test for each entry of kPiezasQueFaltan, which supplies the path to remove and the
// message expected for it.
class ArbolIncompleto : public EntornoShell, public ::testing::WithParamInterface<PiezaQueFalta> {};

TEST_P(ArbolIncompleto, TheFirstMissingPieceIsNamedAndTheUserMayChooseAgain) {
  // The piece has to go before Arranca(), since start-up is what looks for it.
  arbol.Quita(QString::fromUtf8(GetParam().ruta));
  // A second tree, independent of arbol and with nothing removed, kept ready for the retry further
  // down.
  ArbolPrueba completo;
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  // Exactly one message: start-up must stop at the first missing piece and not go on to complain
  // about whatever depends on it.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, QString::fromUtf8(GetParam().mensaje));
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_FALSE(principal->isVisible());
  EXPECT_EQ(Globales::ConexionBD, nullptr);
  EsperaConmutados(principal, false);
  QWidget* busca = RegistroVentanas::Existente(QStringLiteral("frmBusca"));
  // Both outcomes are accepted: the search window was never created, or it was created and stays
  // hidden.
  EXPECT_TRUE(busca == nullptr || !busca->isVisible());

  // A second press on a folder with the whole tree opens that tree's database.
  ASSERT_NE(app->Provincia(), nullptr);
  app->Provincia()->PonCarpeta(completo.Programa());
  Pulsa(app->Provincia(), "cmdAceptar");
  Vacia();
  EXPECT_TRUE(principal->isVisible());
  ASSERT_NE(Globales::ConexionBD, nullptr);
  // Compared with completo and not with arbol, so this also shows that nothing of the first,
  // failed folder is carried into the retry.
  EXPECT_EQ(Globales::ConexionBD->path(), completo.Datos() + "/41.mdb");
}

INSTANTIATE_TEST_SUITE_P(CadaPieza, ArbolIncompleto, ::testing::ValuesIn(kPiezasQueFaltan), NombrePieza);

TEST_F(Arranque, TheBrowserOpensTheProvincePages) {
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  principal->Boton(QStringLiteral("vxa3"))->trigger();
  auto* navegador = qobject_cast<Internet*>(principal->HijaActiva());
  ASSERT_NE(navegador, nullptr);
  EXPECT_EQ(navegador->windowTitle(), "VXA3");
  // The spy is attached straight after the press, with no event processing in between. If
  // loadFinished came before the spy existed, wait() would find nothing new and run out its 20
  // seconds.
  QSignalSpy cargada(navegador->Navegador(), &webview::WebView::loadFinished);
  ASSERT_TRUE(cargada.wait(20000));
  // The first argument of the first emission is the success flag; the signal alone would not tell
  // a loaded page from a failed one.
  EXPECT_TRUE(cargada.first().first().toBool());
  EXPECT_EQ(navegador->Navegador()->url(),
            QUrl::fromLocalFile(arbol.Datos() + "/vxainternet/vxa3/indexvxa3.htm"));
  EXPECT_EQ(navegador->Navegador()->title(), "VXA3");

  // The other page from the menu: a fresh window, without the toolbar's caption.
  principal->findChild<QAction*>(QStringLiteral("mnuVXA3Diseño"))->trigger();
  Vacia();
  auto* otro = qobject_cast<Internet*>(principal->HijaActiva());
  ASSERT_NE(otro, nullptr);
  // From here navegador serves only as an address to compare. The area must end up with a single
  // subwindow, so the first browser has been replaced and its pointer may no longer be valid.
  EXPECT_NE(otro, navegador);
  EXPECT_TRUE(otro->windowTitle().isEmpty());
  EXPECT_EQ(otro->Navegador()->url(),
            QUrl::fromLocalFile(arbol.Datos() + "/vxainternet/Diseñoinventario/indexdiseñoinventario.htm"));
  EXPECT_EQ(principal->Area()->subWindowList().size(), 1);
  // And the toolbar's one again, with its caption.
  principal->Boton(QStringLiteral("Inventario"))->trigger();
  Vacia();
  EXPECT_EQ(principal->HijaActiva()->windowTitle(), "Inventario");
}

// A theme window as the frame makes them: panels written on show, emptied on close.
class VentanaTema : public QWidget {
 public:
  // Fills panels 2 and 3 as soon as the registry's factory builds the window; panel 4 is left
  // alone. The object name is the same text as the key it is registered under.
  VentanaTema() {
    setObjectName(QStringLiteral("Fisiografia"));
    setWindowTitle(QStringLiteral("Fisiografía"));
    BarraEstado::PonTexto(2, QStringLiteral("Físico Natural"));
    BarraEstado::PonTexto(3, QStringLiteral("Altitud"));
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Clears panels 2 to 4 in the close handler, not in a destructor. That gives the panel check
    // of the exit test its meaning: this window must really have been closed, not merely deleted.
    for (int i = 2; i <= 4; ++i) BarraEstado::PonTexto(i, QString());
    e->accept();
  }
};

TEST_F(Arranque, SalirUnloadsEveryChildAndEndsTheProgram) {
  RegistroVentanas::Registra(QStringLiteral("Fisiografia"), [] { return new VentanaTema; });
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  for (const char* clave : {"Fisiografia", "Erosion", "Consulta", "Estratos"})
    principal->Boton(QString::fromUtf8(clave))->trigger();
  principal->findChild<QAction*>(QStringLiteral("mnuAcercade"))->trigger();
  // Four windows from the toolbar, one from mnuAcercade and the pop-up make 6.
  EXPECT_EQ(RegistroVentanas::Cargadas().size(), 6);  // with the pop-up of the tree check
  principal->findChild<QAction*>(QStringLiteral("MnArchivoSalir"))->trigger();
  Vacia();
  // One is the exact count wanted: the end callback must run, and must not run again as the
  // windows unload one after another.
  EXPECT_EQ(fines, 1);
  EXPECT_TRUE(RegistroVentanas::Cargadas().isEmpty());
  EXPECT_TRUE(principal->Area()->subWindowList().isEmpty());
  EXPECT_EQ(Globales::ConexionBD, nullptr);
  EXPECT_FALSE(principal->isVisible());
  for (int i = 2; i <= 4; ++i) EXPECT_TRUE(principal->TextoPanel(i).isEmpty()) << i;
}

TEST_F(Arranque, ClosingTheMainWindowEndsTheProgramToo) {
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  principal->Boton(QStringLiteral("Suelo"))->trigger();
  // Closes the window directly instead of going through MnArchivoSalir; both ways must reach the
  // same single end with no window left loaded.
  principal->close();
  Vacia();
  EXPECT_EQ(fines, 1);
  EXPECT_TRUE(RegistroVentanas::Cargadas().isEmpty());
}

TEST_F(Arranque, ASecondInstanceIsRefusedWhileTheFirstRuns) {
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  Aplicacion::Opciones o;
  o.carpetaPrograma = arbol.Programa();
  o.archivoBloqueo = arbol.Programa() + "/41vxa3.lock";
  // Does nothing, so whatever the second instance does cannot change the count in fines.
  o.fin = [] {};
  {
    // The inner scope destroys the second instance before the checks, so the first must survive
    // both its refusal and its destruction.
    Aplicacion segunda(o);
    EXPECT_FALSE(segunda.Inicia());
  }
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "Esta aplicación ya se está ejecutando");
  EXPECT_TRUE(principal->isVisible());
}

// Pictures of the road for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(Arranque, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  themes_physical::RegistraVentanas();
  comparisons::RegistraVentanas();
  themes_other::RegistraVentanas();
  queries_maps::RegistraVentanas();
  // On the build's sample province when there is one.
  Aplicacion::Opciones o;
  // Uses the build's sample province when its database file is there and the fixture's small tree
  // otherwise, so pictures can be taken in both cases.
  o.carpetaPrograma =
      QFileInfo(testpaths::programDir("41/41.mdb")).isFile() ? testpaths::programDir() : arbol.Programa();
  // The lock file goes to the fixture's tree even when the sample province is used, which keeps it
  // out of the build's folder.
  o.archivoBloqueo = arbol.Programa() + "/41vxa3.lock";
  o.fin = [this] { ++fines; };
  app = std::make_unique<Aplicacion>(o);
  ASSERT_TRUE(app->Inicia());
  for (int i = 0; i < 30; ++i) app->Entrada()->ShowMessage();
  Captura(app->Entrada(), carpeta + "/frmentrada.png");
  Pulsa(app->Entrada(), "CmdEntrar");
  // Runs the event loop for a moment so that the chooser can appear and paint before it is
  // grabbed.
  QTest::qWait(200);
  app->Provincia()->grab().save(carpeta + "/frmProvincia.png");
  Pulsa(app->Provincia(), "cmdAceptar");
  MDIFormGeneral* principal = app->Principal();
  principal->resize(1280, 800);
  Captura(principal, carpeta + "/MDIFormGeneral.png");
  principal->Boton(QStringLiteral("Fisiografia"))->trigger();
  Captura(principal, carpeta + "/MDIFormGeneral-hija.png");
  if (QWidget* fisio = RegistroVentanas::Existente(QStringLiteral("Fisiografia"))) {
    Pulsa(fisio, "cmd1");
    Captura(principal, carpeta + "/Fisiografia-tablas.png");
  }
  if (QWidget* estratos = RegistroVentanas::Muestra(QStringLiteral("Estratos"))) {
    Captura(estratos, carpeta + "/Estratos.png");
    estratos->close();
  }
  principal->Boton(QStringLiteral("vxa3"))->trigger();
  // A fixed wait is enough here because nothing is asserted about the page; the browser test waits
  // for loadFinished instead.
  QTest::qWait(1500);
  principal->grab().save(carpeta + "/Internet.png");
  principal->findChild<QAction*>(QStringLiteral("mnuAcercade"))->trigger();
  QTest::qWait(200);
  RegistroVentanas::Existente(QStringLiteral("frmAbout"))->grab().save(carpeta + "/frmAbout.png");
  auto* busca = RegistroVentanas::Muestra(QStringLiteral("frmBusca"));
  busca->grab().save(carpeta + "/frmBusca.png");
}
