#pragma once

// The physiography theme: altitude, slope and orientation tables with their percentage twins and the
// PDF map of each indicator.

#include "themes_physical/FormularioAmbito.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TablaVXA3;

class Fisiografia : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Fisiografia(QWidget* parent = nullptr);

  // Opens the PDF map of the selected indicator.
  void mapas();
  // Hides both grids.
  void Limpiar();

 protected:
  void InicializaAmbito() override;

 private:
  void OpcionClick(QRadioButton* opcion);
  void cmd1Click();
  void cmd2Click();
  void cmd3Click();
  void cmdMapaClick();

  QLabel* Label1;
  QGroupBox* fraIndicador;
  QRadioButton* OptAltitud;
  QRadioButton* OptPendiente;
  QRadioButton* OptOrientacion;
  QGroupBox* fraDatos;
  QPushButton* cmd1;
  QPushButton* cmd2;
  QPushButton* cmd3;
  QToolButton* cmdMapa;
  QToolButton* Command1;
  QWidget* Shape1;
  TablaVXA3* grdDatos1;
  TablaVXA3* grdDatos2;

  QString TituloActual;
};
