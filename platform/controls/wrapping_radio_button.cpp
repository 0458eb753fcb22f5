/*
 * Draws a radio button with a wrapping caption and tells layouts how tall it must be for a given
 * width. Measuring and painting share kFlags and anchoIndicador, so the height reserved by
 * heightForWidth fits the text that paintEvent draws; a margin changed in one has to be matched in
 * the other.
 */
#include "platform/controls/wrapping_radio_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

WrappingRadioButton::WrappingRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

int WrappingRadioButton::anchoIndicador() const {
  return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
         style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
}

int WrappingRadioButton::heightForWidth(int width) const {
  const QRect texto =
      fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - anchoIndicador() - 2), 10000), kFlags, text());
  const int indicador = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
  return qMax(texto.height(), indicador) + 4;
}

QSize WrappingRadioButton::sizeHint() const {
  // A caption needing 180 pixels in all gets 180; one needing 500 stops at 300 and grows in height
  // instead.
  const int ancho = qMin(fontMetrics().horizontalAdvance(text()) + anchoIndicador() + 4, 300);
  return QSize(ancho, heightForWidth(ancho));
}

QSize WrappingRadioButton::minimumSizeHint() const {
  return QSize(anchoIndicador() + 20, heightForWidth(anchoIndicador() + 20));
}

void WrappingRadioButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton o;
  initStyleOption(&o);
  o.text.clear();
  // The indicator on the first line, the caption beside it.
  const int altoIndicador = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
  QStyleOptionButton indicador = o;
  const int anchoMarca = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this);
  // Centred over the full height: a 14 pixel mark in a 40 pixel button starts at 13.
  indicador.rect = QRect(0, (height() - altoIndicador) / 2, anchoMarca, altoIndicador);
  p.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicador);
  const QRect texto = rect().adjusted(anchoIndicador(), 0, 0, 0);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(texto, kFlags, text());
  if (hasFocus()) {
    QStyleOptionFocusRect f;
    f.initFrom(this);
    // The frame follows the wrapped text, not the whole button, and is cut to the widget.
    f.rect = fontMetrics().boundingRect(texto, kFlags, text()).adjusted(-1, 0, 1, 0) & rect();
    p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
  }
}

bool WrappingRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }
