#pragma once

// The physical-natural results of treeless forest land, one tab per theme: shrub cover by species,
// presence of plant species by altitude, slope and aspect, and the soil tables. Its close leaves
// ConsultaActual alone (its catalogue entry says so).

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TablaVXA3;

class DesarboladoFisico : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit DesarboladoFisico(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  void OcultaRejillas();
  void SSTab1Click();
  void cmdDatosArbustivasClick();
  void cmdDatosFisiografiaClick(int index);
  void cmdDatosSueloClick(int index);
  void CentraEnPestanas();
  // Runs a data button's load; an error hides both grids before the box.
  void CargaDatos(const std::function<void()>& carga);

  QLabel* lblTitulo;
  QTabWidget* SSTab1;
  QList<QGroupBox*> frmIndicador;
  QLabel* lblArbCubierta;
  QPushButton* cmdDatosArbustivas;
  QLabel* lblFisAltitud;
  QLabel* lblFisPendiente;
  QLabel* lblFisOrientacion;
  QList<QPushButton*> cmdDatosFisiografia;
  QLabel* lblSueClase;
  QLabel* lblSueTipo;
  QLabel* lblSueMO;
  QList<QPushButton*> cmdDatosSuelo;
  TablaVXA3* grdDatos1;
  TablaVXA3* grdDatos2;
};
