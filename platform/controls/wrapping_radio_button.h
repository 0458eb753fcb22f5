#pragma once

// An option button whose caption wraps onto as many lines as the width leaves it; the whole
// button answers the mouse.

#include <QRadioButton>

class WrappingRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  explicit WrappingRadioButton(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  int anchoIndicador() const;
};
