#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

// A picture box that keeps its drawing (the host of a progress bar): what is drawn goes to an
// image of the box's size, shown until cleared.
class CajaImagen : public QWidget {
  Q_OBJECT
 public:
  explicit CajaImagen(QWidget* parent = nullptr);

  // Colours as the program gives them: 0x00BBGGRR.
  void setBackColor(uint32_t bgr);
  void setForeColor(uint32_t bgr);
  QColor backColor() const { return back_; }
  QColor foreColor() const { return fore_; }

  void cls();
  QImage& imagen();
  const QImage& imagen() const { return const_cast<CajaImagen*>(this)->imagen(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QImage image_;
  QColor back_ = Qt::white;
  QColor fore_ = Qt::black;
};

// Progress bar drawn into a picture box: a filled bar from the left and a text (the message and,
// when asked, the percentage). The bar is drawn with an inverting pen, so text under a black bar
// turns white. Each new value repaints and lets pending events run.
class BarraProgreso {
 public:
  void setMin(int32_t v);
  void setMax(int32_t v);
  void setValor(int32_t v);
  void setMensaje(const QString& m) { mensaje_ = m; }
  void setColorBarra(uint32_t bgr);
  void setColorFondo(uint32_t bgr);
  void setPorcentaje(bool p) { porcentaje_ = p; }
  void setImagen(CajaImagen* caja);
  void setAlineacion(int32_t a) { alineacion_ = a; }

  // The text of the last repaint (tests read what the user saw).
  const QString& textoMostrado() const { return texto_; }

 private:
  void dibujaBarra();

  int32_t min_ = 0, max_ = 100, valor_ = 0;
  int64_t rango_ = 100;
  QString mensaje_;
  uint32_t colorBarra_ = 0, colorFondo_ = 0xFFFFFF;
  bool porcentaje_ = false;
  int32_t alineacion_ = 2;
  QPointer<CajaImagen> caja_;
  bool enlazada_ = false;
  int alto_ = 0;
  QString texto_;
};
