/*
 * Exercises unzip::run on archives built on the spot, checking both its result code and what is
 * left on disk. The fixture keeps the archive and the target folder inside one temporary folder,
 * and its members hold the limits, the prompt setting and the callbacks that extract() copies into
 * each run. A test usually writes an archive, adjusts those members, extracts, and compares the
 * complete tree below the temporary folder. Loops over cases rebuild the target folder each time,
 * since leftovers would change the next result.
 */
#include "platform/unzip/unzip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/platform/unzip/zip_fixture.h"

using zipfixture::Cifrado;
using zipfixture::Entrada;

namespace {

// A new fixture is made for each test, so changed limits and callbacks do not carry over between
// tests, though they do between runs inside one. The target lies two levels down: a file that
// escaped through "../" or "../../" would still land in the temporary folder, where everything()
// lists it.
class UnzipTest : public ::testing::Test {
 protected:
  std::string zip() const { return dir_.filePath("a.zip").toStdString(); }
  QString target() const { return dir_.filePath("dest/inner"); }
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(target())); }

  // Names of everything below the temporary folder, but the archive.
  QStringList everything() const {
    // Paths are relative to the temporary folder, each folder stands before its content, and names
    // are sorted, so the list can be compared as a whole. Links are listed but not entered;
    // otherwise files outside would appear to be inside.
    QStringList all;
    std::function<void(const QString&, const QString&)> walk = [&](const QString& path,
                                                                   const QString& prefix) {
      for (const QFileInfo& f : QDir(path).entryInfoList(
               QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        if (f.fileName() == "a.zip") continue;
        all << prefix + f.fileName();
        if (f.isDir() && !f.isSymLink()) walk(f.filePath(), prefix + f.fileName() + "/");
      }
    };
    walk(dir_.path(), "");
    return all;
  }

  // An empty include list selects all entries. The members are read at the moment of the call, so
  // a test changes them between calls to alter the next run.
  int extract(const std::vector<std::string>& include = {}, bool folders = false) {
    unzip::Options o;
    o.zipFile = zip();
    o.extractDir = target().toStdString();
    o.useFolderNames = folders;
    o.maxEntrySize = maxSize_;
    o.maxEntryCount = maxCount_;
    o.promptToOverwrite = prompt_;
    return unzip::run(include, {}, o, callbacks_);
  }

  std::vector<std::string> list(int* result = nullptr) {
    std::vector<std::string> names;
    unzip::Options o;
    o.zipFile = zip();
    o.listOnly = true;
    o.maxEntryCount = maxCount_;
    callbacks_.fileInfo = [&](const unzip::EntryInfo& info) { names.push_back(info.name); };
    int r = unzip::run({}, {}, o, callbacks_);
    if (result) *result = r;
    return names;
  }

  QString content(const QString& relative) const {
    QFile f(QDir(target()).filePath(relative));
    // The marker keeps a file that is missing or cannot be opened apart from one that is empty.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
  }

  QTemporaryDir dir_;
  unzip::Callbacks callbacks_;
  std::uint64_t maxSize_ = 1 << 20;
  std::uint64_t maxCount_ = 100;
  bool prompt_ = false;
};

TEST_F(UnzipTest, ListsNamesInOrderWithUtf8AndCp437AsUtf8) {
  // Byte A4 is ñ in code page 437, so the listed name must be "niño.exe" in UTF-8. The hex escape
  // ends before the o, which is not a hex digit.
  Entrada cp437{"ni\xa4o.exe", "x"};
  cp437.codificacion = zipfixture::Nombre::Cp437;
  Entrada folder{"docs/"};
  folder.carpeta = true;
  zipfixture::escribe(zip(), {{"año.exe", "x"}, cp437, {"a/b/c.exe", "y"}, folder});
  int result = -1;
  EXPECT_EQ(list(&result), (std::vector<std::string>{"año.exe", "niño.exe", "a/b/c.exe", "docs/"}));
  EXPECT_EQ(result, unzip::Ok);
  EXPECT_EQ(callbacks_.totalEntries, 4u);
}

TEST_F(UnzipTest, ArchiveProblemsHaveTheirOwnResults) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    int result;
  } cases[] = {
      {"missing", [](const std::string&) {}, unzip::NoArchive},
      {"not zip", [](const std::string& p) { zipfixture::graba(p, "esto no es un zip, sino texto\n"); },
       unzip::NotZip},
      {"empty zip",
       [](const std::string& p) {
         // This is the smallest valid zip: an end record alone, with a 4-byte signature and 18
         // zero bytes, 22 in all. It has no entries, so listing it succeeds with no names.
         zipfixture::graba(p, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
       },
       unzip::Ok},
      {"truncated",
       [](const std::string& p) {
         // A zip has its directory at the end, so cutting off the tail loses it. The expected
         // result is Damaged, unlike NotZip for the plain text above.
         zipfixture::escribe(p, {{"41vxa3.exe", std::string(4000, 'n')}});
         zipfixture::trunca(p, 2000);
       },
       unzip::Damaged},
      {"folder", [](const std::string& p) { QDir().mkpath(QString::fromStdString(p)); }, unzip::NoArchive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case may have left either a folder or a file under the archive's name. Each of
    // the two calls removes only one kind, so both are needed.
    QDir(QString::fromStdString(zip())).removeRecursively();
    QFile::remove(QString::fromStdString(zip()));
    c.make(zip());
    int result = -1;
    EXPECT_TRUE(list(&result).empty());
    EXPECT_EQ(result, c.result);
    // Asking for a named entry must fail in each of these cases, even for the empty zip, whose
    // listing is Ok.
    EXPECT_EQ(extract({"41vxa3.exe"}) != unzip::Ok, true);
  }
  unzip::Options none;
  EXPECT_EQ(unzip::run({}, {}, none, callbacks_), unzip::BadParameter);
}

// Whatever the name, nothing is written outside the target folder.
TEST_F(UnzipTest, EntryNamesNeverLeaveTheTargetFolder) {
  // The process id keeps parallel test runs from meeting in /tmp, which is shared and is checked
  // directly below.
  const std::string outside = "vxa-unzip-outside-" + std::to_string(::getpid()) + ".exe";
  // Flat extraction keeps only the last part of a name, with backslashes and drive prefixes
  // counting as separators, so "sub/../../X" lands as inner/X. With folder names the same entry is
  // refused instead of being shortened. A plain "sub/ok.exe" works in both modes, while ".." and
  // links are written in neither.
  struct Case {
    std::string name;
    bool link;
    QStringList flat;     // what is below the temporary folder after a flat extraction
    QStringList folders;  // ... after one with folder names
  } cases[] = {
      {"../" + outside,
       false,
       {"dest", "dest/inner", "dest/inner/" + QString::fromStdString(outside)},
       {"dest", "dest/inner"}},
      {"../../" + outside,
       false,
       {"dest", "dest/inner", "dest/inner/" + QString::fromStdString(outside)},
       {"dest", "dest/inner"}},
      {"/tmp/" + outside,
       false,
       {"dest", "dest/inner", "dest/inner/" + QString::fromStdString(outside)},
       {"dest", "dest/inner"}},
      {"..\\..\\" + outside,
       false,
       {"dest", "dest/inner", "dest/inner/" + QString::fromStdString(outside)},
       {"dest", "dest/inner"}},
      {"C:/" + outside,
       false,
       {"dest", "dest/inner", "dest/inner/" + QString::fromStdString(outside)},
       {"dest", "dest/inner"}},
      {"C:" + outside,
       false,
       {"dest", "dest/inner", "dest/inner/" + QString::fromStdString(outside)},
       {"dest", "dest/inner"}},
      {"sub/../../" + outside,
       false,
       {"dest", "dest/inner", "dest/inner/" + QString::fromStdString(outside)},
       {"dest", "dest/inner"}},
      {"..", false, {"dest", "dest/inner"}, {"dest", "dest/inner"}},
      {"sub/ok.exe",
       false,
       {"dest", "dest/inner", "dest/inner/ok.exe"},
       {"dest", "dest/inner", "dest/inner/sub", "dest/inner/sub/ok.exe"}},
      {"link.exe", true, {"dest", "dest/inner"}, {"dest", "dest/inner"}},
  };
  for (const Case& c : cases) {
    for (bool folders : {false, true}) {
      SCOPED_TRACE(c.name + (folders ? " with folders" : " flat"));
      QDir(target()).removeRecursively();
      QDir().mkpath(target());
      // A link entry stores its destination as its data. The path climbs more levels than a usual
      // temporary folder has, and extra steps at the root stay there, so it would point into /tmp.
      Entrada e{c.name, c.link ? "../../../../../../tmp/" + outside : "NEW"};
      e.enlace = c.link;
      zipfixture::escribe(zip(), {e});
      const int result = extract({c.name}, folders);
      EXPECT_EQ(everything(), folders ? c.folders : c.flat);
      EXPECT_FALSE(QFileInfo::exists(QString::fromStdString("/tmp/" + outside)));
      // The two folders are in every expected list, so more than two names mean that something was
      // extracted. Only then may the result be Ok; a refused name must be reported.
      const bool written = (folders ? c.folders : c.flat).size() > 2;
      EXPECT_EQ(result == unzip::Ok, written);
    }
  }
}

TEST_F(UnzipTest, EncryptedEntriesNeedTheirPassword) {
  struct Case {
    Cifrado cifrado;
    const char* given;
    int result;
  } cases[] = {{Cifrado::Pkware, "123", unzip::Ok},
               {Cifrado::Pkware, "999", unzip::BadPassword},
               {Cifrado::Aes, "123", unzip::Ok},
               {Cifrado::Aes, "999", unzip::BadPassword},
               {Cifrado::Aes, nullptr, unzip::BadPassword}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cifrado == Cifrado::Aes ? "aes " : "pkware ") +
                 (c.given ? c.given : "refused"));
    QDir(target()).removeRecursively();
    QDir().mkpath(target());
    Entrada e{"41vxa3.exe", std::string(3000, 'v'), c.cifrado, "123"};
    e.guardado = false;
    zipfixture::escribe(zip(), {e});
    int asked = 0;
    // Returning 0 means a password was put into the buffer, 1 means the user declined. snprintf
    // keeps the text within size and ends it with a zero.
    callbacks_.password = [&](char* buffer, int size, const char*, const char* name) {
      ++asked;
      EXPECT_STREQ(name, "41vxa3.exe");
      if (!c.given) return 1;
      snprintf(buffer, size_t(size), "%s", c.given);
      return 0;
    };
    const int result = extract({"41vxa3.exe"});
    // A wrong traditional password may pass its one-byte check and fail on the data instead.
    if (c.result == unzip::BadPassword && c.cifrado == Cifrado::Pkware)
      EXPECT_TRUE(result == unzip::BadPassword || result == unzip::Error) << result;
    else
      EXPECT_EQ(result, c.result);
    // A wrong password may be asked for again, but at most three times for the entry, so a
    // callback that keeps giving the same answer cannot loop forever.
    EXPECT_LE(asked, 3);
    // Three names are the two folders and the file; two mean that a failed decryption left no
    // partial file.
    EXPECT_EQ(everything().size(), result == unzip::Ok ? 3 : 2) << everything().join(",").toStdString();
    if (result == unzip::Ok) {
      EXPECT_EQ(content("41vxa3.exe"), QString(3000, 'v'));
    }
  }
}

TEST_F(UnzipTest, DamagedOrOversizedEntriesLeaveNothingBehind) {
  // The entry has 11 + 500 = 511 bytes. A declared size of 0xF0000000 is over the 1 MiB limit, and
  // the real size is over a limit of 100, so both give LimitExceeded. A declared size of 10 passes
  // the limit but does not fit the data, which is an Error.
  struct Case {
    const char* what;
    std::function<void()> spoil;
    int result;
  } cases[] = {
      {"checksum", [&] { zipfixture::estropeaDatos(zip(), "MARCA-NUEVA"); }, unzip::Error},
      {"declared too big", [&] { zipfixture::declaraTamano(zip(), 0xF0000000u); }, unzip::LimitExceeded},
      {"declared too small", [&] { zipfixture::declaraTamano(zip(), 10); }, unzip::Error},
      {"over the limit", [&] { maxSize_ = 100; }, unzip::LimitExceeded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last case lowers the limit, so it is set anew before each one.
    maxSize_ = 1 << 20;
    QDir(target()).removeRecursively();
    QDir().mkpath(target());
    zipfixture::escribe(zip(), {{"41vxa3.exe", "MARCA-NUEVA" + std::string(500, 'z')}});
    // This has to follow the writing of the archive, because three of the cases alter the file on
    // disk.
    c.spoil();
    EXPECT_EQ(extract({"41vxa3.exe"}), c.result);
    EXPECT_EQ(everything(), (QStringList{"dest", "dest/inner"}));
  }
}

TEST_F(UnzipTest, TooManyEntriesAreRefusedWhole) {
  std::vector<Entrada> many;
  for (int i = 0; i < 12; ++i) many.push_back({"f" + std::to_string(i), "x"});
  zipfixture::escribe(zip(), many);
  // With 12 entries against a limit of 10 the archive is refused as a whole: neither the list nor
  // the folder receives the first ten.
  maxCount_ = 10;
  int result = -1;
  EXPECT_TRUE(list(&result).empty());
  EXPECT_EQ(result, unzip::LimitExceeded);
  EXPECT_EQ(extract(), unzip::LimitExceeded);
  EXPECT_EQ(everything(), (QStringList{"dest", "dest/inner"}));
}

TEST_F(UnzipTest, IncludeNamesMatchLiterallyAndOnlyOnce) {
  zipfixture::escribe(zip(), {{"dup.exe", "first"},
                              {"dup.exf", "second"},
                              {"a/x.exe", "ax"},
                              {"b/x.exe", "bx"},
                              {"*.exe", "star"},
                              {"Case.exe", "upper"}});
  // The second entry is written as "dup.exf" and renamed in the finished file, which yields two
  // entries with one name. Both names have the same length, so the offsets inside the archive stay
  // valid.
  zipfixture::cambiaBytes(zip(), "dup.exf", "dup.exe");
  // Ok and the content "first" show that the second entry was not tried. With prompting off it
  // would have met an existing file and given a Warning.
  EXPECT_EQ(extract({"dup.exe"}), unzip::Ok);
  EXPECT_EQ(content("dup.exe"), "first");
  // A backslash in the requested name matches the slash in the entry. The folder part counts for
  // the match, so a/x.exe is not taken, though flat extraction then drops it from the file name.
  EXPECT_EQ(extract({"b\\x.exe"}), unzip::Ok);
  EXPECT_EQ(content("x.exe"), "bx");
  // The star is an ordinary character here: only the entry with that very name is added, and
  // Case.exe stays out.
  EXPECT_EQ(extract({"*.exe"}), unzip::Ok);
  EXPECT_EQ(everything(), (QStringList{"dest", "dest/inner", "dest/inner/*.exe", "dest/inner/dup.exe",
                                       "dest/inner/x.exe"}));
  EXPECT_EQ(extract({"case.exe"}), unzip::NothingFound);
}

TEST_F(UnzipTest, ExistingFilesAreReplacedOnlyWhenAllowed) {
  zipfixture::escribe(zip(), {{"41vxa3.exe", "NEW"}});
  zipfixture::graba(QDir(target()).filePath("41vxa3.exe").toStdString(), "OLD");
  // With prompting off an existing file is kept without a question, and the result is a Warning.
  EXPECT_EQ(extract({"41vxa3.exe"}), unzip::Warning);
  EXPECT_EQ(content("41vxa3.exe"), "OLD");
  prompt_ = true;
  std::vector<std::string> asked;
  int answer = unzip::ReplaceNo;
  callbacks_.replace = [&](const char* name) {
    asked.push_back(name);
    return answer;
  };
  // A refusal by the user is a normal outcome, so the result is Ok although the old content stays.
  EXPECT_EQ(extract({"41vxa3.exe"}), unzip::Ok);
  EXPECT_EQ(content("41vxa3.exe"), "OLD");
  answer = unzip::ReplaceYes;
  EXPECT_EQ(extract({"41vxa3.exe"}), unzip::Ok);
  EXPECT_EQ(content("41vxa3.exe"), "NEW");
  EXPECT_EQ(asked, (std::vector<std::string>{"41vxa3.exe", "41vxa3.exe"}));
  EXPECT_EQ(everything().size(), 3);
}

// Links already in the target folder are never written through.
TEST_F(UnzipTest, LinksInTheTargetFolderAreNotFollowed) {
  const QString outside = dir_.filePath("outside");
  struct Case {
    const char* what;
    std::string entry;
    const char* link;  // its name below the target folder; it points into `outside`
    bool folders;
    int answer;  // to the replace question; 0: not asked
    int result;
    QString atLink;  // what stands under the link's name afterwards
  } cases[] = {
      {"link to a file, kept", "41vxa3.exe", "41vxa3.exe", false, 0, unzip::Warning, "<link>"},
      {"link to a file, replaced by a file", "41vxa3.exe", "41vxa3.exe", false, unzip::ReplaceYes, unzip::Ok,
       "NEW"},
      {"link to a folder on the entry's way", "sub/41vxa3.exe", "sub", true, 0, unzip::WriteFailed, "<link>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(target()).removeRecursively();
    QDir().mkpath(target());
    QDir(outside).removeRecursively();
    QDir().mkpath(outside);
    zipfixture::graba((outside + "/41vxa3.exe").toStdString(), "OUTSIDE");
    const QString link = QDir(target()).filePath(c.link);
    // The link points to the outside folder when folder names are in use, and otherwise to the
    // file in it. Both exist, so writing through the link would succeed and show up in the checks
    // below.
    ASSERT_TRUE(QFile::link(c.folders ? outside : outside + "/41vxa3.exe", link));
    zipfixture::escribe(zip(), {{c.entry, "NEW"}});
    // A case without an answer runs with prompting off, so the existing link itself must stop the
    // write.
    prompt_ = c.answer != 0;
    callbacks_.replace = [&](const char*) { return c.answer; };
    EXPECT_EQ(extract({c.entry}, c.folders), c.result);
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"41vxa3.exe"});
    EXPECT_EQ(zipfixture::lee((outside + "/41vxa3.exe").toStdString()), "OUTSIDE");
    const QFileInfo at(link);
    // Replacing must remove the link and put a regular file in its place. Its content is then
    // "NEW", while the file it pointed to still reads "OUTSIDE".
    EXPECT_EQ(at.isSymLink() ? QString("<link>") : content(c.link), c.atLink);
    EXPECT_EQ(QDir(target()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{c.link})
        << "no temporary file is left";
  }
}

TEST_F(UnzipTest, ServiceCallbackCanStopTheExtraction) {
  zipfixture::escribe(zip(), {{"a.exe", "aaaa"}, {"b.exe", "bbbb"}});
  std::vector<std::pair<std::string, unsigned long>> seen;
  callbacks_.service = [&](const char* name, unsigned long size) {
    seen.emplace_back(name, size);
    // The second call, for b.exe, returns a nonzero value, which stops the run.
    return seen.size() == 2 ? 1 : 0;
  };
  std::string printed;
  callbacks_.print = [&](const char* text, unsigned long length) {
    // The text comes with its length, so the callback does not rely on a terminating zero.
    printed.append(text, length);
    return 0;
  };
  EXPECT_EQ(extract(), unzip::Cancelled);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, unsigned long>>{{"a.exe", 4}, {"b.exe", 4}}));
  // The entry finished before the stop stays on disk. b.exe was announced with its 4 bytes, but
  // nothing of it remains.
  EXPECT_EQ(everything(), (QStringList{"dest", "dest/inner", "dest/inner/a.exe"}));
  EXPECT_NE(printed.find("a.exe"), std::string::npos);
}

}  // namespace
