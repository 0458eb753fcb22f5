#pragma once

// The erosion manifestations of the province (table T507), loaded on every activation, with one
// box per manifestation type that shows or hides its column, and the erosion map.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;
class TablaVXA3;

class Erosion : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Erosion(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  void VistaDatos();
  void cmdVerMapaClick();
  void cmdDatosClick();

  QLabel* Titulo1;
  TablaVXA3* grdDatos;
  QGroupBox* FrameErosion;
  QLabel* Label1;
  QList<QCheckBox*> ChkManis;
  QGroupBox* Frame1;
  QToolButton* cmdVerMapa;
  QToolButton* cmdDatos;
  QToolButton* Botonestratos;
};
