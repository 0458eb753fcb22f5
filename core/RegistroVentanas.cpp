/*
 * Keeps a table from window names to factories and live widgets, and creates, shows and closes
 * windows through it. Carga does the creating, Muestra adds showing and activating, and Descarga
 * closes the shown widget and empties the entry. The table holds QPointers, so a window deleted
 * elsewhere counts as not loaded and the next Carga makes a new one.
 */
#include "core/RegistroVentanas.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "core/VentanaPrincipal.h"

namespace RegistroVentanas {
namespace {

struct Entrada {
  Fabrica fabrica;
  Tipo tipo = Tipo::Hija;
  bool provisional = false;
  QPointer<QWidget> ventana;  // the window's own widget
  QPointer<QWidget> marco;    // what is shown: the work-area frame of a child, else the window
};

QHash<QString, Entrada>& entradas() {
  static QHash<QString, Entrada> e;
  return e;
}

QWidget* Marco(const Entrada& e) { return e.marco ? e.marco.data() : e.ventana.data(); }

// Changes only how the next load works; a window already open stays in the entry until it is
// closed.
void Alta(const QString& nombre, Fabrica fabrica, Tipo tipo, bool provisional) {
  Entrada& e = entradas()[nombre];
  if (provisional && e.fabrica && !e.provisional) return;
  e.fabrica = std::move(fabrica);
  e.tipo = tipo;
  e.provisional = provisional;
}

}  // namespace

void Registra(const QString& nombre, Fabrica fabrica, Tipo tipo) {
  Alta(nombre, std::move(fabrica), tipo, false);
}

void RegistraProvisional(const QString& nombre, Fabrica fabrica, Tipo tipo) {
  Alta(nombre, std::move(fabrica), tipo, true);
}

bool Registrada(const QString& nombre) {
  auto it = entradas().constFind(nombre);
  return it != entradas().constEnd() && it->fabrica;
}

bool Provisional(const QString& nombre) {
  auto it = entradas().constFind(nombre);
  return it != entradas().constEnd() && it->provisional;
}

QWidget* Existente(const QString& nombre) {
  auto it = entradas().constFind(nombre);
  return it == entradas().constEnd() ? nullptr : it->ventana.data();
}

QWidget* Carga(const QString& nombre) {
  auto it = entradas().find(nombre);
  if (it == entradas().end() || !it->fabrica) return nullptr;
  if (it->ventana) return it->ventana;
  // Copied first, because an insertion made by the factory can rehash the table and invalidate the
  // iterator.
  Tipo tipo = it->tipo;
  QWidget* w = it->fabrica();  // may register or load other windows: look the entry up again
  if (!w) return nullptr;
  if (w->objectName().isEmpty()) w->setObjectName(nombre);
  w->setAttribute(Qt::WA_DeleteOnClose);
  Entrada& e = entradas()[nombre];
  // Stored before the window is shown, so code that runs during showing and asks for the same name
  // finds this window instead of making a second.
  e.ventana = w;
  e.marco = nullptr;
  VentanaPrincipal* principal = VentanaPrincipal::Actual();
  if (tipo == Tipo::Hija && principal) {
    e.marco = principal->AnadeHija(w);
  } else {
    // Qt::Window keeps it a separate window although it gets a parent. setParent hides the widget,
    // so show() has to follow.
    if (principal && !w->parentWidget()) w->setParent(principal->Ventana(), w->windowFlags() | Qt::Window);
    w->show();
  }
  return w;
}

QWidget* Muestra(const QString& nombre) {
  QWidget* w = Carga(nombre);
  if (!w) return nullptr;
  auto it = entradas().constFind(nombre);
  QWidget* marco = Marco(*it);
  VentanaPrincipal* principal = VentanaPrincipal::Actual();
  // A child loaded while there was no main window has no frame and is shown like a top-level
  // window.
  if (it->tipo == Tipo::Hija && principal && it->marco) {
    principal->ActivaHija(w);
  } else {
    if (marco->isMinimized()) marco->showNormal();
    marco->show();
    marco->raise();
    marco->activateWindow();
  }
  return w;
}

QWidget* AlFrente(const QString& nombre) { return Muestra(nombre); }

void Descarga(const QString& nombre) {
  auto it = entradas().find(nombre);
  if (it == entradas().end() || !it->ventana) return;
  // A window may refuse to close; its entry then stays as loaded.
  QWidget* marco = Marco(*it);
  // The widget is deleted later; a show right after the unload must make a new one.
  if (marco->close()) {
    // Looked up again because the window's close handling may change the table and invalidate the
    // iterator.
    it = entradas().find(nombre);
    it->ventana = nullptr;
    it->marco = nullptr;
  }
}

void Descarga(QWidget* ventana) {
  for (auto it = entradas().cbegin(); it != entradas().cend(); ++it) {
    if (it->ventana == ventana) return Descarga(it.key());
  }
  if (ventana) ventana->close();
}

QStringList Cargadas() {
  QStringList nombres;
  for (auto it = entradas().cbegin(); it != entradas().cend(); ++it) {
    if (it->ventana) nombres << it.key();
  }
  // Hash order is arbitrary; sorting makes the result repeatable.
  nombres.sort();
  return nombres;
}

QStringList Registradas() {
  QStringList nombres;
  for (auto it = entradas().cbegin(); it != entradas().cend(); ++it) {
    if (it->fabrica) nombres << it.key();
  }
  nombres.sort();
  return nombres;
}

void Reinicia() {
  const QStringList abiertas = Cargadas();
  for (const QString& n : abiertas) {
    auto it = entradas().find(n);
    // Deletes directly, so no close handler can refuse. A window already destroyed along with an
    // earlier one gives a null pointer here and is skipped.
    if (QWidget* marco = Marco(*it)) delete marco;
  }
  entradas().clear();
}

}  // namespace RegistroVentanas
