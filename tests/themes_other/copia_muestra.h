#pragma once

// A theme window of this folder alone, on a private copy of the build's sample province (which a
// test may change before the window opens it) with the data folder of the build; skipped without
// a sample province. The boxes and documents the user would have seen are recorded, the grid menu
// too instead of popping up.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"
#include "themes_physical/FormularioAmbito.h"

class CopiaMuestra : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    const QString muestra = testpaths::programDir("41/41.mdb");
    if (!QFileInfo(muestra).isFile()) GTEST_SKIP() << "no sample province";
    ASSERT_TRUE(dir.isValid());
    base = dir.path() + QStringLiteral("/41.mdb");
    ASSERT_TRUE(QFile::copy(muestra, base));
    QFile(base).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Globales::RutaDatos = testpaths::programDir("41");
    Globales::CodigoProvincia = QStringLiteral("41");
    FormularioAmbito::EstableceMenuTabla([this](TablaVXA3* rejilla) {
      menus.push_back(rejilla);
      exportadaDurante.push_back(Globales::TablaExportar.data());
    });
  }

  void TearDown() override {
    delete w;
    VaciaEventos();
    Globales::Reinicia();
    for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
    FormularioAmbito::EstableceMenuTabla({});
  }

  // Changes the copy; an open window reads it through a new connection.
  void Cambia(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    if (Globales::ConexionBD) Globales::ConexionBD = ado::Connection::open(base);
  }

  template <typename V>
  void Abre() {
    Globales::ConexionBD = ado::Connection::open(base);
    w = new V;
    w->show();
    VaciaEventos();
  }

  // The user goes to another child of the main window and comes back: a real activation.
  void Reactiva() {
    QWidget otra;
    FormularioAmbito::NotificaHijaActiva(&otra);
    FormularioAmbito::NotificaHijaActiva(w);
    VaciaEventos();
  }

  template <typename T = QWidget>
  T* Hijo(const char* nombre) {
    T* c = w->findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }

  bool Visible(const char* nombre) { return Hijo(nombre)->isVisible(); }
  static QString Panel(int n) { return BarraEstado::Texto(n); }

  QTemporaryDir dir;
  QString base;
  QWidget* w = nullptr;
  std::vector<TablaVXA3*> menus;
  std::vector<QWidget*> exportadaDurante;
};
