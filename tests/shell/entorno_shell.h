#pragma once

// What the shell's tests share: the boxes and documents the user would have seen, a program
// folder with its data tree, and a shell whose end is recorded instead of leaving the process.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "platform/base/desktop_service.h"
#include "platform/base/message_service.h"
#include "shell/Aplicacion.h"
#include "shell/MDIFormGeneral.h"
#include "shell/Servicios.h"
#include "shell/frmProvincia.h"
#include "shell/frmentrada.h"
#include "tests/shell/arbol_prueba.h"
#include "tests/support/usuario.h"

class EntornoShell : public ::testing::Test, protected LoQueVeElUsuario {
 protected:
  void SetUp() override {
    ASSERT_TRUE(arbol.valido());
    frmProvincia::EstableceSelector([this](QWidget*, const QString& inicio) {
      inicioSelector = inicio;
      return carpetaElegida;
    });
  }

  void TearDown() override {
    app.reset();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistroVentanas::Reinicia();
    Globales::Reinicia();
    frmProvincia::EstableceSelector({});
  }

  // The shell started from a program folder (the test's own tree unless another is named).
  Aplicacion& Crea(const QString& programa = {}) {
    Aplicacion::Opciones o;
    o.carpetaPrograma = programa.isEmpty() ? arbol.Programa() : programa;
    o.archivoBloqueo = arbol.Programa() + QStringLiteral("/41vxa3.lock");
    o.fin = [this] { ++fines; };
    app = std::make_unique<Aplicacion>(o);
    return *app;
  }

  // Entry screen, enter, choose the folder, accept.
  MDIFormGeneral* Arranca(const QString& carpeta) { return ArrancaDesde(QString(), carpeta, false); }

  // The same from a given program folder; `vacia` also lets pending deletions run at the end.
  MDIFormGeneral* ArrancaDesde(const QString& programa, const QString& carpeta, bool vacia = true) {
    Crea(programa);
    EXPECT_TRUE(app->Inicia());
    frmentrada* entrada = app->Entrada();
    if (!entrada) return nullptr;
    Pulsa(entrada, "CmdEntrar");
    frmProvincia* provincia = app->Provincia();
    if (!provincia) return nullptr;
    carpetaElegida = carpeta;
    Pulsa(provincia, "cmdExaminar");
    Pulsa(provincia, "cmdAceptar");
    if (vacia)
      Vacia();
    else
      QApplication::processEvents();
    return app->Principal();
  }

  static void Vacia() { VaciaEventos(); }

  // A picture for a person to look at (the capture tests, VXA_CAPTURAS, under Xvfb): the window
  // once its paints have settled.
  static void Captura(QWidget* ventana, const QString& archivo) {
    QTest::qWait(300);
    ventana->grab().save(archivo);
  }

  ArbolPrueba arbol;
  std::unique_ptr<Aplicacion> app;
  QString carpetaElegida;
  QString inicioSelector;
  int fines = 0;
};
