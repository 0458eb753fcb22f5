// The same road on the sample province of the build (build/bin), and its variant trees, each
// missing one piece. Skipped while the build has no sample province.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>

#include "platform/htmlhelp/HelpWindow.h"
#include "platform/webview/WebView.h"
#include "shell/Internet.h"
#include "tests/journeys/piezas_que_faltan.h"
#include "tests/shell/recorrido_muestra.h"
#include "tests/support/test_paths.h"

// Adds nothing to RecorridoMuestra beyond a suite name of its own, and serves as the base from
// which VariantesMuestra takes its start-up helpers and recorded messages.
class Muestra : public RecorridoMuestra {};

TEST_F(Muestra, TheSampleProvinceOpensWithItsFlagAndPages) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_TRUE(principal->isVisible());
  EXPECT_TRUE(principal->isMaximized());
  EXPECT_EQ(principal->TextoPanel(1), "Sevilla");
  EXPECT_FALSE(principal->findChild<QLabel*>(QStringLiteral("Panel1Imagen"))->pixmap().isNull());
  // Separators are let through; every other toolbar action must be enabled once the province is
  // open.
  for (QAction* a : principal->Toolbar1()->actions()) {
    EXPECT_TRUE(a->isSeparator() || a->isEnabled()) << a->objectName().toStdString();
  }
  for (const char* menu : {"mnuVXA3", "mnuAmbitos", "mnuComparaciones", "mnuDesarrollo", "mnuConsultas",
                           "mnuVentana", "mnuAyuda"})
    EXPECT_TRUE(principal->findChild<QAction*>(QString::fromLatin1(menu))->isEnabled()) << menu;
  ASSERT_NE(Globales::ConexionBD, nullptr);
  EXPECT_TRUE(Globales::ConexionBD->tableExists(QStringLiteral("NombresTablas")));

  // Both keys show their page in an Internet child. Globales::PaginaInternet holds the page of the
  // key just pressed, so the comparisons with it belong inside the loop.
  for (const char* clave : {"vxa3", "Inventario"}) {
    principal->Boton(QString::fromLatin1(clave))->trigger();
    auto* navegador = qobject_cast<Internet*>(principal->HijaActiva());
    ASSERT_NE(navegador, nullptr);
    // The spy is attached after the trigger, so the test relies on loadFinished arriving later,
    // from the event loop that wait() runs. Its first argument tells whether the load succeeded.
    QSignalSpy cargada(navegador->Navegador(), &webview::WebView::loadFinished);
    ASSERT_TRUE(cargada.wait(20000)) << clave;
    EXPECT_TRUE(cargada.first().first().toBool()) << clave;
    EXPECT_TRUE(QFileInfo(Globales::PaginaInternet).isFile()) << clave;
    EXPECT_EQ(navegador->Navegador()->url(), QUrl::fromLocalFile(Globales::PaginaInternet));
  }
  // This key hands over a document instead of loading a page in a child. A size of exactly 1 also
  // shows that the two keys before it added none.
  principal->Boton(QStringLiteral("Biodiversidad"))->trigger();
  ASSERT_EQ(documentos.size(), 1);
  EXPECT_TRUE(QFileInfo(documentos[0]).isFile()) << documentos[0].toStdString();
}

// Muestra already brings in testing::Test, so only the parameter interface is added; TestWithParam
// would bring a second Test base.
class VariantesMuestra : public Muestra, public ::testing::WithParamInterface<PiezaQueFalta> {};

TEST_P(VariantesMuestra, EachMissingPieceIsNamedWithTheProvince) {
  const QString base = testpaths::programDir(QStringLiteral("variantes/") + GetParam().variante);
  // Asserted before the start, so that a variant tree the build did not make is told apart from a
  // start-up that names the wrong piece.
  ASSERT_TRUE(QFileInfo(base).isDir());
  MDIFormGeneral* principal = ArrancaEnMuestra(base);
  ASSERT_NE(principal, nullptr);
  // Exactly one message, because the checks stop at the first missing piece. In "sin_mapas",
  // Mapas/Mapas and Mapas/Raster are gone too, yet only the message about Mapas may appear.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, QString::fromUtf8(GetParam().mensaje));
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_FALSE(principal->isVisible());
  EXPECT_EQ(Globales::ConexionBD, nullptr);
  EXPECT_EQ(fines, 0);  // the user may choose again
}

// NombrePieza makes the case names, such as the one ending in /sin_pdf. GoogleTest wants them
// unique and made of letters, digits and underscores, which limits what a new variante may be
// called.
INSTANTIATE_TEST_SUITE_P(Arbol, VariantesMuestra, ::testing::ValuesIn(kPiezasQueFaltan), NombrePieza);

TEST_F(Muestra, AProgramFolderWithoutTheAuxiliaryDatabaseEndsTheProgram) {
  const QString programa = testpaths::programDir(QStringLiteral("variantes/sin_auxiliar"));
  ASSERT_TRUE(QFileInfo(programa).isDir());
  ArrancaDesde(programa, programa);
  ASSERT_FALSE(mensajes.empty());
  EXPECT_TRUE(mensajes[0].text.startsWith("ERROR EN LA BD: "));
  // Unlike a missing province piece, which leaves fines at 0, this failure ends the program.
  EXPECT_EQ(fines, 1);
}

TEST_F(Muestra, OpenHelpShowsTheHelpFileOnItsContents) {
  MDIFormGeneral* principal = ArrancaEnMuestra();
  ASSERT_NE(principal, nullptr);
  auto* abrir = principal->findChild<QAction*>(QStringLiteral("mnuAbrirAyuda"));
  ASSERT_NE(abrir, nullptr);
  abrir->trigger();
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // The help is a top-level window and not a child of the main one, so HijaActiva() would not give
  // it. Hidden help windows are passed over.
  htmlhelp::HelpWindow* ayuda = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<htmlhelp::HelpWindow*>(w); h && h->isVisible()) ayuda = h;
  ASSERT_NE(ayuda, nullptr);
  const auto main = ayuda->file()->windowType(QStringLiteral("Main"));
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(ayuda->windowTitle(), main->caption);
  EXPECT_EQ(ayuda->currentPane(), htmlhelp::HelpWindow::Pane::Contents);
  EXPECT_FALSE(ayuda->currentTopic().isEmpty());
  ayuda->close();
}
