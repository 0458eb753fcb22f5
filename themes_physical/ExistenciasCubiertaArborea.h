#pragma once

// The tree-cover stocks theme: four tabs (stocks; dasometric indicators; the volume and height
// equations; dendrometric indicators) over two result grids, with the cork-oak strata, the
// volume maps and the column choices of each table.

#include <QList>
#include <QString>

#include "themes_physical/FormularioAmbito.h"

class ComboBox;
class MultiRowTabWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;
class TablaVXA3;

class ExistenciasCubiertaArborea : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit ExistenciasCubiertaArborea(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  // One option of the dendrometric tab with its frame, species list, button and column boxes.
  struct Dendrometrico {
    QRadioButton* opcion;
    QGroupBox* marco;
    ComboBox* lista;
    QToolButton* boton;
    QList<QCheckBox*> casillas;
    QString tabla;       // its table, also the source of its species list
    int anchoColumnas;   // twips
    bool sufijoEnLinea;  // title + ". " + species instead of "." + line break + species
    bool panelSiempre;   // panel 4 takes the caption even when the list is already filled
  };

  void CreaExistencias(QWidget* pagina);
  void CreaDasometricos(QWidget* pagina);
  void CreaEcuaciones(QWidget* pagina);
  void CreaDendrometricos(QWidget* pagina);

  void OcultaMarcos();
  void OcultaBotonesEstratos();
  void LlenaLista(ComboBox* lista, const QString& sql, const QString& campo);
  static bool HayElegido(ComboBox* lista);
  void Protege(const std::function<void()>& handler);

  // Tab strip.
  void SSTab1Click();

  // First tab.
  void OptEspecieClick();
  void OptConceptoClick();
  void optCantidadClick();
  void OptVolumenClick();
  void OptErroresClick();
  void OptQuercusClick();
  void cmdExistenciasClick();
  void CmdConceptoClick();
  void cmdCantidadClick();
  void cmdCantidadMapaClick();
  void cmdVolumenClick();
  void cmdVolumenMapaClick();
  void optVolMaderClick();
  void optIncrClick();
  void opt_211ErroresClick();
  void CmdDatosEstratosQuercusClick();

  // Dasometric tab.
  void optEstratoClick();
  void optClaseClick();
  void OptQuercusDasClick();
  void cmdEspecieDasometricosClick();
  void CmdDatosQuercusDasClick();
  void AplicaColumnasDensidad();
  void chkDensidadClick(int indice);

  // Dendrometric tab.
  void DendroClick(const Dendrometrico& d);
  void DendroDatosClick(const Dendrometrico& d);

  // Equations tab.
  void cboEspecieEcuacionClick();
  void cboParametroClick();
  void cboFormaClick();
  void MuestraFormula(const QVariantList& fila);

  QLabel* Titulo1;
  MultiRowTabWidget* SSTab1;
  TablaVXA3* grdDatos;
  TablaVXA3* grdDatosPor;
  QLabel* lblModelo;
  QLabel* LblUds;

  // Tab 0.
  QGroupBox* fraExistencias;
  QRadioButton* OptEspecie;
  QRadioButton* OptConcepto;
  QRadioButton* optCantidad;
  QRadioButton* OptVolumen;
  QRadioButton* OptErrores;
  QRadioButton* OptQuercus;
  QGroupBox* fraExistenciasTotales;
  ComboBox* cboEspecie;
  QToolButton* cmdExistencias;
  QList<QCheckBox*> chkTotales;
  QGroupBox* fraConcepto;
  ComboBox* cboConcepto;
  QToolButton* cmdCodigos;
  QToolButton* CmdConcepto;
  QList<QCheckBox*> chkEstratos;
  QGroupBox* fraCantidad;
  QToolButton* cmdCantidad;
  QToolButton* cmdCantidadMapa;
  QToolButton* Cmdestratos;
  QGroupBox* fraVolumen;
  QToolButton* Cmd1estratos;
  QToolButton* cmdVolumen;
  QToolButton* cmdVolumenMapa;
  QGroupBox* fraMapas;
  QRadioButton* optVolMader;
  QRadioButton* optIncr;
  QGroupBox* fraErrores;
  QRadioButton* opt_211Errores;
  QToolButton* Cmd2estratos;
  QGroupBox* FraEstratosQuercus;
  ComboBox* CboEstratoQuercus;
  QToolButton* CmdDatosEstratosQuercus;

  // Tab 1.
  QGroupBox* Frame1;
  QRadioButton* optEstrato;
  QRadioButton* optClase;
  QRadioButton* OptQuercusDas;
  QGroupBox* Frame2;
  ComboBox* cboEspecie2;
  QToolButton* cmdEspecieDasometricos;
  QToolButton* Command1;
  QList<QCheckBox*> chkDensidad;
  QGroupBox* FraEstratosQuercusDas;
  ComboBox* CboEstratoQuercusDas;
  QToolButton* CmdDatosQuercusDas;

  // Tab 2.
  QWidget* Frame4;
  ComboBox* cboEspecieEcuacion;
  ComboBox* cboParametro;
  ComboBox* cboForma;

  // Tab 3.
  QGroupBox* Frame3;
  QList<Dendrometrico> dendro_;
};
