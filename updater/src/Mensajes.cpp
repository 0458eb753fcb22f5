/*
 * Shows a text under the updater's title, through the handler if one is installed and otherwise in
 * a box that blocks until it is closed.
 */
#include "updater/src/Mensajes.h"

#include <QMessageBox>

namespace mensajes {
namespace {
Manejador& manejadorActual() {
  static Manejador manejador;
  return manejador;
}
}  // namespace

void mostrar(const QString& texto, QWidget* padre) {
  Mensaje mensaje{texto, kTitulo};
  if (manejadorActual()) {
    manejadorActual()(mensaje);
    return;
  }
  QMessageBox caja(QMessageBox::NoIcon, mensaje.titulo, mensaje.texto, QMessageBox::Ok, padre);
  caja.exec();
}

Manejador setManejador(Manejador manejador) {
  // Moved out before the assignment, so that the caller can later put it back.
  Manejador anterior = std::move(manejadorActual());
  manejadorActual() = std::move(manejador);
  return anterior;
}

}  // namespace mensajes
