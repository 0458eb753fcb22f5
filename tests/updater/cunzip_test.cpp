/*
 * Tests the updater's unzip class on small archives written into a temporary folder. The usual
 * order is ZipFile, Directory to read the listing, FileSelected by an entry number that starts at
 * 1, UnzipFolder and then Unzip, whose result here is true when nothing was extracted and false
 * when something was. The functions of mUnzip have no object of their own to report to: they raise
 * their events on whatever mUnzip::ActiveUnzip points to, and the tests answer through connected
 * lambdas. Long names, long passwords and over-long lists are tried near their limits.
 */
#include "updater/src/cUnzip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "tests/platform/unzip/zip_fixture.h"
#include "updater/src/ErrorEjecucion.h"
#include "updater/src/mUnzip.h"

using zipfixture::Cifrado;
using zipfixture::Entrada;

namespace {

class CUnzipTest : public ::testing::Test {
 protected:
  QString zip() const { return dir_.filePath("f.zip"); }
  QString destino() const { return dir_.filePath("destino/"); }
  // The temporary folder starts empty, so the destination has to be made before anything is
  // extracted into it.
  void SetUp() override { QDir().mkpath(destino()); }
  // Sorted by name, so comparisons do not depend on disk order. Only files directly in the
  // destination are listed; one placed in a subfolder would be missing.
  QStringList extraidos() const { return QDir(destino()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  QTemporaryDir dir_;
  cUnzip archivo_;
};

TEST_F(CUnzipTest, ListsFileNamesAndFoldersAsTheEntriesName) {
  Entrada carpeta{"docs/"};
  carpeta.carpeta = true;
  // 304 characters, 300 plus the extension, to show that a long name is listed uncut.
  const std::string largo = std::string(300, 'l') + ".exe";
  // Byte A4 is ñ in code page 437. The escape ends there because the following o is no hexadecimal
  // digit.
  Entrada cp437{"vxa/ni\xa4o.exe", "n"};
  cp437.codificacion = zipfixture::Nombre::Cp437;
  zipfixture::escribe(zip().toStdString(), {{"top.exe", "t"},
                                            {"a/b/c.exe", "c"},
                                            {"/lead.exe", "l"},
                                            {"/x/y.exe", "y"},
                                            carpeta,
                                            {largo, "g"},
                                            cp437,
                                            {"vxa/año.exe", "a"}});
  archivo_.ZipFile(zip());
  // Naming the archive reads nothing yet; the count stays 0 until Directory.
  EXPECT_EQ(archivo_.FileCount(), 0);
  archivo_.Directory();
  // Names split at the last slash, and the slashes after the first character become backslashes:
  // a/b/c.exe gives folder a\b and file c.exe. A slash in first place is kept and does not split,
  // so /lead.exe stays whole and /x/y.exe has folder /x.
  struct Esperado {
    QString fichero, carpeta, include;
  } esperados[] = {{"top.exe", "", "top.exe"},
                   {"c.exe", "a\\b", "a\\b\\c.exe"},
                   {"/lead.exe", "", "/lead.exe"},
                   {"y.exe", "/x", "/x\\y.exe"},
                   {QString::fromStdString(largo), "", QString::fromStdString(largo)},
                   {"niño.exe", "vxa", "vxa\\niño.exe"},
                   {"año.exe", "vxa", "vxa\\año.exe"}};
  // Eight entries were written; the folder entry is not counted. Asserted, because the loop relies
  // on all seven being there.
  ASSERT_EQ(archivo_.FileCount(), 7);
  for (long i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(archivo_.Filename(i), esperados[i - 1].fichero);
    EXPECT_EQ(archivo_.Folder(i), esperados[i - 1].carpeta);
    EXPECT_EQ(archivo_.IncludeName(i), esperados[i - 1].include);
    EXPECT_FALSE(archivo_.FileSelected(i));
  }
  // Naming an archive drops the old listing, even when it is the same one.
  archivo_.ZipFile(zip());
  EXPECT_EQ(archivo_.FileCount(), 0);
}

TEST_F(CUnzipTest, ExtractsOnlyTheSelectedEntries) {
  zipfixture::escribe(zip().toStdString(), {{"uno.exe", "1"}, {"a/b/c.exe", "c"}, {"otro.txt", "o"}});
  archivo_.ZipFile(zip());
  archivo_.Directory();
  archivo_.UnzipFolder(destino());
  EXPECT_TRUE(archivo_.Unzip()) << "nothing selected extracts nothing";
  EXPECT_TRUE(extraidos().isEmpty());

  // Entry 2 is a/b/c.exe, yet it lands directly in the destination as c.exe: its folders are not
  // recreated.
  archivo_.FileSelected(2, true);
  EXPECT_FALSE(archivo_.Unzip());
  EXPECT_EQ(extraidos(), QStringList{"c.exe"});

  for (long i = 1; i <= 3; ++i) archivo_.FileSelected(i, true);
  // This removes the folder itself as well, hence the mkpath after it. Emptying it makes the next
  // list the work of the next call alone.
  QDir(destino()).removeRecursively();
  QDir().mkpath(destino());
  EXPECT_FALSE(archivo_.Unzip());
  EXPECT_EQ(extraidos(), (QStringList{"c.exe", "otro.txt", "uno.exe"}));
}

TEST_F(CUnzipTest, UnzipWithoutAnArchiveReportsFailure) {
  int peticiones = 0;
  QObject::connect(&archivo_, &cUnzip::PasswordRequest, [&](QString&, bool&) { ++peticiones; });
  archivo_.UnzipFolder(destino());
  EXPECT_TRUE(archivo_.Unzip());
  EXPECT_EQ(archivo_.LastResult(), unzip::BadParameter);
  EXPECT_EQ(peticiones, 0);
}

TEST_F(CUnzipTest, PasswordRequestsAreAnsweredByTheOwner) {
  // Two ciphers with one password, so a single right answer can serve both entries.
  zipfixture::escribe(zip().toStdString(),
                      {{"a.exe", "AAAA", Cifrado::Aes, "123"}, {"b.exe", "BBBB", Cifrado::Pkware, "123"}});
  // A right answer is asked for once and reused. A wrong one costs 3 requests for each of 2
  // entries, so 6. Blanks alone, or cancelling even with the right password, stop the requests
  // after the first.
  struct Caso {
    QString respuesta;
    bool cancelar;
    int peticiones;
    QStringList extraidos;
  } casos[] = {{"123", false, 1, {"a.exe", "b.exe"}},
               // Passed whole, so not the archive's password: asked three times for each entry.
               {"  123  ", false, 6, {}},
               {"   ", false, 1, {}},
               {"123", true, 1, {}}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.respuesta.toStdString() + (caso.cancelar ? " cancel" : ""));
    QDir(destino()).removeRecursively();
    QDir().mkpath(destino());
    // A new object for each case, so no selection or earlier answer is carried over.
    cUnzip archivo;
    int peticiones = 0;
    QObject::connect(&archivo, &cUnzip::PasswordRequest, [&](QString& contrasena, bool& cancelar) {
      // Each request starts empty and not cancelled, retries included.
      EXPECT_TRUE(contrasena.isEmpty());
      EXPECT_FALSE(cancelar);
      ++peticiones;
      contrasena = caso.respuesta;
      cancelar = caso.cancelar;
    });
    archivo.ZipFile(zip());
    archivo.Directory();
    archivo.FileSelected(1, true);
    archivo.FileSelected(2, true);
    archivo.UnzipFolder(destino());
    EXPECT_EQ(archivo.Unzip(), !caso.extraidos.size());
    EXPECT_EQ(peticiones, caso.peticiones) << "a refusal holds for the rest of the call";
    EXPECT_EQ(extraidos(), caso.extraidos);
  }
}

TEST_F(CUnzipTest, CallbacksRaiseTheirEventsOnTheActiveObject) {
  // Set by hand because no Unzip call is running here, and cleared at the end because the object
  // dies with the fixture.
  mUnzip::ActiveUnzip = &archivo_;
  QStringList progreso;
  QObject::connect(&archivo_, &cUnzip::Progress, [&](long n, const QString& texto) {
    EXPECT_EQ(n, 1);
    progreso << texto;
  });
  // Lengths 1 and 1024 raise no event, while 8 and 1023 do, so four calls give two events.
  const std::string mil(1024, 'm');
  EXPECT_EQ(mUnzip::PrintCallback("x", 1), 0);
  EXPECT_EQ(mUnzip::PrintCallback(mil.c_str(), 1024), 0);
  EXPECT_EQ(mUnzip::PrintCallback("/a/b.exe", 8), 0);
  EXPECT_EQ(mUnzip::PrintCallback(mil.c_str(), 1023), 0);
  ASSERT_EQ(progreso.size(), 2);
  EXPECT_EQ(progreso[0], "/a\\b.exe");

  // With nobody connected the answer is 100; a handler's value, here 102, replaces it.
  EXPECT_EQ(mUnzip::ReplaceCallback("x.exe"), 100);
  QObject::connect(&archivo_, &cUnzip::OverWritePrompt,
                   [](const QString& f, long& r) { r = f == "d\\x.exe" ? 102 : r; });
  EXPECT_EQ(mUnzip::ReplaceCallback("d/x.exe"), 102);

  QStringList cancelados;
  QObject::connect(&archivo_, &cUnzip::Cancel, [&](const QString& texto, bool& cancelar) {
    cancelados << texto;
    cancelar = texto.startsWith("stop");
  });
  // Lengths 1 and 1024 are passed over here too. A length of 500 still gives only go\on.exe, since
  // the text ends at its null, and a length of 5 cuts stop/it.exe to stop\.
  EXPECT_EQ(mUnzip::ServiceCallback("go/on.exe", 1), 0);
  EXPECT_EQ(mUnzip::ServiceCallback("go/on.exe", 1024), 0);
  EXPECT_EQ(mUnzip::ServiceCallback("go/on.exe", 500), 0);
  EXPECT_EQ(mUnzip::ServiceCallback("stop/it.exe", 5), 1);
  EXPECT_EQ(cancelados, (QStringList{"go\\on.exe", "stop\\"}));

  QString larga(300, 'p');
  QObject::connect(&archivo_, &cUnzip::PasswordRequest, [&](QString& c, bool&) { c = larga; });
  // The 300-character password is cut to 254 in the large buffer and to 9 in the one of 10, which
  // leaves room for the final null. The z filling makes sure that the null found was written by
  // the callback.
  for (int tamano : {512, 10}) {
    mUnzip::PasswordRefused = false;
    char buffer[512];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(mUnzip::PasswordCallback(buffer, tamano, "", "a.exe"), 0);
    EXPECT_EQ(std::strlen(buffer), tamano == 512 ? 254u : 9u);
  }
  // Once a refusal is noted the callback returns 1, which is why the loop above resets the flag
  // each time.
  mUnzip::PasswordRefused = true;
  char buffer[16] = {};
  EXPECT_EQ(mUnzip::PasswordCallback(buffer, 16, "", "a.exe"), 1);
  mUnzip::ActiveUnzip = nullptr;
}

TEST_F(CUnzipTest, TooLongANameListIsARunTimeError) {
  unzip::Options opciones;
  QStringList nombres;
  for (int i = 0; i < 1024; ++i) nombres << QString::number(i);
  // Caught by hand rather than with EXPECT_THROW, so that the error's origin and description can
  // be examined.
  try {
    mUnzip::RunUnzip(&archivo_, opciones, 1024, nombres, 0, {});
    FAIL() << "no error";
  } catch (const ErrorEjecucion& error) {
    EXPECT_TRUE(error.origen().endsWith(".Ravelon"));
    EXPECT_FALSE(error.descripcion().isEmpty());
  }
  // The active object must be released on the error path as well.
  EXPECT_TRUE(mUnzip::ActiveUnzip.isNull());
}

}  // namespace
