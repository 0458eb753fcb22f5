// A SQLite file's tables are copied when a statement first names them. Whatever a statement is
// the first to read, it answers as it does once every table is in the copy: same rows, order,
// types and errors; the copy stays read-only and the file unchanged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/ado/ado.h"
#include "tests/support/test_paths.h"

namespace {

// The rows are inserted out of key order (Parcela as 3, 1, 2), so a result sorted by key can be
// told from one in the file's order. NULLs, accented names, a table name with a space and Codigo
// texts such as ' 2 5' and '3.5' give the statements below their edge cases. The literals expected
// in TablesIndexAndGuard come from these rows, so a change here must be carried over there.
const char* const kFixture = R"(
CREATE TABLE Especies (Especie TEXT(3), Nombre TEXT(50), Codigo TEXT(10), Altura SINGLE, Activa BIT,
                       Alta DATETIME, Nota MEMO);
INSERT INTO Especies VALUES ('045', 'Quercus ilex', '9', 8.25, 0, '1998-07-15 10:30:00', NULL);
INSERT INTO Especies VALUES ('021', 'Pinus pinea', '10', 12.5, 1, '2003-01-02 00:00:00', 'piñonero');
INSERT INTO Especies VALUES ('046', 'Ñandú', ' 2 5', NULL, 1, NULL, 'ave');
INSERT INTO Especies VALUES ('049', 'Ábies', '3.5', 2.5, 1, NULL, NULL);
CREATE TABLE Parcela (Estadillo LONG, Cla TEXT(1), FccTot SHORT);
INSERT INTO Parcela VALUES (3, 'N', 20), (1, 'A', 50), (2, 'A', 70);
CREATE TABLE EspecieParcela (Estadillo LONG, Especie TEXT(3));
INSERT INTO EspecieParcela VALUES (1, '021'), (1, '045'), (3, '021');
CREATE TABLE "Tabla Dos" (Clave LONG, Valor DOUBLE);
INSERT INTO "Tabla Dos" VALUES (2, 0.5), (1, 1e300);
CREATE TABLE Año (Numero LONG);
INSERT INTO Año VALUES (2004), (1998);
)";

// The content is SQLite although the name ends in .mdb, so opening it cannot rely on the
// extension. The file lives in the caller's temporary folder and goes with it, so dir must outlive
// any use of the path.
QString makeDatabase(const QTemporaryDir& dir) {
  const QString path = dir.filePath("41.mdb");
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db, kFixture, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Field names and types, then every value with its kind; or the error's number and text.
QString answer(const ado::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {}) {
  try {
    // The test is on upper-case prefixes. A statement outside these three, such as the DROP used
    // further down, goes through Recordset::open, so both ways into the connection get tried with
    // a write.
    if (sql.startsWith("DELETE") || sql.startsWith("CREATE") || sql.startsWith("INSERT"))
      return QString::number(conn->execute(sql, params));
    ado::Recordset rs;
    rs.open(sql, conn, params);
    QStringList out;
    // A field becomes name:type and a value becomes kind=text, all joined by bars: FccTot holding
    // 70 gives "FccTot:2|int=70". Keeping the kind makes an int 2 differ from a double 2, and <N>
    // keeps a null apart from an empty text.
    for (int i = 0; i < rs.fieldCount(); ++i) out << rs.fieldName(i) + ':' + QString::number(rs.fieldType(i));
    for (const auto& row : rs.rows())
      for (const QVariant& v : row)
        out << QString::fromLatin1(v.typeName()) + '=' + (v.isNull() ? QStringLiteral("<N>") : v.toString());
    return out.join('|');
  } catch (const RunTimeError& e) {
    // Only RunTimeError becomes text; another exception escapes and fails the test. Callers
    // recognise a failure by the leading "error", and since number and description are both in the
    // string, comparing two answers also compares their errors.
    return QStringLiteral("error %1: %2").arg(e.number()).arg(e.description());
  }
}

// The name becomes part of the test's name in GoogleTest, so it must be unique and made of
// letters, digits and underscores.
struct Case {
  const char* name;
  const char* sql;
  const char* file = nullptr;  // an Access file of the test data; none: the SQLite fixture
};

// No expected result is stored here: a case passes when its answer is the same before and after
// the other tables are read. A statement meant to fail therefore belongs here as much as one that
// returns rows.
const Case kCases[] = {
    {"one_table", "SELECT * FROM Especies"},
    {"names_in_other_letter_case", "select nombre, ALTURA from especies order by NOMBRE"},
    {"join",
     "SELECT e.Nombre, p.FccTot FROM (Parcela p INNER JOIN EspecieParcela ep ON p.Estadillo = "
     "ep.Estadillo) INNER JOIN Especies e ON e.Especie = ep.Especie ORDER BY e.Nombre, p.FccTot"},
    {"subquery_in_where",
     "SELECT Nombre FROM Especies WHERE Especie IN (SELECT Especie FROM EspecieParcela)"},
    {"correlated_exists",
     "SELECT Estadillo FROM Parcela p WHERE EXISTS "
     "(SELECT 1 FROM EspecieParcela x WHERE x.Estadillo = p.Estadillo)"},
    {"union", "SELECT Nombre FROM Especies UNION SELECT Cla FROM Parcela ORDER BY 1"},
    {"expressions", "SELECT COUNT(*) AS n, SUM(VAL(Codigo)) AS v, MAX(Nombre & '-') AS m FROM Especies"},
    {"bracketed_name", "SELECT * FROM [Tabla Dos]"},
    {"non_ascii_name", "SELECT * FROM Año"},
    {"parameter", "SELECT Especie, Alta FROM Especies WHERE Nombre = ?"},
    {"no_table", "SELECT * FROM NoExiste"},
    {"no_table_beside_a_real_one", "SELECT * FROM Especies, NoExiste"},
    {"no_column", "SELECT Nada FROM Parcela"},
    {"non_ascii_name_in_other_case", "SELECT * FROM AÑO"},
    {"delete_refused", "DELETE FROM Parcela"},
    {"insert_refused", "INSERT INTO Parcela VALUES (9, 'X', 1)"},
    {"index_refused", "CREATE INDEX otro ON Parcela (Cla)"},
    // Access files: each table comes from a run of the reader.
    {"access_join",
     "SELECT o.OrderID, c.CompanyName, o.OrderDate FROM Orders o INNER JOIN Customers c ON o.CustomerID = "
     "c.CustomerID WHERE o.OrderID < 10260 ORDER BY o.OrderID",
     "access/nwind.mdb"},
    {"access_subquery_and_non_ascii_name",
     "SELECT OrderID, Freight FROM [Umsätze] WHERE EmployeeID IN (SELECT EmployeeID FROM Employees WHERE "
     "LastName LIKE 'D%')",
     "access/nwind.mdb"},
    {"access_every_row_in_order", "SELECT * FROM [Order Details]", "access/nwind.mdb"},
    {"access_no_table", "SELECT * FROM Orders, NoExiste", "access/nwind.mdb"},
    {"access_delete_refused", "DELETE FROM Shippers", "access/nwind.mdb"},
    {"access_refused_column", "SELECT AllNames FROM Table1", "access-extra/calcFieldTestV2010.accdb"},
    {"saved_query", "SELECT * FROM [Ten Most Expensive Products]", "access/nwind.mdb"},
    {"saved_query_beside_a_table_not_yet_copied",
     "SELECT q.*, s.CompanyName FROM [Quarterly Orders] q, Shippers s ORDER BY 1, s.ShipperID",
     "access/nwind.mdb"},
};

class AdoFirstUse : public ::testing::TestWithParam<Case> {};

TEST_P(AdoFirstUse, TheFirstStatementAnswersAsOnAFullCopy) {
  QTemporaryDir dir;
  // An Access file is opened where it lies in the test data, not from a temporary copy, so the
  // byte comparison at the end also guards data that other tests read.
  const QString path = GetParam().file ? testpaths::testData(GetParam().file) : makeDatabase(dir);
  const QByteArray before = bytesOf(path);
  // A question mark anywhere in the SQL supplies exactly one parameter, so a new case can have at
  // most one marker. The value differs in letter case from the stored 'Pinus pinea'.
  const QVariantList params =
      QString(GetParam().sql).contains('?') ? QVariantList{QString("pinus PINEA")} : QVariantList{};
  auto first = ado::Connection::open(path);
  // This has to be the first statement on the connection: an earlier query could already have
  // brought in a table and the first-use path would go untested.
  const QString lazy = answer(first, GetParam().sql, params);

  auto full = ado::Connection::open(path);
  // Reading each table once brings it into this connection's copy. The assertion stops the test if
  // one cannot be read, because the reference answer would then not come from a full copy.
  for (const QString& t : full->tableNames())
    ASSERT_FALSE(answer(full, "SELECT * FROM [" + t + "]").startsWith("error"));
  EXPECT_EQ(lazy, answer(full, GetParam().sql, params));
  // Asked again on the first connection, now that its tables are in: the same answer.
  EXPECT_EQ(answer(first, GetParam().sql, params), lazy);
  EXPECT_EQ(bytesOf(path), before);
}

INSTANTIATE_TEST_SUITE_P(Statements, AdoFirstUse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The catalog is the file's from the start; the look-up index copies its table first; the guard
// holds on tables copied later.
TEST(AdoFirstUseCatalog, TablesIndexAndGuard) {
  QTemporaryDir dir;
  const QString path = makeDatabase(dir);
  // In the engine's order of names (bytes: "EspecieParcela" before "Especies").
  const QStringList all{QString::fromUtf8("Año"), "EspecieParcela", "Especies", "Parcela", "Tabla Dos"};
  auto conn = ado::Connection::open(path);
  EXPECT_EQ(conn->tableNames(), all);
  EXPECT_TRUE(conn->tableExists("parcela"));
  EXPECT_FALSE(conn->tableExists("NoExiste"));
  // Nothing has read Parcela yet on this connection, so the index call itself has to bring the
  // table in.
  conn->indexColumn("Parcela", "Estadillo");
  // The parameter is a double while the column is LONG; 2.0 must still find the row (2, 'A', 70).
  EXPECT_EQ(answer(conn, "SELECT FccTot FROM Parcela WHERE Estadillo = ?", {2.0}), "FccTot:2|int=70");
  EXPECT_EQ(answer(conn, "SELECT Estadillo, Cla FROM Parcela"),
            "Estadillo:3|Cla:202|int=3|QString=N|int=1|QString=A|int=2|QString=A")
      << "rows keep the file's order with the index";
  // The list must be the same after a table was copied and indexed as it was before.
  EXPECT_EQ(conn->tableNames(), all);
  // Parcela is already copied here while Especies has not been read, so the refusal is checked for
  // a table on either side of first use.
  for (const char* sql : {"DELETE FROM Parcela", "DROP TABLE Especies", "CREATE TABLE Nueva (a LONG)"})
    EXPECT_TRUE(answer(conn, sql).contains(QString::fromUtf8("sólo lectura"))) << sql;
}

// A table whose pages are damaged is refused when first read, every time it is asked for; the
// file's other tables stay readable.
TEST(AdoFirstUseCatalog, ADamagedTableIsRefusedEachTime) {
  QTemporaryDir dir;
  const QString path = dir.filePath("41.mdb");
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  // The page size must be set before the first table is created, since SQLite fixes it once the
  // database has content. 400 rows of at least 100 characters need over 40,000 bytes, so Rota
  // spreads over many 1024-byte pages.
  sqlite3_exec(db,
               "PRAGMA page_size=1024; CREATE TABLE Buena (a LONG); INSERT INTO Buena VALUES (7);"
               "CREATE TABLE Rota (a LONG, b TEXT(200));"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
               " INSERT INTO Rota SELECT i, printf('%0100d', i) FROM n;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  // The root page is looked up rather than assumed, so the damage lands on Rota wherever SQLite
  // placed it.
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'Rota'", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  const int root = sqlite3_column_int(st, 0);
  // The statement must be finalized first, or sqlite3_close would refuse with the database busy
  // and leave it open.
  sqlite3_finalize(st);
  sqlite3_close(db);
  QByteArray bytes = bytesOf(path);
  ASSERT_GT(bytes.size(), root * 1024);
  // SQLite numbers pages from 1, so page root starts at (root - 1) * 1024; for root 3 that is
  // bytes 2048 to 3071. The replacement has the same length, so other pages stay in place, among
  // them the catalog on page 1 and the page of Buena.
  bytes.replace((root - 1) * 1024, 1024, QByteArray(1024, '\x7f'));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(bytes);
  out.close();

  // This call is outside answer(), so an exception here would fail the test: opening must succeed
  // and the damage must show only when Rota is read.
  auto conn = ado::Connection::open(path);
  const QString damaged =
      QString::fromUtf8(
          "error -2147467259: El archivo '%1' está dañado o no es una base de datos que se pueda leer.")
          .arg(path);
  EXPECT_EQ(answer(conn, "SELECT COUNT(*) AS n FROM Rota"), damaged);
  // The second request shows that the failed first read did not leave an empty or partial Rota
  // behind, which would answer with a count instead of the error.
  EXPECT_EQ(answer(conn, "SELECT COUNT(*) AS n FROM Rota"), damaged);
  EXPECT_EQ(answer(conn, "SELECT a FROM Buena"), "a:3|int=7");
}

// Opening copies nothing but the tables an Access file's saved queries read (their views are read
// back at open); a statement copies the tables it reads and no other.
TEST(AdoFirstUseCatalog, AStatementCopiesOnlyTheTablesItReads) {
  QTemporaryDir dir;
  const struct {
    QString path;
    const char* sql;
    QStringList copied;
  } cases[] = {
      {makeDatabase(dir),
       "SELECT Nombre FROM Especies WHERE Especie IN (SELECT Especie FROM EspecieParcela)",
       {"EspecieParcela", "Especies"}},
      {testpaths::testData("access/nwind.mdb"),
       "SELECT COUNT(*) AS n FROM Suppliers s INNER JOIN (Products p INNER JOIN [Umsätze] u ON u.OrderID = "
       "p.ProductID) ON p.SupplierID = s.SupplierID",
       {"Products", "Suppliers", QString::fromUtf8("Umsätze")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    auto conn = ado::Connection::open(c.path);
    // The copy is inspected through the connection itself, by querying its sqlite_master. Names
    // beginning with vxa are filtered out, so only the file's own tables are compared.
    const auto inCopy = [&] {
      ado::Recordset rs;
      rs.open("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'vxa_%' ORDER BY name",
              conn);
      QStringList names;
      for (const auto& row : rs.rows()) names << row[0].toString();
      return names;
    };
    QStringList before = inCopy();
    QStringList queried;
    for (const QString& q : conn->savedQueryNames()) queried += conn->savedQueryTables(q);
    // Whatever is present right after opening must be read by some saved query. With no saved
    // queries the list has to be empty.
    for (const QString& t : before) EXPECT_TRUE(queried.contains(t, Qt::CaseInsensitive)) << t.toStdString();
    ASSERT_FALSE(answer(conn, c.sql).startsWith("error"));
    // A table may already be there because a saved query reads it, so only the absent ones are
    // added; a duplicate would break the comparison below.
    for (const QString& t : c.copied)
      if (!before.contains(t)) before << t;
    // The added names sit at the end, so the list is sorted again, by UTF-8 bytes to match the
    // order SQLite gives with ORDER BY name.
    std::sort(before.begin(), before.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    // Equality works both ways: a table the statement needed but did not copy fails, and so does
    // an extra one.
    EXPECT_EQ(inCopy(), before);
  }
}
