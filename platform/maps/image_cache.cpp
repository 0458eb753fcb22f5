/*
 * Answers each request for a map frame from the last image drawn, as far as that image still fits.
 * The new frame is compared with the stored one; the outcome is the stored image, a shifted copy
 * with its bared strips rendered, or a full render through the caller's function.
 */
#include "platform/maps/image_cache.h"

#include <QPainter>
#include <cmath>

namespace maps {

void Frame::mapRect(const QRect& pixels, double& x1, double& y1, double& x2, double& y2) const {
  // Pixel rows grow downwards and map y upwards, hence the minus signs. Width is added to left()
  // because QRect::right() is one pixel short: with left 100 and resX 2, a rectangle at pixel 10,
  // 5 wide, spans 120 to 130.
  x1 = left + pixels.left() * resX;
  x2 = left + (pixels.left() + pixels.width()) * resX;
  y2 = top - pixels.top() * resY;
  y1 = top - (pixels.top() + pixels.height()) * resY;
}

namespace {

bool sameRes(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)); }

// A shift in pixels when it is whole (to a thousandth), else false.
bool wholeShift(double value, int& out) {
  const double r = std::round(value);
  if (std::abs(value - r) > 1e-3) return false;
  out = static_cast<int>(r);
  return true;
}

}  // namespace

const QImage& ImageCache::image(const Frame& frame, const Render& render) {
  const QRect all(QPoint(0, 0), frame.size);
  int dx = 0, dy = 0;
  const bool reusable = valid_ && frame.key == frame_.key && frame.size == frame_.size &&
                        sameRes(frame.resX, frame_.resX) && sameRes(frame.resY, frame_.resY) &&
                        wholeShift((frame_.left - frame.left) / frame.resX, dx) &&
                        wholeShift((frame.top - frame_.top) / frame.resY, dy) &&
                        std::abs(dx) < frame.size.width() && std::abs(dy) < frame.size.height();
  // frame_ stays as it is, so later tiny shifts are still measured from the frame really drawn.
  if (reusable && dx == 0 && dy == 0) return image_;

  // Drawing goes to a new image, so a render that throws leaves the cached one and its frame
  // intact.
  QImage next(frame.size, QImage::Format_ARGB32_Premultiplied);
  next.fill(Qt::transparent);
  QPainter painter(&next);
  if (reusable) {
    // A view moved 3 pixels to the right gives dx = -3: the old image slides left and the column
    // at width - 3 is bared.
    painter.drawImage(dx, dy, image_);
    // The uncovered strips: a column on the side the map came from, then a row.
    QRect column = dx > 0 ? QRect(0, 0, dx, frame.size.height())
                          : QRect(frame.size.width() + dx, 0, -dx, frame.size.height());
    QRect row = dy > 0 ? QRect(0, 0, frame.size.width(), dy)
                       : QRect(0, frame.size.height() + dy, frame.size.width(), -dy);
    for (const QRect& strip : {column, row}) {
      if (strip.isEmpty()) continue;
      painter.save();
      painter.setClipRect(strip);
      render(painter, strip, frame);
      painter.restore();
    }
    ++partial_;
  } else {
    painter.setClipRect(all);
    render(painter, all, frame);
    ++full_;
  }
  painter.end();
  image_ = std::move(next);
  frame_ = frame;
  valid_ = true;
  return image_;
}

void ImageCache::clear() {
  valid_ = false;
  image_ = QImage();
}

}  // namespace maps
