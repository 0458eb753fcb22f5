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

class EntornoShell : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(arbol.valido());
    msg::setHandler([this](const msg::Request& r) {
      mensajes.push_back(r);
      return msg::Answer::Ok;
    });
    desktop::setHandler([this](desktop::Verb, const QString& ruta) {
      documentos << ruta;
      return true;
    });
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
    msg::setHandler({});
    desktop::setHandler({});
    frmProvincia::EstableceSelector({});
  }

  Aplicacion& Crea() {
    Aplicacion::Opciones o;
    o.carpetaPrograma = arbol.Programa();
    o.archivoBloqueo = arbol.Programa() + QStringLiteral("/41vxa3.lock");
    o.fin = [this] { ++fines; };
    app = std::make_unique<Aplicacion>(o);
    return *app;
  }

  static void Pulsa(QWidget* ventana, const char* nombre) {
    auto* b = ventana->findChild<QAbstractButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // Entry screen, enter, choose the folder, accept.
  MDIFormGeneral* Arranca(const QString& carpeta) {
    Crea();
    EXPECT_TRUE(app->Inicia());
    frmentrada* entrada = app->Entrada();
    if (!entrada) return nullptr;
    Pulsa(entrada, "CmdEntrar");
    frmProvincia* provincia = app->Provincia();
    if (!provincia) return nullptr;
    carpetaElegida = carpeta;
    Pulsa(provincia, "cmdExaminar");
    Pulsa(provincia, "cmdAceptar");
    QApplication::processEvents();
    return app->Principal();
  }

  QString UltimoMensaje() const { return mensajes.empty() ? QString() : mensajes.back().text; }

  // Lets pending events and deletions run; a deletion may post another (a frame after its window).
  static void Vacia() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  ArbolPrueba arbol;
  std::unique_ptr<Aplicacion> app;
  std::vector<msg::Request> mensajes;
  QStringList documentos;
  QString carpetaElegida;
  QString inicioSelector;
  int fines = 0;
};
