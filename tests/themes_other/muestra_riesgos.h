#pragma once

// The fire windows alone, on a private copy of the build's sample province (skipped without one),
// with the look-up windows registered. Tests may change the copy before the window opens it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <optional>

#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "platform/chart/chart.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"
#include "themes_physical/FormularioAmbito.h"
#include "themes_physical/RegistraVentanas.h"

class MuestraRiesgos : public ::testing::Test, protected LoQueVeElUsuario {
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
    themes_physical::RegistraVentanas();
  }

  void TearDown() override {
    delete w;
    RegistroVentanas::Reinicia();
    VaciaEventos();
    Globales::Reinicia();
    for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
  }

  void Cambia(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }

  template <typename V>
  void Abre() {
    Globales::ConexionBD = ado::Connection::open(base);
    w = new V;
    w->show();
    VaciaEventos();
  }

  // Another child takes the front and this one comes back: a real activation.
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
  int Left(const char* nombre) { return Hijo(nombre)->x() * 15; }
  static QString Panel(int n) { return BarraEstado::Texto(n); }

  // A chart as the user reads it: one label per category and the values of a series.
  struct Serie {
    QStringList categorias;
    QList<std::optional<double>> valores;
  };
  static Serie LeeSerie(Chart* g, int columna) {
    Serie s;
    for (int r = 1; r <= g->RowCount(); ++r) {
      g->setRow(r);
      s.categorias << g->RowLabel();
      s.valores << g->Value(r, columna);
    }
    return s;
  }
  static QString EtiquetaSerie(Chart* g, int columna) {
    g->setColumn(columna);
    return g->ColumnLabel();
  }

  // What the database holds per year, in year order (rows without a year left out).
  QList<QVariantList> PorAnio(const QString& campos, const QString& tabla) {
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT Año, %1 FROM %2 WHERE Año IS NOT NULL ORDER BY Año").arg(campos, tabla),
            Globales::ConexionBD);
    QList<QVariantList> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QVariantList f;
      for (int i = 0; i < rs.fieldCount(); ++i) f << rs.value(i);
      filas << f;
    }
    return filas;
  }

  static QStringList Anios() {
    QStringList l;
    for (int a = 1996; a <= 2007; ++a) l << QString::number(a);
    return l;
  }

  QTemporaryDir dir;
  QString base;
  QWidget* w = nullptr;
};
