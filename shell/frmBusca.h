#pragma once

// The search pop-up "Buscando ...": an animation and a text while the data tree is checked or a
// query window loads; it hides itself 2000 ms after it loads.

#include <QWidget>

class QTimer;

class frmBusca : public QWidget {
  Q_OBJECT

 public:
  explicit frmBusca(QWidget* padre = nullptr);
  ~frmBusca() override;

  QTimer* Temporizador() const { return timer1_; }
  bool AnimacionAbierta() const { return animacionAbierta_; }

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  QWidget* animacion_ = nullptr;
  QTimer* timer1_ = nullptr;
  bool animacionAbierta_ = false;
};
