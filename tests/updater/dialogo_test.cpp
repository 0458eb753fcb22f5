#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "updater/src/ErrorEjecucion.h"
#include "updater/src/GCommonDialog.h"

namespace {

using Pares = QList<QPair<QString, QString>>;

TEST(GCommonDialogTest, FilterTextSplitsIntoPairs) {
  struct Caso {
    QString filtro;
    Pares pares;
  } casos[] = {
      {"Ficheros VXA (*.exe)|*.EXE|", {{"Ficheros VXA (*.exe)", "*.EXE"}}},
      {"Programas:*.exe|Todos|*.*", {{"Programas", "*.exe"}, {"Todos", "*.*"}}},
      {"Solo descripción", {}},
      {"", {}},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(GCommonDialog::filtrosDe(caso.filtro), caso.pares) << caso.filtro.toStdString();
}

struct Respuesta {
  bool elegido;
  QString fichero;
};

class DialogoConManejador : public ::testing::Test {
 protected:
  void TearDown() override { GCommonDialog::setManejador({}); }
  bool abre(const Respuesta& respuesta, QString& fichero, QString& titulo, unsigned flags = 0) {
    GCommonDialog::setManejador([&](RegistroAbrirFichero& r) {
      registro_ = r;
      r.fichero = respuesta.fichero;
      r.tituloFichero = respuesta.fichero.mid(respuesta.fichero.lastIndexOf('/') + 1);
      return respuesta.elegido;
    });
    GCommonDialog dialogo;
    return dialogo.DialogoAbrirFichero(fichero, titulo, true, false, true, false,
                                       "Ficheros VXA (*.exe)|*.EXE|", 1, QString(), "Título", "ZIP", nullptr,
                                       flags);
  }
  RegistroAbrirFichero registro_;
};

TEST_F(DialogoConManejador, ReturnsThePathOrNothing) {
  struct Caso {
    Respuesta respuesta;
    bool resultado;
    QString fichero, titulo;
  } casos[] = {
      {{true, "/opt/vxa/41vxa3.exe"}, true, "/opt/vxa/41vxa3.exe", "41vxa3.exe"},
      {{true, QString("/opt/vxa/41vxa3.exe") + QChar(0) + "resto"},
       true,
       "/opt/vxa/41vxa3.exe",
       "41vxa3.exe"},
      {{false, ""}, false, "", ""},
      {{true, "/" + QString(5000, 'p')}, false, "", ""},
  };
  for (const Caso& caso : casos) {
    QString fichero = "inicial", titulo = "inicial";
    EXPECT_EQ(abre(caso.respuesta, fichero, titulo), caso.resultado);
    EXPECT_EQ(fichero, caso.fichero);
    EXPECT_EQ(titulo.left(titulo.indexOf(QChar(0)) >= 0 ? titulo.indexOf(QChar(0)) : titulo.size()),
              caso.titulo);
  }
  EXPECT_EQ(registro_.flags, GCommonDialog::OFN_FILEMUSTEXIST | GCommonDialog::OFN_READONLY);
  QString fichero, titulo;
  abre({false, ""}, fichero, titulo, GCommonDialog::OFN_ENABLEHOOK | GCommonDialog::OFN_ENABLETEMPLATE | 0x8);
  EXPECT_EQ(registro_.flags, GCommonDialog::OFN_FILEMUSTEXIST | GCommonDialog::OFN_READONLY | 0x8u);
  EXPECT_EQ(registro_.extensionPorDefecto, "ZIP");
  EXPECT_TRUE(registro_.carpetaInicial.isNull());
}

TEST_F(DialogoConManejador, AnInitialNameTooLongForTheBufferIsAnError) {
  QString fichero(5000, 'x'), titulo;
  EXPECT_THROW(abre({true, "/a"}, fichero, titulo), ErrorEjecucion);
}

// Qt's own dialog: the pattern ignores letter case and a typed name gets the default extension.
TEST(GCommonDialogQt, TypedNameGetsTheDefaultExtension) {
  QTemporaryDir dir;
  QFile f(dir.filePath("visor.ZIP"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QStringList filtros;
  QTimer::singleShot(0, [&] {
    auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    filtros = dialogo->nameFilters();
    auto* linea = dialogo->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(linea, nullptr);
    linea->setText("visor");
    QTest::keyClick(linea, Qt::Key_Return);
  });
  GCommonDialog dialogo;
  QString fichero, titulo;
  EXPECT_TRUE(dialogo.DialogoAbrirFichero(fichero, titulo, true, false, false, false,
                                          "Ficheros VXA (*.exe)|*.EXE|", 1, dir.path(), "Título", "ZIP",
                                          nullptr, 0));
  EXPECT_EQ(fichero, dir.filePath("visor.ZIP"));
  EXPECT_EQ(titulo, "visor.ZIP");
  EXPECT_EQ(filtros, QStringList{"Ficheros VXA (*.exe) (*.[eE][xX][eE])"});
}

}  // namespace
