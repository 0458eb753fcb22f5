#pragma once

// What the user would have seen, recorded instead of shown: the message boxes (each answered
// with OK) and the documents handed to the desktop. Installed for the life of the object.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/base/message_service.h"

class QTableView;
class QWidget;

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

// Clicks the button of that name inside the window, as the user does.
void Pulsa(QWidget* ventana, const char* nombre);

// Rows of the table the user sees whole (the rest is scrolled out of sight or cut at its edge).
int FilasALaVista(const QTableView* tabla);

// Lets pending events and deletions run; a deletion may post another (a frame after its window).
void VaciaEventos();
