#pragma once

#include <QWidget>

class AnimationWidget;
class CajaImagen;

// The wait window of the exports: a framed borderless panel with the "file moving" clip above
// the progress bar's picture box. One instance, made on first use, hidden between exports.
class BarraProgreso;

class frmEspera : public QWidget {
  Q_OBJECT
 public:
  static frmEspera* Instancia();
  // Drops the instance (tests; the program keeps it to the end).
  static void Descarga();

  CajaImagen* picBarra() const { return picBarra_; }
  AnimationWidget* Animation1() const { return animation_; }

  // Shows it, not modal, centred on the window in front.
  void Muestra();
  // Shows it with the listings' bar in `caja`: 0 to `maximo`, "Generando el Listado ...", black
  // bar, centred text and its percentage.
  void MuestraListado(BarraProgreso& barra, CajaImagen* caja, int maximo);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  explicit frmEspera(QWidget* parent = nullptr);

  AnimationWidget* animation_;
  CajaImagen* picBarra_;
};
