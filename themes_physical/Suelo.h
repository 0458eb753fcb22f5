#pragma once

// The soil theme: rockiness as a PDF map only; soil class and texture, soil type and reaction and
// organic matter as tables, each with its PDF map.

#include "themes_physical/FormularioAmbito.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TablaVXA3;

class Suelo : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Suelo(QWidget* parent = nullptr);

  // Hides both grids.
  void ocultar();

 protected:
  void InicializaAmbito() override;

 private:
  struct Indicador;
  // The three options with tables, in the order the data and map buttons test them.
  static const Indicador* Indicadores(int& cuantos);
  const Indicador* Seleccionado() const;
  void OptRocosidadClick();
  void OpcionTablaClick(QRadioButton* opcion);
  void cmdDatosClick();
  void cmdMapaClick();

  QLabel* Label2;
  QGroupBox* Frame1;
  QRadioButton* OptRocosidad;
  QRadioButton* optClaseSuelo;
  QRadioButton* optReaccion;
  QRadioButton* optContenido;
  QGroupBox* frame2;
  QToolButton* cmdMapa;
  QToolButton* cmdDatos;
  QToolButton* Botonestratos;
  TablaVXA3* grdDatos1;
  TablaVXA3* grdDatos2;
};
