#pragma once

// The results of the third inventory edition beside those of the second: surfaces, main biomass
// and tree counts with their charts on the first tab; the remeasured-tree tables by species on the
// second; on the third, one scrollable panel of dasometric tables per edition, by species, by
// stratum or whole.

#include <QList>
#include <QString>

#include "themes_physical/FormularioAmbito.h"

class Chart;
class ComboBox;
class MultiRowTabWidget;
class PanelOpciones;
class QGroupBox;
class QLabel;
class QToolButton;

class Comparaciones : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Comparaciones(QWidget* parent = nullptr);
  ~Comparaciones() override;

  // A dasometric option: caption, second- and third-edition table (empty for the hidden option 5).
  struct OpcionDaso {
    const char* caption;
    const char* captionVXA3;  // null: the same as the second edition's
    const char* tablaVXA2;
    const char* tablaVXA3;
  };
  static const QList<OpcionDaso>& OpcionesDaso();

  // The filter of a dasometric list value: a number the list may have written with a leading
  // zero matches the stored number whatever its form ("03" finds "3"); other texts match as they are.
  struct Filtro {
    QString condicion;
    QVariantList valores;
  };
  static Filtro FiltroLista(const QString& columna, const QString& texto);

 protected:
  void InicializaAmbito() override;

 private:
  void CreaPrimeraPestana(QWidget* pagina);
  void CreaPestanaDendro(QWidget* pagina);
  void CreaPestanaDaso(QWidget* pagina);
  void CreaResultados();

  void OcultaResultados();
  void DeshabilitaEspecies();
  void RellenaComboDistintos(const QString& tabla, ComboBox* combo, const QString& campo);
  void RellenaComboValores(const QString& tabla, ComboBox* combo, const QString& campo);
  void PonTooltipsOpciones();
  void ReiniciaCantidad();

  void SSTab1Click();
  void Superficies();
  void Biomasa();
  void Cantidad();
  void CantidadCP();
  void CotejoCP();
  void Pies(bool todos);
  void VerCantidad();
  void VerProporcion();
  // The chart rows from the recordset of ConsultaActual; escala divides the rounded counts.
  void LlenaGrafico(const QString& tabla, const QString& especie, int tipo, const QString& titulo,
                    bool cuenta);
  void Estratos();

  void Dendro(int indice);
  void VerDendro();
  void SSTab2Click();
  void Daso(int panel, int indice);
  void CargaDaso();
  void MuestraTablaCompleta(const QString& tabla);

  QLabel* Titulo1;
  MultiRowTabWidget* SSTab1;
  QWidget* Frame4;
  QRadioButton* optSuperficie;
  QRadioButton* optBiomasa;
  QRadioButton* optCantidad;
  QGroupBox* fraCantidadOpt;
  QRadioButton* optCantidadCP;
  QRadioButton* optCotejoCP;
  QGroupBox* fraPies;
  QRadioButton* optPiesMenores;
  QRadioButton* optPiesMayores;
  ComboBox* cboEspecie;
  ComboBox* cboEspecie2;
  QPushButton* CmdDatos;
  QPushButton* cmdDatos2;

  QGroupBox* fraSuperficie;
  TablaVXA3* grdDatos;
  QLabel* Image1;
  QGroupBox* fraBiomasa;
  TablaVXA3* grdDatos2;
  QLabel* Image2;
  QGroupBox* fraCantidad;
  TablaVXA3* grdDatos3;
  Chart* MSChart3;
  TablaVXA3* grdDatos4;

  QList<QRadioButton*> optDendro;
  ComboBox* cboDendro;
  QPushButton* cmdDendro;
  QString TablaActualDendro;

  MultiRowTabWidget* SSTab2;
  PanelOpciones* panelVXA2;
  PanelOpciones* panelVXA3;
  QList<QRadioButton*> optDasoVXA2;
  QList<QRadioButton*> optDaso;
  QWidget* Frame5;
  QLabel* lblEspecie3;
  ComboBox* cboDaso;
  QToolButton* cmdEstratosVXA2;
  QString TablaActualDaso;
  QString columnaDaso_;
  bool saliendoDaso_ = false;
  QWidget* OpcionVisible = nullptr;
};
