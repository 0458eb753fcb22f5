#pragma once

// A tab control whose tabs stand in several rows of equal width (Qt's tab bar has one row). The
// row that holds the current tab moves next to the pages, as the classic tabbed dialog does.
// Changing the current tab, by the user or by the program, emits tabChanged once.

#include <QList>
#include <QString>
#include <QWidget>

class QStackedWidget;

class MultiRowTabWidget : public QWidget {
  Q_OBJECT

 public:
  explicit MultiRowTabWidget(QWidget* parent = nullptr);

  // Tabs of one row; the rows fill in order (a first row of n tabs, then the next).
  void setTabsPerRow(int n);
  int tabsPerRow() const { return tabsPerRow_; }

  // Adds a page; the widget takes it. Returns its index.
  int addTab(QWidget* page, const QString& text);
  int count() const { return static_cast<int>(textos_.size()); }
  QString tabText(int index) const;
  QWidget* page(int index) const;

  int currentIndex() const { return actual_; }
  // Out-of-range indexes are ignored.
  void setCurrentIndex(int index);

  // Where tab index is drawn now, in this widget's coordinates (empty when there is none).
  QRect tabRect(int index) const;
  // Row of the tab counted from the top as drawn now.
  int visualRow(int index) const;

  QSize sizeHint() const override;

 signals:
  void tabChanged(int current, int previous);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  int filas() const;
  int altoTab() const;
  QRect marcoPaginas() const;
  void colocaPaginas();

  QStackedWidget* paginas_;
  QList<QString> textos_;
  int tabsPerRow_ = 3;
  int actual_ = -1;
};
