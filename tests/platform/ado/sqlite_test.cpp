#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "platform/ado/ado.h"

namespace {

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
  EXPECT_TRUE(rs.field("Superficie").isNull());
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

TEST(AdoSqlite, MissingAndForeignFilesGiveCleanErrors) {
  QTemporaryDir dir;
  EXPECT_THROW(ado::Connection::open(dir.filePath("no.mdb")), RunTimeError);
  QFile f(dir.filePath("texto.mdb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("esto no es una base de datos");
  f.close();
  EXPECT_THROW(ado::Connection::open(f.fileName()), RunTimeError);
  EXPECT_THROW(ado::Connection::open(dir.path()), RunTimeError);
  QFile empty(dir.filePath("vacio.mdb"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  EXPECT_THROW(ado::Connection::open(empty.fileName()), RunTimeError);
}
