/*
 * Answers which boxes meet a point or a rectangle without testing them all. Building lays a square
 * grid over the common extent and lists each box in every cell it covers; a query looks only into
 * the cells it touches and then tests the boxes found there exactly. Results are positions in the
 * vector given to build, so that vector's order is what gives them meaning.
 */
#include "platform/maps/spatial_index.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace maps {

namespace {
// Rectangles that touch count as meeting (a box of zero width is a line or a point).
bool meets(const QRectF& a, const QRectF& b) {
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}
}  // namespace

void SpatialIndex::build(const QVector<QRectF>& boxes) {
  boxes_ = boxes;
  cells_.clear();
  nx_ = ny_ = 0;
  if (boxes_.isEmpty()) return;
  extent_ = boxes_.first();
  // The extent is widened by hand because QRectF::united ignores null rectangles, which would lose
  // the boxes of single points.
  for (const QRectF& b : boxes_) {
    extent_.setLeft(std::min(extent_.left(), b.left()));
    extent_.setTop(std::min(extent_.top(), b.top()));
    extent_.setRight(std::max(extent_.right(), b.right()));
    extent_.setBottom(std::max(extent_.bottom(), b.bottom()));
  }
  // About two boxes per cell.
  const int side = std::max(1, static_cast<int>(std::sqrt(boxes_.size() / 2.0)));
  nx_ = ny_ = side;
  // The floor keeps cellX and cellY from dividing by zero when all boxes lie on one line or point.
  cw_ = std::max(extent_.width() / nx_, 1e-9);
  ch_ = std::max(extent_.height() / ny_, 1e-9);
  cells_.resize(nx_ * ny_);
  for (int i = 0; i < boxes_.size(); ++i) {
    const QRectF& b = boxes_[i];
    for (int cy = cellY(b.top()); cy <= cellY(b.bottom()); ++cy)
      for (int cx = cellX(b.left()); cx <= cellX(b.right()); ++cx) cells_[cy * nx_ + cx].append(i);
  }
}

int SpatialIndex::cellX(double x) const {
  // The clamp keeps the far edge in the last cell: with extent 0 to 100 and 10 columns, x = 100
  // gives 10 and becomes 9.
  return std::clamp(static_cast<int>((x - extent_.left()) / cw_), 0, nx_ - 1);
}

int SpatialIndex::cellY(double y) const {
  return std::clamp(static_cast<int>((y - extent_.top()) / ch_), 0, ny_ - 1);
}

QVector<int> SpatialIndex::query(const QRectF& rect) const {
  QVector<int> out;
  if (boxes_.isEmpty() || !meets(rect, extent_)) return out;
  if (rect.contains(extent_)) {
    out.resize(boxes_.size());
    std::iota(out.begin(), out.end(), 0);
    return out;
  }
  for (int cy = cellY(rect.top()); cy <= cellY(rect.bottom()); ++cy)
    for (int cx = cellX(rect.left()); cx <= cellX(rect.right()); ++cx)
      for (int i : cells_[cy * nx_ + cx])
        if (meets(boxes_[i], rect)) out.append(i);
  // A box that covers several cells was found once in each of them.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

QVector<int> SpatialIndex::query(double x, double y) const {
  QVector<int> out;
  if (boxes_.isEmpty() || x < extent_.left() || x > extent_.right() || y < extent_.top() ||
      y > extent_.bottom())
    return out;
  // One cell is enough, as a box is listed in every cell it covers. Build appended the positions
  // in ascending order, so no sort is needed.
  for (int i : cells_[cellY(y) * nx_ + cellX(x)]) {
    const QRectF& b = boxes_[i];
    if (x >= b.left() && x <= b.right() && y >= b.top() && y <= b.bottom()) out.append(i);
  }
  return out;
}

}  // namespace maps
