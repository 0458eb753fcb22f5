#pragma once

// The plant-health results for one tree species at a time: four indicators (large trees and
// timber volume affected, by the damage's agent or its severity), the species list of the chosen
// indicator's table, and the indicator's table with its percentage twin in two grids.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class ComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TablaVXA3;

class Estadofitosanitario : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Estadofitosanitario(QWidget* parent = nullptr);

  // One indicator: its option, the prefix of panel 3, the species list, the two tables and the
  // joint before the species in the lower grid's title.
  struct Indicador {
    const char* opcion;
    const char* caption;
    const char* prefijo;
    const char* sqlEspecies;
    const char* tabla;
    const char* gemela;
    const char* juntaGemela;
  };
  static const QList<Indicador>& Indicadores();

  // Refills the species list from the selected indicator's table (SqlEspecies); errors are
  // raised again.
  void rellena_especie();

 protected:
  void InicializaAmbito() override;

 private:
  void OpcionClick(int indicador);
  void CmddatoscortasClick();
  // Loads the indicator's pair of tables for the species; errors are raised again. false when a
  // grid found nothing and the loader told nothing of it.
  bool Consulta(const Indicador& indicador, const QString& especie);
  int Seleccionado() const;

  QLabel* Label1;
  QGroupBox* Frame1;
  QList<QRadioButton*> Opciones;
  QGroupBox* Frame4;
  QLabel* Lblframe;
  QLabel* Label2;
  ComboBox* Cmbespecie;
  QToolButton* Cmddatoscortas;
  QToolButton* Botonestratos;
  TablaVXA3* grdDatos1;
  TablaVXA3* grdDatos2;
};
