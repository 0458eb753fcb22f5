#pragma once

// The soil, treeless-land and vegetation-units windows on a copy of the sample province of the
// build: its database, the soil maps and the vegetation pictures, in a folder a test may spoil
// (tables emptied or broken, a picture removed). Skipped while the build has no sample province.

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include "platform/grid/TablaVXA3.h"
#include "tests/support/muestra_privada.h"
#include "themes_physical/RegistraVentanas.h"

class EntornoMuestraSuelo : public MuestraPrivada {
 protected:
  void SetUp() override {
    MuestraPrivada::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const QString origen = testpaths::programDir(QStringLiteral("41"));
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
    themes_physical::RegistraVentanas();
    Conecta();
  }

  QString Ruta(const QString& relativa) const { return dir.path() + QLatin1Char('/') + relativa; }

  // The copy is the data folder too: its maps and pictures may be spoilt.
  void Conecta() {
    Globales::ConexionBD.reset();
    MuestraPrivada::Conecta();
    Globales::RutaDatos = dir.path();
    Globales::CodigoProvincia = QStringLiteral("41");
  }

  void Cambia(const QString& sql) {
    Ejecuta(sql);
    Conecta();
  }
  void Vacia(const QString& tabla) { Cambia(SentenciaVacia(tabla)); }
  void Rompe(const QString& tabla) { Cambia(SentenciaRompe(tabla)); }

  // A click on an option's caption (its middle may lie past a short caption, where a click does nothing).
  static void PulsaOpcion(QWidget* w, const char* nombre) {
    QWidget* o = Hijo<QWidget>(w, nombre);
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(12, o->height() / 2));
  }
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
};
