/*
 * Checks the window registry: a registered factory runs on first use, its window comes back while
 * it lives, and a closed or unloaded one is made afresh. A counter in the factory tells a new
 * window from a reused one. The last test uses no fixture, so the status bar's texts must hold
 * without one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "tests/shell/entorno_shell.h"

namespace {

int g_hechas = 0;

QWidget* Real() {
  ++g_hechas;
  auto* w = new QLabel(QStringLiteral("real"));
  w->setObjectName(QStringLiteral("Fisiografia"));
  return w;
}

}  // namespace

class Registro : public EntornoShell {};

TEST_F(Registro, AWindowExistsOnceIsMadeOnFirstUseAndAgainAfterItCloses) {
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  // The counter belongs to the whole file, so it starts again here; the counts 1, 2 and 3 below
  // then come from this test alone.
  g_hechas = 0;
  RegistroVentanas::Registra(QStringLiteral("Fisiografia"), Real);
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("Fisiografia")), nullptr);
  QWidget* a = RegistroVentanas::Muestra(QStringLiteral("Fisiografia"));
  QWidget* b = RegistroVentanas::AlFrente(QStringLiteral("Fisiografia"));
  EXPECT_EQ(a, b);
  EXPECT_EQ(g_hechas, 1);
  EXPECT_EQ(principal->HijaActiva(), a);
  ASSERT_EQ(principal->Area()->subWindowList().size(), 1);
  EXPECT_TRUE(principal->Area()->subWindowList().first()->isMaximized());

  // A window that closes itself takes its frame with it; the next show makes a new one.
  a->close();
  // The frame is looked for only after pending events have run, as Qt may leave its deletion to
  // the event loop.
  Vacia();
  EXPECT_TRUE(principal->Area()->subWindowList().isEmpty());
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("Fisiografia")), nullptr);
  RegistroVentanas::Muestra(QStringLiteral("Fisiografia"));
  EXPECT_EQ(g_hechas, 2);
  // Unloading and showing at once (the browser's way) also makes a new one.
  RegistroVentanas::Descarga(QStringLiteral("Fisiografia"));
  // No events run between the unload and this show, so the registry must give up the old window at
  // once.
  RegistroVentanas::Muestra(QStringLiteral("Fisiografia"));
  EXPECT_EQ(g_hechas, 3);
  Vacia();
  EXPECT_EQ(principal->Area()->subWindowList().size(), 1);
}

TEST_F(Registro, RealWindowsReplaceTheirStandInsWhateverTheOrder) {
  Crea();  // registers the stand-ins
  EXPECT_TRUE(RegistroVentanas::Provisional(QStringLiteral("Suelo")));
  RegistroVentanas::Registra(QStringLiteral("Suelo"), Real);
  EXPECT_FALSE(RegistroVentanas::Provisional(QStringLiteral("Suelo")));
  Aplicacion::RegistraVentanas();  // a later stand-in does not undo the real one
  EXPECT_FALSE(RegistroVentanas::Provisional(QStringLiteral("Suelo")));
}

TEST_F(Registro, StandInsAreNamedAsTheirWindowAndLookUpsFloat) {
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  QWidget* hija = RegistroVentanas::Muestra(QStringLiteral("ConsultaRecintos"));
  ASSERT_NE(hija, nullptr);
  EXPECT_EQ(hija->objectName(), "ConsultaRecintos");
  EXPECT_EQ(principal->findChild<QWidget*>(QStringLiteral("ConsultaRecintos")), hija);
  QWidget* estratos = RegistroVentanas::Muestra(QStringLiteral("Estratos"));
  ASSERT_NE(estratos, nullptr);
  // A floating window has the main window as parent yet is top-level itself, so the area below
  // still counts only ConsultaRecintos.
  EXPECT_TRUE(estratos->isWindow());
  EXPECT_EQ(estratos->parentWidget(), principal);
  EXPECT_EQ(principal->Area()->subWindowList().size(), 1);
}

TEST(BarraEstado, PanelsWithoutAMainWindowStillMeet) {
  BarraEstado::PonTexto(3, QStringLiteral("Altitud"));
  EXPECT_EQ(BarraEstado::Texto(3), "Altitud");
  // The text outlives the test, so it is emptied for the next one.
  BarraEstado::PonTexto(3, QString());
}
