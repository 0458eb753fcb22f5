/*
 * Runs Jet-style SQL through ado::Connection and ado::Recordset on a small SQLite file and
 * compares the answers with literal text. The fixture writes a new database for each test with
 * plain sqlite3, closes it and reopens it through the ado layer. A helper flattens a recordset
 * into one string, so a table of cases can set a query beside its expected rows. The last test
 * calls the jet text functions directly, without a database.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "platform/ado/ado.h"
#include "platform/ado/jet_functions.h"

namespace {

// A province-like database as the sample writes it: declared Access types, no collations.
const char* const kFixture = R"(
CREATE TABLE Especies (Especie TEXT(3), Nombre TEXT(50), Codigo TEXT(10), Altura SINGLE, Activa BIT,
                       Alta DATETIME, Nota MEMO);
INSERT INTO Especies VALUES ('021', 'Pinus pinea', '10', 12.5, 1, '2003-01-02 00:00:00', 'piñonero');
INSERT INTO Especies VALUES ('045', 'Quercus ilex', '9', 8.25, 0, '1998-07-15 10:30:00', NULL);
INSERT INTO Especies VALUES ('046', 'Ñandú', ' 2 5', NULL, 1, NULL, 'ave');
INSERT INTO Especies VALUES ('047', 'Nogal', '10', 15, 1, '2010-03-04 00:00:00', '');
INSERT INTO Especies VALUES ('048', 'Olmo', 'abc', 20, 0, NULL, NULL);
INSERT INTO Especies VALUES ('049', 'Ábies', '3.5', 2.5, 1, NULL, NULL);
INSERT INTO Especies VALUES ('050', 'abedul', '&H1F', 3.5, 0, NULL, NULL);
INSERT INTO Especies VALUES ('051', 'O''Donnell', NULL, NULL, 1, NULL, NULL);
CREATE TABLE Parcela (Estadillo LONG, Cla TEXT(1), Subclase TEXT(2), FccTot SHORT, Estrato TEXT(2), Tipo TEXT(1));
INSERT INTO Parcela VALUES (1, 'A', '1', 50, '01', '1');
INSERT INTO Parcela VALUES (2, 'A', '1', 70, '00', '2');
INSERT INTO Parcela VALUES (3, 'N', '2', 20, '02', '2');
CREATE TABLE EspecieParcela (Estadillo LONG, Cla TEXT(1), Subclase TEXT(2), Especie TEXT(3));
INSERT INTO EspecieParcela VALUES (1, 'A', '1', '021');
INSERT INTO EspecieParcela VALUES (1, 'A', '1', '045');
INSERT INTO EspecieParcela VALUES (3, 'N', '2', '021');
CREATE TABLE T105Coord (Codigo LONG, X DOUBLE, Y DOUBLE);
INSERT INTO T105Coord VALUES (1, 100.5, 200), (2, 300, 400);
CREATE TABLE T105 (Codigo LONG, Nombre TEXT(20), Orden LONG);
INSERT INTO T105 VALUES (1, 'Pozo', 2), (2, 'Pozo', 1), (3, 'Sin coordenadas', 3);
CREATE TABLE Municipios (CODIGO TEXT(5), MUNICIPIO TEXT(40));
INSERT INTO Municipios VALUES ('41007', 'Alcalá'), ('41070', 'Osuna'), ('41017', 'Burguillos');
)";

class JetSql : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.filePath("41.mdb");
    sqlite3* db = nullptr;
    sqlite3_open(path_.toUtf8().constData(), &db);
    // A fatal failure in SetUp makes googletest skip the test body, so no case runs on a
    // half-filled database.
    ASSERT_EQ(sqlite3_exec(db, kFixture, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    conn_ = ado::Connection::open(path_);
  }

  // Rows joined by "|", fields by ";", Null as "<N>".
  QString run(const QString& sql, const QVariantList& params = {}) {
    // No rows gives an empty string, and so does one row holding one empty text, so a case that
    // expects "" should select a column that cannot be empty.
    ado::Recordset rs;
    rs.open(sql, conn_, params);
    QStringList rows;
    for (const auto& row : rs.rows()) {
      QStringList cells;
      // An empty text and a Null both turn into "" through toString(), so Null gets a mark of its
      // own.
      for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("<N>") : v.toString());
      rows << cells.join(';');
    }
    return rows.join('|');
  }

  // Declared first so that it is destroyed last: conn_ goes before the directory and its file are
  // removed.
  QTemporaryDir dir_;
  QString path_;
  ado::ConnectionPtr conn_;
};

// Every case is compared as one exact string, row order included. Cases with several rows and no
// ORDER BY expect the order in which the fixture inserted them.
TEST_F(JetSql, AnswersAsJetDoes) {
  struct Case {
    const char* sql;
    const char* expected;
  };
  // Some answers need arithmetic. The codes '10', '9', ' 2 5', '10', 'abc', '3.5', '&H1F' and Null
  // become 10, 9, 25, 10, 0, 3.5, 31 and Null through VAL, hence seven distinct values.
  // Sum(Altura) is 37.5 because the join without a condition pairs species 021 (12.5) with the
  // three rows of Parcela. CInt and CCur round halves to the even digit: 2.5 gives 2, 3.5 gives 4,
  // 0.00005 gives 0 and 0.00015 gives 0.0002.
  const Case cases[] = {
      // Text equality ignores letter case; ordering is Spanish.
      {"SELECT Especie FROM Especies WHERE Nombre = 'PINUS PINEA'", "021"},
      {"SELECT Nombre FROM Especies WHERE Especie <> '051' ORDER BY Nombre",
       "abedul|Ábies|Nogal|Ñandú|Olmo|Pinus pinea|Quercus ilex"},
      {"select nombre from especies where nombre like 'p%' or nombre like '_uercus%'",
       "Pinus pinea|Quercus ilex"},
      {"SELECT Nombre FROM Especies WHERE Nombre LIKE '[n-o]%' ORDER BY Nombre DESC",
       "Olmo|O'Donnell|Ñandú|Nogal"},
      {"SELECT Nombre FROM Especies WHERE Nombre LIKE '[!a-n]%' ORDER BY 1",
       "Ñandú|O'Donnell|Olmo|Pinus pinea|Quercus ilex"},
      {"SELECT COUNT(*) FROM especies WHERE Nota = 'PIÑONERO'", "1"},
      // The same for texts that come from calls and concatenations, on either side, in DISTINCT
      // and in ORDER BY; numbers from calls still compare as numbers.
      {"SELECT Especie FROM Especies WHERE Trim(Nombre) = 'PINUS PINEA'", "021"},
      {"SELECT Especie FROM Especies WHERE 'quercus' = Left(Nombre, 7)", "045"},
      {"SELECT Especie FROM Especies WHERE ('pinus pinea' = Trim(Nombre))", "021"},
      {"SELECT Especie FROM Especies WHERE Nombre & '' = 'nogal' OR (Codigo) & Especie = 'ABC048'",
       "047|048"},
      {"SELECT UCase(Nombre) AS n FROM Especies WHERE Especie <> '051' ORDER BY 1",
       "ABEDUL|ÁBIES|NOGAL|ÑANDÚ|OLMO|PINUS PINEA|QUERCUS ILEX"},
      {"SELECT Nombre FROM Especies WHERE Especie IN ('048', '049', '050') ORDER BY Mid(Nombre, 1) DESC",
       "Olmo|Ábies|abedul"},
      {"SELECT DISTINCT IIf(Especie = '021', 'pinus', 'PINUS') AS c FROM Especies WHERE Especie IN ('021', "
       "'045')",
       "pinus"},
      {"SELECT Especie FROM Especies WHERE Val(Codigo) > 9 ORDER BY 1", "021|046|047|050"},
      // [names], "texts", DISTINCT(VAL(...)) in numeric order.
      {"SELECT [Nombre] FROM [Especies] WHERE [Codigo] = \"abc\"", "Olmo"},
      {"SELECT DISTINCT(VAL(Codigo)) AS c FROM [Especies] ORDER BY 1", "<N>|0|3.5|9|10|25|31"},
      {"SELECT Especie FROM Especies WHERE Activa = True AND Alta > #1/1/2000# ORDER BY Especie", "021|047"},
      {"SELECT Especie FROM Especies WHERE Alta = #1998-07-15 10:30:00# OR Activa = False ORDER BY 1",
       "045|048|050"},
      {"SELECT Especie FROM Especies WHERE Alta Between #1/1/98# And #12/31/03# Or Not #1/1/2005# > Alta "
       "ORDER BY 1",
       "021|045|047"},
      {"SELECT TOP 2 Nombre FROM Especies ORDER BY Altura DESC", "Olmo|Nogal"},
      // Yes/No are constants too, but not as names.
      {"SELECT IIf(Activa = No, 'baja', 'alta') AS No FROM Especies WHERE Activa <> Yes OR Altura > 12 "
       "ORDER BY Especie",
       "alta|baja|alta|baja|baja"},
      // Functions.
      {"SELECT Nombre & ' (' & Codigo & ')' FROM Especies WHERE Especie IN ('021', '051') ORDER BY Especie",
       "Pinus pinea (10)|O'Donnell ()"},
      {"SELECT IIf(Altura > 10, 'alto', 'bajo'), Mid(Nombre, 2, 3), Left(Nombre, 2), Right(Nombre, 3) "
       "FROM Especies WHERE Especie = '021'",
       "alto;inu;Pi;nea"},
      {"SELECT UCase(Nombre), LCase(Nombre), Len(Trim('  a b  ')), CStr(Codigo) FROM Especies WHERE Especie "
       "= '046'",
       "ÑANDÚ;ñandú;3; 2 5"},
      {"SELECT 7 / 2, 1 / 4 * 2, FccTot / 20 /* 1/2 */ FROM Parcela WHERE Estadillo = 1", "3.5;0.5;2.5"},
      {"SELECT CCur(1.23456), CCur(0.00005), CCur(0.00015) * 100", "1.2346;0;0.02"},
      {"SELECT CInt(2.5), CInt(3.5), Int(-2.5), Fix(-2.5), Round(2.5), Round(2.345, 2), 7 Mod 3",
       "2;4;-3;-2;2;2.34;1"},
      {"SELECT Sum(Altura), Avg(FccTot), Count(Nota) FROM Especies, Parcela WHERE Especie = '021'",
       "37.5;46.666666666666664;3"},
      {"SELECT Left('abc', 1e10), Mid('abc', 2, 1e12), InStr('Pinar', 'NA'), InStr(3, 'aXbX', 'x')",
       "abc;bc;3;4"},
      // The program's own shapes: nested INNER JOINs, LEFT JOIN, DISTINCTROW, LIKE with %.
      {"select DescEspecie.Nombre as Nombre, Parcela.Estadillo as Parcela, Parcela.Cla as Clase"
       " FROM Especies AS DescEspecie INNER JOIN (Parcela INNER JOIN EspecieParcela"
       " ON (Parcela.Subclase = EspecieParcela.Subclase) AND (Parcela.Cla = EspecieParcela.Cla)"
       " AND (Parcela.Estadillo = EspecieParcela.Estadillo)) ON DescEspecie.Especie = EspecieParcela.Especie"
       " WHERE FccTot > 10 ORDER BY Parcela.Estadillo, Parcela.Cla, Parcela.Subclase, 1",
       "Pinus pinea;1;A|Quercus ilex;1;A|Pinus pinea;3;N"},
      {"SELECT DISTINCTROW [T105Coord].X, [T105Coord].Y,T105.Nombre FROM T105 INNER JOIN T105Coord"
       " ON [T105].Codigo = [T105Coord].Codigo  Order by [T105].Orden ASC",
       "300;400;Pozo|100.5;200;Pozo"},
      {"SELECT T105.Codigo, X FROM T105 left JOIN T105Coord ON T105.Codigo = T105Coord.Codigo ORDER BY 1",
       "1;100.5|2;300|3;<N>"},
      {"select MUNICIPIO from Municipios  where CODIGO like '%7'", "Alcalá|Burguillos"},
      {"SELECT Estadillo From Parcela WHERE estrato<>'00' and not (Estrato<>'00' and Tipo='2')", "1"},
      {"SELECT Año FROM (SELECT 1 AS Año);", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(run(c.sql), QString::fromUtf8(c.expected));
  }
}

// Format writes the decimal sign and the thousands mark of the user's settings, as Jet did.
TEST_F(JetSql, FormatFollowsTheUsersNumberSettings) {
  // A default-built QLocale copies the current default. It is put back at the end, for
  // setDefault() acts on the whole process and later tests would otherwise format with a decimal
  // comma.
  const QLocale antes;
  const struct {
    QLocale locale;
    const char* expected;
  } cases[] = {
      {QLocale::c(), "-;20.00;1,234.50"},
      {QLocale(QLocale::Spanish, QLocale::Spain), "-;20,00;1.234,50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // conn_ was opened in SetUp, before this change, so both cases pass only if Format looks at
    // the locale when the query runs and not when the connection opens.
    QLocale::setDefault(c.locale);
    EXPECT_EQ(run("SELECT Nz(Nota, '-'), Format(Altura, '0.00'), Format(1234.5, '#,##0.00') "
                  "FROM Especies WHERE Especie = '048'"),
              QString::fromUtf8(c.expected));
  }
  QLocale::setDefault(antes);
}

TEST_F(JetSql, ParametersAreBoundInOrder) {
  EXPECT_EQ(run("SELECT Especie FROM Especies WHERE Nombre = ?", {QString("o'donnell")}), "051");
  // Swapped values would look for the name '021' and the code 'NOGAL' and find nothing, so this
  // answer proves the order of binding.
  EXPECT_EQ(run("SELECT Especie FROM Especies WHERE Nombre = ? OR Especie = ? ORDER BY 1",
                {QString("NOGAL"), QString("021")}),
            "021|047");
  // Spliced into the SQL, this text would close the literal and add a condition true for all eight
  // rows; as a bound value it is a name that no species has.
  EXPECT_EQ(run("SELECT Especie FROM Especies WHERE Nombre = ?", {QString("x' OR 'a'='a")}), "");
  // SQLite itself reads an unbound mark as Null, which would answer quietly; too few values must
  // raise an error instead.
  EXPECT_THROW(run("SELECT Especie FROM Especies WHERE Nombre = ? OR Especie = ?", {QString("a")}),
               RunTimeError);
  try {
    run("SELECT CStr(Altura) FROM Especies");
    ADD_FAILURE() << "CStr(Null) must fail as in Jet";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.description(), QString::fromUtf8("Uso no válido de Null."));
  }
}

TEST_F(JetSql, FieldTypesFollowTheDeclaredTypes) {
  ado::Recordset rs;
  rs.open(
      "SELECT Especie, Altura, Activa, Alta, Nota, VAL(Codigo) AS v, COUNT(*) AS n FROM Especies "
      "WHERE Especie = '021' GROUP BY Especie",
      conn_);
  // One type per selected field, in order. The first five follow the column declarations (TEXT,
  // SINGLE, BIT, DATETIME, MEMO); v and n are computed, with Double for VAL and Integer for the
  // count.
  const QVector<int> expected{ado::adVarWChar,     ado::adSingle, ado::adBoolean, ado::adDate,
                              ado::adLongVarWChar, ado::adDouble, ado::adInteger};
  for (int i = 0; i < rs.fieldCount(); ++i) EXPECT_EQ(rs.fieldType(i), expected[i]) << i;
  // The fixture stores 1, but a Yes/No field reads as -1, the value of True in Access. The
  // lower-case name also shows that fields are found whatever their letter case.
  EXPECT_EQ(rs.value("activa").toInt(), -1);
  EXPECT_EQ(rs.value("Alta").toDateTime(), QDateTime(QDate(2003, 1, 2), QTime(0, 0)));
  EXPECT_EQ(rs.value("v").toDouble(), 10.0);
}

TEST_F(JetSql, ErrorsAreRunTimeErrorsAndTheFileStaysAsItWas) {
  QFile f(path_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  f.close();
  // Unknown names, a misspelt keyword and an impossible date (neither 32 nor 13 can be a month)
  // stand beside statements that write, attach or lift SQLite's query_only setting. The last entry
  // begins as a valid SELECT, so its first word alone does not give it away.
  const char* const bad[] = {
      "SELECT * FROM NoExiste",      "SELECT NoExiste FROM Especies",
      "SELEC * FROM Especies",       "SELECT * FROM Especies WHERE Alta = #32/13/2000#",
      "DELETE FROM Especies",        "UPDATE Especies SET Nombre = 'x'",
      "CREATE TABLE Nueva (a LONG)", "ATTACH DATABASE 'otra.db' AS otra",
      "PRAGMA query_only = 0",       "SELECT * FROM Especies; DELETE FROM Especies",
  };
  for (const char* sql : bad) {
    SCOPED_TRACE(sql);
    try {
      conn_->execute(sql);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_FALSE(e.description().isEmpty());
    }
  }
  EXPECT_EQ(run("SELECT COUNT(*) FROM Especies"), "8");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), before);
  EXPECT_FALSE(QFile::exists(dir_.filePath("otra.db")));
}

TEST(JetFunctions, ValAndSpanishOrder) {
  struct ValCase {
    const char* text;
    double value;
  };
  // Spaces are skipped, so "1 2 3" is 123, and reading stops at the first character that cannot
  // belong to the number: "12.5kg" is 12.5 and "1,5" is 1, for only the point is a decimal sign.
  // &H1F is 16 + 15 = 31 and &O17 is 8 + 7 = 15. Text without a number gives 0.
  const ValCase vals[] = {{"  12.5kg", 12.5}, {"1 2 3", 123}, {"&H1F", 31}, {"&O17", 15}, {"abc", 0},
                          {"-3e2", -300},     {"1,5", 1},     {".5", 0.5},  {"", 0}};
  for (const ValCase& c : vals) EXPECT_DOUBLE_EQ(jet::val(QString::fromUtf8(c.text)), c.value) << c.text;
  // Accents only break ties: "Á" follows "a", but "abeto" comes before "Ábies" because e precedes
  // i. Ñ is a letter of its own between n and o, so "Nuño" precedes "ñandú".
  const char* const ordered[] = {"", "1", "a", "Á", "abeto", "Ábies", "nube", "Nuño", "ñandú", "Ñu", "o"};
  for (size_t i = 0; i + 1 < std::size(ordered); ++i)
    EXPECT_LT(jet::compareText(QString::fromUtf8(ordered[i]), QString::fromUtf8(ordered[i + 1])), 0)
        << ordered[i] << " < " << ordered[i + 1];
  // Letter case does not tell two texts apart, but an accent does.
  EXPECT_EQ(jet::compareText("Pinus", "PINUS"), 0);
  EXPECT_NE(jet::compareText("Ábies", "abies"), 0);
}

}  // namespace
