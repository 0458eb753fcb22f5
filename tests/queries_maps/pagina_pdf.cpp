/*
 * Reads a printed PDF back for tests and answers the modal dialog that asks for a printer. The
 * constructor loads the file once and keeps the page count and, from page 0, the size, the text
 * and a raster; caja loads the file again on each call, because the document itself is not kept.
 * oscuro measures ink on the raster through pixel. ContestaImpresora only queues its answer, so it
 * has to be called before the dialog starts its event loop.
 */
#include "tests/queries_maps/pagina_pdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {
constexpr double kMmPorPunto = 25.4 / 72;
}

bool EsOscuro(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

PaginaPdf::PaginaPdf(const QString& fichero, double ppp) : fichero_(fichero), ppp_(ppp) {
  QPdfDocument doc;
  // A file that does not load leaves paginas_ at 0, so valida() is false.
  if (doc.load(fichero) != QPdfDocument::Error::None) return;
  paginas_ = doc.pageCount();
  if (paginas_ < 1) return;
  const QSizeF pts = doc.pagePointSize(0);
  mm_ = pts * kMmPorPunto;
  texto_ = doc.getAllText(0).text();
  const QImage hoja = doc.render(
      0, QSize(int(std::lround(pts.width() * ppp / 72)), int(std::lround(pts.height() * ppp / 72))));
  // What is not drawn is the white of the paper.
  imagen_ = QImage(hoja.size(), QImage::Format_RGB32);
  imagen_.fill(Qt::white);
  QPainter(&imagen_).drawImage(0, 0, hoja);
}

QRectF PaginaPdf::caja(const QString& t) const {
  QPdfDocument doc;
  if (t.isEmpty() || doc.load(fichero_) != QPdfDocument::Error::None) return {};
  const int i = doc.getAllText(0).text().indexOf(t);
  if (i < 0) return {};
  // The offset in the page text doubles as the character index of the selection; its box comes in
  // points of 1/72 inch.
  const QRectF r = doc.getSelectionAtIndex(0, i, int(t.size())).boundingRectangle();
  return QRectF(r.topLeft() * kMmPorPunto, r.size() * kMmPorPunto);
}

QPoint PaginaPdf::pixel(double xmm, double ymm) const {
  return QPoint(int(std::floor(xmm / 25.4 * ppp_)), int(std::floor(ymm / 25.4 * ppp_)));
}

double PaginaPdf::oscuro(const QRectF& mm) const {
  // Both corner pixels belong to the box: at 300 dpi, 25.4 mm maps to pixel 300, and a zero-width
  // box still covers one column.
  const QRect r =
      QRect(pixel(mm.left(), mm.top()), pixel(mm.right(), mm.bottom())).intersected(imagen_.rect());
  if (r.isEmpty()) return 0;
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += EsOscuro(imagen_.pixel(x, y));
  return double(n) / (double(r.width()) * r.height());
}

void ContestaImpresora(const QString& texto, const char* boton) {
  QTimer::singleShot(0, [texto, boton] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dlg);
    auto* c = dlg->findChild<QComboBox*>("cbImpresoras");
    const int i = c->findText("Archivo PDF");
    ASSERT_GE(i, 0);
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for user choices, so it is emitted
    // by hand.
    emit c->activated(i);
    QTest::keyClicks(dlg->findChild<QLineEdit*>("txt_libre"), texto);
    QTest::mouseClick(dlg->findChild<QToolButton*>(boton), Qt::LeftButton);
  });
}
