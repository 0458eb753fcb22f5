/*
 * Tests the window where the user picks the data folder, from the entry screen to the opened
 * province database. Abre stops at that window so a test can set a folder and press its buttons,
 * while Arranca carries the start through to the main window. Outcomes are read from Globales,
 * from the messages in mensajes and from fines, which counts requests to end the program. Several
 * tests damage the data tree first, and this must happen before the program reads it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QLineEdit>
#include <QToolBar>

#include "tests/shell/entorno_shell.h"

class Provincia : public EntornoShell {
 protected:
  // Uses EXPECT because ASSERT macros need a function returning void. A failed start therefore
  // does not stop here, and callers that use the window check the pointer for null themselves.
  frmProvincia* Abre() {
    Crea();
    EXPECT_TRUE(app->Inicia());
    Pulsa(app->Entrada(), "CmdEntrar");
    return app->Provincia();
  }
};

TEST_F(Provincia, LoadPreparesTheStateAndTheHiddenMainWindow) {
  frmProvincia* p = Abre();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), "Escoger ubicación de los datos");
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(Globales::NombreProvincia, "Sevilla");
  // Until a folder is accepted, the data path is just the program folder, and only the auxiliary
  // database is open. The main window already exists but stays hidden, with its data commands off.
  EXPECT_EQ(Globales::RutaDatos, arbol.Programa());
  EXPECT_EQ(Globales::RutaAplicacion, arbol.Programa());
  EXPECT_NE(Globales::ConexionAuxiliar, nullptr);
  EXPECT_EQ(Globales::ConexionBD, nullptr);
  MDIFormGeneral* principal = app->Principal();
  ASSERT_NE(principal, nullptr);
  EXPECT_FALSE(principal->isVisible());
  EXPECT_FALSE(principal->Boton(QStringLiteral("Fisiografia"))->isEnabled());
  EXPECT_EQ(Globales::SeparadorDecimal.size(), 1);
  EXPECT_EQ(Globales::SeparadorMiles.size(), 1);
  // The chooser starts at the program folder.
  Pulsa(p, "cmdExaminar");
  EXPECT_EQ(inicioSelector, arbol.Programa());
}

TEST_F(Provincia, AFolderWithoutTheDatabaseIsRefusedBeforeTheSearch) {
  frmProvincia* p = Abre();
  ASSERT_NE(p, nullptr);
  p->PonCarpeta(arbol.Datos());  // the province folder itself, not the one holding it
  Pulsa(p, "cmdAceptar");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No existe la Base de Datos indicada.");
  EXPECT_EQ(mensajes[0].title, "VXA3");
  // No search window may exist yet: the refusal comes before the search starts, and the province
  // code stays unset.
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("frmBusca")), nullptr);
  EXPECT_TRUE(Globales::CodigoProvincia.isEmpty());
  // Choosing the right folder then succeeds.
  p->PonCarpeta(arbol.Programa());
  Pulsa(p, "cmdAceptar");
  Vacia();
  EXPECT_TRUE(app->Principal()->isVisible());
  // The user picks the parent folder and the program finds the province folder below it. Its code,
  // 41, also names the database file, 41.mdb.
  EXPECT_EQ(Globales::RutaDatos, arbol.Datos());
  EXPECT_EQ(Globales::CodigoProvincia, "41");
  ASSERT_NE(Globales::ConexionBD, nullptr);
  EXPECT_EQ(Globales::ConexionBD->path(), arbol.Datos() + "/41.mdb");
}

TEST_F(Provincia, NamesOfTheTreeIgnoreLetterCase) {
  QDir d(arbol.Datos());
  // Asserted, so a tree without these names stops the test instead of letting it pass with nothing
  // renamed.
  ASSERT_TRUE(d.rename("PDF", "pdf"));
  ASSERT_TRUE(d.rename("imagenes", "Imagenes"));
  ASSERT_TRUE(d.rename("Mapas/Raster/41_fcc.ecw", "Mapas/Raster/41_FCC.ECW"));
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_TRUE(principal->isVisible());
  EXPECT_FALSE(principal->findChild<QLabel*>(QStringLiteral("Panel1Imagen"))->pixmap().isNull());
}

TEST_F(Provincia, EnterMovesTheFocusAndPressesNothing) {
  frmProvincia* p = Abre();
  ASSERT_NE(p, nullptr);
  // focusWidget() reports a widget only while its window is active, so the window is activated
  // before focus is set.
  QApplication::setActiveWindow(p);
  auto* carpeta = p->findChild<QLineEdit*>(QStringLiteral("drvUnidad"));
  carpeta->setFocus();
  // Return and the keypad's Enter are different key codes, and both are tried. Focus goes from
  // drvUnidad to cmdExaminar and then to cmdAceptar; the last key press there must not accept the
  // folder, so the main window stays hidden.
  QTest::keyClick(carpeta, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), p->findChild<QWidget*>(QStringLiteral("cmdExaminar")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), p->findChild<QWidget*>(QStringLiteral("cmdAceptar")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(app->Principal()->isVisible());
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(Provincia, CancellingAtStartUpEndsTheProgramLaterItOnlyCloses) {
  frmProvincia* p = Abre();
  ASSERT_NE(p, nullptr);
  Pulsa(p, "cmdCancelar");
  EXPECT_EQ(fines, 1);
  app.reset();
  Globales::Reinicia();
  // Set back to zero so that the second half counts only its own requests.
  fines = 0;

  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  principal->findChild<QAction*>(QStringLiteral("MnArchivoseleccionarprovincia"))->trigger();
  ASSERT_NE(app->Provincia(), nullptr);
  Pulsa(app->Provincia(), "cmdCancelar");
  Vacia();
  EXPECT_EQ(fines, 0);
  EXPECT_TRUE(principal->isVisible());
  // Cancelling later keeps the program running, but the data commands are off and the data path is
  // the program folder again.
  EXPECT_FALSE(principal->Boton(QStringLiteral("Suelo"))->isEnabled());
  EXPECT_EQ(Globales::RutaDatos, arbol.Programa());
}

TEST_F(Provincia, AnAuxiliaryDatabaseThatCannotOpenEndsTheProgram) {
  arbol.QuitaDelPrograma(QStringLiteral("Auxiliar.mdb"));
  frmProvincia* p = Abre();
  Q_UNUSED(p);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("ERROR EN LA BD: ")) << mensajes[0].text.toStdString();
  // Only the prefix is fixed; some detail must follow it, whatever its wording.
  EXPECT_GT(mensajes[0].text.size(), QString("ERROR EN LA BD: ").size());
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_EQ(fines, 1);
}

TEST_F(Provincia, AFlagOrAProvinceDatabaseThatCannotBeReadEndsTheProgram) {
  struct Caso {
    const char* archivo;  // below the data folder, overwritten with bytes no reader accepts
  };
  const Caso casos[] = {{"imagenes/banderita.ico"}, {"41.mdb"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    // Each case gets its own tree, so the damage done for the flag is not still there when the
    // database is tested.
    ArbolPrueba roto;
    QFile f(roto.Datos() + QLatin1Char('/') + QString::fromLatin1(c.archivo));
    // The file keeps its name and only its contents change. It passes a test for existence and
    // fails when it is read, which gives a different message from an absent database.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("no es lo que parece");
    f.close();
    mensajes.clear();
    fines = 0;
    MDIFormGeneral* principal = Arranca(roto.Programa());
    ASSERT_NE(principal, nullptr);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].text.startsWith("ERROR EN LA BD: ")) << mensajes[0].text.toStdString();
    EXPECT_EQ(mensajes[0].title, "VXA3");
    EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
    EXPECT_EQ(fines, 1);
    EXPECT_FALSE(principal->isVisible());
    EXPECT_EQ(Globales::ConexionBD, nullptr);
    app.reset();
    Vacia();
    Globales::Reinicia();
  }
}

TEST_F(Provincia, TheSearchPopUpDoesNotFloatOverTheMessageOfAMissingPiece) {
  arbol.Quita(QStringLiteral("PDF"));
  bool visible = false;
  // The starting values are the opposite of what is expected, so the test also fails if the
  // handler never runs.
  bool encima = true;
  // Runs at the moment the message would be on screen, the only time when the search window's
  // state can be observed. It also adds the request to mensajes, which the checks below rely on.
  msg::setHandler([&](const msg::Request& r) {
    mensajes.push_back(r);
    QWidget* busca = RegistroVentanas::Existente(QStringLiteral("frmBusca"));
    visible = busca && busca->isVisible();
    encima = busca && busca->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    return msg::Answer::Ok;
  });
  Arranca(arbol.Programa());
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No existe el directorio de planos PDF de Sevilla");
  // Still on show while the box is up (it hides right after), but beneath the box.
  EXPECT_TRUE(visible);
  EXPECT_FALSE(encima);
  EXPECT_FALSE(RegistroVentanas::Existente(QStringLiteral("frmBusca"))->isVisible());
}

// A database name that is a named pipe (or anything but a regular file) is a missing database,
// never an open that waits for good.
TEST_F(Provincia, ADatabaseThatIsNotARegularFileIsMissing) {
  arbol.Quita(QStringLiteral("41.mdb"));
  // The name exists in the folder but belongs to a pipe, so a check for existence alone would
  // accept it. Opening a pipe for reading waits until something writes to it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(arbol.Datos() + "/41.mdb").constData(), 0644), 0);
  frmProvincia* p = Abre();
  ASSERT_NE(p, nullptr);
  Pulsa(p, "cmdAceptar");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No existe la Base de Datos indicada.");
  EXPECT_EQ(Globales::ConexionBD, nullptr);
  // Ends the first run before the auxiliary database is replaced. fines is not cleared, so the
  // final value of 1 also shows that the first half did not end the program.
  app.reset();
  Vacia();
  Globales::Reinicia();
  mensajes.clear();

  arbol.QuitaDelPrograma(QStringLiteral("Auxiliar.mdb"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(arbol.Programa() + "/Auxiliar.mdb").constData(), 0644), 0);
  Abre();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text,
            "ERROR EN LA BD: No se encuentra el archivo '" + arbol.Programa() + "/Auxiliar.mdb'.");
  EXPECT_EQ(fines, 1);
}
