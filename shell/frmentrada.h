#pragma once

// The entry screen: the introductory animation, the marquee, the logos and the two ways on.

#include <QLabel>
#include <QWidget>

class QTimer;
class QToolButton;
class Aplicacion;

// A picture that reports the pointer moving over it and clicks.
class ImagenEntrada : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void movido();
  void pulsado();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// The marquee picture box: two texts printed on one line from the top left corner.
class Marquesina : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  void Limpia() { impreso_.clear(); }
  void Imprime(const QString& texto) {
    impreso_ += texto;
    update();
  }
  const QString& Impreso() const { return impreso_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString impreso_;
};

class frmentrada : public QWidget {
  Q_OBJECT

 public:
  static const QString& TextoMarquesina();

  explicit frmentrada(Aplicacion* aplicacion);

  // The window's load; false when another instance runs (the window then unloads itself).
  bool Carga();
  // One marquee step.
  void ShowMessage();

  int Posicion() const { return posicion_; }
  QWidget* Animacion() const { return animacion_; }
  bool AnimacionAbierta() const { return animacionAbierta_; }

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Entrar();

  Aplicacion* aplicacion_;
  QWidget* animacion_ = nullptr;
  bool animacionAbierta_ = false;
  ImagenEntrada* pbEntrada_ = nullptr;
  ImagenEntrada* picture3_ = nullptr;
  Marquesina* picture2_ = nullptr;
  QTimer* timer1_ = nullptr;
  int posicion_ = 0;
  bool saliendo_ = false;  // on the way into the program or out of it
  QString texto_;
};
