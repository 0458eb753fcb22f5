#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstring>

#include "platform/ado/ado.h"
#include "tests/support/test_paths.h"

namespace {

struct Damage {
  QString name;
  QByteArray bytes;
};

QByteArray readFile(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Opens the file and reads every table, as the windows may: tables are copied on first use.
void openAndReadAll(const QString& path) {
  auto conn = ado::Connection::open(path);
  for (const QString& t : conn->tableNames()) {
    ado::Recordset rs;
    rs.open("SELECT * FROM [" + t + "]", conn);
  }
}

// Truncated copies, bit flips in the header, catalog, definition and data pages, and pages
// overwritten with garbage, for one file.
QVector<Damage> damagesOf(const QString& name, const QByteArray& good, int page) {
  QVector<Damage> out;
  const qsizetype n = good.size();
  for (qsizetype size : {qsizetype(0), qsizetype(20), qsizetype(100), qsizetype(page), qsizetype(page + 1),
                         qsizetype(2 * page), qsizetype(3 * page - 7), n / 2, n - page, n - 1})
    out.push_back({QStringLiteral("%1 cut at %2").arg(name).arg(size), good.left(size)});
  QRandomGenerator rng(41);
  const qsizetype pages = n / page;
  for (int k = 0; k < 40; ++k) {
    // The first pages (header, catalog, table definitions) are where a flip hurts most.
    const qsizetype pg = k < 24 ? k % std::min<qsizetype>(pages, 8) : rng.bounded(pages);
    const qsizetype at = pg * page + rng.bounded(page);
    QByteArray b = good;
    b[at] = static_cast<char>(b[at] ^ (1 << rng.bounded(8)));
    out.push_back({QStringLiteral("%1 bit flip at %2").arg(name).arg(at), b});
  }
  for (qsizetype pg : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(3), pages / 2}) {
    QByteArray b = good;
    for (qsizetype i = pg * page; i < (pg + 1) * page && i < n; ++i)
      b[i] = static_cast<char>(rng.bounded(256));
    out.push_back({QStringLiteral("%1 page %2 garbage").arg(name).arg(pg), b});
  }
  return out;
}

QByteArray sampleSqlite(const QString& dir) {
  const QString path = dir + "/muestra.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db,
               "CREATE TABLE NombresTablas (CodTabla TEXT(20), Titulo TEXT(255), ConMarco BIT);"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
               " INSERT INTO NombresTablas SELECT 'T' || i, printf('%d. TABLA %d.', i, i), i % 2 FROM n;",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return readFile(path);
}

}  // namespace

// Every damaged copy either opens or gives one clean RunTimeError; nothing crashes or hangs.
TEST(AdoDamagedFiles, EachGivesACleanErrorOrReadableData) {
  QTemporaryDir dir;
  QVector<Damage> all;
  const char* const access[] = {"testV2000.mdb", "testV1997.mdb", "testV2007.accdb", "nwind.mdb"};
  for (const char* f : access) {
    const QByteArray good = readFile(testpaths::testData(QString("access/") + f));
    ASSERT_FALSE(good.isEmpty()) << f;
    all += damagesOf(f, good, static_cast<unsigned char>(good[0x14]) == 0 ? 2048 : 4096);
  }
  all += damagesOf("sqlite", sampleSqlite(dir.path()), 4096);

  ado::Connection::setReaderTimeout(5000);
  int opened = 0, refused = 0;
  for (const Damage& d : all) {
    SCOPED_TRACE(d.name.toStdString());
    const QString path = dir.filePath("danado.mdb");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(d.bytes);
    out.close();
    QElapsedTimer clock;
    clock.start();
    try {
      auto conn = ado::Connection::open(path);
      for (const QString& t : conn->tableNames()) {
        ado::Recordset rs;
        rs.open("SELECT * FROM [" + t + "] ORDER BY 1", conn);
        for (const auto& row : rs.rows()) (void)row.size();
      }
      ++opened;
    } catch (const RunTimeError& e) {
      EXPECT_FALSE(e.description().isEmpty());
      ++refused;
    }
    EXPECT_LT(clock.elapsed(), 25000);
  }
  ado::Connection::setReaderTimeout(20000);
  EXPECT_EQ(opened + refused, all.size());
  EXPECT_GT(refused, 10);
}

// The reader process is watched: one that hangs, crashes or writes garbage gives the damaged-file
// error in good time (stand-in readers replace the real one).
TEST(AdoDamagedFiles, AStuckOrCrashingReaderIsStopped) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    const char* script;
  };
  const Case cases[] = {
      {"hangs", "#!/bin/sh\nexec sleep 30\n"},  // exec: stopping the reader stops the sleep
      {"crashes", "#!/bin/sh\nkill -SEGV $$\n"},
      {"garbage", "#!/bin/sh\necho 'SQLite format 3 no es una imagen'\n"},
      {"refuses", "#!/bin/sh\necho 'roto' >&2\nexit 2\n"},
  };
  ado::Connection::setReaderTimeout(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString script = dir.filePath(c.name);
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.script);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ado::Connection::setReaderProgram(script);
    QElapsedTimer clock;
    clock.start();
    try {
      ado::Connection::open(testpaths::testData("access/testV2000.mdb"));
      ADD_FAILURE() << "opened";
    } catch (const RunTimeError& e) {
      EXPECT_TRUE(e.description().contains(QString::fromUtf8("dañado"))) << e.description().toStdString();
    }
    EXPECT_LT(clock.elapsed(), 8000);
  }
  ado::Connection::setReaderProgram(testpaths::programDir("vxa-mdb-reader"));
  ado::Connection::setReaderTimeout(20000);
  EXPECT_NO_THROW(ado::Connection::open(testpaths::testData("access/testV2000.mdb")));
}

// Only a regular file is opened: a named pipe, a device or a folder under a database's name
// gets the missing-file error at once instead of blocking the program for good.
TEST(AdoDamagedFiles, WhatIsNotARegularFileIsMissing) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("41.mdb");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  QDir(dir.path()).mkdir("carpeta.mdb");
  QFile::link(fifo, dir.filePath("enlace.mdb"));
  for (const QString& path : {fifo, dir.filePath("carpeta.mdb"), dir.filePath("enlace.mdb"),
                              QString("/dev/zero"), dir.filePath("no-existe.mdb")}) {
    SCOPED_TRACE(path.toStdString());
    try {
      ado::Connection::open(path);
      ADD_FAILURE() << "opened";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.description(), QString("No se encuentra el archivo '%1'.").arg(path));
    }
  }
  const QString real = dir.filePath("real.mdb");
  QFile(testpaths::testData("access/testV2000.mdb")).copy(real);
  QFile::link(real, dir.filePath("a-real.mdb"));
  EXPECT_NO_THROW(ado::Connection::open(dir.filePath("a-real.mdb"))) << "a link to a file is that file";
}

// A long-value (memo, OLE) chain that meets one of its rows again would be read until memory
// runs out: it is damage, the file's damaged-file error, not a value silently dropped.
TEST(AdoDamagedFiles, ALongValueChainThatComesBackIsDamage) {
  QTemporaryDir dir;
  const QByteArray nwind = readFile(testpaths::testData("access/nwind.mdb"));
  ASSERT_FALSE(nwind.isEmpty());
  // The first picture of Categories: its first long-value row (page 25, row 0) at byte 51212,
  // the second (page 26) at 53260; each starts with the next row's address.
  auto chainTo = [&](qsizetype at, quint32 pageRow) {
    QByteArray b = nwind;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((pageRow >> (8 * i)) & 0xff);
    return b;
  };
  ASSERT_EQ(static_cast<unsigned char>(nwind[51213]), 26u) << "the chain of the first picture moved";
  // The damaged table is named; the fuzz input's is whichever its bytes damage.
  const struct {
    const char* name;
    QByteArray bytes;
    const char* table;
  } cases[] = {
      {"the fuzz input", readFile(testpaths::sourceDir("fuzz/corpus/mdb_reader/long-value-chain-loop.mdb")),
       nullptr},
      {"a row pointing at itself", chainTo(51212, 25 << 8), "Categories"},
      {"the second row back to the first", chainTo(53260, 25 << 8), "Categories"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.isEmpty());
    const QString path = dir.filePath(QString("%1.mdb").arg(c.name));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.bytes);
    out.close();
    try {
      openAndReadAll(path);
      ADD_FAILURE() << "read";
    } catch (const RunTimeError& e) {
      const QString plain =
          QString::fromUtf8("El archivo '%1' está dañado o no es una base de datos que se pueda leer")
              .arg(path);
      if (c.table)
        EXPECT_EQ(e.description(),
                  plain + QString::fromUtf8(": no se puede leer la tabla '%1'.").arg(c.table));
      else
        EXPECT_TRUE(e.description().startsWith(plain)) << e.description().toStdString();
    }
  }
}

// Damage inside one table never drops its rows quietly: the table is refused by name.
TEST(AdoDamagedFiles, DamageInOneTableRefusesItByName) {
  struct Case {
    const char* name;
    const char* file;
    const char* table;
    QByteArray (*damage)(QByteArray);
  };
  // Data pages (type 1) owned by the table whose definition is on page `owner`.
  static auto dataPages = [](const QByteArray& b, int page, quint32 owner) {
    QVector<qsizetype> out;
    for (qsizetype pg = 0; (pg + 1) * page <= b.size(); ++pg) {
      quint32 o;
      std::memcpy(&o, b.constData() + pg * page + 4, 4);
      if (b[pg * page] == 1 && o == owner) out << pg;
    }
    return out;
  };
  const Case cases[] = {
      // Four bytes: a page of the map now claims another table (Order Details) as owner.
      {"page of the map owned by another table", "access/nwind.mdb", "Orders",
       [](QByteArray b) {
         const qsizetype pg = dataPages(b, 2048, 449).value(10);
         const quint32 other = 415;
         b.replace(pg * 2048 + 4, 4, QByteArray(reinterpret_cast<const char*>(&other), 4));
         return b;
       }},
      {"overflow page no longer the table's", "access-extra/overflowTestV2000.mdb", "Table1",
       [](QByteArray b) {
         b[28 * 4096 + 4] = 0;
         return b;
       }},
      {"overflow pointer to a page of no table", "access-extra/overflowTestV2000.mdb", "Table1",
       [](QByteArray b) {
         b[27 * 4096 + 0xf9d + 1] = 29;
         return b;
       }},
      {"table definition beyond a cut", "access/testV2000.mdb", "Table3",
       [](QByteArray b) { return b.left(700 * 4096); }},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray good = readFile(testpaths::testData(c.file));
    ASSERT_FALSE(good.isEmpty());
    const QByteArray bad = c.damage(good);
    ASSERT_NE(bad, good);
    const QString path = dir.filePath("danado.mdb");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bad);
    out.close();
    try {
      openAndReadAll(path);
      ADD_FAILURE() << "read";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.description(),
                QString::fromUtf8("El archivo '%1' está dañado o no es una base de datos que se "
                                  "pueda leer: no se puede leer la tabla '%2'.")
                    .arg(path, c.table));
    }
  }
}
