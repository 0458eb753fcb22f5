#pragma once

// A check box or option button whose caption wraps onto as many lines as the width leaves it (runs
// of blanks in the caption break it as the text suggests); the whole button answers the mouse.
// The two kinds differ only in their style metrics, where the mark stands and how the caption is
// aligned: check boxes put the mark beside the first line and the caption from the top, option
// buttons centre both in the height.

#include <QCheckBox>
#include <QRadioButton>

template <class Boton>
class WrappingButton : public Boton {
 public:
  explicit WrappingButton(const QString& text, QWidget* parent = nullptr);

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

using WrappingCheckBox = WrappingButton<QCheckBox>;
using WrappingRadioButton = WrappingButton<QRadioButton>;

extern template class WrappingButton<QCheckBox>;
extern template class WrappingButton<QRadioButton>;
