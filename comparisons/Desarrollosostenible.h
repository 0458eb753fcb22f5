#pragma once

// The pan-European criteria and indicators of sustainable forest management: six criterion tabs,
// one option per indicator, each loading its table whole. The defoliation indicator colours its
// cells by the classes of the legend; the carbon indicator shows two tables.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class MultiRowTabWidget;
class QGroupBox;
class QLabel;
class QRadioButton;
class TablaVXA3;

class Desarrollosostenible : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Desarrollosostenible(QWidget* parent = nullptr);

  // How an indicator joins the first column of its table and treats the legend.
  enum class Union { Apagada, PrimeraAntes, PrimeraDespues, Intacta };
  enum class Clase { Tabla, Carbono, Defoliacion };
  struct Indicador {
    const char* opcion;
    const char* caption;
    const char* codigo;
    Clase clase;
    Union union_;
    bool ocultaLeyenda;
    bool avisa;         // "not calculated" box on a failed load; else silence
    bool eventosAntes;  // pending events run before the first step too
  };
  static const QList<Indicador>& Indicadores();

  // Colour of a defoliation value as the legend classes it; invalid for class 0 and outside them.
  static QColor ColorDefoliacion(double valor);
  // The number a cell's text begins with (leading blanks skipped; "," or "." before the
  // decimals); 0 when it begins with none.
  static double ValorCelda(const QString& texto);

 protected:
  void InicializaAmbito() override;

 private:
  QWidget* CreaPagina(int tab);
  void SSTab1Click(int anterior);
  void DesmarcaOpciones(const QList<QRadioButton*>& opciones);
  void MuestraIndicador(const Indicador& indicador);
  void MuestraCarbono();
  void MuestraDefoliacion();
  void ColoreaDefoliacion();
  // The box of a failed load, unless the loader already told the user why.
  static void AvisaNoCalculado(int cajasAntes);

  QLabel* Label1;
  MultiRowTabWidget* SSTab1;
  TablaVXA3* grdDatos1;
  TablaVXA3* grdDatos2;
  QGroupBox* Frmadefoliacion;
  QList<QList<QRadioButton*>> opciones_;  // by tab
};
