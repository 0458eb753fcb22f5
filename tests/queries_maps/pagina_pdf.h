#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A printed page read back from its PDF file: its size, its text with where each piece stands,
// and the page rendered as an image. Distances in millimetres from the paper's top-left corner.
class PaginaPdf {
 public:
  // Reads page 0 and renders it at `ppp` dots per inch.
  PaginaPdf(const QString& fichero, double ppp);
  bool valida() const { return paginas_ == 1; }
  int paginas() const { return paginas_; }
  QSizeF mm() const { return mm_; }
  const QString& texto() const { return texto_; }
  // Box of the first occurrence of the text (empty when it is not on the page).
  QRectF caja(const QString& t) const;
  const QImage& imagen() const { return imagen_; }
  // Image pixel of a point in millimetres.
  QPoint pixel(double xmm, double ymm) const;
  // Share of dark pixels (every channel under 90) in a box of millimetres.
  double oscuro(const QRectF& mm) const;

 private:
  int paginas_ = 0;
  QSizeF mm_;
  QString texto_;
  QString fichero_;
  QImage imagen_;
  double ppp_ = 0;
};

bool EsOscuro(QRgb c);

// The printer dialog, answered once it is up: "Archivo PDF", the free text, then the button.
void ContestaImpresora(const QString& texto, const char* boton = "btnImprimir");
