#pragma once

// The soil, treeless-land and vegetation-units windows on a copy of the sample province of the
// build: its database, the soil maps and the vegetation pictures, in a folder a test may spoil
// (tables emptied or broken, a picture removed). Skipped while the build has no sample province.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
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

class EntornoMuestraSuelo : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    const QString origen = testpaths::programDir(QStringLiteral("41"));
    if (!QFileInfo(origen + QStringLiteral("/41.mdb")).isFile())
      GTEST_SKIP() << "no sample province in " << testpaths::programDir().toStdString();
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(origen + QStringLiteral("/41.mdb"), Ruta("41.mdb")));
    QDir().mkpath(Ruta("PDF"));
    QDir().mkpath(Ruta("imagenes"));
    for (int n = 161; n <= 164; ++n) {
      const QString mapa = QStringLiteral("PDF/mapa%1.pdf").arg(n);
      ASSERT_TRUE(QFile::copy(origen + QLatin1Char('/') + mapa, Ruta(mapa))) << n;
    }
    for (const char* imagen : {"Unidadesvegetacion.jpg", "Coniferasfrondosas.jpg", "Especies.jpg"}) {
      const QString f = QStringLiteral("imagenes/") + QLatin1String(imagen);
      ASSERT_TRUE(QFile::copy(origen + QLatin1Char('/') + f, Ruta(f))) << imagen;
    }
    FormularioAmbito::EstableceMenuTabla([this](TablaVXA3* rejilla) { menus.push_back(rejilla); });
    themes_physical::RegistraVentanas();
    Conecta();
  }

  void TearDown() override {
    RegistroVentanas::Reinicia();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Globales::Reinicia();
    for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
    FormularioAmbito::EstableceMenuTabla({});
  }

  QString Ruta(const QString& relativa) const { return dir.path() + QLatin1Char('/') + relativa; }

  void Conecta() {
    Globales::ConexionBD.reset();
    Globales::ConexionBD = ado::Connection::open(Ruta("41.mdb"));
    Globales::RutaDatos = dir.path();
    Globales::CodigoProvincia = QStringLiteral("41");
  }

  // Changes the copy of the database (the connection holds its own copy, so it is opened again).
  void Cambia(const QString& sql) {
    Globales::ConexionBD.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(Ruta("41.mdb")).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    Conecta();
  }
  void Vacia(const QString& tabla) { Cambia(QStringLiteral("DELETE FROM %1;").arg(tabla)); }
  // A column in the metadata that the data table lacks: the load fails with a database error.
  void Rompe(const QString& tabla) {
    Cambia(QStringLiteral("INSERT INTO NombresCampos (CodTabla, NumCabecera, NomCampo, TituloCabecera) "
                          "VALUES ('%1', 99, 'NoEsta', 'X');")
               .arg(tabla));
  }

  template <typename T = QWidget>
  static T* Hijo(QWidget* w, const char* nombre) {
    T* c = w->findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
  static bool Visible(QWidget* w, const char* nombre) { return Hijo<QWidget>(w, nombre)->isVisibleTo(w); }
  // A click on an option's caption (its middle may lie past a short caption, where a click does nothing).
  static void PulsaOpcion(QWidget* w, const char* nombre) {
    QWidget* o = Hijo<QWidget>(w, nombre);
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(12, o->height() / 2));
  }
  static QString Panel(int n) { return BarraEstado::Texto(n); }
  QString Mapa(int n) const { return Ruta(QStringLiteral("PDF/mapa%1.pdf").arg(n)); }

  template <typename T>
  T* Abre(const char* nombre) {
    auto* w = qobject_cast<T*>(RegistroVentanas::Muestra(QString::fromLatin1(nombre)));
    EXPECT_NE(w, nullptr) << nombre;
    QApplication::processEvents();
    return w;
  }

  // The window as a child of a work area beside another child, to switch between them.
  struct Area {
    QMdiArea area;
    QMdiSubWindow* marco = nullptr;
    QMdiSubWindow* otro = nullptr;
    explicit Area(QWidget* ventana) {
      area.resize(1000, 700);
      area.show();
      otro = area.addSubWindow(new QWidget);
      otro->show();
      marco = area.addSubWindow(ventana);
      marco->showMaximized();
      area.setActiveSubWindow(marco);
      QApplication::processEvents();
    }
    void VaYVuelve() {
      area.setActiveSubWindow(otro);
      area.setActiveSubWindow(marco);
      QApplication::processEvents();
    }
  };

  QTemporaryDir dir;
  std::vector<TablaVXA3*> menus;
};
