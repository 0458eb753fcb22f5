#pragma once

// Look-up of the strata of the province (this edition).

#include "themes_physical/VentanaReferencia.h"

class Estratos : public VentanaReferencia {
  Q_OBJECT

 public:
  explicit Estratos(QWidget* parent = nullptr);

 protected:
  void AjustaRejilla() override;
};
