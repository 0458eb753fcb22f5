#pragma once

// The sample province of the build around each test: a private copy of its database (so a test can
// empty or break a table), the data folder of the build for maps and charts, the boxes and documents
// the user would have seen, and a clean program-wide state afterwards. Skipped without the sample.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"
#include "themes_physical/FormularioAmbito.h"
#include "themes_physical/RegistraVentanas.h"

class EntornoMuestra : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    if (!QFile::exists(Original())) GTEST_SKIP() << "sin la provincia de muestra";
    ASSERT_TRUE(dir.isValid());
    FormularioAmbito::EstableceMenuTabla([this](TablaVXA3* rejilla) { menus.push_back(rejilla); });
    themes_physical::RegistraVentanas();
    Provincia();
  }

  static QString Original() { return testpaths::programDir(QStringLiteral("41/41.mdb")); }

  // A fresh copy of the sample database; each statement of cambios runs on it first.
  void Provincia(const QStringList& cambios = {}) {
    Globales::ConexionBD.reset();
    const QString copia = dir.path() + QStringLiteral("/41.mdb");
    QFile::remove(copia);
    ASSERT_TRUE(QFile::copy(Original(), copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    if (!cambios.isEmpty()) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(QFile::encodeName(copia).constData(), &db), SQLITE_OK);
      for (const QString& sql : cambios)
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql.toStdString();
      sqlite3_close(db);
    }
    Globales::ConexionBD = ado::Connection::open(copia);
    Globales::RutaDatos = testpaths::programDir(QStringLiteral("41"));
    Globales::CodigoProvincia = QStringLiteral("41");
  }

  // The statement that makes a table's load fail with a database error: a column it lacks.
  static QString Rompe(const char* tabla) {
    return QStringLiteral(
               "INSERT INTO NombresCampos (CodTabla, NumCabecera, NomCampo, TituloCabecera) "
               "VALUES ('%1', 99, 'NoEsta', 'X')")
        .arg(QString::fromLatin1(tabla));
  }
  static QString Vacia(const char* tabla) {
    return QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabla));
  }

  void TearDown() override {
    RegistroVentanas::Reinicia();
    VaciaEventos();
    Globales::Reinicia();
    for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
    FormularioAmbito::EstableceMenuTabla({});
  }

  template <typename T = QWidget>
  static T* Hijo(QWidget* w, const QString& nombre) {
    T* c = w->findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
  }
  template <typename T = QWidget>
  static T* Hijo(QWidget* w, const char* nombre) {
    return Hijo<T>(w, QString::fromUtf8(nombre));
  }
  static bool Visible(QWidget* w, const char* nombre) { return Hijo<QWidget>(w, nombre)->isVisibleTo(w); }
  static QString Panel(int n) { return BarraEstado::Texto(n); }
  // The document the user was shown, as a path under the data folder of the build.
  QString Documento(const QString& relativo) const {
    return testpaths::programDir(QStringLiteral("41/") + relativo);
  }

  // Headings of the grid's columns on show, in order.
  static QStringList ColumnasVisibles(TablaVXA3* rejilla);

  QTemporaryDir dir;
  std::vector<TablaVXA3*> menus;
};

inline QStringList EntornoMuestra::ColumnasVisibles(TablaVXA3* rejilla) {
  QStringList l;
  for (int c = 0; c < rejilla->Cols(); ++c)
    if (!rejilla->vista()->isColumnHidden(c)) l << rejilla->TextMatrix(0, c);
  return l;
}
