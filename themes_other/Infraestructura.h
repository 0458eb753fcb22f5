#pragma once

// The infrastructure theme in three tabs: the road maps; the forest infrastructure and the
// recreation facilities, one table per indicator with its picture and one PDF map per tab. Under
// the picture the search frame filters the table on show by one field, operator and value
// (core/BusquedaCampo.h holds the rules it shares with the other-information query).
//
// The window keeps no state of its own beyond its controls: the table on show is the grid's
// NomTabla and its title the grid's TituloCaption.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class ComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TablaVXA3;

class Infraestructura : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Infraestructura(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void SSTab1Click();
  void MuestraImagenIndicador();
  void CargaImagen(const QString& ruta);
  void OptVialesClick(int index);
  void OpcionIndicador(bool recreo, int index);
  void cmdMapaInfraestructuraClick();
  void cmdMapaRecreoClick();
  void cmdDatosClick(bool recreo);
  void HabilitaBusqueda(bool habilitada);
  void VaciaListas();
  void MuestraDerecha(bool visible);
  void OcultaBotones();

  // The search frame.
  void CboInfraestructuraClick();
  void PreparaOperadorYValor();
  void cmdBuscarClick();
  void cmdTodosClick();
  void MuestraCargada(bool completa);

  QLabel* Titulo1;
  QTabWidget* SSTab1;
  QGroupBox* MarcoViales;  // "Infraestructura" in the design, the window's own name
  QGroupBox* Frameforestal;
  QGroupBox* FrameEquipamientorecreo;
  QList<QRadioButton*> OptViales;
  QList<QRadioButton*> optForestal;
  QList<QRadioButton*> OptRecreo;
  QToolButton* cmdMapaInfraestructura;
  QToolButton* cmdDatosInfraestructura;
  QToolButton* cmdMapaRecreo;
  QToolButton* cmdDatosRecreo;
  QLabel* picImagen;
  QGroupBox* FrameInfraestructura;
  ComboBox* CboInfraestructura;
  ComboBox* cboOperador;
  ComboBox* cboDatos;
  QLineEdit* txtDatosNum;
  QToolButton* cmdBuscar;
  QToolButton* cmdTodos;
  TablaVXA3* grdDatos;
};
