#pragma once

// Look-up of the strata of the previous edition.

#include "themes_physical/VentanaReferencia.h"

class EstratosVXA2 : public VentanaReferencia {
  Q_OBJECT

 public:
  explicit EstratosVXA2(QWidget* parent = nullptr);

 protected:
  void AjustaRejilla() override;
};
