#pragma once

#include <QRectF>
#include <QVector>

namespace maps {

// A fixed grid over a set of rectangles: which of them may meet a point or a rectangle. Built once
// (the features of a map never change), queried on every draw and every pointer move.
class SpatialIndex {
 public:
  void build(const QVector<QRectF>& boxes);

  // Positions of the boxes that meet the rectangle, each once, in ascending order.
  QVector<int> query(const QRectF& rect) const;
  // Positions of the boxes holding the point.
  QVector<int> query(double x, double y) const;

  int size() const { return boxes_.size(); }

 private:
  int cellX(double x) const;
  int cellY(double y) const;

  QVector<QRectF> boxes_;
  QRectF extent_;
  int nx_ = 0, ny_ = 0;
  double cw_ = 1, ch_ = 1;
  QVector<QVector<int>> cells_;
};

}  // namespace maps
