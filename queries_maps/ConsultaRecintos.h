#pragma once

// "Selección de Recintos": land polygons of the forest map selected by stratum, main species,
// occupancy, state and canopy cover, listed in a flex grid, marked on the map beside it with their
// count and area, and zoomed to one by a click on the list. The sentence above the map follows
// every change of the criteria.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/maps/xgeocom.h"
#include "queries_maps/CriteriosRecintos.h"

class ComboBox;
class FlexGrid;
class LienzoMapa;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QGroupBox;

class ConsultaRecintos : public QWidget {
  Q_OBJECT

 public:
  explicit ConsultaRecintos(QWidget* parent = nullptr);
  ~ConsultaRecintos() override;

  void DescribeConsulta();
  // Zooms the screen view to the polygon of that grid text (envelope and 1000 m around it).
  void ResaltaRecinto(const QString& texto);
  // Zooms the screen view to the whole map.
  void ZoomTotal();

  // The criteria now in force, as the lists and boxes hold them.
  CriteriosRecintos Criterios() const;

  // The polygon the canvas paints filled; null when none.
  xgeo::FeaturePtr RecintoResaltado;
  // The free text of the print dialog, kept for the window's lifetime.
  QString TextoLibre;

  LienzoMapa* Ventana() const { return Ventana_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Carga();
  bool CargaListas();
  void cmdBuscarClick();
  void cmdSuprimirClick();
  void cmdImprimirClick();
  // The print of the map view (its page, its dialog); the button's handler reports its errors.
  void ImprimeMapa();
  // ValidaDato on a value box; false when its value is refused (the focus is back in it).
  bool ValidaCaja(QLineEdit* caja);
  void grdDatosMouseDown(int boton);
  void grdDatosClick();
  // Marks every polygon of the list on the whole map; their area in square metres.
  double MarcaRecintos();
  bool Seleccionado(const ComboBox* lista) const;

  QLabel* lblTitulo_ = nullptr;
  QGroupBox* fraCriterios_ = nullptr;
  ComboBox* cboEstrato_ = nullptr;
  ComboBox* cbEspecie_ = nullptr;
  ComboBox* cbOperOcupacion_ = nullptr;
  QLineEdit* txtOcupacion_ = nullptr;
  ComboBox* cbEstado_ = nullptr;
  ComboBox* cboOperador_ = nullptr;
  QLineEdit* txtFcc_ = nullptr;
  QToolButton* cmdBuscar_ = nullptr;
  QToolButton* cmdTodos_ = nullptr;
  QToolButton* cmdSuprimir_ = nullptr;
  QToolButton* cmdImprimir_ = nullptr;
  QToolButton* cmdEstratos_ = nullptr;
  FlexGrid* grdDatos_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QPlainTextEdit* txtVerConsulta_ = nullptr;
  LienzoMapa* Ventana_ = nullptr;
  bool validando_ = false;
  bool descargada_ = false;
};
