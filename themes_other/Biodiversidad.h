#pragma once

// The biodiversity theme, whose results are one PDF document per province: loading the window
// opens the document and marks the theme in the status bar. The window has no controls; its
// activation does nothing and its close leaves ConsultaActual alone (the catalogue says so).
// Nothing in the program opens it: the main window opens the document itself.

#include "themes_physical/FormularioAmbito.h"

class Biodiversidad : public FormularioAmbito {
  Q_OBJECT

 public:
  explicit Biodiversidad(QWidget* parent = nullptr);

 protected:
  void InicializaAmbito() override {}

 private:
  void AbreDocumentoAmbito(const QString& texto, const QString& archivo);
};
