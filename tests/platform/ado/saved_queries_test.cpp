// Saved queries of Access files answer by name like tables; the other kinds name themselves.
#include "platform/ado/saved_queries.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "platform/ado/ado.h"
#include "platform/ado/jet_functions.h"
#include "tests/support/test_paths.h"

namespace {

QString accessFile(const QString& name) { return testpaths::testData("access/" + name); }

QVector<QVector<QVariant>> rowsOf(const QString& sql, const ado::ConnectionPtr& conn) {
  ado::Recordset rs;
  rs.open(sql, conn);
  return rs.rows();
}

QString rowText(const QVector<QVariant>& row) {
  QStringList cells;
  for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("<N>") : v.toString());
  return cells.join(';');
}

// Equal rows in any order; amounts within a hundredth of a cent.
void expectSameRows(QVector<QVector<QVariant>> ours, QVector<QVector<QVariant>> hand) {
  // A fatal assertion returns from this helper only, and the test goes on. It is needed here
  // because hand is indexed below up to the size of ours.
  ASSERT_EQ(ours.size(), hand.size());
  // Both sides are sorted by the same text, so rows with the same fields meet at the same index,
  // and a repeated row must be repeated on both sides.
  auto byText = [](const QVector<QVariant>& a, const QVector<QVariant>& b) {
    return rowText(a) < rowText(b);
  };
  std::sort(ours.begin(), ours.end(), byText);
  std::sort(hand.begin(), hand.end(), byText);
  for (int r = 0; r < ours.size(); ++r) {
    ASSERT_EQ(ours[r].size(), hand[r].size()) << "row " << r;
    for (int c = 0; c < ours[r].size(); ++c) {
      const QVariant& a = ours[r][c];
      const QVariant& b = hand[r][c];
      // Sums of rounded amounts can differ in their last binary digits when the rows are added in
      // another order, so a Double on either side is compared within 1e-4; everything else must be
      // equal as QVariant.
      if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        EXPECT_NEAR(a.toDouble(), b.toDouble(), 1e-4) << "row " << r << " field " << c;
      else
        EXPECT_EQ(a, b) << "row " << r << " field " << c;
    }
  }
}

// Each line of an order at its price, less its discount, in whole cents.
const char* const kLine =
    "Round([Order Details].UnitPrice * [Order Details].Quantity * (1 - [Order Details].Discount), 2)";

// One saved query and the SQL that gives the same rows straight from the tables. Both run on the
// same connection, so the expected rows need not be written out.
struct Answer {
  const char* file;
  const char* asked;  // the query's name in another letter case
  QString hand;       // the rows the query's meaning gives, over the tables
  int fields;
  // A floor on the row count, so that two empty answers cannot pass as equal; 0 sets no floor.
  int atLeastRows;
};

TEST(AdoSavedQueries, SelectQueriesAnswerTheRowsTheirMeaningGives) {
  // The hand queries reach the meaning by another way. Above average is price * count > sum, which
  // needs no division: of prices 1, 2 and 6, only 6 * 3 = 18 exceeds the sum 9. The ten dearest
  // are the products with fewer than ten dearer ones: without ties, the tenth has nine above it
  // and is in, the eleventh has ten and is out. The date range that ends before 1996-01-01 keeps
  // any time of day on December 31.
  const Answer answers[] = {
      {"nwind.mdb", "current product list",
       "SELECT ProductID, ProductName FROM Products WHERE Discontinued = False", 2, 60},
      {"nwind.mdb", "PRODUCTS ABOVE AVERAGE PRICE",
       "SELECT ProductName, UnitPrice FROM Products "
       "WHERE UnitPrice * (SELECT Count(*) FROM Products) > (SELECT Sum(UnitPrice) FROM Products)",
       2, 20},
      {"nwind.mdb", "Order Subtotals",
       QString("SELECT OrderID, Sum(%1) FROM [Order Details] GROUP BY OrderID").arg(kLine), 2, 800},
      {"nwind.mdb", "Ten Most Expensive Products",
       "SELECT p.ProductName, p.UnitPrice FROM Products p "
       "WHERE (SELECT Count(*) FROM Products q WHERE q.UnitPrice > p.UnitPrice) < 10",
       2, 10},
      // Through the query it reads, which reads three tables; 1995 by the date shipped.
      {"nwind.mdb", "category sales for 1995",
       QString(
           "SELECT Categories.CategoryName, Sum(%1) FROM Categories, Products, [Order Details], Orders "
           "WHERE Categories.CategoryID = Products.CategoryID AND Products.ProductID = [Order "
           "Details].ProductID AND [Order Details].OrderID = Orders.OrderID AND Year(Orders.ShippedDate) = "
           "1995 GROUP BY Categories.CategoryName")
           .arg(kLine),
       2, 8},
      // Orders of 1995 above 2 500 in all, with their customer.
      {"nwind.mdb", "sales totals by amount",
       QString("SELECT t.Total, o.OrderID, c.CompanyName, o.ShippedDate FROM Customers c, Orders o, "
               "(SELECT OrderID, Sum(%1) AS Total FROM [Order Details] GROUP BY OrderID) t "
               "WHERE c.CustomerID = o.CustomerID AND o.OrderID = t.OrderID AND t.Total > 2500 "
               "AND o.ShippedDate >= #1995-01-01# AND o.ShippedDate < #1996-01-01#")
           .arg(kLine),
       4, 20},
      // Every product still sold, with its category's name beside its own fields.
      {"nwind.mdb", "Alphabetical list of products",
       "SELECT Products.*, Categories.CategoryName FROM Products, Categories "
       "WHERE Products.CategoryID = Categories.CategoryID AND NOT Products.Discontinued <> 0",
       11, 60},
      {"nwind.mdb", "products BY category",
       "SELECT CategoryName, ProductName, QuantityPerUnit, UnitsInStock, Discontinued "
       "FROM Categories c, Products p WHERE c.CategoryID = p.CategoryID AND p.Discontinued = 0",
       5, 60},
      // DISTINCTROW showing the fields of one of its two tables: one row per customer with orders
      // in 1995, not one per order.
      {"nwind.mdb", "quarterly orders",
       "SELECT CustomerID, CompanyName, City, Country FROM Customers WHERE CustomerID IN "
       "(SELECT CustomerID FROM Orders WHERE Year(OrderDate) = 1995)",
       4, 60},
      {"queryTestV2000.mdb", "selectquery",
       "SELECT DISTINCT Table1.col1, Table1.col2, Table1.col3, Table2.col1, Table2.col2, Table3.col3 "
       "FROM Table1, Table2, Table3 WHERE Table1.col1 = Table3.col1 AND Table3.col1 = Table2.col1 "
       "AND Table2.col1 = Table2.col2 AND Table2.col2 IN ('foo', 'buzz', 'bazz')",
       6, 0},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.asked);
    auto conn = ado::Connection::open(accessFile(a.file));
    ado::Recordset rs;
    rs.open(QString("SELECT * FROM [%1]").arg(a.asked), conn);
    EXPECT_EQ(rs.fieldCount(), a.fields);
    EXPECT_GE(rs.recordCount(), a.atLeastRows);
    // Row order is ignored here, since the hand queries set none; the next test checks it.
    expectSameRows(rs.rows(), rowsOf(a.hand, conn));
    // A saved query that can be read counts as an existing table, although tableNames() does not
    // list it.
    EXPECT_TRUE(conn->tableExists(a.asked));
  }
}

TEST(AdoSavedQueries, OrderAndFieldsAreTheQuerysOwn) {
  auto conn = ado::Connection::open(accessFile("nwind.mdb"));
  ado::Recordset rs;
  // The asking SQL has no ORDER BY, so the descending prices below must come from the saved query.
  rs.open("SELECT * FROM [Ten Most Expensive Products]", conn);
  EXPECT_EQ(rs.fieldName(0), "TenMostExpensiveProducts");
  EXPECT_EQ(rs.fieldType(1), ado::adCurrency);
  // Starts far above the prices so that the first row passes; after that no price may exceed the
  // one before it, and equal prices are allowed.
  double last = 1e300;
  for (const auto& row : rs.rows()) {
    EXPECT_LE(row[1].toDouble(), last);
    last = row[1].toDouble();
  }
  // Saved queries read like tables inside the program's own SQL.
  rs.open(
      "SELECT Count(*) FROM [Current Product List] AS c INNER JOIN Products ON c.ProductID = "
      "Products.ProductID WHERE Products.Discontinued = No",
      conn);
  // The query lists only products still sold, so the join and its filter drop none of its rows and
  // the two counts must agree.
  EXPECT_EQ(rs.value(0).toInt(), rowsOf("SELECT * FROM [Current Product List]", conn).size());
}

TEST(AdoSavedQueries, TheOfferedQueriesAndTheTablesTheyRead) {
  auto test = ado::Connection::open(accessFile("queryTestV2000.mdb"));
  // The file also holds crosstab, union, action and other queries, as the refusal test shows; only
  // the plain select is offered.
  EXPECT_EQ(test->savedQueryNames(), QStringList{"SelectQuery"});
  EXPECT_EQ(test->savedQueryTables("SELECTQUERY"), (QStringList{"Table1", "Table2", "Table3"}));
  EXPECT_EQ(test->tableNames(), (QStringList{"Table1", "Table2", "Table3"}));

  auto nwind = ado::Connection::open(accessFile("nwind.mdb"));
  const QStringList offered = nwind->savedQueryNames();
  for (const char* name : {"Current Product List", "Order Subtotals", "Sales by Category", "Invoices",
                           "Summary of Sales by Quarter", "Catalog"})
    EXPECT_TRUE(offered.contains(name)) << name;
  // This query reads another saved query, yet the answer must name only tables, so the look-up has
  // to go through to the four at the bottom. They are sorted because their order is not part of
  // the check.
  QStringList tables = nwind->savedQueryTables("Category Sales for 1995");
  tables.sort();
  EXPECT_EQ(tables, (QStringList{"Categories", "Order Details", "Orders", "Products"}));
  EXPECT_TRUE(nwind->savedQueryTables("Products").isEmpty());
  EXPECT_FALSE(nwind->tableNames().contains("Order Subtotals"));
}

struct Refusal {
  const char* file;
  const char* name;
  const char* message;
  bool exists;  // as a table would, for the program's own check
};

// In these cases exists is true for queries that would return rows but cannot be read here
// (crosstab, union, with parameters, not rebuilt) and false for action, pass-through and data
// definition queries. 'unionquery' is asked in lower case while its message has 'UnionQuery', the
// saved spelling.
TEST(AdoSavedQueries, OtherKindsGiveAMessageNamingThem) {
  const Refusal refusals[] = {
      {"queryTestV2000.mdb", "CrosstabQuery",
       "La consulta 'CrosstabQuery' es una consulta de referencias cruzadas, que no se puede leer como "
       "tabla.",
       true},
      {"queryTestV2000.mdb", "unionquery",
       "La consulta 'UnionQuery' es una consulta de unión, que no se puede leer como tabla.", true},
      {"nwind.mdb", "Quarterly Orders by Product",
       "La consulta 'Quarterly Orders by Product' es una consulta de referencias cruzadas, que no se puede "
       "leer como tabla.",
       true},
      {"nwind.mdb", "Customers and Suppliers by City",
       "La consulta 'Customers and Suppliers by City' es una consulta de unión, que no se puede leer como "
       "tabla.",
       true},
      {"nwind.mdb", "Employee Sales by Country",
       "La consulta 'Employee Sales by Country' pide parámetros, que no se pueden dar al leerla como tabla.",
       true},
      // A form's field taken for a parameter.
      {"nwind.mdb", "Invoices Filter",
       "La consulta 'Invoices Filter' no se puede leer como tabla: su texto no se puede reconstruir.", true},
      {"nwind.mdb", "Sales by Year",
       "La consulta 'Sales by Year' pide parámetros, que no se pueden dar al leerla como tabla.", true},
      {"queryTestV2000.mdb", "UpdateQuery",
       "La consulta 'UpdateQuery' es una consulta de acción, que no se ejecuta.", false},
      {"queryTestV2000.mdb", "AppendQuery",
       "La consulta 'AppendQuery' es una consulta de acción, que no se ejecuta.", false},
      {"queryTestV2000.mdb", "DeleteQuery",
       "La consulta 'DeleteQuery' es una consulta de acción, que no se ejecuta.", false},
      {"queryTestV2000.mdb", "MakeTableQuery",
       "La consulta 'MakeTableQuery' es una consulta de acción, que no se ejecuta.", false},
      {"queryTestV2000.mdb", "PassthroughQuery",
       "La consulta 'PassthroughQuery' es una consulta de paso a través, que no se ejecuta.", false},
      {"queryTestV2000.mdb", "DataDefinitionQuery",
       "La consulta 'DataDefinitionQuery' es una consulta de definición de datos, que no se ejecuta.", false},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    auto conn = ado::Connection::open(accessFile(r.file));
    // Two shapes, a plain read and an aggregate over an alias, must give the same message. Each
    // literal becomes a QString so that arg() can put the name in.
    for (const QString sql : {"SELECT * FROM [%1]", "SELECT Count(*) FROM [%1] AS q"}) {
      try {
        ado::Recordset rs;
        rs.open(sql.arg(r.name), conn);
        ADD_FAILURE() << "answered " << sql.toStdString();
      } catch (const RunTimeError& e) {
        EXPECT_EQ(e.description(), QString::fromUtf8(r.message));
      }
    }
    EXPECT_EQ(conn->tableExists(r.name), r.exists);
    // Ignoring letter case matters for 'unionquery': a case-sensitive search would miss an offered
    // 'UnionQuery' and pass for nothing.
    EXPECT_FALSE(conn->savedQueryNames().contains(r.name, Qt::CaseInsensitive));
  }
}

// Asking for an action query changes nothing: not the copy, not the file.
TEST(AdoSavedQueries, ActionQueriesAreNeverRun) {
  const QString path = accessFile("queryTestV2000.mdb");
  auto digest = [&] {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  };
  // Taken before the connection opens, so the final comparison covers the opening as well as the
  // statements.
  const QByteArray before = digest();
  auto conn = ado::Connection::open(path);
  // Text of every row of every listed table as the connection sees it, then the list of tables, so
  // a new table without rows shows too.
  auto contents = [&] {
    QStringList all;
    for (const QString& t : conn->tableNames())
      for (const auto& row : rowsOf(QString("SELECT * FROM [%1]").arg(t), conn))
        all << t + ":" + rowText(row);
    return all.join('\n') + "|" + conn->tableNames().join(',');
  };
  const QString copy = contents();
  for (const char* name : {"UpdateQuery", "AppendQuery", "DeleteQuery", "MakeTableQuery", "PassthroughQuery",
                           "DataDefinitionQuery"}) {
    // Each name is asked for as a table, as a procedure with and without brackets, and bare, so
    // that none of these forms reaches the query: 6 names by 4 forms, 24 refusals.
    for (const QString sql : {"SELECT * FROM [%1]", "EXECUTE [%1]", "EXEC %1", "[%1]"}) {
      EXPECT_THROW(conn->execute(sql.arg(name)), RunTimeError) << sql.arg(name).toStdString();
    }
  }
  EXPECT_EQ(contents(), copy);
  EXPECT_FALSE(conn->tableExists("Table4"));
  EXPECT_FALSE(conn->tableExists("Table5"));
  EXPECT_EQ(digest(), before);
}

// The file's texts become views and nothing else: a second statement, an attached file or a
// change of the copy hidden in a query's text refuses that query.
TEST(AdoSavedQueries, AFilesTextMakesAViewAndNothingElse) {
  QTemporaryDir dir;
  const QString outside = dir.filePath("fuera.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // Must come before the fixture runs: column b is declared COLLATE JET, a collation plain SQLite
  // does not know.
  jet::registerAll(db);
  // Four queries over T, tied to their rows by ObjectId. The first asks for a where b is "X"; the
  // second and third carry an extra statement after their condition, and the fourth carries its
  // own in the field's expression. The quotes around %1, the outside path, are doubled because the
  // ATTACH statement is itself stored as an SQL text.
  const QString fixture = QString(R"(
    CREATE TABLE T (a LONG, b TEXT(5) COLLATE JET);
    INSERT INTO T VALUES (1, 'x'), (2, 'y');
    CREATE TABLE vxa_consultas (id LONG, nombre TEXT);
    INSERT INTO vxa_consultas VALUES (1, 'Buena'), (2, 'Dos'), (3, 'Adjunta'), (4, 'Borra');
    CREATE TABLE vxa_consultas_filas (ObjectId LONG, Attribute BYTE, Name1 TEXT, Name2 TEXT,
                                      Expression TEXT, Flag SHORT);
    INSERT INTO vxa_consultas_filas VALUES
      (1, 1, NULL, NULL, NULL, 1), (1, 5, 'T', NULL, NULL, NULL), (1, 6, NULL, NULL, 'a', 0),
      (1, 8, NULL, NULL, 'b = "X"', NULL),
      (2, 1, NULL, NULL, NULL, 1), (2, 5, 'T', NULL, NULL, NULL), (2, 6, NULL, NULL, 'a', 0),
      (2, 8, NULL, NULL, 'a = 1; CREATE TABLE Otra (x)', NULL),
      (3, 1, NULL, NULL, NULL, 1), (3, 5, 'T', NULL, NULL, NULL), (3, 6, NULL, NULL, 'a', 0),
      (3, 8, NULL, NULL, 'a = 1; ATTACH DATABASE ''%1'' AS fuera', NULL),
      (4, 1, NULL, NULL, NULL, 1), (4, 5, 'T', NULL, NULL, NULL),
      (4, 6, NULL, NULL, 'a FROM T; DELETE FROM T; SELECT a', 0);
  )")
                              .arg(outside);
  ASSERT_EQ(sqlite3_exec(db, fixture.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  const QVector<savedqueries::Query> queries = savedqueries::offer(db);
  ASSERT_EQ(queries.size(), 4);
  EXPECT_TRUE(queries[0].offered);
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(queries[i].name.toStdString());
    EXPECT_FALSE(queries[i].offered);
    EXPECT_EQ(savedqueries::refusal(db, queries[i].name.toLower()),
              QString("La consulta '%1' no se puede leer como tabla: su texto no se puede reconstruir.")
                  .arg(queries[i].name));
  }
  // Gives the first column of the first row as text. SQL that fails or finds no row yields an
  // empty text, so an expected "0" is a real count and not an error. sqlite3_finalize() accepts
  // the null st left by a failed prepare.
  auto one = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
  };
  // The condition has "X" and the row 'x': they match through the collation of b, so the view
  // holds only a = 1.
  EXPECT_EQ(one("SELECT group_concat(a) FROM buena"), "1");
  EXPECT_EQ(one("SELECT count(*) FROM T"), "2");
  EXPECT_EQ(one("SELECT count(*) FROM sqlite_master WHERE name = 'Otra'"), "0");
  EXPECT_EQ(one("SELECT count(*) FROM pragma_database_list"), "2");  // main and temp
  EXPECT_FALSE(QFile::exists(outside));
  sqlite3_close(db);
}

}  // namespace
