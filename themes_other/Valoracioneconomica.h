#pragma once

// The economic valuation of the province's forest: one table for the four aspects (productive,
// recreational, environmental and total value) and the PDF map of each aspect.

#include <QList>

#include "themes_physical/FormularioAmbito.h"

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TablaVXA3;

class Valoracioneconomica : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Valoracioneconomica(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override;

 private:
  struct Aspecto {
    QRadioButton* opcion;
    QString panel3;
    QString mapa;  // under RutaDatos
  };

  // The aspect whose option is marked; the productive one while none is.
  const Aspecto& AspectoMarcado() const;
  void EligeAspecto(const Aspecto& a);
  void VerDatos();
  void VerMapa();

  QLabel* Titulo1;
  QGroupBox* FrameIndicador;
  QRadioButton* optProductivo;
  QRadioButton* optRecreativo;
  QRadioButton* optAmbiental;
  QRadioButton* optEconomico;
  TablaVXA3* grdDatos;
  QToolButton* cmdMapa;
  QToolButton* cmdDatos;
  QFrame* Shape1;
  QList<Aspecto> aspectos_;
};
