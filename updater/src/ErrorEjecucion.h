#pragma once

#include <QString>
#include <stdexcept>

// A run-time error of the updater: number, source and description, as the user is told them.
class ErrorEjecucion : public std::runtime_error {
 public:
  ErrorEjecucion(long numero, QString origen, QString descripcion)
      : std::runtime_error(descripcion.toStdString()),
        numero_(numero),
        origen_(std::move(origen)),
        descripcion_(std::move(descripcion)) {}

  long numero() const { return numero_; }
  const QString& origen() const { return origen_; }
  const QString& descripcion() const { return descripcion_; }

 private:
  long numero_;
  QString origen_;
  QString descripcion_;
};
