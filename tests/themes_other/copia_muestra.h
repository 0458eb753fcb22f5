#pragma once

// A theme window of this folder alone, made directly, on the private copy of the sample province
// (which a test may change before the window opens it).

#include "tests/support/muestra_privada.h"

class CopiaMuestra : public MuestraPrivada {
 protected:
  void TearDown() override {
    delete w;
    w = nullptr;
    MuestraPrivada::TearDown();
  }

  template <typename V>
  void Abre() {
    Conecta();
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

  QWidget* w = nullptr;
};
