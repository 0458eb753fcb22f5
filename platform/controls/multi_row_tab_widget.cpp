/*
 * Draws tabs in rows above a stack of pages and switches pages by mouse or arrow keys. Both ways
 * go through setCurrentIndex, which changes actual_ and the stack together before it emits
 * tabChanged. Tab positions are not stored: visualRow and tabRect work them out from actual_, the
 * tab count and the widget's size. Painting and hit testing share tabRect, so a click meets the
 * tab as it is drawn.
 */
#include "platform/controls/multi_row_tab_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

MultiRowTabWidget::MultiRowTabWidget(QWidget* parent) : QWidget(parent), paginas_(new QStackedWidget(this)) {
  setFocusPolicy(Qt::StrongFocus);
  paginas_->setObjectName(QStringLiteral("qt_pages"));
}

void MultiRowTabWidget::setTabsPerRow(int n) {
  // At least 1, because the row and column arithmetic divides by it.
  tabsPerRow_ = qMax(1, n);
  colocaPaginas();
  update();
}

int MultiRowTabWidget::addTab(QWidget* page, const QString& text) {
  textos_.append(text);
  paginas_->addWidget(page);
  // The first page becomes current without tabChanged, since there was no earlier tab to report.
  if (actual_ < 0) {
    actual_ = 0;
    paginas_->setCurrentIndex(0);
  }
  colocaPaginas();
  update();
  return count() - 1;
}

QString MultiRowTabWidget::tabText(int index) const {
  return index >= 0 && index < count() ? textos_[index] : QString();
}

QWidget* MultiRowTabWidget::page(int index) const { return paginas_->widget(index); }

void MultiRowTabWidget::setCurrentIndex(int index) {
  // Choosing the current tab again stops here, so the signal stands for a real change.
  if (index < 0 || index >= count() || index == actual_) return;
  const int anterior = actual_;
  actual_ = index;
  paginas_->setCurrentIndex(index);
  update();
  emit tabChanged(actual_, anterior);
}

// Rounds up: 7 tabs at 3 per row give (7 + 2) / 3 = 3 rows. Without tabs the height of one row is
// still kept.
int MultiRowTabWidget::filas() const { return count() == 0 ? 1 : (count() + tabsPerRow_ - 1) / tabsPerRow_; }

int MultiRowTabWidget::altoTab() const { return fontMetrics().height() + 10; }

int MultiRowTabWidget::visualRow(int index) const {
  if (index < 0 || index >= count()) return -1;
  // The rows turn round so that the current tab's row is the last one, next to the pages.
  const int n = filas();
  const int filaActual = actual_ < 0 ? n - 1 : actual_ / tabsPerRow_;
  const int fila = index / tabsPerRow_;
  // With 3 rows and the current tab in row 0, row 0 gives -1, which adding n folds to 2 (the
  // bottom); row 1 goes to 0 and row 2 to 1.
  return ((fila - filaActual - 1) % n + n) % n;
}

QRect MultiRowTabWidget::tabRect(int index) const {
  const int fila = visualRow(index);
  if (fila < 0) return {};
  const int columna = index % tabsPerRow_;
  const int ancho = width() / tabsPerRow_;
  const int izquierda = columna * ancho;
  // The last column takes what the division leaves over: a width of 100 with 3 columns gives 33,
  // 33 and 34.
  const int derecha = columna == tabsPerRow_ - 1 ? width() : izquierda + ancho;
  return QRect(izquierda, fila * altoTab(), derecha - izquierda, altoTab());
}

QRect MultiRowTabWidget::marcoPaginas() const {
  const int arriba = filas() * altoTab();
  // When the widget is lower than its tab rows, the height stays at 0 instead of going negative.
  return QRect(0, arriba, width(), qMax(0, height() - arriba));
}

// The inset of 2 pixels on each side leaves the painted frame visible round the pages; sizeHint
// adds the same 4 pixels back.
void MultiRowTabWidget::colocaPaginas() { paginas_->setGeometry(marcoPaginas().adjusted(2, 2, -2, -2)); }

QSize MultiRowTabWidget::sizeHint() const {
  QSize s = paginas_->sizeHint();
  return QSize(s.width() + 4, s.height() + 4 + filas() * altoTab());
}

void MultiRowTabWidget::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionTabWidgetFrame marco;
  marco.initFrom(this);
  marco.rect = marcoPaginas();
  marco.shape = QTabBar::RoundedNorth;
  p.drawPrimitive(QStyle::PE_FrameTabWidget, marco);
  for (int i = 0; i < count(); ++i) {
    QStyleOptionTab o;
    o.initFrom(this);
    o.shape = QTabBar::RoundedNorth;
    o.rect = tabRect(i);
    o.text = textos_[i];
    o.row = visualRow(i);
    const int columna = i % tabsPerRow_;
    // A last row may be short: of 7 tabs at 3 per row, tab 6 gets min(3, 7 - 6) = 1 and is drawn
    // as the only one in its row.
    const int enFila = qMin(tabsPerRow_, count() - (i / tabsPerRow_) * tabsPerRow_);
    o.position = enFila == 1             ? QStyleOptionTab::OnlyOneTab
                 : columna == 0          ? QStyleOptionTab::Beginning
                 : columna == enFila - 1 ? QStyleOptionTab::End
                                         : QStyleOptionTab::Middle;
    // initFrom copies the widget's focus state into every tab's option, so it is cleared here and
    // set again just for the current tab.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (i == actual_) {
      o.state |= QStyle::State_Selected;
      if (hasFocus()) o.state |= QStyle::State_HasFocus;
    }
    p.drawControl(QStyle::CE_TabBarTab, o);
    if (i == actual_ && hasFocus()) {
      QStyleOptionFocusRect f;
      f.initFrom(this);
      f.rect = o.rect.adjusted(4, 4, -4, -4);
      p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
    }
  }
}

void MultiRowTabWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    for (int i = 0; i < count(); ++i) {
      if (tabRect(i).contains(e->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        setCurrentIndex(i);
        return;
      }
    }
  }
  QWidget::mousePressEvent(e);
}

void MultiRowTabWidget::keyPressEvent(QKeyEvent* e) {
  if (count() > 0 && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
    const int paso = e->key() == Qt::Key_Left ? -1 : 1;
    // Adding count() keeps the step left from going negative: from tab 0 of 4, (0 - 1 + 4) % 4 =
    // 3, the last tab.
    setCurrentIndex((actual_ + paso + count()) % count());
    return;
  }
  QWidget::keyPressEvent(e);
}

void MultiRowTabWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  colocaPaginas();
}

void MultiRowTabWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The row height comes from the font, so a new font moves the top of the pages.
  if (e->type() == QEvent::FontChange) {
    colocaPaginas();
    update();
  }
}
