/*
 * Checks that the ado layer reads Access files correctly, mainly by comparing it cell by cell with
 * the mdb-export tool, which must be installed. The tool's CSV passes through mdbExport and
 * parseCsv, and compareCell sets each text against the typed value of a Recordset. Where the tool
 * is known to be wrong or to change the row order, two predicates make allowance, and later tests
 * check such columns, dates and rows against fixed values. The remaining tests cover formats and
 * type codes, the table catalogue, long texts and query parameters; a few go below ado to mdbcopy
 * or to the SQLite handle.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ado/ado.h"
#include "platform/ado/reader/mdb_copy.h"
#include "tests/support/test_paths.h"

namespace {

// Looks in the "access" folder only; files of "access-extra" are named in full where they are
// used.
QString accessFile(const QString& name) { return testpaths::testData("access/" + name); }

// Rows of a CSV text as mdb-export writes it (quoted fields, doubled quotes, line breaks inside).
QVector<QStringList> parseCsv(const QString& text) {
  // A single pass with one state, quoted. Commas and line breaks end a field or a row only outside
  // quotes; inside them they are text.
  QVector<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // A doubled quote inside a field stands for one, so "a""b" gives a"b, and the extra step of
      // i skips the second. The size check lets a quote at the very end of the text count as a
      // closing one.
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
      // Only the line feed ends a row. A carriage return outside quotes is dropped, so both kinds
      // of line ending give the same rows; inside quotes it is kept.
      row << field;
      rows << row;
      row.clear();
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  // Takes in a last row that has no line break after it. Text that ends in a line break adds
  // nothing here, and empty text gives no rows at all.
  if (!field.isEmpty() || !row.isEmpty()) rows << (row << field);
  return rows;
}

// Returns what the tool prints for one table. If the tool cannot be started the result is empty,
// which the caller notices because the parsed CSV then lacks even its header row.
QString mdbExport(const QString& file, const QString& table) {
  QProcess p;
  // mdb-export writes in the charset of its locale; under C it loses every letter outside ASCII.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C.UTF-8");
  p.setProcessEnvironment(env);
  // These options fix the text that compareCell expects: the date pattern equals its "yyyy-MM-dd
  // HH:mm:ss", and binary data comes as hexadecimal digits.
  p.start("mdb-export", {"-T", "%Y-%m-%d %H:%M:%S", "-b", "hex", file, table});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Our value against mdb-export's text of it; "" when they agree, else what differs.
QString compareCell(const ado::Field& f, const QString& theirs) {
  const QVariant& v = f.value;
  // The CSV reader gives the same empty text for a missing value and for an empty string, so a
  // Null agrees with either.
  if (v.isNull()) return theirs.isEmpty() ? QString() : "Null vs '" + theirs + "'";
  switch (f.type) {
    // True is -1 on the ado side and "1" in the export; the two agree when both are true or both
    // are not.
    case ado::adBoolean: return (v.toInt() == -1) == (theirs == "1") ? QString() : "bool " + theirs;
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adUnsignedTinyInt: return v.toString() == theirs ? QString() : v.toString() + " vs " + theirs;
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adNumeric: {
      const double a = v.toDouble(), b = theirs.toDouble();
      // The tolerance grows with the value but never falls below that for 1.0. A single of 250 may
      // differ by 0.00025, and one of 0.001 by 0.000001.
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
      // Compared in upper case, digit for digit; the difference is reported without the bytes,
      // which could be very long.
      const QString ours = QString::fromLatin1(v.toByteArray().toHex().toUpper());
      return ours == theirs ? QString() : "binary differs";
    }
    default: return v.toString() == theirs ? QString() : "'" + v.toString() + "' vs '" + theirs + "'";
  }
}

}  // namespace

// Columns that mdb-export prints wrong (calculated values, extended dates): checked in their own
// tests with the values the file holds.
bool mdbExportIsWrong(const QString& file, const QString& column) {
  static const QStringList calcField = {"LastFirst",   "LastFirstLen", "MonthlySalary", "IsRich",
                                        "AllNames",    "WeeklySalary", "SalaryTest",    "BoolTest",
                                        "DecimalTest", "FloatTest",    "BigNumTest"};
  // The exception holds for this file alone, so columns of the same name elsewhere are still
  // compared.
  if (file == "calcFieldTestV2010.accdb") return calcField.contains(column);
  if (file == "extDateTestV2019.accdb") return column == "DateExt" || column == "DateNormalCalc";
  return false;
}

// Files where mdb-export gives moved rows after the others: rows compared in any order.
bool mdbExportMisorders(const QString& file) {
  return file == "overflowTestV2000.mdb" || file == "extDateTestV2019.accdb";
}

TEST(AdoAccess, EveryTableOfEveryFileReadsAsMdbExportPrintsIt) {
  // Both counters are checked at the end, so that an empty data folder or a comparison that skips
  // everything cannot pass.
  long cells = 0;
  int files = 0;
  for (const QString folder : {"access", "access-extra"}) {
    const QString dir = testpaths::testData(folder);
    for (const QString& name : QDir(dir).entryList({"*.mdb", "*.accdb"}, QDir::Files)) {
      SCOPED_TRACE(name.toStdString());
      ++files;
      const QString path = dir + "/" + name;
      auto conn = ado::Connection::open(path);
      for (const QString& table : conn->tableNames()) {
        SCOPED_TRACE(table.toStdString());
        QVector<QStringList> csv = parseCsv(mdbExport(path, table));
        // Even a table without rows has its header line, so an empty result means the export
        // failed.
        ASSERT_FALSE(csv.isEmpty());
        ado::Recordset rs;
        rs.open("SELECT * FROM [" + table + "]", conn);
        // Every column of the file is in the copy, in its order, or refused by name.
        QVector<int> ours;
        for (const QString& column : csv[0]) {
          // -1 marks a column that the copy does not have. It is still stored in ours, so that
          // position k there keeps matching column k of the CSV.
          int at = -1;
          for (int c = 0; c < rs.fieldCount(); ++c)
            if (rs.fieldName(c) == column) at = c;
          // A column may be absent only if asking for it by name raises an error that quotes the
          // name; a query that opens counts as a failure.
          if (at < 0) {
            ado::Recordset one;
            try {
              one.open("SELECT [" + column + "] FROM [" + table + "]", conn);
              ADD_FAILURE() << "column " << column.toStdString() << " missing";
            } catch (const RunTimeError& e) {
              EXPECT_TRUE(e.description().contains("'" + column + "'")) << e.description().toStdString();
            }
          }
          ours << at;
        }
        // With every match counted, equality here also shows that the recordset has no column
        // unknown to the export.
        ASSERT_EQ(rs.fieldCount(), std::count_if(ours.begin(), ours.end(), [](int c) { return c >= 0; }));
        // The first CSV row is the header. This must be fatal, since rows[r - 1] below relies on
        // the two sizes.
        ASSERT_EQ(rs.recordCount(), csv.size() - 1);
        // The fields are copied out of the recordset because the rows may have to be sorted before
        // they are compared.
        QVector<QVector<ado::Field>> rows;
        for (; !rs.eof(); rs.moveNext()) {
          QVector<ado::Field> row;
          for (int c = 0; c < rs.fieldCount(); ++c) row << rs.field(c);
          rows << row;
        }
        if (mdbExportMisorders(name)) {
          // Rows are ordered by the joined text of their fields. Each side sorts by its own text,
          // so this pairs rows correctly only while the fields that decide the order read alike on
          // both sides.
          auto key = [](const QVector<ado::Field>& r) {
            QStringList k;
            for (const ado::Field& f : r) k << f.value.toString();
            return k.join('\x1f');
          };
          std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
          // Starts at the second row to leave the header in its place.
          std::sort(csv.begin() + 1, csv.end(), [](const QStringList& a, const QStringList& b) {
            return a.join('\x1f') < b.join('\x1f');
          });
        }
        for (int r = 1; r < csv.size(); ++r) {
          for (int k = 0; k < csv[0].size(); ++k) {
            // Skipped cells are not counted, so the total below stands for real comparisons.
            if (ours[k] < 0 || mdbExportIsWrong(name, csv[0][k])) continue;
            ++cells;
            const QString why = compareCell(rows[r - 1][ours[k]], csv[r][k]);
            EXPECT_TRUE(why.isEmpty())
                << "row " << r << " field " << csv[0][k].toStdString() << ": " << why.left(200).toStdString();
          }
        }
      }
    }
  }
  // Floors rather than exact numbers, so adding test files does not break the test.
  EXPECT_GE(files, 15);
  EXPECT_GT(cells, 30000);
}

TEST(AdoAccess, FormatsAndTypeCodesAsAdoGaveThem) {
  // The types are ADO's numeric codes in the column order of SELECT *.
  struct Case {
    const char* file;
    const char* table;
    QVector<int> types;
    ado::Connection::Format format;
  };
  using F = ado::Connection::Format;
  // Table1 is held in three file formats and must give the same nine codes in each.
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
  // ADO's true is -1 and not 1.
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
  // The lookup ignores case: the table is stored as Order Details. MSysObjects is an Access system
  // table and stays out of the catalogue.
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
  // Access stores a date as a double that counts days from 1899-12-30.
  const double stored = 27293.0;  // 1974-09-21
  const QByteArray needle(reinterpret_cast<const char*>(&stored), 8);
  // The bytes must occur just once, or the patch could change something other than the date.
  ASSERT_EQ(original.count(needle), 1);
  struct Case {
    double value;
    QDateTime expected;
  };
  // In a negative value the whole part counts days back, while the fraction still runs forward
  // from midnight. So -1.25 is one day before 1899-12-30 plus a quarter of a day: 1899-12-29 at
  // 06:00.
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
    // Eight bytes replace eight, so every other offset in the file stays valid.
    patched.replace(patched.indexOf(needle), 8, QByteArray(reinterpret_cast<const char*>(&c.value), 8));
    QFile out(dir.filePath("fecha.mdb"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(patched);
    // Closed first, so that all the bytes are on disk when the connection opens the file.
    out.close();
    auto conn = ado::Connection::open(out.fileName());
    ado::Recordset rs;
    // Finds the row that an earlier test asks for as 'ABCDEFG': text comparison ignores case.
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
  // Copies only the Employees table into a fresh in-memory database with the given buffer size,
  // and returns its notes in the order SQLite gives them.
  auto copy = [&bytes](size_t bindSize) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // SQLite rejects statements that use a collation the connection does not know, so it is
    // registered before the copy.
    mdbcopy::registerPlaceholderCollation(db);
    const std::vector<std::string> only{"Employees"};
    mdbcopy::copyBuffer(bytes.constData(), static_cast<size_t>(bytes.size()), db, &only, bindSize);
    QStringList notes;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Notes FROM Employees", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      notes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement goes first, as sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return notes;
  };
  const QStringList full = copy(0);
  ASSERT_FALSE(full.isEmpty());
  qsizetype longest = 0;
  for (const QString& n : full) longest = std::max(longest, n.size());
  // Shows that the sample really holds a text far beyond 64 bytes; without it the comparison below
  // would prove nothing.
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
  // Parameters are compared as plain text, so "' OR ''='" finds no row and "x' OR '1'='1" adds
  // none. Equality ignores case, as "bon APP'" shows, while % in a LIKE parameter still works as a
  // wildcard.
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
    // Appended in the order of the question marks, as these carry no names.
    for (const QVariant& p : c.params) cmd.appendParameter(p);
    EXPECT_EQ(cmd.open().recordCount(), c.rows);
  }
}

// Rows moved to overflow pages come where they are stored (row1 to row7), not after the others.
TEST(AdoAccess, RowsOnOverflowPagesKeepTheirStoredOrder) {
  auto conn = ado::Connection::open(testpaths::testData("access-extra/overflowTestV2000.mdb"));
  ado::Recordset rs;
  rs.open("SELECT * FROM Table1", conn);
  QStringList order;
  for (; !rs.eof(); rs.moveNext()) {
    QString first;
    // The first field that is not empty identifies the row; the text before "col" is its name.
    for (int c = 0; c < rs.fieldCount() && first.isEmpty(); ++c) first = rs.value(c).toString();
    order << first.left(first.indexOf("col"));
  }
  EXPECT_EQ(order, QStringList({"row1", "row2", "row3", "row4", "row5", "row6", "row7"}));
}

// Calculated columns give their results (worked out from the other columns of each row); one
// whose stored kind cannot be told is refused by name, not shown as a number.
TEST(AdoAccess, CalculatedColumnsGiveTheirResults) {
  auto conn = ado::Connection::open(testpaths::testData("access-extra/calcFieldTestV2010.accdb"));
  ado::Recordset rs;
  rs.open(
      "SELECT ID, LastFirst, LastFirstLen, IsRich, WeeklySalary, SalaryTest, DecimalTest, Popularity, Salary "
      "FROM Table1 ORDER BY ID",
      conn);
  // Must be fatal, because the loop indexes the four names of lastFirst by row.
  ASSERT_EQ(rs.recordCount(), 4);
  const char* const lastFirst[] = {"Wayne, Bruce", "Simpson, Bart", "Doe, John", "User, Test"};
  for (int r = 0; !rs.eof(); ++r, rs.moveNext()) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rs.value("LastFirst").toString(), lastFirst[r]);
    EXPECT_EQ(rs.value("LastFirstLen").toInt(), QString(lastFirst[r]).size());
    // A salary above 1000 gives -1, the stored form of true; any other gives 0.
    EXPECT_EQ(rs.value("IsRich").toInt(), rs.value("Salary").toDouble() > 1000 ? -1 : 0);
    EXPECT_NEAR(rs.value("WeeklySalary").toDouble(), rs.value("Salary").toDouble() / 52, 1e-9);
    EXPECT_EQ(rs.value("SalaryTest").toDouble(), rs.value("Salary").toDouble());
    EXPECT_EQ(rs.value("DecimalTest").toDouble(), rs.value("Popularity").toDouble());
  }
  // Numeric(18,6) is declared with its precision first.
  sqlite3_stmt* st = nullptr;
  // sqlite_master keeps the CREATE TABLE text of the copy, which is where the declared column type
  // can be read.
  sqlite3_prepare_v2(conn->handle(), "SELECT sql FROM sqlite_master WHERE name = 'Table1'", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_TRUE(
      std::strstr(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "\"Popularity\" DECIMAL(18,6)"));
  sqlite3_finalize(st);
  for (const char* column : {"AllNames", "MonthlySalary", "FloatTest"}) {
    try {
      // The error is expected on opening the query, before any row is read; reaching the next line
      // is the failure.
      rs.open(QString("SELECT %1 FROM Table1").arg(column), conn);
      ADD_FAILURE() << column;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.description(),
                QString::fromUtf8(
                    "La columna '%1' de la tabla 'Table1' es de un tipo de datos que no se puede leer.")
                    .arg(column));
    }
  }
}

// Extended dates: the file's days since year 1 and 100 ns ticks (DateExtStr spells each row).
TEST(AdoAccess, ExtendedDatesAreDecoded) {
  auto conn = ado::Connection::open(testpaths::testData("access-extra/extDateTestV2019.accdb"));
  ado::Recordset rs;
  rs.open("SELECT ID, DateExt, DateExtStr, DateNormal, DateNormalCalc FROM Table1 ORDER BY ID", conn);
  const QDateTime expected[] = {
      QDateTime(QDate(2020, 6, 17), QTime(0, 0)),
      QDateTime(QDate(2021, 6, 14), QTime(0, 0)),
      QDateTime(QDate(2021, 6, 14), QTime(12, 45)),
      QDateTime(QDate(2021, 6, 14), QTime(1, 45)),
      QDateTime(),
      QDateTime(QDate(2021, 6, 14), QTime(22, 45, 12, 345)),
      QDateTime(QDate(1765, 6, 14), QTime(12, 45)),
      QDateTime(QDate(100, 6, 14), QTime(12, 45, 0, 123)),
      QDateTime(QDate(1265, 6, 14), QTime(12, 45)),
  };
  // Keeps r within the nine expected values. The invalid QDateTime among them stands for a row
  // whose date is Null.
  ASSERT_EQ(rs.recordCount(), 9);
  for (int r = 0; !rs.eof(); ++r, rs.moveNext()) {
    SCOPED_TRACE(rs.value("DateExtStr").toString().toStdString());
    EXPECT_EQ(rs.value("ID").toInt(), r + 1);
    if (expected[r].isValid())
      EXPECT_EQ(rs.value("DateExt").toDateTime(), expected[r]);
    else
      EXPECT_TRUE(rs.value("DateExt").isNull());
    // A calculated copy of the plain date, Null where it is.
    EXPECT_EQ(rs.value("DateNormalCalc"), rs.value("DateNormal"));
  }
  // An extended date is reported with the same type code as a plain one.
  EXPECT_EQ(rs.fieldType(1), ado::adDate);
  // Days, ticks and a closing digit, parted by colons; the length of 42 includes the final zero
  // byte. Days and ticks here are those of 2021-06-14 at 12:45, so the closing 9 in place of 7 is
  // what gets it refused with an empty text.
  const unsigned char bad[] = "0000000000000737954:0000000459000000000:9";
  EXPECT_EQ(mdbcopy::extendedDateText(bad, 42), "");
  // Day 0 is 1 January of year 1, and a single tick of 100 ns shows as a 1 in the seventh decimal.
  const unsigned char good[] = "0000000000000000000:0000000000000000001:7";
  EXPECT_EQ(mdbcopy::extendedDateText(good, 42), "0001-01-01 00:00:00.0000001");
}
