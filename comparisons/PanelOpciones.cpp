/*
 * Slides a content widget behind a smaller fixed viewport, with a scroll bar for each direction.
 * Offsets are kept in twips as zero or negative numbers in top_ and left_, while the bars hold the
 * same distance as a positive value. A bar's change goes through PonTop or PonLeft, which move the
 * content; AjustaBarras decides which bars show and then has AseguraVisible bring a given option
 * into view.
 */
#include "comparisons/PanelOpciones.h"

#include <QScrollBar>
#include <cstdlib>

#include "core/Colores.h"
#include "platform/base/twips.h"

namespace {

constexpr int kAncho = 3255;  // viewport, borderless: inner size = outer size
constexpr int kAlto = 3855;
constexpr int kAnchoContenido = 3015;
constexpr int kGrosorBarra = 255;
// Extra room asked for beyond an option's bottom or left edge before it counts as in view.
constexpr int kMargen = 1000;

QRect Twips(int left, int top, int width, int height) { return twips::rect(left, top, width, height); }

int Tw(int pixels) { return twips::fromPixels(pixels); }
int Px(int t) { return twips::toPixels(t); }

}  // namespace

PanelOpciones::PanelOpciones(const QString& sufijo, int altoContenido, QWidget* parent)
    : QWidget(parent), anchoContenido_(kAnchoContenido), altoContenido_(altoContenido) {
  setObjectName(QStringLiteral("picMainPanel") + sufijo);
  Colores::Pinta(this, Colores::VerdeOscuro);
  resize(Px(kAncho), Px(kAlto));
  contenido_ = new QWidget(this);
  contenido_->setObjectName(QStringLiteral("picScrollPanel") + sufijo);
  Colores::Pinta(contenido_, Colores::VerdeOscuro);
  contenido_->setGeometry(Twips(0, 0, anchoContenido_, altoContenido_));

  vertical_ = new QScrollBar(Qt::Vertical, this);
  vertical_->setObjectName(QStringLiteral("VScroll") + sufijo);
  vertical_->setGeometry(Twips(3000, 0, kGrosorBarra, 3615));
  // The bar's values are twips, so a value can be used directly as an offset.
  vertical_->setRange(0, 3200);
  vertical_->setSingleStep(500);
  vertical_->setPageStep(500);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  horizontal_->setObjectName(QStringLiteral("HScroll") + sufijo);
  horizontal_->setGeometry(Twips(0, 3600, 3015, kGrosorBarra));
  horizontal_->setRange(0, 500);
  horizontal_->setSingleStep(500);
  horizontal_->setPageStep(500);
  // Both while the thumb is dragged and after every change.
  connect(vertical_, &QScrollBar::valueChanged, this, [this](int v) { PonTop(-v); });
  connect(horizontal_, &QScrollBar::valueChanged, this, [this](int v) { PonLeft(-v); });
}

// Moves the content only. A caller other than the bar must also set the bar's value.
void PanelOpciones::PonTop(int twips) {
  top_ = twips;
  contenido_->move(Px(left_), Px(top_));
}

void PanelOpciones::PonLeft(int twips) {
  left_ = twips;
  contenido_->move(Px(left_), Px(top_));
}

// The horizontal bar is settled first, because its height shortens the vertical one.
// AseguraVisible comes last, since it subtracts the bars that are showing.
void PanelOpciones::AjustaBarras(QWidget* visible) {
  if (anchoContenido_ >= kAncho) {
    horizontal_->setVisible(true);
    vertical_->resize(vertical_->width(), Px(kAlto - Tw(horizontal_->height())));
  } else {
    horizontal_->setVisible(false);
    vertical_->resize(vertical_->width(), Px(kAlto));
  }
  if (altoContenido_ >= kAlto) {
    vertical_->setVisible(true);
    horizontal_->resize(Px(kAncho - Tw(vertical_->width())), horizontal_->height());
  } else {
    vertical_->setVisible(false);
    horizontal_->resize(Px(kAncho), horizontal_->height());
  }
  AseguraVisible(visible);
}

void PanelOpciones::AseguraVisible(QWidget* opcion) {
  if (!opcion) return;
  // The geometry is relative to the option's parent, so the option must lie directly in the
  // content widget.
  const QRect g = opcion->geometry();
  // Vertical.
  {
    const int necesario = Tw(g.top()) + Tw(g.height()) + kMargen;
    // isVisibleTo also answers correctly before the window is on screen, when isVisible would be
    // false.
    const int mostrado =
        std::abs(top_) + kAlto - (horizontal_->isVisibleTo(this) ? Tw(horizontal_->height()) : 0);
    // With top_ at 0, no horizontal bar and an option ending at 4500, 5500 is needed and 3855
    // shown, so the content moves to -1645 and the bar to 1645.
    if (necesario > mostrado) {
      PonTop(top_ - (necesario - mostrado));
      vertical_->setValue(std::abs(top_));
    } else if (kAlto > necesario) {
      PonTop(0);
      vertical_->setValue(0);
    } else if (mostrado - kAlto > necesario) {
      PonTop(top_ + (mostrado - necesario));
      vertical_->setValue(std::abs(top_));
    }
  }
  // Horizontal: the option's width does not count.
  {
    // Same steps as above, measured from the left edge.
    const int necesario = Tw(g.left()) + kMargen;
    const int mostrado =
        std::abs(left_) + kAncho - (vertical_->isVisibleTo(this) ? Tw(vertical_->width()) : 0);
    if (necesario > mostrado) {
      PonLeft(left_ - (necesario - mostrado));
      horizontal_->setValue(std::abs(left_));
    } else if (kAncho > necesario) {
      PonLeft(0);
      horizontal_->setValue(0);
    } else if (mostrado - kAncho > necesario) {
      PonLeft(left_ + (mostrado - necesario));
      horizontal_->setValue(std::abs(left_));
    }
  }
}
