#pragma once

// A check box whose caption wraps onto as many lines as the width leaves it (runs of blanks in
// the caption break it as the text suggests); the whole box answers the mouse.

#include <QCheckBox>

class WrappingCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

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
