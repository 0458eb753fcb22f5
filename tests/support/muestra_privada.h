#pragma once

// A private copy of the build's sample province around each test: its database in a temporary
// folder (a test may empty or break a table before a window reads it), the data folder of the build
// for maps, charts and documents, the boxes and documents the user would have seen, the grid menu
// recorded instead of popping up, and a clean program-wide state afterwards. Skipped without the
// sample. A test folder derives and adds its registrations and the helpers of its windows.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"
#include "themes_physical/FormularioAmbito.h"

class TablaVXA3;

class MuestraPrivada : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    if (!QFileInfo(Original()).isFile())
      GTEST_SKIP() << "no sample province in " << testpaths::programDir().toStdString();
    ASSERT_TRUE(dir.isValid());
    base = dir.path() + QStringLiteral("/41.mdb");
    Copia();
    Globales::RutaDatos = testpaths::programDir(QStringLiteral("41"));
    Globales::CodigoProvincia = QStringLiteral("41");
    FormularioAmbito::EstableceMenuTabla([this](TablaVXA3* rejilla) {
      menus.push_back(rejilla);
      exportadaDurante.push_back(Globales::TablaExportar.data());
    });
  }

  void TearDown() override {
    RegistroVentanas::Reinicia();
    VaciaEventos();
    Globales::Reinicia();
    for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
    FormularioAmbito::EstableceMenuTabla({});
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

  static QString Panel(int n) { return BarraEstado::Texto(n); }

  QTemporaryDir dir;
  QString base;  // the copy of the database
  std::vector<TablaVXA3*> menus;
  std::vector<QWidget*> exportadaDurante;
};
