/*
 * Shows decoded clip frames on a timer. open() loads the whole clip but does not start it; play()
 * starts the repeating timer, whose ticks call advance() to move index_ on and ask for a repaint,
 * and paintEvent() draws the frame at index_. open() closes the old clip before loading, so a
 * failed load leaves the widget stopped and empty.
 */
#include "platform/animation/AnimationWidget.h"

#include <QPainter>

#include "platform/animation/AviClip.h"

AnimationWidget::AnimationWidget(QWidget* parent) : QWidget(parent) {
  connect(&timer_, &QTimer::timeout, this, &AnimationWidget::advance);
}

bool AnimationWidget::open(const QString& path) {
  close();
  std::optional<AviClip> clip = AviClip::load(path);
  if (!clip) return false;
  frames_ = std::move(clip->frames);
  intervalMs_ = clip->frameIntervalMs;
  index_ = 0;
  update();
  return true;
}

void AnimationWidget::play() {
  if (frames_.size() < 2) return;  // one frame: nothing to animate
  timer_.start(intervalMs_);
}

void AnimationWidget::stop() { timer_.stop(); }

void AnimationWidget::close() {
  timer_.stop();
  frames_.clear();
  index_ = 0;
  intervalMs_ = 0;
  update();
}

QImage AnimationWidget::currentFrame() const {
  if (frames_.isEmpty()) return {};
  return frames_[index_];
}

QSize AnimationWidget::sizeHint() const {
  if (frames_.isEmpty()) return QWidget::sizeHint();
  return frames_.front().size();
}

void AnimationWidget::advance() {
  if (frames_.isEmpty()) return;
  // Wraps to the first frame: with 3 frames the index runs 0, 1, 2, 0.
  index_ = (index_ + 1) % int(frames_.size());
  update();
}

void AnimationWidget::paintEvent(QPaintEvent*) {
  if (frames_.isEmpty()) return;
  QPainter p(this);
  const QImage& img = frames_[index_];
  // Centred in the control, as the clips of this program are smaller than their controls.
  const QPoint at((width() - img.width()) / 2, (height() - img.height()) / 2);
  p.drawImage(at, img);
}
