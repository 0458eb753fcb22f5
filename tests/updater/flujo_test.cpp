/*
 * Drives the updater through its own windows on a temporary installation and compares the viewer's
 * folder before and after. Handlers stand in for the file dialog and the message boxes: the first
 * returns the path held in eleccion_, the second collects the texts. A click then runs the whole
 * chain: choose the viewer, find the entry of that name in the archive, extract it, keep the old
 * viewer under a name with one more underscore and put the new one in place. One test follows the
 * normal path, a table covers unusual archives, names and links, and the last kills a child
 * process at each step of the replacement.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "tests/platform/unzip/zip_fixture.h"
#include "updater/src/Ayuda.h"
#include "updater/src/Configuracion.h"
#include "updater/src/Entrada.h"
#include "updater/src/Ficheros.h"
#include "updater/src/GCommonDialog.h"
#include "updater/src/Mensajes.h"

using zipfixture::Cifrado;
using EntradaZip = zipfixture::Entrada;

namespace {

// The two contents differ, so reading the file is enough to tell which viewer stands.
const std::string kViejo = "VISOR ANTERIOR";
const std::string kNuevo = "VISOR NUEVO";
using Disco = std::map<QString, std::string>;  // file name -> content ("<dir>", "<link>")

// The mode bits of a file (of a link's target), set-id bits included.
unsigned modo(const QString& ruta) {
  // stat follows links. The failure value ~0u can never be taken for a mode, since real ones are
  // masked to 07777.
  struct stat datos;
  return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? unsigned(datos.st_mode & 07777) : ~0u;
}

// A temporary installation: the updater's folder "prog" with its archive and settings, and the
// viewer's folder "inst".
class FlujoTest : public ::testing::Test {
 public:
  // The folders come first because the settings and the viewer are written into them. The viewer
  // gets mode 0750, so a replacement that failed to carry permissions over would be noticed.
  void SetUp() override {
    QDir(dir_.path()).mkpath("prog");
    QDir(dir_.path()).mkpath("inst");
    configuracion::setCarpetaPrograma(prog());
    ponContrasena("123");
    zipfixture::graba(visor().toStdString(), kViejo);
    ::chmod(QFile::encodeName(visor()).constData(), 0750);
    mensajes::setManejador([this](const mensajes::Mensaje& m) {
      // Texts are collected instead of shown, so no box waits for a user; the title is checked on
      // each one.
      mensajes_ << m.texto;
      EXPECT_EQ(m.titulo, "Ravelon");
    });
    GCommonDialog::setManejador([this](RegistroAbrirFichero& r) {
      registro_ = r;
      // An empty choice plays the part of a cancelled dialog.
      r.fichero = eleccion_;
      return !eleccion_.isEmpty();
    });
  }
  void TearDown() override {
    // Both handlers hold this fixture, so they are removed before it goes. Windows a test left
    // open are deleted here, which keeps ventana from finding them in the next one.
    mensajes::setManejador({});
    GCommonDialog::setManejador({});
    configuracion::setCarpetaPrograma({});
    for (QWidget* w : QApplication::topLevelWidgets()) delete w;
  }

  QString prog() const { return dir_.filePath("prog"); }
  QString inst() const { return dir_.filePath("inst"); }
  QString visor() const { return dir_.filePath("inst/41vxa3.exe"); }
  std::string archivo() const { return dir_.filePath("prog/ficheros.zip").toStdString(); }
  void ponContrasena(const QString& contrasena) {
    // A local object: its destructor writes the file, so the setting is on disk when the function
    // returns. An empty password removes the key altogether.
    QSettings ajustes(QDir(prog()).filePath("ActualizadorVXA3.ini"), QSettings::IniFormat);
    if (contrasena.isEmpty())
      ajustes.remove("Archivo/Contrasena");
    else
      ajustes.setValue("Archivo/Contrasena", contrasena);
  }

  Disco disco(const QString& carpeta) const {
    Disco d;
    // Hidden entries are included so that leftovers show, and QDir needs the System filter to list
    // links whose target is missing.
    for (const QFileInfo& f :
         QDir(carpeta).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
      // Links are tested first because isDir and reading both follow them: a link to a file would
      // otherwise appear as an ordinary file with the target's content.
      if (f.isSymLink())
        d[f.fileName()] = "<link>";
      else if (f.isDir())
        d[f.fileName()] = "<dir>";
      else
        d[f.fileName()] = zipfixture::lee(f.filePath().toStdString());
    }
    return d;
  }

  static QWidget* ventana(const QString& nombre) {
    // Visible windows only, so one that is closed but not yet deleted does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == nombre && w->isVisible()) return w;
    return nullptr;
  }

  // Clicks "Seleccione aplicación VXA" of a new update window choosing `eleccion`.
  QPointer<QWidget> actualiza(const QString& eleccion) {
    eleccion_ = eleccion;
    // Held through a QPointer because the window may delete itself; the caller learns from a null
    // result that it closed.
    QPointer<QWidget> entrada = new Entrada;
    entrada->show();
    QTest::mouseClick(entrada->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // The test runs no event loop that would carry out deleteLater, so the pending deletions are
    // sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return entrada;
  }

  // Beside prog and inst: the place an absolute entry name points to, where nothing may appear.
  QString fuera() const { return dir_.filePath("41vxa3.exe"); }

  QTemporaryDir dir_;
  QStringList mensajes_;
  QString eleccion_;
  RegistroAbrirFichero registro_;
};

TEST_F(FlujoTest, WelcomeChoiceSearchRenameExtractionAndSuccess) {
  // The wanted entry comes second and is encrypted, so both the search by name and the stored
  // password are exercised.
  zipfixture::escribe(archivo(), {{"otro.exe", "OTRO"}, {"41vxa3.exe", kNuevo, Cifrado::Aes, "123"}});
  auto* ayuda = new Ayuda;
  ayuda->show();
  // Watches the welcome window, which the button must delete and not just hide.
  QPointer<QWidget> vigia = ayuda;
  EXPECT_EQ(ayuda->windowTitle(), "ActualizadorVXA3.exe");
  EXPECT_EQ(ayuda->findChild<QLabel*>("Label2")->text(),
            "Bienvenido al actualizador para la aplicación de publicación de resultados del VXA3, que le "
            "permitirá visualizar correctamente los datos contenidos en el CD  haciendo compatible esta "
            "aplicación con la versión de Adobe Acrobat instalada en su equipo.");
  EXPECT_EQ(
      ayuda->findChild<QLabel*>("Label3")->text(),
      "Para actualizar su aplicación del VXA3 únicamente tiene que localizar la ubicación exacta dentro "
      "de su equipo donde se instaló, seleccionar el ejecutable (archivo con extensión .exe e icono de "
      "árbol) y pulsar Abrir. Si cuando ejecutó el CD por primera vez no modificó la ubicación "
      "prefijada, estará en C:\\VXA3\\(nombre de la provincia).");
  EXPECT_EQ(ayuda->findChild<QPushButton*>("Command1")->text(), "Siguiente");
  // The design's twips at 15 a pixel: 10380 x 6075, the button at 3120, 5160, 4695 x 495.
  EXPECT_EQ(ayuda->size(), QSize(692, 405));
  EXPECT_EQ(ayuda->findChild<QPushButton*>("Command1")->geometry(), QRect(208, 344, 313, 33));
  QTest::mouseClick(ayuda->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vigia.isNull());
  // The second window is created by the first, so it can be reached only through its object name.
  QWidget* entrada = ventana("Entrada");
  ASSERT_NE(entrada, nullptr);
  EXPECT_EQ(entrada->windowTitle(), "Seleccione la aplicación VXA3 que desea actualizar");
  EXPECT_EQ(entrada->findChild<QPushButton*>("Command1")->text(), "Seleccione aplicación VXA");
  EXPECT_EQ(entrada->size(), QSize(445, 150));
  EXPECT_EQ(entrada->findChild<QPushButton*>("Command1")->geometry(), QRect(120, 56, 321, 33));
  // Taken before the click, because the plain pointer cannot be used once the window has deleted
  // itself.
  QPointer<QWidget> vigiaEntrada = entrada;

  eleccion_ = visor();
  QTest::mouseClick(entrada->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(registro_.titulo, "Seleccione fichero VXA que desea actualizar");
  EXPECT_EQ(registro_.filtros, (QList<QPair<QString, QString>>{{"Ficheros VXA (*.exe)", "*.EXE"}}));
  EXPECT_EQ(registro_.indiceFiltro, 1);
  EXPECT_EQ(registro_.extensionPorDefecto, "ZIP");
  EXPECT_EQ(registro_.flags, GCommonDialog::OFN_FILEMUSTEXIST);
  EXPECT_TRUE(registro_.carpetaInicial.isNull());
  EXPECT_EQ(mensajes_, QStringList{"Actualización realizada con éxito"});
  // The old viewer stays beside the new one under a leading underscore, and nothing else is left
  // in the folder.
  EXPECT_EQ(disco(inst()), (Disco{{"41vxa3.exe", kNuevo}, {"_41vxa3.exe", kViejo}}));
  // The new file takes the old one's mode, and the renamed old one keeps it.
  EXPECT_EQ(modo(visor()), 0750u);
  EXPECT_EQ(modo(dir_.filePath("inst/_41vxa3.exe")), 0750u);
  EXPECT_TRUE(QFileInfo(visor()).isExecutable());
  EXPECT_TRUE(vigiaEntrada.isNull());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FlujoTest, CancellingTheDialogChangesNothing) {
  zipfixture::escribe(archivo(), {{"41vxa3.exe", kNuevo}});
  // An empty choice makes the dialog handler answer no. Unlike after a success, the window stays
  // open so that the user can try again.
  QPointer<QWidget> entrada = actualiza("");
  EXPECT_EQ(mensajes_, QStringList{"No se ha seleccionado ningún fichero"});
  EXPECT_EQ(disco(inst()), (Disco{{"41vxa3.exe", kViejo}}));
  ASSERT_FALSE(entrada.isNull());
  EXPECT_TRUE(entrada->isVisible());
}

// These must stay below kViejo and kNuevo: globals of one file are initialized in the order they
// are written, and these maps copy the two texts.
const Disco kActualizado{{"41vxa3.exe", kNuevo}, {"_41vxa3.exe", kViejo}};
const Disco kIntacto{{"41vxa3.exe", kViejo}};
const QString kExito = "Actualización realizada con éxito";
const QString kSinEntrada = "No existe actualización para ese fichero";
const QString kFallo = "No se ha podido realizar la actualización";

// Every case ends with the old viewer intact or the new one in place, never neither.
TEST_F(FlujoTest, CaseTable) {
  using Prepara = std::function<void(FlujoTest&)>;
  // The entries are captured by value, because the function it returns runs long after the
  // argument list is gone.
  auto archivoCon = [](std::vector<EntradaZip> entradas) {
    return [entradas](FlujoTest& t) { zipfixture::escribe(t.archivo(), entradas); };
  };
  // The mode is stored with its file type bits, so a row can pass off the viewer's entry as a
  // pipe, a device or a socket.
  auto conModo = [](unsigned modo) {
    EntradaZip e{"41vxa3.exe", kNuevo};
    e.modo = modo;
    return e;
  };
  auto enlace = [] {
    // In a zip the content of a symbolic link entry is the link's target.
    EntradaZip e{"41vxa3.exe", "/bin/sh"};
    e.enlace = true;
    return e;
  };
  // One row: how to prepare the disk, what message to expect and how the viewer's folder must end.
  // The last field has a default, so rows that choose the usual viewer leave it out.
  struct Caso {
    const char* que;
    Prepara prepara;
    QString mensaje;  // a piece of the one message shown
    Disco despues;
    QString elegido = {};  // the file chosen in "inst"; empty: the viewer
  };
  // The chosen file's name must match, letter case included, what follows the entry's last slash:
  // x/y/41vxa3.exe and ../41vxa3.exe match. A slash in first place does not split, and backslashes
  // or a bare C: do not count as separators, so those rows find no entry. Whatever folders an
  // entry names, the file goes to the viewer's own folder.
  std::vector<Caso> casos = {
      {"plain entry", archivoCon({{"41vxa3.exe", kNuevo}}), kExito, kActualizado},
      {"pkware, right password", archivoCon({{"41vxa3.exe", kNuevo, Cifrado::Pkware, "123"}}), kExito,
       kActualizado},
      {"pkware, wrong password", archivoCon({{"41vxa3.exe", kNuevo, Cifrado::Pkware, "456"}}), kFallo,
       kIntacto},
      {"aes, right password", archivoCon({{"41vxa3.exe", kNuevo, Cifrado::Aes, "123"}}), kExito,
       kActualizado},
      {"aes, wrong password", archivoCon({{"41vxa3.exe", kNuevo, Cifrado::Aes, "456"}}), kFallo, kIntacto},
      {"no password setting",
       [](FlujoTest& t) {
         // Takes out the password that the loop has just set; the encrypted entry must then give
         // its own message and not the general failure.
         t.ponContrasena({});
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo, Cifrado::Aes, "123"}});
       },
       "no se ha configurado la contraseña", kIntacto},
      {"letter case differs", archivoCon({{"41VXA3.exe", kNuevo}}), kSinEntrada, kIntacto},
      {"entry in a folder", archivoCon({{"x/y/41vxa3.exe", kNuevo}}), kExito, kActualizado},
      {"dot-dot name", archivoCon({{"../41vxa3.exe", kNuevo}}), kExito, kActualizado},
      {"deep dot-dot name", archivoCon({{"a/../../../41vxa3.exe", kNuevo}}), kExito, kActualizado},
      {"leading slash", archivoCon({{"/41vxa3.exe", kNuevo}}), kSinEntrada, kIntacto},
      // An absolute name that points beside the install folder, inside this test's own folder.
      {"absolute path",
       [](FlujoTest& t) {
         zipfixture::escribe(t.archivo(), {{t.fuera().toStdString(), kNuevo}});
       },
       kExito, kActualizado},
      {"backslashes", archivoCon({{"..\\..\\41vxa3.exe", kNuevo}}), kSinEntrada, kIntacto},
      {"drive letter", archivoCon({{"C:/VXA3/41vxa3.exe", kNuevo}}), kExito, kActualizado},
      {"symbolic link", archivoCon({enlace()}), kFallo, kIntacto},
      {"same name in two folders", archivoCon({{"a/41vxa3.exe", kNuevo}, {"b/41vxa3.exe", "OTRO"}}), kExito,
       kActualizado},
      {"duplicate names",
       [](FlujoTest& t) {
         // Written under two names of equal length and then patched, so that sizes and offsets
         // inside the archive stay right. The first of the duplicates is the one used.
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}, {"41vxa3.exf", "OTRO"}});
         zipfixture::cambiaBytes(t.archivo(), "41vxa3.exf", "41vxa3.exe");
       },
       kExito, kActualizado},
      {"only the match is extracted",
       archivoCon({{"leeme.txt", "x"}, {"41vxa3.exe", kNuevo}, {"otro.exe", "y"}}), kExito, kActualizado},
      {"truncated archive",
       [](FlujoTest& t) {
         // A zip keeps its directory at the end, so a shortened file loses it. The message must
         // still tell a damaged archive from a file that was never a zip.
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo + std::string(3000, 'n')}});
         zipfixture::trunca(t.archivo(), 1500);
       },
       "está dañado", kIntacto},
      {"not a zip", [](FlujoTest& t) { zipfixture::graba(t.archivo(), "no soy un zip"); },
       "no es un archivo ZIP", kIntacto},
      {"missing archive", [](FlujoTest&) {}, "No se encuentra el archivo de actualización", kIntacto},
      {"empty archive",
       [](FlujoTest& t) {
         // The smallest valid zip: a 4-byte signature and 18 zero bytes, the 22-byte end record
         // with no entries. The length is given because the text holds unprintable bytes.
         zipfixture::graba(t.archivo(), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
       },
       "está vacío", kIntacto},
      {"checksum mismatch",
       [](FlujoTest& t) {
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}});
         // The data is changed after the archive is written, so it no longer agrees with the
         // stored checksum.
         zipfixture::estropeaDatos(t.archivo(), kNuevo);
       },
       kFallo, kIntacto},
      {"oversized entry",
       [](FlujoTest& t) {
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}});
         // Declares 4,026,531,840 bytes for an entry of 11; the claim must end in a failure with
         // the viewer untouched.
         zipfixture::declaraTamano(t.archivo(), 0xF0000000u);
       },
       kFallo, kIntacto},
      {"backup names taken",
       [](FlujoTest& t) {
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}});
         // With one and two underscores taken, the old viewer goes to three, and the earlier
         // backups keep their contents.
         zipfixture::graba(t.inst().toStdString() + "/_41vxa3.exe", "B1");
         zipfixture::graba(t.inst().toStdString() + "/__41vxa3.exe", "B2");
       },
       kExito,
       {{"41vxa3.exe", kNuevo}, {"_41vxa3.exe", "B1"}, {"__41vxa3.exe", "B2"}, {"___41vxa3.exe", kViejo}}},
      {"folder under the backup name",
       [](FlujoTest& t) {
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}});
         // A folder is not skipped the way an existing file is: the update stops with an error and
         // the viewer stays.
         QDir(t.inst()).mkdir("_41vxa3.exe");
       },
       "Se ha producido el error",
       {{"41vxa3.exe", kViejo}, {"_41vxa3.exe", "<dir>"}}},
      {"both letter cases, the exact one is used",
       archivoCon({{"41VXA3.exe", "OTRO"}, {"41vxa3.exe", kNuevo}}), kExito, kActualizado},
      {"drive letter without a slash", archivoCon({{"C:41vxa3.exe", kNuevo}}), kSinEntrada, kIntacto},
      {"symbolic link entry in a folder",
       [enlace](FlujoTest& t) {
         EntradaZip e = enlace();
         e.nombre = "x/41vxa3.exe";
         zipfixture::escribe(t.archivo(), {e});
       },
       kFallo, kIntacto},
      {"folder-mode entry without a slash",
       [](FlujoTest& t) {
         EntradaZip e{"41vxa3.exe", kNuevo};
         // The name has no closing slash, so only the mode tells that the entry is a folder.
         e.modo = S_IFDIR | 0755;
         zipfixture::escribe(t.archivo(), {e});
       },
       kFallo, kIntacto},
      {"set-user-id entry",
       [](FlujoTest& t) {
         EntradaZip e{"41vxa3.exe", kNuevo};
         // Asks for the set-user-id and set-group-id bits. The update succeeds, but the mode check
         // in the loop lets only the old viewer's 0777 bits through.
         e.modo = S_IFREG | 06777;
         zipfixture::escribe(t.archivo(), {e});
       },
       kExito, kActualizado},
      {"read-only executable",
       [](FlujoTest& t) {
         // The old viewer is then made read-only with 0555, which must neither stop the update nor
         // be lost on the new file.
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}});
         ::chmod(QFile::encodeName(t.visor()).constData(), 0555);
       },
       kExito, kActualizado},
      {"chosen file is a symbolic link",
       [](FlujoTest& t) {
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}});
         // The chosen name becomes a link into prog. The link itself is kept as the backup, the
         // new viewer is a regular file, and the link's target must keep its content.
         QFile::remove(t.visor());
         zipfixture::graba(t.prog().toStdString() + "/real.exe", kViejo);
         ::chmod(QFile::encodeName(t.prog() + "/real.exe").constData(), 0750);
         QFile::link(t.prog() + "/real.exe", t.visor());
       },
       kExito,
       {{"41vxa3.exe", kNuevo}, {"_41vxa3.exe", "<link>"}}},
      {"symbolic link to a file under the backup name",
       [](FlujoTest& t) {
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}});
         zipfixture::graba(t.prog().toStdString() + "/otro.exe", "OTRO");
         // A link to an existing file counts as a taken name, so the backup moves on to two
         // underscores.
         QFile::link(t.prog() + "/otro.exe", t.inst() + "/_41vxa3.exe");
       },
       kExito,
       {{"41vxa3.exe", kNuevo}, {"_41vxa3.exe", "<link>"}, {"__41vxa3.exe", kViejo}}},
      {"dangling symbolic link under the backup name",
       [](FlujoTest& t) {
         zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo}});
         // A link without a target is not skipped like the one above; the update stops with an
         // error and leaves both names as they were.
         QFile::link(t.prog() + "/no-existe.exe", t.inst() + "/_41vxa3.exe");
       },
       "Se ha producido el error",
       {{"41vxa3.exe", kViejo}, {"_41vxa3.exe", "<link>"}}},
      {"archive is a folder", [](FlujoTest& t) { QDir().mkpath(QString::fromStdString(t.archivo())); },
       "No se encuentra el archivo de actualización", kIntacto},
      {"archive is a symbolic link to an archive",
       [](FlujoTest& t) {
         zipfixture::escribe(t.prog().toStdString() + "/real.zip", {{"41vxa3.exe", kNuevo}});
         // The archive, unlike the viewer, is read through a link.
         QFile::link(t.prog() + "/real.zip", QString::fromStdString(t.archivo()));
       },
       kExito, kActualizado},
      {"archive is a dangling symbolic link",
       [](FlujoTest& t) { QFile::link(t.prog() + "/no-existe.zip", QString::fromStdString(t.archivo())); },
       "No se encuentra el archivo de actualización", kIntacto},
      {"zero-byte archive", [](FlujoTest& t) { zipfixture::graba(t.archivo(), ""); }, "está vacío", kIntacto},
      {"permission bits without a file type", archivoCon({conModo(0755)}), kExito, kActualizado},
      {"named-pipe entry", archivoCon({conModo(S_IFIFO | 0644)}), kFallo, kIntacto},
      {"device entry", archivoCon({conModo(S_IFCHR | 0644)}), kFallo, kIntacto},
      {"socket entry", archivoCon({conModo(S_IFSOCK | 0644)}), kFallo, kIntacto},
      {"entry name longer than 256 bytes", archivoCon({{std::string(300, 'd') + "/41vxa3.exe", kNuevo}}),
       kExito, kActualizado},
      {"viewer whose name holds a backslash",
       [](FlujoTest& t) {
         // The backslash belongs to the file name itself. The row expects the general failure and
         // not the "no entry" message, and both files in the folder stay unchanged.
         zipfixture::escribe(t.archivo(), {{"41\\vxa3.exe", kNuevo}});
         zipfixture::graba(t.inst().toStdString() + "/41\\vxa3.exe", kViejo);
       },
       kFallo,
       {{"41vxa3.exe", kViejo}, {"41\\vxa3.exe", kViejo}},
       "41\\vxa3.exe"},
  };
  // The password setting is read as written, whatever it holds.
  for (const char* contrasena : {"1,2", "1;2", "1\\2", " 123", "123 ", "\"123\"", "%U1", "a=b", "#1", "ñ"}) {
    // The password itself serves as the name of the case.
    casos.push_back({contrasena,
                     [contrasena](FlujoTest& t) {
                       // The file is written byte by byte, because QSettings would quote or escape
                       // such values when saving. Blanks at the ends, quotes and signs such as ;
                       // or % therefore belong to the password, as the encrypted entry confirms.
                       zipfixture::graba(t.prog().toStdString() + "/ActualizadorVXA3.ini",
                                         std::string("[Archivo]\nContrasena=") + contrasena + "\n");
                       zipfixture::escribe(t.archivo(), {{"41vxa3.exe", kNuevo, Cifrado::Aes, contrasena}});
                     },
                     kExito, kActualizado});
  }
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    QDir(inst()).removeRecursively();
    QDir(dir_.path()).mkpath("inst");
    // One row makes a folder in the archive's place, which QFile::remove cannot take away; the
    // loop after it deals with files and links.
    QDir(QString::fromStdString(archivo())).removeRecursively();
    for (const QString& resto :
         {QString::fromStdString(archivo()), prog() + "/real.exe", prog() + "/real.zip"})
      QFile::remove(resto);
    zipfixture::graba(visor().toStdString(), kViejo);
    ::chmod(QFile::encodeName(visor()).constData(), 0750);
    ponContrasena("123");
    mensajes_.clear();
    // Run last, so that a row can undo any of the defaults set just above.
    caso.prepara(*this);
    // Read after the preparation, since some rows change the viewer's mode or content, and before
    // the update, which replaces both.
    const unsigned permisos = modo(visor());
    const std::string antes = zipfixture::lee(visor().toStdString());

    const QString elegido = caso.elegido.isEmpty() ? visor() : inst() + "/" + caso.elegido;
    QPointer<QWidget> entrada = actualiza(elegido);
    // Exactly one message, whether the update works or fails; asserted because the next line reads
    // it.
    ASSERT_EQ(mensajes_.size(), 1) << mensajes_.join(" | ").toStdString();
    EXPECT_TRUE(mensajes_[0].contains(caso.mensaje)) << mensajes_[0].toStdString();
    EXPECT_EQ(disco(inst()), caso.despues);
    // Only the two folders may stand at the top, so an entry named with ../ has left nothing
    // there.
    EXPECT_EQ(disco(dir_.path()), (Disco{{"inst", "<dir>"}, {"prog", "<dir>"}}));
    EXPECT_FALSE(QFileInfo::exists(fuera()));
    EXPECT_EQ(entrada.isNull(), caso.mensaje == kExito) << "the window closes after a success only";
    if (caso.mensaje == kExito) {
      EXPECT_TRUE(QFileInfo(elegido).isExecutable());
      // Masked to 0777, so a new viewer with set-id bits would not pass.
      EXPECT_EQ(modo(elegido), permisos & 0777) << "the new file keeps the old one's permissions";
    }
    // Whatever a link pointed at is never written through.
    for (const char* fuera : {"/real.exe", "/otro.exe"})
      if (QFileInfo::exists(prog() + fuera)) {
        // The second character tells the two apart: real.exe must still hold what the viewer's
        // link showed before, and otro.exe its own text.
        EXPECT_EQ(zipfixture::lee((prog() + fuera).toStdString()), fuera[1] == 'r' ? antes : "OTRO");
      }
    // A failed update leaves its window open; deleting it keeps windows from piling up over the
    // table.
    if (entrada) delete entrada;
  }
}

// The step at which the child process of the next test dies, counted from 0.
int pasoFatal = -1;
// Counts from 0 by the increment after the comparison: a pasoFatal of 0 dies at the first step,
// and -1 never matches.
int pasosDados = 0;
void mataEnSuPaso(const char*) {
  // SIGKILL cannot be caught, so no destructor or cleanup runs, as in a sudden stop.
  if (pasosDados++ == pasoFatal) ::raise(SIGKILL);
}

// A child process is killed at each step of the replace in turn: the folder always holds a
// whole viewer under its name, the backups already there untouched, and once the new viewer
// stands the old one is kept under the next backup name.
TEST_F(FlujoTest, KilledAtAnyStepTheViewerStandsUnderItsName) {
  // Written once, as the rounds rebuild only the viewer's folder.
  zipfixture::escribe(archivo(), {{"41vxa3.exe", kNuevo, Cifrado::Aes, "123"}});
  int paso = 0;
  // Each round dies one step later, until the child outlives them all; that round makes the final
  // checks and leaves the loop.
  for (;; ++paso) {
    SCOPED_TRACE(paso);
    ASSERT_LT(paso, 20) << "the update never ended";
    QDir(inst()).removeRecursively();
    QDir(dir_.path()).mkpath("inst");
    zipfixture::graba(visor().toStdString(), kViejo);
    ::chmod(QFile::encodeName(visor()).constData(), 0750);
    // Takes the first backup name, so the old viewer has to go to the one with two underscores.
    zipfixture::graba(inst().toStdString() + "/_41vxa3.exe", "B1");
    // The child works on its own copy of memory, so the fatal step, the observer and the messages
    // it collects never reach the parent. Only the disk is shared.
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      pasoFatal = paso;
      ficheros::setObservadorPasos(mataEnSuPaso);
      // The child then leaves through _exit, which runs no destructors: otherwise it would delete
      // the temporary folder that the parent is about to inspect. Code 0 stands for exactly one
      // message, that of success.
      actualiza(visor());
      ::_exit(mensajes_ == QStringList{kExito} ? 0 : 3);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    // Only the planned signal counts as dying at a step. Any other one goes on to the WIFEXITED
    // assertion and fails there.
    const bool muerto = WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
    Disco d = disco(inst());
    // Looked up with count first, because reading a missing name with [] would add it to the map.
    ASSERT_TRUE(d.count("41vxa3.exe"));
    const std::string visorQueda = d["41vxa3.exe"];
    EXPECT_TRUE(visorQueda == kViejo || visorQueda == kNuevo) << visorQueda;
    if (visorQueda == kNuevo) EXPECT_EQ(modo(visor()), 0750u);
    EXPECT_EQ(d["_41vxa3.exe"], "B1");
    // The backup may already exist while the old viewer still stands, if the child died between
    // the two steps. Once the new one stands it has to exist.
    if (visorQueda == kNuevo || d.count("__41vxa3.exe")) EXPECT_EQ(d["__41vxa3.exe"], kViejo);
    for (const auto& [nombre, contenido] : d)
      if (nombre != "41vxa3.exe" && nombre != "_41vxa3.exe" && nombre != "__41vxa3.exe")
        EXPECT_TRUE(nombre.startsWith('.')) << "only a hidden work folder may stay: " << nombre.toStdString();
    if (!muerto) {
      ASSERT_TRUE(WIFEXITED(estado));
      EXPECT_EQ(WEXITSTATUS(estado), 0);
      // A run that was not killed must also have removed its hidden work folder, so the whole
      // listing is compared.
      EXPECT_EQ(d, (Disco{{"41vxa3.exe", kNuevo}, {"_41vxa3.exe", "B1"}, {"__41vxa3.exe", kViejo}}));
      break;
    }
  }
  // The surviving round's number equals the steps passed, since they count from 0. This guards
  // against an observer that is hardly called, with which the loop would end early and prove
  // little.
  EXPECT_GE(paso, 6) << "every step of the replace was a place to die";
}

}  // namespace
