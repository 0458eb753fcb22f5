#pragma once

// What the user would have seen, recorded instead of shown: the message boxes (each answered
// with OK) and the documents handed to the desktop. Installed for the life of the object.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "platform/base/message_service.h"

class QTableView;

class LoQueVeElUsuario {
 public:
  LoQueVeElUsuario();
  ~LoQueVeElUsuario();
  LoQueVeElUsuario(const LoQueVeElUsuario&) = delete;
  LoQueVeElUsuario& operator=(const LoQueVeElUsuario&) = delete;

  QString UltimoMensaje() const { return mensajes.empty() ? QString() : mensajes.back().text; }

  std::vector<msg::Request> mensajes;
  QStringList documentos;
};

// The control of that name in the window (a failure of the test when there is none).
template <typename T = QWidget>
T* Hijo(QWidget* ventana, const QString& nombre) {
  T* c = ventana->findChild<T*>(nombre);
  EXPECT_NE(c, nullptr) << nombre.toStdString();
  return c;
}
template <typename T = QWidget>
T* Hijo(QWidget* ventana, const char* nombre) {
  return Hijo<T>(ventana, QString::fromUtf8(nombre));
}

// Shown within its window, whether or not the window itself is on screen.
inline bool Visible(QWidget* ventana, const char* nombre) {
  return Hijo(ventana, nombre)->isVisibleTo(ventana);
}

// Clicks the button of that name inside the window, as the user does.
void Pulsa(QWidget* ventana, const char* nombre);

// Rows of the table the user sees whole (the rest is scrolled out of sight or cut at its edge).
int FilasALaVista(const QTableView* tabla);

// Lets pending events and deletions run; a deletion may post another (a frame after its window).
void VaciaEventos();
