#pragma once

#include <QString>
#include <functional>

class QWidget;

// The updater's message boxes: OK only, no icon, the updater's title. Tests replace the box
// with a handler and read what would have been shown.
namespace mensajes {

inline const QString kTitulo = QStringLiteral("Ravelon");

struct Mensaje {
  QString texto;
  QString titulo;
};

using Manejador = std::function<void(const Mensaje&)>;

void mostrar(const QString& texto, QWidget* padre = nullptr);

// Replaces the handler and returns the previous one; an empty handler restores the real boxes.
Manejador setManejador(Manejador manejador);

}  // namespace mensajes
