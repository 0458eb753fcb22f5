#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

class QAction;
class QMenu;
class TablaVXA3;

// Menu-only window of the result grids: never shown, its menus pop up on a right click.
class PopUp : public QWidget {
  Q_OBJECT
 public:
  static PopUp* Instancia();

  QMenu* mnuExportar() const { return mnuExportar_; }
  QMenu* mnuNuevoExcel() const { return mnuNuevoExcel_; }
  QAction* mnuExcel() const { return mnuExcel_; }
  QAction* mnuNuevoExportar() const { return mnuNuevoExportar_; }
  QAction* mnuAncho() const { return mnuAncho_; }

  // The right-click protocol of a grid: with the right button and export available, points
  // TablaExportar at the grid, pops the menu up at the mouse and clears it when the menu is done.
  // Right clicks while a menu command runs are ignored.
  static void PulsaRatonTabla(TablaVXA3* tabla, int boton);
  // Pops up the grid menu for TablaExportar (already pointing at the grid); nothing while a menu
  // command runs. The hook the theme-window frame takes for its grids.
  static void MuestraMenuTabla(TablaVXA3* tabla);
  // Wires a grid's mouse presses to the protocol above.
  static void Conecta(TablaVXA3* tabla);

  // The commands (also reached from PopUp2).
  static void ExportarExcel();
  static void ListarExcel();
  static void AlmacenarAncho();

  // Whether a menu command is running (right clicks are ignored meanwhile).
  static bool Ocupado();

  // The runtime's own description of an error number, for errors raised again by number alone.
  static QString DescripcionEstandar(int32_t numero);

 private:
  explicit PopUp(QWidget* parent = nullptr);

  QMenu* mnuExportar_;
  QMenu* mnuNuevoExcel_;
  QAction* mnuExcel_;
  QAction* mnuNuevoExportar_;
  QAction* mnuAncho_;
};
