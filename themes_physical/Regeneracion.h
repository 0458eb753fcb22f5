#pragma once

// The natural regeneration by species: type of regeneration, development category and density,
// each from its own table filtered by the species chosen; the small trees of category 4 with
// their percentage twin; the province's chart of each development category.

#include <QList>
#include <QString>

#include "themes_physical/FormularioAmbito.h"

class ComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TablaVXA3;

class Regeneracion : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Regeneracion(QWidget* parent = nullptr);

  // Fills CmbEspecie with the species of the selected indicator; errors are raised again.
  void rellena_especie();
  void consulta_501a(const QString& especie);
  void consulta_501b(const QString& especie);
  void consulta_501c(const QString& especie);
  void consulta_210();

  // Which density table was chosen last: "501" or "210".
  QString TablaActualDensidad() const { return tablaActualDensidad_; }

 protected:
  void InicializaAmbito() override;

 private:
  void Option1Click();
  void Option2Click();
  void Option3Click();
  void MuestraIndicador(QGroupBox* marco);
  void cmdrege1Click();
  void cmdrege2Click();
  void CmdDatosClick();
  void cboGraficosClick(const QString& texto);
  void ConsultaEspecie(const QString& codigo, const QString& especie, const QList<QCheckBox*>& casillas,
                       float anchoColumnas);
  void OcultaRejillas();

  QLabel* Label1;
  QGroupBox* fraIndicador;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QGroupBox* Frame1;
  QList<QCheckBox*> ChkRege;
  QGroupBox* Frame3;
  QList<QCheckBox*> chkcate;
  QGroupBox* Frame4;
  QPushButton* cmdrege1;
  QPushButton* cmdrege2;
  QGroupBox* Frame5;
  QList<QCheckBox*> chkden;
  QGroupBox* Frameabajo;
  QLabel* LabelEspecie;
  ComboBox* CmbEspecie;
  QLabel* lblGraficos;
  ComboBox* cboGraficos;
  QPushButton* CmdDatos;
  QToolButton* Botonestratos;
  TablaVXA3* grdDatos1;
  TablaVXA3* grdDatosPor;

  QString tablaActualDensidad_ = QStringLiteral("501");
  QString consultaEspecie_;
};
