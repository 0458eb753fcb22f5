/*
 * Draws a check box with a wrapped caption and tells layouts how high it must be for a given
 * width. heightForWidth measures with the same kFlags and anchoIndicador that paintEvent draws
 * with, and both size hints take their heights from it.
 */
#include "platform/controls/wrapping_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Announces to layouts that the height depends on the width.
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

int WrappingCheckBox::anchoIndicador() const {
  return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
         style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

int WrappingCheckBox::heightForWidth(int width) const {
  // Two pixels less than paintEvent has, so a line that fits when measured also fits when drawn.
  const QRect texto =
      fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - anchoIndicador() - 2), 10000), kFlags, text());
  const int indicador = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
  // A short caption still leaves room for the mark: a text of 12 and a mark of 16 give 18.
  return qMax(texto.height(), indicador) + 2;
}

QSize WrappingCheckBox::sizeHint() const {
  const int ancho = qMin(fontMetrics().horizontalAdvance(text()) + anchoIndicador() + 4, 300);
  return QSize(ancho, heightForWidth(ancho));
}

QSize WrappingCheckBox::minimumSizeHint() const {
  return QSize(anchoIndicador() + 20, heightForWidth(anchoIndicador() + 20));
}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton o;
  initStyleOption(&o);
  o.text.clear();
  // The mark beside the first line, the caption's lines from the top.
  const int altoIndicador = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
  const int altoLinea = fontMetrics().height();
  QStyleOptionButton marca = o;
  // A mark taller than the text line stays at the top edge instead of starting above it.
  marca.rect = QRect(0, qMax(0, (altoLinea - altoIndicador) / 2),
                     style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this), altoIndicador);
  p.drawPrimitive(QStyle::PE_IndicatorCheckBox, marca);
  const QRect texto = rect().adjusted(anchoIndicador(), 0, 0, 0);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(texto, kFlags, text());
  if (hasFocus()) {
    QStyleOptionFocusRect f;
    f.initFrom(this);
    // Cut to the widget, since widening by a pixel could pass its edge.
    f.rect = fontMetrics().boundingRect(texto, kFlags, text()).adjusted(-1, 0, 1, 0) & rect();
    p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
  }
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }
