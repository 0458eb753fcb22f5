#pragma once

// The institutional theme: property, protection, hunting and technical-management regimes. Each
// regime offers its result tables as numbered buttons; the area tables come with their percentage
// twin below them.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TablaVXA3;

class Institucional : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Institucional(QWidget* parent = nullptr);

  // Shows the technical-management table; errors are raised again.
  void regimen_gestion();
  // Hides both grids.
  void limpiar_pantalla();

 protected:
  void InicializaAmbito() override;

 private:
  enum Regimen { Propiedad, Proteccion, Cinegetico, Gestion, kRegimenes };
  // A data button of a regime: its table (and twin) and the tool buttons it shows.
  struct Boton {
    Boton(FilaTabla f, bool c = false, bool e = false) : fila(std::move(f)), codigos(c), estratos(e) {}
    FilaTabla fila;
    bool codigos;
    bool estratos;
  };
  struct DatosRegimen {
    int altoMarco;  // frmdatos' height, uncovering exactly the buttons
    int mapa;
    QList<Boton> botones;
  };
  static const DatosRegimen& Datos(int regimen);
  int RegimenElegido() const;

  void MuestraBotonesRegimen();
  void OpcionClick(int regimen);
  void OptRegimengestionClick();
  void BotonClick(int indice);
  void cmdMapaClick();

  QLabel* Label1;
  QGroupBox* fraInstitucional;
  QRadioButton* Opciones[kRegimenes];
  QGroupBox* frmver;
  QToolButton* cmdCodigos;
  QToolButton* cmdMapa;
  QToolButton* Botonestratos;
  QGroupBox* frmdatos;
  QPushButton* Botones[5];
  TablaVXA3* grdDatos1;
  TablaVXA3* grdDatos2;
};
