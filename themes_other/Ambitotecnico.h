#pragma once

// The technical theme: soil preparation works, cultural treatments of the overstorey and
// regeneration fellings as percentage tables with column choice and PDF maps, and the repopulated
// area by year as a table with its chart. The main window's menu opens it on an indicator through
// MuestraAmbitoTecnico; the toolbar opens it with nothing chosen.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class Chart;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TablaVXA3;

class Ambitotecnico : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Ambitotecnico(QWidget* parent = nullptr);

  // 1 regeneration fellings, 2 soil preparation, 3 cultural treatments, 4 repopulated area: runs
  // the option's Click, selects it and shows the window; any other value only shows the window.
  Q_INVOKABLE void MuestraAmbitoTecnico(int iOpcion);

 protected:
  void InicializaAmbito() override;

 private:
  // One of the three frames of percentage tables.
  struct Marco {
    QGroupBox* marco = nullptr;
    QList<QCheckBox*> casillas;
    QToolButton* datos = nullptr;
    QToolButton* mapa = nullptr;
    QToolButton* estratos = nullptr;
    QString panel3;
    QString tabla;
    int numeroMapa = 0;
    bool datosAlMomento = false;
    bool bombeoAntes = false;  // lets pending events run before the load, not after it
  };

  Marco CreaMarcoTecnico(const QString& nombre, const QString& texto, int top, int alto,
                         const QString& nombreCasillas, const QStringList& casillas, const QString& datos,
                         const QString& mapa, const QString& textoMapa, const QString& estratos);
  void OcultaMarcos(QGroupBox* salvo = nullptr);
  void OpcionTecnica(Marco& m);
  void DatosTecnicos(Marco& m);
  void MapaTecnico(Marco& m);
  void OpcionSuperficie();
  void SuperficieRepoblada(const QString& tabla, int ajuste, float anchoPrimera);
  void LlenaGrafico(const QString& sql);

  QLabel* Titulo1;
  QGroupBox* fraIndicador;
  QRadioButton* Opttrabajospreparacionsuelo;
  QRadioButton* Opttratamientosculturalesvuelo;
  QRadioButton* OptSuperficierepoblada;
  QRadioButton* OptCortasregeneracion;
  TablaVXA3* grdDatos;
  Chart* MSChart1;
  Marco cortas_;
  Marco suelo_;
  Marco vuelo_;
  QGroupBox* FrameSuperficierepoblada;
  QRadioButton* optAñoPromotor;
  QRadioButton* optAñoEspecie;
  // A load lets pending events run; a click that arrives meanwhile starts no second load.
  bool cargando_ = false;
};
