#pragma once

// The fixture of a theme window's tests: a province with the tables the window loads, its PDF
// maps, the window library registered, the boxes and documents the user would have seen, the
// grid menu recorded instead of popped up, and a clean program-wide state around each test.
// A test folder derives once, giving its registration function, tables and maps:
//   class EntornoFisico : public EntornoAmbito {
//    protected:
//     EntornoFisico() : EntornoAmbito({themes_physical::RegistraVentanas, TablasFisicas(), {151}}) {}
//   };

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/desktop_service.h"
#include "platform/base/message_service.h"
#include "tests/support/entorno_ventana.h"
#include "tests/support/provincia_ambito.h"
#include "tests/support/usuario.h"
#include "themes_physical/FormularioAmbito.h"

struct DatosAmbito {
  std::function<void()> registra;  // the window library's registration function
  QList<TablaPrueba> tablas;       // what its windows load
  QList<int> mapas;                // PDF/mapaNNN.pdf numbers
};

class EntornoAmbito : public EntornoVentana {
 protected:
  explicit EntornoAmbito(DatosAmbito datos) : datos_(std::move(datos)) {}

  void SetUp() override {
    EntornoVentana::SetUp();
    if (HasFatalFailure()) return;
    if (datos_.registra) datos_.registra();
    Provincia();
  }

  // (Re)writes the province database and connects to it.
  void Provincia(const QStringList& vacias = {}, const QStringList& rotas = {}) {
    Globales::ConexionBD.reset();
    ASSERT_TRUE(CreaProvinciaPrueba(dir.path() + QStringLiteral("/41.mdb"), datos_.tablas, vacias, rotas));
    CreaMapasPdf(dir.path(), datos_.mapas);
    Globales::ConexionBD = ado::Connection::open(dir.path() + QStringLiteral("/41.mdb"));
    Globales::RutaDatos = dir.path();
    Globales::CodigoProvincia = QStringLiteral("41");
  }

 private:
  DatosAmbito datos_;
};
