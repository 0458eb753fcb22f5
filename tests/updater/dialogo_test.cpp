/*
 * Tests the updater's open-file dialog in two ways. With a handler installed no dialog appears:
 * the handler receives the request record, keeps a copy and supplies the answer, which shows how
 * arguments become a request and how an answer becomes a path and a title. With Qt's real dialog
 * the call blocks until the dialog closes, so each test first queues a zero timer that runs inside
 * the dialog's event loop, types a name and presses Return. The handler is shared by the whole
 * process and is therefore removed after each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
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
  // The handler refers to this fixture, so it must not outlive it.
  void TearDown() override { GCommonDialog::setManejador({}); }
  bool abre(const Respuesta& respuesta, QString& fichero, QString& titulo, unsigned flags = 0) {
    GCommonDialog::setManejador([&](RegistroAbrirFichero& r) {
      // Copied before the answer is filled in, so registro_ shows the request as the dialog class
      // made it.
      registro_ = r;
      r.fichero = respuesta.fichero;
      // The part after the last slash. Without a slash lastIndexOf gives -1, and the whole text is
      // taken from 0.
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
  // A path ends at an embedded null. Cancelling, or a path of 5001 characters, gives false and
  // empties both outputs.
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
    // Non-empty starting values, so the empty results show that the outputs were cleared and not
    // merely left alone.
    QString fichero = "inicial", titulo = "inicial";
    EXPECT_EQ(abre(caso.respuesta, fichero, titulo), caso.resultado);
    EXPECT_EQ(fichero, caso.fichero);
    // The title may still carry a null and what follows it, so only the part before the null is
    // compared.
    EXPECT_EQ(titulo.left(titulo.indexOf(QChar(0)) >= 0 ? titulo.indexOf(QChar(0)) : titulo.size()),
              caso.titulo);
  }
  EXPECT_EQ(registro_.flags, GCommonDialog::OFN_FILEMUSTEXIST | GCommonDialog::OFN_READONLY);
  QString fichero, titulo;
  // The hook and template flags are dropped from the request, while another bit, 0x8, goes through
  // beside the two set by the other arguments.
  abre({false, ""}, fichero, titulo, GCommonDialog::OFN_ENABLEHOOK | GCommonDialog::OFN_ENABLETEMPLATE | 0x8);
  EXPECT_EQ(registro_.flags, GCommonDialog::OFN_FILEMUSTEXIST | GCommonDialog::OFN_READONLY | 0x8u);
  EXPECT_EQ(registro_.extensionPorDefecto, "ZIP");
  // Null and not just empty: a folder that was not given stays not given.
  EXPECT_TRUE(registro_.carpetaInicial.isNull());
}

TEST_F(DialogoConManejador, AnInitialNameTooLongForTheBufferIsAnError) {
  // The handler would answer with a good path, so the error can only come from the 5000-character
  // starting name.
  QString fichero(5000, 'x'), titulo;
  EXPECT_THROW(abre({true, "/a"}, fichero, titulo), ErrorEjecucion);
}

// Qt's own dialog as the update window opens it, in a folder as the viewer is installed on
// this system. The dialog keeps its history in the user's settings: the test gives it folders
// of its own, and a watchdog closes anything left open so that a stray box never hangs it.
class DialogoReal : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      // The old value is noted before it is replaced, so that TearDown can put it back.
      antes_.append({variable, qgetenv(variable)});
      qputenv(variable, QFile::encodeName(casa_.filePath(variable)));
      QDir().mkpath(casa_.filePath(variable));
    }
    // Set as well as the variables, because QSettings may already have worked out its user folders
    // from the earlier ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, casa_.filePath("XDG_CONFIG_HOME"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, casa_.filePath("XDG_CONFIG_HOME"));
    vigia_.setSingleShot(true);
    // Closing one modal window can uncover another, so it goes on until none is left. The flag
    // turns the rescue into a failure in TearDown.
    QObject::connect(&vigia_, &QTimer::timeout, [this] {
      colgado_ = true;
      while (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    // Twenty seconds, far beyond the two that nombresVistos may wait.
    vigia_.start(20000);
  }
  void TearDown() override {
    vigia_.stop();
    EXPECT_FALSE(colgado_) << "the dialog had to be closed by the watchdog";
    // Proves that Qt's settings, and so the dialog's history, went to the test's folder and not to
    // the user's.
    EXPECT_TRUE(QSettings(QSettings::UserScope, "QtProject").fileName().startsWith(casa_.path()));
    for (const auto& [variable, valor] : antes_) qputenv(variable.constData(), valor);
  }
  // Null when no modal window is open or when it is of another class.
  static QFileDialog* dialogo() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }
  // The names the dialog's list shows in its folder, once the folder has been read.
  static QStringList nombresVistos(QFileDialog* d, int esperados) {
    auto* lista = d->findChild<QListView*>("listView");
    if (!lista) return {};
    QStringList nombres;
    // Qt's file model fills in the folder in the background, so the list is polled, at most 200
    // times 10 ms. Each round starts from an empty list, or names would be counted twice.
    for (int intento = 0; intento < 200 && nombres.size() < esperados; ++intento) {
      QTest::qWait(10);
      nombres.clear();
      const QModelIndex raiz = lista->rootIndex();
      for (int fila = 0; fila < lista->model()->rowCount(raiz); ++fila) {
        const QModelIndex i = lista->model()->index(fila, 0, raiz);
        // Rows that cannot be chosen are marked, so a greyed entry never passes for a usable one.
        nombres << i.data().toString() + ((i.flags() & Qt::ItemIsEnabled) ? "" : " (gris)");
      }
    }
    // Sorted, so the expected list does not depend on the dialog's own order.
    nombres.sort();
    return nombres;
  }

  QTemporaryDir casa_;
  QList<QPair<QByteArray, QByteArray>> antes_;
  QTimer vigia_;
  bool colgado_ = false;
};

TEST_F(DialogoReal, ShowsAndChoosesTheViewerAsBuilt) {
  QTemporaryDir dir;
  // The permissions are part of the test data: among names without an extension only the
  // executable 41vxa3 is listed, not leeme. guion.sh is executable but has a foreign extension,
  // and otro.EXE is shown without being executable.
  auto crea = [&](const QString& nombre, QFile::Permissions permisos) {
    QFile f(dir.filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    f.setPermissions(permisos);
  };
  const auto ejecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  crea("41vxa3", ejecutable);
  crea("leeme", QFile::ReadOwner | QFile::WriteOwner);
  crea("otro.EXE", QFile::ReadOwner | QFile::WriteOwner);
  crea("guion.sh", ejecutable);
  crea("41vxa3.ZIP", QFile::ReadOwner | QFile::WriteOwner);
  QDir(dir.path()).mkdir("carpeta");
  QStringList vistos;
  // Queued before the blocking call below and run by the dialog's own event loop. The captured
  // locals outlive it, since the call returns only after the dialog has closed.
  QTimer::singleShot(0, [&] {
    QFileDialog* d = dialogo();
    ASSERT_NE(d, nullptr);
    d->setDirectory(dir.path());
    vistos = nombresVistos(d, 3);
    auto* linea = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(linea, nullptr);
    // 41vxa3.ZIP exists too, so adding the default extension here would choose the wrong file.
    linea->setText("41vxa3");
    QTest::keyClick(linea, Qt::Key_Return);
  });
  GCommonDialog dialogoVxa;
  QString fichero, titulo;
  EXPECT_TRUE(dialogoVxa.DialogoAbrirFichero(
      fichero, titulo, true, false, false, false, "Ficheros VXA (*.exe)|*.EXE|", 1, QString(),
      "Seleccione fichero VXA que desea actualizar", "ZIP", nullptr, 0));
  EXPECT_EQ(vistos, (QStringList{"41vxa3", "carpeta", "otro.EXE"}));
  EXPECT_EQ(fichero, dir.filePath("41vxa3")) << "a name that exists as typed gets no extension";
  EXPECT_EQ(titulo, "41vxa3");
}

// Qt's own dialog: the pattern ignores letter case and a typed name gets the default extension.
TEST_F(DialogoReal, TypedNameGetsTheDefaultExtension) {
  QTemporaryDir dir;
  // Only visor.ZIP exists, so the typed visor can be accepted only once the extension is added.
  QFile f(dir.filePath("visor.ZIP"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QStringList filtros;
  QTimer::singleShot(0, [&] {
    // A native dialog is a hidden QFileDialog that no key reaches: close it rather than wait forever.
    QFileDialog* dialogo = nullptr;
    // All top-level widgets are searched, since a hidden dialog would not be found as the active
    // modal one.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w)) dialogo = d;
    ASSERT_NE(dialogo, nullptr);
    filtros = dialogo->nameFilters();
    auto* linea = dialogo->findChild<QLineEdit*>("fileNameEdit");
    if (linea == nullptr || QApplication::activeModalWidget() != dialogo) {
      // Rejected before FAIL leaves the lambda; otherwise the blocking call below would go on
      // waiting.
      dialogo->reject();
      FAIL() << "not Qt's own dialog";
    }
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
  // Each letter of *.EXE becomes a pair of cases, which is how the pattern ignores letter case on
  // a file system that does not.
  EXPECT_EQ(filtros, QStringList{"Ficheros VXA (*.exe) (*.[eE][xX][eE])"});
}

}  // namespace
