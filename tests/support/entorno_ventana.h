#pragma once

// What the fixtures of the window tests share: a temporary folder, the boxes and documents the
// user would have seen, the grid menu recorded instead of popping up, and a clean program-wide
// state after each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <vector>

#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "tests/support/usuario.h"
#include "themes_physical/FormularioAmbito.h"

class TablaVXA3;

class EntornoVentana : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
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

  static QString Panel(int n) { return BarraEstado::Texto(n); }

  // The user's presses on the grid's cells: no menu while no workbook can be made, none for a
  // left press, the export menu once one can, with the grid as the table to export while it is up
  // and none after.
  void MenuExportarSoloConExcel(TablaVXA3* g);

  QTemporaryDir dir;
  std::vector<TablaVXA3*> menus;
  std::vector<QWidget*> exportadaDurante;  // the grid Globales::TablaExportar held at each menu
};
