#pragma once

// Look-up of the fuel models.

#include "themes_physical/VentanaReferencia.h"

class ModCombustible : public VentanaReferencia {
  Q_OBJECT

 public:
  explicit ModCombustible(QWidget* parent = nullptr);

 protected:
  void AjustaRejilla() override;
};
