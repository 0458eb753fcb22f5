#pragma once

// The vegetation-units theme: each indicator shows its picture from the data tree above its table.

#include "themes_physical/FormularioAmbito.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class TablaVXA3;

class Unidadesvegetacion : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Unidadesvegetacion(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  // indice: the option's row, 0 "Usos del suelo".
  void OpcionClick(int indice);

  QLabel* Titulo1;
  QGroupBox* Frmindicadores;
  QRadioButton* OptUsosSuelo;
  QRadioButton* OptTipoVegetacion;
  QRadioButton* OptEspecieDominantes;
  QLabel* PctUsossuelo;
  TablaVXA3* fg1;
};
