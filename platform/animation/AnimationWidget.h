#pragma once

#include <QImage>
#include <QTimer>
#include <QVector>
#include <QWidget>

// Plays an AVI clip in a window, as an animation control does: open, play (repeating until
// stopped), stop (the current frame stays), close (nothing shown). A clip that cannot be read
// leaves the control empty and open() returns false; nothing else fails.
class AnimationWidget : public QWidget {
  Q_OBJECT
 public:
  explicit AnimationWidget(QWidget* parent = nullptr);

  bool open(const QString& path);
  void play();
  void stop();
  void close();

  bool isPlaying() const { return timer_.isActive(); }
  int frameCount() const { return int(frames_.size()); }
  int currentIndex() const { return index_; }
  int frameIntervalMs() const { return intervalMs_; }
  QImage currentFrame() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void advance();

  QVector<QImage> frames_;
  int index_ = 0;
  int intervalMs_ = 0;
  QTimer timer_;
};
