#pragma once

// The one registry of the program's windows: each name maps to a factory; a window exists once,
// is made on its first use and made again after it was closed. Child windows go into the main
// window's work area; top-level windows (look-up windows, pop-ups) float above the main window.
// Window libraries register their factories by name; a name nobody registered yet opens as a
// placeholder until its window is built.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace RegistroVentanas {

enum class Tipo { Hija, Superior };

// Makes the window's widget; its objectName must be the window's name. The registry owns it
// from then on (it is deleted when it closes).
using Fabrica = std::function<QWidget*()>;

// Registers a window; replaces an earlier registration of the name.
void Registra(const QString& nombre, Fabrica fabrica, Tipo tipo = Tipo::Hija);
// Registers a stand-in that a real registration replaces, whatever the order.
void RegistraProvisional(const QString& nombre, Fabrica fabrica, Tipo tipo = Tipo::Hija);
bool Registrada(const QString& nombre);
bool Provisional(const QString& nombre);

// The window if it is loaded, else nullptr.
QWidget* Existente(const QString& nombre);
// Loads the window when needed (a child shows itself when it loads) and returns it.
QWidget* Carga(const QString& nombre);
// Show: loads it when needed, makes it visible and active.
QWidget* Muestra(const QString& nombre);
// Brings it to the front (z-order 0), loading and showing it first when needed.
QWidget* AlFrente(const QString& nombre);
// Closes (unloads) the window if it is loaded; its own close handling runs.
void Descarga(const QString& nombre);
void Descarga(QWidget* ventana);
// The names of the loaded windows.
QStringList Cargadas();
// Every registered name, stand-ins included.
QStringList Registradas();

// Forgets every registration and closes what is loaded (tests).
void Reinicia();

}  // namespace RegistroVentanas
