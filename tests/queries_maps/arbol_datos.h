#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A data tree of the province for the map tests: the municipality and forest maps (written under
// other letter case than the program asks for), the four rasters and a province database with
// Municipios and Poligon. Points the program-wide state at it.
class ArbolDatos {
 public:
  ArbolDatos();
  ~ArbolDatos();
  QString ruta(const QString& relativa) const;
  const QString& rutaDatos() const { return rutaDatos_; }
  // The program's spelling of the map files.
  QString mapaMunicipios() const;
  QString mapaRecintos() const;

 private:
  QTemporaryDir dir_;
  QString rutaDatos_;
};
