#pragma once

// The shrub cover of one species at a time (table T502: presence, canopy cover and mean height by
// stratum), under a banner of shrubland pictures.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class ComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TablaVXA3;

class ExistenciasCubiertaarbustiva : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit ExistenciasCubiertaarbustiva(QWidget* parent = nullptr);

  // Fills cmbespecie with the species of T502, the first one chosen; errors are raised again.
  void rellena_especie();

 protected:
  void InicializaAmbito() override;

 private:
  void CmdDatosClick();

  QLabel* Label1;
  QLabel* Image1;
  QGroupBox* Frame1;
  QLabel* Label8;
  ComboBox* cmbespecie;
  QPushButton* CmdDatos;
  QToolButton* Botonestratos;
  QLabel* Label2;
  QList<QCheckBox*> Check;
  TablaVXA3* grdDatos1;
};
