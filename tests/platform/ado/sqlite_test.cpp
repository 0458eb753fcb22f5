/*
 * Checks the ado layer on a small SQLite file: reading rows, types and Null, binding a parameter,
 * refusing writes, building an index and rejecting files that are no database. Each test makes its
 * own temporary directory and, where it needs data, fills a file with plain sqlite3 and closes it
 * before opening it through ado::Connection. Tests that try to write then count the rows or
 * compare the bytes of the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/ado/ado.h"

namespace {

// The file lasts only as long as dir, so the caller must keep dir while it needs the path.
QString makeDatabase(const QTemporaryDir& dir) {
  const QString path = dir.filePath("prueba.mdb");
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db,
               "CREATE TABLE Especies (Codigo LONG, Nombre TEXT(50), Activa BIT, Superficie DOUBLE);"
               "INSERT INTO Especies VALUES (23, 'Pinus pinea', 1, 1250.5);"
               "INSERT INTO Especies VALUES (45, 'Quercus ilex', 0, NULL);"
               "INSERT INTO Especies VALUES (46, 'O''Donnell', 1, 3);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

}  // namespace

TEST(AdoSqlite, StaticRecordsetReadsRowsTypesAndNull) {
  QTemporaryDir dir;
  auto conn = ado::Connection::open(makeDatabase(dir));
  ado::Recordset rs;
  rs.open("SELECT * FROM Especies ORDER BY Codigo", conn);
  EXPECT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs.fieldType(0), ado::adInteger);
  EXPECT_EQ(rs.fieldType(1), ado::adVarWChar);
  EXPECT_EQ(rs.fieldType(2), ado::adBoolean);
  EXPECT_EQ(rs.value("nombre").toString(), "Pinus pinea");
  EXPECT_EQ(rs.value("ACTIVA").toInt(), -1);
  rs.moveNext();
  // Ordered by Codigo the rows are 23, 45 and 46, so the second is the one with a Null Superficie.
  EXPECT_TRUE(rs.field("Superficie").isNull());
  // These two steps go to the third row and past it; only then is eof() true and reading a value
  // an error.
  rs.moveNext();
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  EXPECT_THROW(rs.value(0), RunTimeError);
  EXPECT_THROW(rs.field("NoExiste"), RunTimeError);
}

TEST(AdoSqlite, ParameterWithQuoteIsBoundNotSpliced) {
  QTemporaryDir dir;
  auto conn = ado::Connection::open(makeDatabase(dir));
  ado::Command cmd(conn);
  cmd.setCommandText("SELECT Codigo FROM Especies WHERE Nombre = ?");
  cmd.appendParameter(QString("O'Donnell"));
  ado::Recordset rs = cmd.open();
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.value(0).toInt(), 46);
}

TEST(AdoSqlite, FileIsNeverWritten) {
  QTemporaryDir dir;
  auto conn = ado::Connection::open(makeDatabase(dir));
  EXPECT_THROW(conn->execute("DELETE FROM Especies"), RunTimeError);
  ado::Recordset rs;
  rs.open("SELECT COUNT(*) FROM Especies", conn);
  EXPECT_EQ(rs.value(0).toInt(), 3);
}

// The look-up index changes no answer, keeps the copy read-only and leaves the file as it was.
TEST(AdoSqlite, LookUpIndexKeepsRowsOrderTypesAndTheGuard) {
  QTemporaryDir dir;
  const QString path = makeDatabase(dir);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray antes = f.readAll();
  f.close();
  auto conn = ado::Connection::open(path);
  // Pairs each value with the type of its field, so an index that changed either one would show.
  auto lee = [&](const QString& sql, const QVariantList& params) {
    ado::Recordset rs;
    rs.open(sql, conn, params);
    QList<QPair<QVariant, int>> filas;
    for (; !rs.eof(); rs.moveNext()) filas.append({rs.value(0), int(rs.fieldType(0))});
    return filas;
  };
  const QStringList consultas = {"SELECT Nombre FROM Especies WHERE Codigo = ?",
                                 "SELECT Codigo FROM Especies WHERE Codigo >= ?",
                                 "SELECT Superficie FROM Especies"};
  QList<QList<QPair<QVariant, int>>> sinIndice;
  for (const QString& q : consultas)
    sinIndice.append(lee(q, q.contains('?') ? QVariantList{45.0} : QVariantList{}));
  conn->indexColumn("Especies", "Codigo");
  // The repeated index and the absent table must both pass without an error; a throw here would
  // end the test.
  conn->indexColumn("Especies", "Codigo");
  conn->indexColumn("NoExiste", "Codigo");
  for (int i = 0; i < consultas.size(); ++i)
    EXPECT_EQ(lee(consultas[i], consultas[i].contains('?') ? QVariantList{45.0} : QVariantList{}),
              sinIndice[i])
        << consultas[i].toStdString();
  EXPECT_EQ(conn->tableNames(), QStringList{"Especies"});
  // Building an index writes to the copy, so the refusal of writes is tried again after it.
  EXPECT_THROW(conn->execute("DELETE FROM Especies"), RunTimeError);
  EXPECT_THROW(conn->execute("CREATE INDEX otro ON Especies (Nombre)"), RunTimeError);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), antes);
}

TEST(AdoSqlite, MissingAndForeignFilesGiveCleanErrors) {
  QTemporaryDir dir;
  EXPECT_THROW(ado::Connection::open(dir.filePath("no.mdb")), RunTimeError);
  QFile f(dir.filePath("texto.mdb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("esto no es una base de datos");
  f.close();
  EXPECT_THROW(ado::Connection::open(f.fileName()), RunTimeError);
  EXPECT_THROW(ado::Connection::open(dir.path()), RunTimeError);
  // SQLite takes an empty file for a valid empty database, so this one needs a refusal beyond a
  // failed open.
  QFile empty(dir.filePath("vacio.mdb"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  EXPECT_THROW(ado::Connection::open(empty.fileName()), RunTimeError);
}
