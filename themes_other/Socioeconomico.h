#pragma once

// The socio-economic theme: the wooded forest area per inhabitant and municipality (the
// municipalities table and its PDF map), the persons employed by sector of activity (a table and
// the bar chart of its last row) and the forest industries.

#include "themes_physical/FormularioAmbito.h"

class Chart;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class TablaVXA3;

class Socioeconomico : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Socioeconomico(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  void OpcionSuperficie();
  void OpcionPersonas();
  void OpcionIndustrias();
  void LlenaGrafico();

  QLabel* Titulo1;
  QGroupBox* FrameIndicador;
  QRadioButton* OptSuperficie;
  QRadioButton* OptPersonas;
  QRadioButton* OptIndustrias;
  TablaVXA3* grdDatos;
  Chart* MSChart;
  TablaVXA3* grdDatos2;
  QFrame* Shape2;
};
