#pragma once

// The risk indicators of treeless forest land: erosion manifestations on one tab and the fire
// indicators (reaction to fire, evolution of fires with a chart, vegetation dynamics) on the
// other. Only its toolbar button reaches it; its close leaves ConsultaActual as it was.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class Chart;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TablaVXA3;

class DesarboladoRiesgos : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit DesarboladoRiesgos(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  // What the two fire buttons show for one fire indicator.
  struct Indicador {
    QRadioButton* opcion = nullptr;
    QString etiqueta1, boton1;
    int ancho1 = 0;
    QString tabla1;
    int ajuste1 = 0;
    bool grafico = false;
    QString tabla0;  // empty: the second button, its label and the fuel models are hidden
    int ajuste0 = 0;
  };

  void OcultaTablaGrafico();
  void SSTab1Click();
  void IndicadorClick(const Indicador& ind);
  void DatosErosion();
  void DatosIncendio(int index);
  void DibujaGrafico();
  const Indicador* IndicadorElegido() const;

  QLabel* lblTitulo;
  QTabWidget* SSTab1;
  TablaVXA3* grdDatos1;
  Chart* MSChart1;
  QPushButton* cmdDatosErosion;
  QGroupBox* Frame1;
  QList<QRadioButton*> OptIncApartados;
  QList<QLabel*> lblIncIndicador;
  QList<QPushButton*> cmdDatosIncendio;
  QToolButton* cmdModelos;
  QList<Indicador> indicadores_;
};
