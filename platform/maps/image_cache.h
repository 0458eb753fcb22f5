#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

class QPainter;

namespace maps {

// Where an image of the map stands: the map point of its top-left pixel corner, metres per pixel
// across and down, its size, and a key for everything else that changes its look (styles).
struct Frame {
  double left = 0;
  double top = 0;
  double resX = 1;
  double resY = 1;
  QSize size;
  std::uint64_t key = 0;

  // Map rectangle of a pixel rectangle of this frame (x1 < x2, y1 < y2).
  void mapRect(const QRect& pixels, double& x1, double& y1, double& x2, double& y2) const;
};

// A cached image of one frame. A new frame that differs from the last by a whole-pixel pan keeps
// the old pixels, shifted, and draws only the strips the pan uncovered; any other change draws the
// whole image again.
class ImageCache {
 public:
  // Draws the part `pixels` of the frame; the painter is clipped to it.
  using Render = std::function<void(QPainter& painter, const QRect& pixels, const Frame& frame)>;

  const QImage& image(const Frame& frame, const Render& render);
  void clear();

  // How the last images were made (tests and benchmarks read them).
  int fullRenders() const { return full_; }
  int partialRenders() const { return partial_; }

 private:
  bool valid_ = false;
  Frame frame_;
  QImage image_;
  int full_ = 0;
  int partial_ = 0;
};

}  // namespace maps
