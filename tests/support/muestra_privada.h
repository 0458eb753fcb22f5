#pragma once

// A private copy of the build's sample province around each test: its database in the test's
// temporary folder (a test may empty or break a table before a window reads it), with the data
// folder of the build for maps, charts and documents. Skipped without the sample. A test folder
// derives and adds its registrations and the helpers of its windows.

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/Globales.h"
#include "platform/ado/ado.h"
#include "tests/support/entorno_ventana.h"
#include "tests/support/test_paths.h"

class MuestraPrivada : public EntornoVentana {
 protected:
  void SetUp() override {
    if (!QFileInfo(Original()).isFile())
      GTEST_SKIP() << "no sample province in " << testpaths::programDir().toStdString();
    EntornoVentana::SetUp();
    if (HasFatalFailure()) return;
    base = dir.path() + QStringLiteral("/41.mdb");
    Copia();
    Globales::RutaDatos = testpaths::programDir(QStringLiteral("41"));
    Globales::CodigoProvincia = QStringLiteral("41");
  }

  static QString Original() { return testpaths::programDir(QStringLiteral("41/41.mdb")); }

  // A fresh copy of the sample database (the connection is dropped first).
  void Copia() {
    Globales::ConexionBD.reset();
    QFile::remove(base);
    ASSERT_TRUE(QFile::copy(Original(), base));
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  void Conecta() { Globales::ConexionBD = ado::Connection::open(base); }

  // Runs a statement on the copy.
  void Ejecuta(const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // Changes the copy; an open connection holds its own copy in memory, so it is opened again.
  void Cambia(const QString& sql) {
    Ejecuta(sql);
    if (Globales::ConexionBD) Conecta();
  }
  void Cambia(const char* sql) { Cambia(QString::fromUtf8(sql)); }

  static QString SentenciaVacia(const QString& tabla) { return QStringLiteral("DELETE FROM %1").arg(tabla); }
  // A column in the metadata that the data table lacks: the table's load fails with a database error.
  static QString SentenciaRompe(const QString& tabla) {
    return QStringLiteral(
               "INSERT INTO NombresCampos (CodTabla, NumCabecera, NomCampo, TituloCabecera) "
               "VALUES ('%1', 99, 'NoEsta', 'X')")
        .arg(tabla);
  }

  QString base;  // the copy of the database
};
