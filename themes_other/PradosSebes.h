#pragma once

// Meadows with hedgerows: the indicators that other theme windows show for forest land, for this
// land class ("s" tables), on a physical, a risks and a technical tab.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class ComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TablaVXA3;

class PradosSebes : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit PradosSebes(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  // One indicator option: its table and what it does to its tab's data frame.
  struct Indicador;
  static const QList<Indicador>& Indicadores();

  void OcultaRejillas();
  static void DesmarcaOpciones(const QList<QRadioButton*>& opciones);
  void RellenaComboDistintos(ComboBox* combo, const QString& tabla, const QString& campo);
  void OcultaMarcosFisico();
  void OcultaMarcosRiesgos();
  // Runs the option's Click: selecting it runs it, or it runs on the option already selected.
  void Elige(QRadioButton* opcion, const std::function<void()>& click);
  // A handler's errors are told in the window's box; the pointer is never changed here.
  void Protegido(const std::function<void()>& handler);

  void SSTab1Click();
  void optFisicoClick(int indice);
  void optRiesgosClick(int indice);
  void IndicadorClick(const Indicador& ind);
  void optExistencias0Click();
  void cmdDatosFisicoClick();

  QLabel* Titulo1;
  QTabWidget* SSTab1;
  QGroupBox* fraTiposFisico;
  QList<QRadioButton*> optFisico;
  QGroupBox* fraExistencias;
  QList<QRadioButton*> optExistencias;
  QGroupBox* fraRegeneracion;
  QList<QRadioButton*> optRegeneracion;
  QGroupBox* fraCategoria;
  QList<QCheckBox*> chkcate;
  QGroupBox* fraFisiografia;
  QList<QRadioButton*> optFisiografia;
  QGroupBox* fraSuelo;
  QList<QRadioButton*> optSuelo;
  QGroupBox* fraDatosFisico;
  QLabel* lblEspecie;
  ComboBox* cboEspecie;
  QPushButton* cmdDatosFisico;
  QGroupBox* fraTiposRiesgos;
  QList<QRadioButton*> optRiesgos;
  QGroupBox* fraErosion;
  QRadioButton* optErosion;
  QGroupBox* fraIncendios;
  QList<QRadioButton*> optIncendios;
  QGroupBox* fraDatosRiesgos;
  QPushButton* cmdModelos;
  QGroupBox* Frame1;
  QList<QRadioButton*> optTecnico;
  TablaVXA3* grdDatos;
  TablaVXA3* grdDatosPor;
};
