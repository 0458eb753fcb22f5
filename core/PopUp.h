#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class FlexGrid;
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

  // The one right-click protocol of the result grids, a TablaVXA3 or a FlexGrid: with the right
  // button (2) and export available, TablaExportar points at the grid while its menu is up and is
  // cleared when the menu is done. Right clicks while a menu command runs are ignored. The menu of
  // a TablaVXA3 is this window's "NuevoExcel", of a FlexGrid PopUp2's "Exportar".
  static void PulsaRatonTabla(QWidget* rejilla, int boton);
  // Wires a grid's mouse presses to the protocol above (PopUp2::Conecta does it for a FlexGrid).
  static void Conecta(TablaVXA3* tabla);
  static void Conecta(FlexGrid* rejilla);

  // Replaces what the protocol pops up (tests that look only at the protocol); {} gives the menus
  // back. Returns the previous replacement.
  using Menu = std::function<void(QWidget* rejilla)>;
  static Menu EstableceMenu(Menu menu);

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
