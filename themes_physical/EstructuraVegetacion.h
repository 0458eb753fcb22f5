#pragma once

// The structural characterisation of the stands: six tabs (canopy cover, composition, ages,
// origin of the species, origin of the stand, stand forms), their tables and maps, and the column
// boxes of each table.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TablaVXA3;

class EstructuraVegetacion : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit EstructuraVegetacion(QWidget* parent = nullptr);

  // Hides both grids.
  void ocultar();

 protected:
  void InicializaAmbito() override;

 private:
  QWidget* CreaPestana(const QString& caption);
  QGroupBox* CreaIndicador(QWidget* pestana, int alto);

  // Panel 4 = the option's caption; the grids go when one is on show.
  void ParteComun(QRadioButton* opcion);
  // Selects the option; its handler runs once either way.
  void Elige(QRadioButton* opcion, const std::function<void()>& handler);

  void OptFccClick();
  void OptDistribucionespacialClick();
  void OptComposicionespecificaClick();
  void OptFormaprincipalClick();
  void OptEstadomasaClick();
  void OptProcedenciaClick();
  void OptTipoClick();
  void OptOrigenmasaClick();
  void OptFormasfundamentalesClick();
  void cmddatos1Click();
  void cmdDatos2Click();
  void cmd1Click();
  void cmd2Click();
  void cmdDatosClick();
  void cmddatosEstructuraNacimientoClick();
  void SSTab1Click();
  void PasosPestana();
  void CargaOrigenMasa();
  void CargaFormasFundamentales();
  void LimpiaEstructuraEspacial();
  // Loads a table of the tabs 2 to 5 into grdDatos1; panel 4 gets its title.
  bool CargaPestana(const QString& codigo);

  QLabel* Label1;
  QTabWidget* SSTab1;
  TablaVXA3* grdDatos1;
  TablaVXA3* grdDatos2;

  QRadioButton* OptFcc;
  QRadioButton* OptDistribucionespacial;
  QWidget* FrameEEspacial;
  QToolButton* Cmdestratos;
  QToolButton* cmddatos1;
  QToolButton* cmdDatos2;
  QGroupBox* frmporcentaje;
  QList<QCheckBox*> ChkPor;
  QGroupBox* frmdatos;
  QPushButton* cmd1;
  QPushButton* cmd2;

  QRadioButton* OptComposicionespecifica;

  QRadioButton* OptFormaprincipal;
  QRadioButton* OptEstadomasa;
  QToolButton* cmdDatos;

  QRadioButton* OptProcedencia;
  QGroupBox* Frmtipo;
  QRadioButton* Optarboreo;
  QRadioButton* optarbustivo;
  QToolButton* cmddatosEstructuraNacimiento;
  QLabel* LblArboreas;
  QGroupBox* frmarboreas;
  QList<QCheckBox*> ChkProcedencia;

  QRadioButton* OptOrigenmasa;
  QLabel* LblOrigenmasa;
  QGroupBox* frmorigenmasa;
  QList<QCheckBox*> Chkorigenmasa;

  QRadioButton* OptFormasfundamentales;
  QLabel* LblForma;
  QGroupBox* frmforma;
  QList<QCheckBox*> Chkforma;
};
