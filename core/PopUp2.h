#pragma once

#include <QWidget>

class QAction;
class QMenu;
class FlexGrid;

// Menu-only window of the query windows' flex grids; its "Exportar" menu lists the grid.
class PopUp2 : public QWidget {
  Q_OBJECT
 public:
  static PopUp2* Instancia();

  QMenu* mnuExportar() const { return mnuExportar_; }
  QMenu* mnuNuevoExcel() const { return mnuNuevoExcel_; }
  QAction* mnuExcel() const { return mnuExcel_; }
  QAction* mnuNuevoExportar() const { return mnuNuevoExportar_; }
  QAction* mnuAncho() const { return mnuAncho_; }

  // Wires a flex grid's right clicks to the one protocol, PopUp::PulsaRatonTabla, which pops up
  // this window's "Exportar" menu.
  static void Conecta(FlexGrid* rejilla);

 private:
  explicit PopUp2(QWidget* parent = nullptr);

  QMenu* mnuExportar_;
  QMenu* mnuNuevoExcel_;
  QAction* mnuExcel_;
  QAction* mnuNuevoExportar_;
  QAction* mnuAncho_;
};
