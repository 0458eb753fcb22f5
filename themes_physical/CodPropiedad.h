#pragma once

// Look-up of the ownership codes.

#include "themes_physical/VentanaReferencia.h"

class CodPropiedad : public VentanaReferencia {
  Q_OBJECT

 public:
  explicit CodPropiedad(QWidget* parent = nullptr);

 protected:
  void AjustaRejilla() override;
};
