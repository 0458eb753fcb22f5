#pragma once

// The fire indicators: reaction of the vegetation to fire (fuel model and protective layer, each a
// table and a PDF map), the evolution of fires over the years (T250 and three charts) and the
// dynamics of the vegetation after fire (T517). No key preview.

#include "themes_physical/FormularioAmbito.h"

class Chart;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TablaVXA3;

class Incendios : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Incendios(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  // One chart option of the evolution tab.
  struct Grafico {
    QRadioButton* opcion = nullptr;
    QString sql;
    Chart* grafico = nullptr;
    QString titulo;
    bool leyenda = false;
  };

  void SSTab1Click();
  void OptCombustibilidadClick();
  void OptEspesorcapaClick();
  void DatosCombustibilidad();
  void DatosEspesor();
  void MapaCombustibilidad();
  void MapaEspesor();
  void DibujaGrafico(const Grafico& g);
  void OcultaGraficos();

  QLabel* Titulo1;
  QTabWidget* SSTab1;
  TablaVXA3* grdDatos1;
  Chart* MSChart1;
  Chart* MSChart2;
  QGroupBox* Frame1;
  QRadioButton* OptCombustibilidad;
  QRadioButton* OptEspesorcapa;
  QGroupBox* fraCombustibilidad;
  QToolButton* cmdMapaCombustibilidad;
  QToolButton* cmdDatosCombustibilidad;
  QToolButton* cmdModelos;
  QToolButton* Botonestratos02;
  QGroupBox* fraEspesor;
  QToolButton* cmdMapaEspesor;
  QToolButton* cmdDatosEspesor;
  QToolButton* Botonestratos;
  QGroupBox* Frame5;
  QRadioButton* optSupTotal;
  QRadioButton* optNumIncendios;
  QRadioButton* optSupMedia;
  QGroupBox* Frame4;
  QRadioButton* optPresencia;
  QList<Grafico> graficos_;
};
