/*
 * Draws a progress bar and its text into an image that a widget copies to the screen. The range,
 * message and alignment setters just store values; setValor does the drawing. It clears the image,
 * writes the text and then inverts the filled part, in that order, because the inversion has to
 * act on the letters. setImagen binds the box and hands it the stored colours.
 */
#include "core/BarraProgreso.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/base/hourglass.h"

namespace {
QColor desdeBgr(uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
}  // namespace

CajaImagen::CajaImagen(QWidget* parent) : QWidget(parent) {}

void CajaImagen::setBackColor(uint32_t bgr) { back_ = desdeBgr(bgr); }
void CajaImagen::setForeColor(uint32_t bgr) { fore_ = desdeBgr(bgr); }

QImage& CajaImagen::imagen() {
  // A change of size replaces the drawing with a blank image in the background colour, so a
  // resized bar stays empty until the next setValor.
  if (image_.size() != size()) {
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(back_);
  }
  return image_;
}

void CajaImagen::cls() {
  imagen().fill(back_);
  update();
}

void CajaImagen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, imagen());
}

void CajaImagen::resizeEvent(QResizeEvent*) { imagen(); }

void BarraProgreso::setMin(int32_t v) {
  min_ = v;
  rango_ = int64_t(max_) - min_;
}

void BarraProgreso::setMax(int32_t v) {
  max_ = v;
  rango_ = int64_t(max_) - min_;
}

void BarraProgreso::setColorBarra(uint32_t bgr) {
  colorBarra_ = bgr;
  if (enlazada_ && caja_) caja_->setForeColor(bgr);
}

void BarraProgreso::setColorFondo(uint32_t bgr) {
  colorFondo_ = bgr;
  if (enlazada_ && caja_) caja_->setBackColor(bgr);
}

void BarraProgreso::setImagen(CajaImagen* caja) {
  caja_ = caja;
  if (!caja) {
    enlazada_ = false;
    return;
  }
  caja->setVisible(true);
  caja->setBackColor(colorFondo_);
  caja->setForeColor(colorBarra_);
  caja->cls();
  alto_ = caja->height();
  enlazada_ = true;
}

void BarraProgreso::setValor(int32_t v) {
  valor_ = v;
  dibujaBarra();
}

void BarraProgreso::dibujaBarra() {
  // A value above the maximum is stored, but picture and text stay as they were and no pending
  // events run.
  if (valor_ > max_) return;
  QString texto = mensaje_;
  if (porcentaje_) {
    // A range of 0 has no share to show: a bar at its end is full, one before it empty.
    const double parte =
        rango_ != 0 ? double(valor_) / double(rango_) * 100.0 : (valor_ >= max_ ? 100.0 : 0.0);
    texto += QStringLiteral(" ") + QString::number(int64_t(std::nearbyint(parte))) + QStringLiteral("%");
  }
  texto_ = texto;
  if (!enlazada_ || !caja_) {
    DoEvents();
    return;
  }
  caja_->cls();
  QImage& img = caja_->imagen();
  const int ancho = img.width();
  // One horizontal unit of the box is one unit of value.
  const double pxPorUnidad = rango_ > 0 ? double(ancho) / double(rango_) : 0.0;
  if (!texto.isEmpty()) {
    QPainter p(&img);
    p.setFont(caja_->font());
    p.setPen(caja_->foreColor());
    const QFontMetricsF fm(caja_->font());
    // The text is placed in value units. With a range of 100 in a box 300 pixels wide, a 60 pixel
    // text takes 20 units; centred, x is 40, drawn at pixel 120.
    const double anchoTexto = rango_ > 0 ? fm.horizontalAdvance(texto) / pxPorUnidad : 0;
    double x = 0;
    switch (alineacion_) {
      case 0: x = 2; break;
      case 1: x = double(rango_) - anchoTexto - 3; break;
      case 2: x = double(int64_t(std::nearbyint(double(rango_) - anchoTexto)) / 2); break;
      default: break;
    }
    const int y = int(std::nearbyint(alto_ - fm.height())) / 2;
    const int xPx = rango_ > 0 ? int(x * pxPorUnidad) : int((ancho - fm.horizontalAdvance(texto)) / 2);
    p.drawText(QPointF(xPx, y + fm.ascent()), texto);
  }
  // The not-xor pen: each covered pixel becomes the inverse of (pen xor pixel).
  const double lleno = rango_ > 0 ? valor_ * pxPorUnidad : (valor_ >= max_ ? ancho : 0);
  const int hasta = std::clamp(int(std::lround(lleno)), 0, ancho);
  // With a black pen (0), a white pixel turns black and a black letter turns white; a white pen
  // would leave the pixels unchanged.
  const QRgb pen = caja_->foreColor().rgb() & 0xFFFFFF;
  for (int y = 0; y < std::min(alto_, img.height()); ++y) {
    QRgb* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < hasta; ++x) fila[x] = 0xFF000000 | (~(pen ^ fila[x]) & 0xFFFFFF);
  }
  caja_->update();
  DoEvents();
}
