#pragma once

// The plot selection window "Selección de Parcelas": plots chosen by species and up to two further
// criteria, listed in a grid with three counters and marked on the municipal map. "&Ver datos"
// starts a selection, "&Añadir" widens it with OR, "&Suprimir" clears it. The SQL of the
// selection and its parameters live in the window; the locked boxes only show them.

#include <QPointF>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <optional>
#include <vector>

#include "queries_maps/CriteriosParcelas.h"
#include "queries_maps/ImpresionMapa.h"

class ComboBox;
class FlexGrid;
class LienzoMapa;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class claseVistas;

class ConsultaParcelas : public QWidget {
  Q_OBJECT
 public:
  explicit ConsultaParcelas(QWidget* parent = nullptr);
  ~ConsultaParcelas() override;

  // The plot query's SELECT before its WHERE.
  static QString ConsultaBase();

  void LimpiaCriterios();
  void DescribeConsulta();
  // Number of rows shown; 0 for an empty result (nothing changed), -1 after a failure (its box shown,
  // nothing changed).
  long EjecutaConsulta(QString& sql, const QVariantList& valores);

  // The map page of the view under that key ("&Imprimir" passes the screen view "Rerazer").
  void ImprimeMapa(const QString& vista);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void creaControles();
  void Load();
  void Activa();
  void cargaListas();
  void rellenaEspecies();
  void optNombre_Click();
  CriteriosParcelas::Criterios criterios() const;
  // A query with its parameters and the conditions it joins.
  struct Consulta {
    QString sql;
    QVariantList valores;
    std::vector<CriteriosParcelas::Condicion> condiciones;
  };
  // The query of a new selection, or with ModoAnnadir the current one widened by the condition.
  Consulta ConstruyeConsulta(const CriteriosParcelas::Condicion& nueva) const;
  // A query that gave rows becomes the selection on show.
  void aceptaConsulta(const Consulta& q);
  void sinParcelas();
  void cboCriterioMorf_Click();
  void cmdVerDatos_Click();
  void cmdAnadir_Click();
  void cmdSuprimir_Click();
  void cboImagen_Click();
  void cmd_Imprimir_Click();
  void grdDatos_MouseDown(int boton);
  void pintaParcelas(int index, claseVistas& vista);
  QVector<ImpresionMapa::Marca> marcasImpresion(claseVistas& impresion);
  // Shows the refusal of the criteria; false when they were refused.
  bool aceptaCriterios(const CriteriosParcelas::Resultado& r);
  void errorVentana(const QString& descripcion);

  // Controls of the criteria.
  QRadioButton* optCientifico_ = nullptr;
  QRadioButton* optVulgar_ = nullptr;
  ComboBox* cboEspecies_ = nullptr;
  ComboBox* cboCriterio_ = nullptr;
  ComboBox* cboComparacion1_ = nullptr;
  QLineEdit* txtValor_ = nullptr;
  QLineEdit* txtCritMorf_ = nullptr;
  ComboBox* cboCriterioMorf_ = nullptr;
  ComboBox* cboComparacion2_ = nullptr;
  ComboBox* cboValor_ = nullptr;
  QLineEdit* txtValor2_ = nullptr;
  // Results.
  QPlainTextEdit* txtVerConsulta_ = nullptr;
  QPlainTextEdit* txtConsulta_ = nullptr;
  QToolButton* cmdVerDatos_ = nullptr;
  QToolButton* cmdSuprimir_ = nullptr;
  QToolButton* cmdAnadir_ = nullptr;
  QToolButton* cmdImprimir_ = nullptr;
  ComboBox* cboImagen_ = nullptr;
  FlexGrid* grdDatos_ = nullptr;
  QLabel* lblTotalParcelas_ = nullptr;
  QLabel* lblTotalObtenido_ = nullptr;
  QLabel* lblParcelasVis_ = nullptr;
  QLabel* lblParcelasObt_ = nullptr;
  LienzoMapa* Canvas_ = nullptr;

  CriteriosParcelas::Listas listas_;
  // The selection: the conditions joined by OR (none: every plot) and the query that ran.
  bool ModoAnnadir = false;
  std::vector<CriteriosParcelas::Condicion> CondicionesActuales;
  QString DescripcionAcumulada;
  QString sqlActual_;
  QVariantList valoresActuales_;
  // Canvas pixel of the highlighted plot.
  std::optional<QPointF> resaltada_;
  bool descargada_ = false;
  // The free text of the last confirmed printer dialog.
  QString TextoLibre;
};
