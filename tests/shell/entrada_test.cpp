/*
 * Drives the entry screen of a real shell, from start to leaving it, in a temporary program
 * folder. A test first puts in the folder whatever clip or lock file it needs, then calls Crea and
 * Inicia, and acts on the widgets by object name or by sending events. Results are read from the
 * shell's current windows, from the recorded messages and from fines, which counts how often the
 * shell asked to end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTimer>

#include "platform/animation/AnimationWidget.h"
#include "shell/InstanciaUnica.h"
#include "shell/frmBusca.h"
#include "tests/platform/animation/avi_writer.h"
#include "tests/shell/entorno_shell.h"

class Entrada : public EntornoShell {};

// Each call prints the text from the current position followed by the whole text again, so the
// strip has no gap at the wrap. ShowMessage is called directly and no events run in between, so
// the 110 ms timer cannot add steps of its own.
TEST_F(Entrada, MarqueeMovesOneCharacterPerTickAndWraps) {
  Crea();
  ASSERT_TRUE(app->Inicia());
  frmentrada* e = app->Entrada();
  auto* timer = e->findChild<QTimer*>(QStringLiteral("Timer1"));
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 110);
  const QString& texto = frmentrada::TextoMarquesina();
  EXPECT_TRUE(texto.startsWith(QString(42, ' ') + "Descubra el Tercer Morvalia de España"));
  auto* picture2 = e->findChild<Marquesina*>(QStringLiteral("Picture2"));
  e->ShowMessage();
  const QString primero = picture2->Impreso();
  EXPECT_EQ(primero, texto + texto);
  e->ShowMessage();
  EXPECT_EQ(picture2->Impreso(), texto.mid(1) + texto);
  // Two calls are done, so this brings the total to the text's length. With 5 characters the loop
  // makes 3 calls, the last one prints from the fifth character, and the position is back at 1.
  for (int i = 2; i < texto.size(); ++i) e->ShowMessage();
  EXPECT_EQ(e->Posicion(), 1);
  e->ShowMessage();
  EXPECT_EQ(picture2->Impreso(), primero);
}

TEST_F(Entrada, PointingAtTheLogoOffersTheClickableOne) {
  Crea();
  ASSERT_TRUE(app->Inicia());
  frmentrada* e = app->Entrada();
  QWidget* grande = e->findChild<QWidget*>(QStringLiteral("PBEntrada"));
  QWidget* pulsable = e->findChild<QWidget*>(QStringLiteral("Picture3"));
  EXPECT_TRUE(grande->isVisible());
  EXPECT_FALSE(pulsable->isVisible());
  QTest::mouseMove(grande, QPoint(5, 5));
  // Sent straight to the widget, so the result does not depend on where the real pointer is or on
  // the window system delivering the move.
  QMouseEvent sobreLogo(QEvent::MouseMove, QPointF(5, 5), grande->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grande, &sobreLogo);
  EXPECT_TRUE(pulsable->isVisible());
  EXPECT_FALSE(grande->isVisible());
  // A move over the form itself, outside the logo, is what brings the large picture back.
  QMouseEvent fuera(QEvent::MouseMove, QPointF(2, 2), e->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(e, &fuera);
  EXPECT_FALSE(pulsable->isVisible());
  EXPECT_TRUE(grande->isVisible());
  // Enter through the clickable logo.
  QApplication::sendEvent(grande, &sobreLogo);
  QTest::mouseClick(pulsable, Qt::LeftButton, {}, QPoint(10, 10));
  // Pending events run here, before the check that the entry screen is gone.
  Vacia();
  EXPECT_NE(app->Provincia(), nullptr);
  EXPECT_EQ(app->Entrada(), nullptr);
}

TEST_F(Entrada, ExitButtonEndsWithoutAnyOtherWindow) {
  Crea();
  ASSERT_TRUE(app->Inicia());
  Pulsa(app->Entrada(), "cmdFin");
  EXPECT_EQ(fines, 1);
  EXPECT_EQ(app->Provincia(), nullptr);
  EXPECT_EQ(app->Principal(), nullptr);
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(Entrada, ClosingTheEntryScreenEndsTheProgram) {
  Crea();
  ASSERT_TRUE(app->Inicia());
  app->Entrada()->close();
  // Exactly one: closing the window must not report the end twice.
  EXPECT_EQ(fines, 1);
}

TEST_F(Entrada, ASecondInstanceIsRefusedAndAStaleLockIsNot) {
  const QString lock = arbol.Programa() + "/41vxa3.lock";
  // A lock file left by a process that died holds no lock.
  {
    // The inner block closes the file, and so writes it out, before the shell takes the lock on
    // it.
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("999999\n");
  }
  Crea();
  ASSERT_TRUE(app->Inicia());
  EXPECT_TRUE(mensajes.empty());

  // While this one runs, another process cannot start.
  QProcess otro;
  // With -n, flock gives up at once instead of waiting. Had it got the lock it would have run
  // "true" and returned 0, so any other code means the shell holds it.
  otro.start(QStringLiteral("flock"), {QStringLiteral("-n"), lock, QStringLiteral("true")});
  ASSERT_TRUE(otro.waitForFinished(10000));
  EXPECT_NE(otro.exitCode(), 0);

  // Nor another shell of this process.
  Aplicacion::Opciones o;
  o.carpetaPrograma = arbol.Programa();
  o.archivoBloqueo = lock;
  int finesSegunda = 0;
  o.fin = [&] { ++finesSegunda; };
  {
    // The second shell is destroyed at the end of this block, so the last check also shows that
    // its end leaves the first one's window alone.
    Aplicacion segunda(o);
    EXPECT_FALSE(segunda.Inicia());
    Vacia();
    EXPECT_EQ(segunda.Entrada(), nullptr);
  }
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "Esta aplicación ya se está ejecutando");
  EXPECT_EQ(mensajes[0].title, "VXA 3");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_TRUE(app->Entrada()->isVisible());  // the running one is untouched
}

TEST_F(Entrada, AMissingClipLeavesTheScreenWithoutAnimation) {
  Crea();
  ASSERT_TRUE(app->Inicia());
  // The test tree holds no clip unless a test writes one.
  EXPECT_FALSE(app->Entrada()->AnimacionAbierta());
  EXPECT_TRUE(app->Entrada()->isVisible());
}

TEST_F(Entrada, AnUnreadableClipLeavesTheScreenWithoutAnimation) {
  // Two kinds of bad content: a signature with nothing after it, and a longer file with no
  // signature at all.
  for (const QByteArray& contenido : {QByteArray("RIFF"), QByteArray(4096, '\x7f')}) {
    QFile f(arbol.Programa() + "/peliculaentrada.avi");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
    // Closed before the shell starts, so the bytes are on disk when it reads them.
    f.close();
    Crea();
    ASSERT_TRUE(app->Inicia());
    EXPECT_FALSE(app->Entrada()->AnimacionAbierta());
    EXPECT_TRUE(app->Entrada()->isVisible());
    EXPECT_TRUE(mensajes.empty());
    // Crea builds the new shell before letting go of the old one; ending this one first keeps two
    // shells from sharing the lock file in the next pass.
    app.reset();
    Vacia();
  }
}

TEST_F(Entrada, ClipsOfTheProgramFolderPlay) {
  avitest::ClipParams c;
  c.frames = {QByteArray(36, '\x40'), QByteArray(36, '\xc0')};
  // Both clips are in place before the shell starts, as the entry screen and the search window
  // must each find one.
  for (const char* nombre : {"peliculaentrada.avi", "FINDCOMP.AVI"}) {
    QFile f(arbol.Programa() + "/" + nombre);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(avitest::writeAvi(c));
  }
  Crea();
  ASSERT_TRUE(app->Inicia());
  EXPECT_TRUE(app->Entrada()->AnimacionAbierta());
  auto* animacion = app->Entrada()->findChild<AnimationWidget*>(QStringLiteral("Animation1"));
  ASSERT_NE(animacion, nullptr);
  EXPECT_TRUE(animacion->isPlaying());
  Pulsa(app->Entrada(), "CmdEntrar");
  // The cast gives null if the registry shows no window or one of another class, and the check
  // stops the test there.
  auto* busca = qobject_cast<frmBusca*>(RegistroVentanas::Muestra(QStringLiteral("frmBusca")));
  ASSERT_NE(busca, nullptr);
  EXPECT_TRUE(busca->AnimacionAbierta());
  EXPECT_TRUE(busca->Temporizador()->isActive());
}
