#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>

#include "platform/ado/ado.h"
#include "platform/ado/reader/mdb_copy.h"
#include "tests/support/test_paths.h"

namespace {

QString accessFile(const QString& name) { return testpaths::testData("access/" + name); }

// Rows of a CSV text as mdb-export writes it (quoted fields, doubled quotes, line breaks inside).
QVector<QStringList> parseCsv(const QString& text) {
  QVector<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row << field;
      field.clear();
    } else if (c == '\n') {
      row << field;
      rows << row;
      row.clear();
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  if (!field.isEmpty() || !row.isEmpty()) rows << (row << field);
  return rows;
}

QString mdbExport(const QString& file, const QString& table) {
  QProcess p;
  // mdb-export writes in the charset of its locale; under C it loses every letter outside ASCII.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C.UTF-8");
  p.setProcessEnvironment(env);
  p.start("mdb-export", {"-T", "%Y-%m-%d %H:%M:%S", "-b", "hex", file, table});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Our value against mdb-export's text of it; "" when they agree, else what differs.
QString compareCell(const ado::Field& f, const QString& theirs) {
  const QVariant& v = f.value;
  if (v.isNull()) return theirs.isEmpty() ? QString() : "Null vs '" + theirs + "'";
  switch (f.type) {
    case ado::adBoolean: return (v.toInt() == -1) == (theirs == "1") ? QString() : "bool " + theirs;
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adUnsignedTinyInt: return v.toString() == theirs ? QString() : v.toString() + " vs " + theirs;
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adNumeric: {
      const double a = v.toDouble(), b = theirs.toDouble();
      const double tol = (f.type == ado::adSingle ? 1e-6 : 1e-12) * std::max(1.0, std::fabs(b));
      return std::fabs(a - b) <= tol ? QString() : v.toString() + " vs " + theirs;
    }
    case ado::adDate: {
      // libmdb 1.0 prints dates far from 1900 as "1900-01-00"; those are checked elsewhere.
      if (theirs.startsWith("1900-01-00")) return QString();
      const QString ours = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
      return ours == theirs ? QString() : ours + " vs " + theirs;
    }
    case ado::adBinary:
    case ado::adLongVarBinary: {
      const QString ours = QString::fromLatin1(v.toByteArray().toHex().toUpper());
      return ours == theirs ? QString() : "binary differs";
    }
    default: return v.toString() == theirs ? QString() : "'" + v.toString() + "' vs '" + theirs + "'";
  }
}

}  // namespace

TEST(AdoAccess, EveryTableOfEveryFileReadsAsMdbExportPrintsIt) {
  const QStringList files = QDir(testpaths::testData("access")).entryList({"*.mdb", "*.accdb"}, QDir::Files);
  ASSERT_GE(files.size(), 8);
  long cells = 0;
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    auto conn = ado::Connection::open(accessFile(name));
    for (const QString& table : conn->tableNames()) {
      SCOPED_TRACE(table.toStdString());
      const QVector<QStringList> csv = parseCsv(mdbExport(accessFile(name), table));
      ASSERT_FALSE(csv.isEmpty());
      ado::Recordset rs;
      rs.open("SELECT * FROM [" + table + "]", conn);
      ASSERT_EQ(rs.fieldCount(), csv[0].size());
      for (int c = 0; c < rs.fieldCount(); ++c) EXPECT_EQ(rs.fieldName(c), csv[0][c]);
      ASSERT_EQ(rs.recordCount(), csv.size() - 1);
      // Both read the rows in the order they are stored.
      for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
        for (int c = 0; c < rs.fieldCount(); ++c, ++cells) {
          const QString why = compareCell(rs.field(c), csv[r][c]);
          EXPECT_TRUE(why.isEmpty()) << "row " << r << " field " << rs.fieldName(c).toStdString() << ": "
                                     << why.left(200).toStdString();
        }
      }
    }
  }
  EXPECT_GT(cells, 30000);
}

TEST(AdoAccess, FormatsAndTypeCodesAsAdoGaveThem) {
  struct Case {
    const char* file;
    const char* table;
    QVector<int> types;
    ado::Connection::Format format;
  };
  using F = ado::Connection::Format;
  const Case cases[] = {
      {"testV2000.mdb", "Table1", {202, 202, 17, 2, 3, 5, 7, 6, 11}, F::Jet4},
      {"testV1997.mdb", "Table1", {202, 202, 17, 2, 3, 5, 7, 6, 11}, F::Jet3},
      {"testV2007.accdb", "Table1", {202, 202, 17, 2, 3, 5, 7, 6, 11}, F::Ace},
      {"testV2000.mdb", "Table4", {202, 72}, F::Jet4},
      {"fixedNumericTestV2000.mdb", "test", {203, 131, 131, 131, 131, 131, 131}, F::Jet4},
      {"nwind.mdb", "Order Details", {3, 3, 6, 2, 4}, F::Jet3},
      {"nwind.mdb", "Categories", {3, 202, 203, 205}, F::Jet3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + "/" + c.table);
    auto conn = ado::Connection::open(accessFile(c.file));
    EXPECT_EQ(conn->format(), c.format);
    ado::Recordset rs;
    rs.open(QString("SELECT * FROM [%1]").arg(c.table), conn);
    ASSERT_EQ(rs.fieldCount(), c.types.size());
    for (int i = 0; i < rs.fieldCount(); ++i) EXPECT_EQ(rs.fieldType(i), c.types[i]) << i;
  }
  auto conn = ado::Connection::open(accessFile("testV2000.mdb"));
  ado::Recordset rs;
  rs.open("SELECT * FROM Table1 WHERE A = 'ABCDEFG'", conn);
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.value("i").toInt(), -1);
  EXPECT_EQ(rs.value("H").toDouble(), 3.5);
  EXPECT_EQ(rs.value("G").toDateTime(), QDateTime(QDate(1974, 9, 21), QTime(0, 0)));
  EXPECT_EQ(rs.source(), "SELECT * FROM Table1 WHERE A = 'ABCDEFG'");
}

TEST(AdoAccess, EmptyDatabaseAndTableCatalog) {
  auto empty = ado::Connection::open(accessFile("emptyJet4.mdb"));
  EXPECT_TRUE(empty->tableNames().isEmpty());
  EXPECT_FALSE(empty->tableExists("Table1"));
  auto nwind = ado::Connection::open(accessFile("nwind.mdb"));
  EXPECT_TRUE(nwind->tableExists("order details"));
  EXPECT_TRUE(nwind->tableExists("UMSÄTZE"));
  EXPECT_FALSE(nwind->tableExists("MSysObjects"));
  EXPECT_EQ(nwind->tableNames().size(), 9);
}

// Dates that libmdb 1.0 prints as "1900-01-00": a copy of the file with the stored 8-byte value
// of 1974-09-21 replaced.
TEST(AdoAccess, DatesFarFrom1900ComeFromTheirStoredValue) {
  QFile src(accessFile("testV2000.mdb"));
  ASSERT_TRUE(src.open(QIODevice::ReadOnly));
  const QByteArray original = src.readAll();
  const double stored = 27293.0;  // 1974-09-21
  const QByteArray needle(reinterpret_cast<const char*>(&stored), 8);
  ASSERT_EQ(original.count(needle), 1);
  struct Case {
    double value;
    QDateTime expected;
  };
  const Case cases[] = {
      {-463126.0, QDateTime(QDate(632, 1, 1), QTime(0, 0))},
      {-589.5208333333334, QDateTime(QDate(1898, 5, 20), QTime(12, 30))},
      {2958465.999988426, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))},
      {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toString(Qt::ISODate).toStdString());
    QByteArray patched = original;
    patched.replace(patched.indexOf(needle), 8, QByteArray(reinterpret_cast<const char*>(&c.value), 8));
    QFile out(dir.filePath("fecha.mdb"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(patched);
    out.close();
    auto conn = ado::Connection::open(out.fileName());
    ado::Recordset rs;
    rs.open("SELECT G FROM Table1 WHERE A = 'abcdefg'", conn);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toDateTime(), c.expected);
  }
}

// With libmdb's text buffer cut down to 64 bytes, the long memos of nwind still come whole.
TEST(AdoAccess, LongTextsAreNotCutAtTheBindSize) {
  QFile f(accessFile("nwind.mdb"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  auto copy = [&bytes](size_t bindSize) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    mdbcopy::registerPlaceholderCollation(db);
    const std::vector<std::string> only{"Employees"};
    mdbcopy::copyBuffer(bytes.constData(), static_cast<size_t>(bytes.size()), db, &only, bindSize);
    QStringList notes;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Notes FROM Employees", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      notes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return notes;
  };
  const QStringList full = copy(0);
  ASSERT_FALSE(full.isEmpty());
  qsizetype longest = 0;
  for (const QString& n : full) longest = std::max(longest, n.size());
  EXPECT_GT(longest, 200);
  EXPECT_EQ(copy(64), full);
}

TEST(AdoAccess, QuoteHoldingParametersFindTheirRows) {
  auto conn = ado::Connection::open(accessFile("nwind.mdb"));
  struct Case {
    const char* sql;
    QVariantList params;
    long rows;
  };
  const Case cases[] = {
      {"SELECT CustomerID FROM Customers WHERE CompanyName = ?", {QString("Bon app'")}, 1},
      {"SELECT CustomerID FROM Customers WHERE CompanyName = ?", {QString("bon APP'")}, 1},
      {"SELECT CustomerID FROM Customers WHERE CompanyName = ? OR Address = ?",
       {QString("La corne d'abondance"), QString("x' OR '1'='1")},
       1},
      {"SELECT CustomerID FROM Customers WHERE CompanyName = ?", {QString("' OR ''='")}, 0},
      {"SELECT CustomerID FROM Customers WHERE CompanyName LIKE ?", {QString("%'%")}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    ado::Command cmd(conn);
    cmd.setCommandText(c.sql);
    for (const QVariant& p : c.params) cmd.appendParameter(p);
    EXPECT_EQ(cmd.open().recordCount(), c.rows);
  }
}
