/*
 * Builds the check box and the option button from one template, whose differences come from the
 * kMedidas entry chosen by the base class at compile time. Layouts get their height from
 * heightForWidth, and paintEvent then draws the mark and the wrapped caption in the space given.
 * Both use the same text flags and the same anchoIndicador, so a change to one side alone would
 * make the measured height disagree with the drawn text.
 */
#include "platform/controls/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

struct Medidas {
  QStyle::PixelMetric ancho, alto, separacion;
  QStyle::PrimitiveElement marca;
  int flags;
  int margenAlto;
  bool marcaEnPrimeraLinea;
};

// An "&" in the caption marks its shortcut letter and takes no room, so measuring needs this flag
// as much as drawing does.
constexpr int kTexto = Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The general entry is all zeros, without word wrap; another kind of button needs a specialisation
// of its own.
template <class Boton>
constexpr Medidas kMedidas = {};

template <>
constexpr Medidas kMedidas<QCheckBox> = {QStyle::PM_IndicatorWidth,
                                         QStyle::PM_IndicatorHeight,
                                         QStyle::PM_CheckBoxLabelSpacing,
                                         QStyle::PE_IndicatorCheckBox,
                                         kTexto | Qt::AlignTop,
                                         2,
                                         true};

template <>
constexpr Medidas kMedidas<QRadioButton> = {QStyle::PM_ExclusiveIndicatorWidth,
                                            QStyle::PM_ExclusiveIndicatorHeight,
                                            QStyle::PM_RadioButtonLabelSpacing,
                                            QStyle::PE_IndicatorRadioButton,
                                            kTexto | Qt::AlignVCenter,
                                            4,
                                            false};

}  // namespace

template <class Boton>
WrappingButton<Boton>::WrappingButton(const QString& text, QWidget* parent) : Boton(text, parent) {
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  this->setSizePolicy(p);
}

template <class Boton>
int WrappingButton<Boton>::anchoIndicador() const {
  const Medidas& m = kMedidas<Boton>;
  return this->style()->pixelMetric(m.ancho, nullptr, this) +
         this->style()->pixelMetric(m.separacion, nullptr, this);
}

template <class Boton>
int WrappingButton<Boton>::heightForWidth(int width) const {
  const Medidas& m = kMedidas<Boton>;
  // The caption is measured 2 pixels narrower than it is painted: at width 120 with 20 for the
  // mark and gap, 98 against 100. The minimum of 1 keeps the rectangle valid in very narrow
  // widgets, and the height of 10000 leaves room for the lines.
  const QRect texto = this->fontMetrics().boundingRect(
      QRect(0, 0, qMax(1, width - anchoIndicador() - 2), 10000), m.flags, this->text());
  const int indicador = this->style()->pixelMetric(m.alto, nullptr, this);
  return qMax(texto.height(), indicador) + m.margenAlto;
}

template <class Boton>
QSize WrappingButton<Boton>::sizeHint() const {
  // The hint is the caption on one line, up to 300 pixels; a longer caption wraps at that width
  // and gets the height for it.
  const int ancho = qMin(this->fontMetrics().horizontalAdvance(this->text()) + anchoIndicador() + 4, 300);
  return QSize(ancho, heightForWidth(ancho));
}

template <class Boton>
QSize WrappingButton<Boton>::minimumSizeHint() const {
  // The height belongs to this narrow width, so a long caption can ask for a greater minimum
  // height than sizeHint gives.
  return QSize(anchoIndicador() + 20, heightForWidth(anchoIndicador() + 20));
}

template <class Boton>
void WrappingButton<Boton>::paintEvent(QPaintEvent*) {
  const Medidas& m = kMedidas<Boton>;
  QStylePainter p(this);
  QStyleOptionButton o;
  this->initStyleOption(&o);
  o.text.clear();
  const int altoIndicador = this->style()->pixelMetric(m.alto, nullptr, this);
  // The mark is centred in one text line or in the whole height. With a mark of 13, a line of 17
  // puts it at y = 2, while a height of 40 puts it at 13.
  const int alrededor = m.marcaEnPrimeraLinea ? this->fontMetrics().height() : this->height();
  QStyleOptionButton marca = o;
  marca.rect = QRect(0, qMax(0, (alrededor - altoIndicador) / 2),
                     this->style()->pixelMetric(m.ancho, nullptr, this), altoIndicador);
  p.drawPrimitive(m.marca, marca);
  const QRect texto = this->rect().adjusted(anchoIndicador(), 0, 0, 0);
  p.setPen(this->palette().color(QPalette::WindowText));
  p.drawText(texto, m.flags, this->text());
  if (this->hasFocus()) {
    QStyleOptionFocusRect f;
    f.initFrom(this);
    f.rect =
        this->fontMetrics().boundingRect(texto, m.flags, this->text()).adjusted(-1, 0, 1, 0) & this->rect();
    p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
  }
}

template <class Boton>
bool WrappingButton<Boton>::hitButton(const QPoint& pos) const {
  return this->rect().contains(pos);
}

// The header declares both instantiations extern, so users of the header link against the code
// produced here.
template class WrappingButton<QCheckBox>;
template class WrappingButton<QRadioButton>;
