#pragma once

// A province with the physiography and look-up tables, the boxes and documents the user would
// have seen, and a clean program-wide state around each test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/desktop_service.h"
#include "platform/base/message_service.h"
#include "tests/support/usuario.h"
#include "tests/themes_physical/provincia_fisica.h"
#include "themes_physical/FormularioAmbito.h"
#include "themes_physical/RegistraVentanas.h"

class EntornoFisico : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    FormularioAmbito::EstableceMenuTabla([this](TablaVXA3* rejilla) {
      menus.push_back(rejilla);
      exportadaDurante.push_back(Globales::TablaExportar.data());
    });
    themes_physical::RegistraVentanas();
    Provincia();
  }

  // (Re)writes the province database and connects to it.
  void Provincia(const QStringList& vacias = {}, const QStringList& rotas = {}) {
    Globales::ConexionBD.reset();
    ASSERT_TRUE(CreaProvinciaFisica(dir.path() + QStringLiteral("/41.mdb"), vacias, rotas));
    CreaMapasFisicos(dir.path());
    Globales::ConexionBD = ado::Connection::open(dir.path() + QStringLiteral("/41.mdb"));
    Globales::RutaDatos = dir.path();
    Globales::CodigoProvincia = QStringLiteral("41");
  }

  void TearDown() override {
    RegistroVentanas::Reinicia();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Globales::Reinicia();
    for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
    FormularioAmbito::EstableceMenuTabla({});
  }

  template <typename T = QWidget>
  static T* Hijo(QWidget* w, const char* nombre) {
    T* c = w->findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }

  static QString Panel(int n) { return BarraEstado::Texto(n); }

  QTemporaryDir dir;
  std::vector<TablaVXA3*> menus;
  std::vector<QWidget*> exportadaDurante;
};
