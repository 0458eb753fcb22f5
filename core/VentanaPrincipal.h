#pragma once

// What the other windows use of the main window, without knowing the shell: the six status
// panels, the active child, the switching of the data commands and the image list. The shell's
// main window registers itself here; with no main window (tests of a single window) the panel
// texts are kept here so that writers and readers still meet.

#include <QIcon>
#include <QString>

class QWidget;

class VentanaPrincipal {
 public:
  virtual ~VentanaPrincipal();

  // Panels are numbered 1 to 6, as the status bar addresses them.
  virtual QString TextoPanel(int panel) const = 0;
  virtual void PonTextoPanel(int panel, const QString& texto) = 0;
  virtual void PonImagenPanel(int panel, const QIcon& imagen) = 0;

  // The active child window's own widget (the one a factory made), or nullptr.
  virtual QWidget* HijaActiva() const = 0;

  // Switches the data menus and toolbar buttons off and on.
  virtual void Habilitar(bool onOff) = 0;

  // Picture n (counted from 1) of the main window's toolbar images.
  virtual QIcon Imagen(int indice) const = 0;

  // The main window itself (owner of top-level windows).
  virtual QWidget* Ventana() = 0;

  // Puts a child window into the main window's work area and shows it; returns the frame that
  // holds it there.
  virtual QWidget* AnadeHija(QWidget* ventana) = 0;
  // Makes that child the active one, on top of the others.
  virtual void ActivaHija(QWidget* ventana) = 0;

  // The registered main window, or nullptr.
  static VentanaPrincipal* Actual();
  static void Registra(VentanaPrincipal* principal);
  static void Retira(VentanaPrincipal* principal);
};

// Status-bar panels of the main window for any window; without a main window the texts are kept
// in memory.
namespace BarraEstado {
QString Texto(int panel);
void PonTexto(int panel, const QString& texto);
}  // namespace BarraEstado
