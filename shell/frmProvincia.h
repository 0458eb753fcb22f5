#pragma once

// The data-location window: the choice of the base folder (the folder that holds "41"), the check
// of the data tree and the two database connections.

#include <QWidget>
#include <exception>
#include <functional>

class QLineEdit;
class QToolButton;
class Aplicacion;

class frmProvincia : public QWidget {
  Q_OBJECT

 public:
  // The folder chooser: gets the folder to start at, gives the chosen folder or empty.
  using Selector = std::function<QString(QWidget* padre, const QString& inicio)>;
  static Selector EstableceSelector(Selector selector);

  explicit frmProvincia(Aplicacion* aplicacion);

  // The window's load; false when it failed and the program ends.
  bool Carga();
  // Press of cmdAceptar.
  void Aceptar();
  // The base folder on show.
  QString Carpeta() const;
  void PonCarpeta(const QString& carpeta);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void Examinar();
  void Falla(const std::exception& error);

  Aplicacion* aplicacion_;
  QLineEdit* drvUnidad_ = nullptr;
  bool aceptada_ = false;
};
