#pragma once

// The raster-image library: one image opened from a file GDAL can read, painted on a device so
// that its map window fills its device window.

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <memory>

#include "platform/maps/device_context.h"
#include "platform/maps/image_cache.h"

class QWidget;

namespace maps {
class RasterFile;
}

namespace xecw {

class Image {
 public:
  // Error number of a file that is there but is no raster GDAL can read.
  static constexpr int kUnreadable = 75;

  Image();
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Path of the raster open; empty when none.
  const QString& URL() const { return url_; }
  // Opens the raster (empty: closes it); throws RunTimeError when it cannot be read.
  void setURL(const QString& path);

  // Client size in pixels of a window.
  QSize clientSize(const QWidget* window) const;
  // The map rectangle to paint (any two opposite corners) and the device rectangle it fills.
  void setMapWindow(double x1, double y1, double x2, double y2);
  void setDeviceWindow(int x1, int y1, int x2, int y2);
  const QRectF& mapWindow() const { return mapWindow_; }
  const QRect& deviceWindow() const { return deviceWindow_; }

  // Paints the map window of the raster into the device window (nothing when no raster is open).
  void Pinta(maps::DeviceContext* dc);

  // Map bounds of the raster (top() is the lowest y).
  QRectF extent() const;
  // The raster's pixels over a map rectangle, at the given size; transparent outside it.
  QImage read(double left, double top, double right, double bottom, const QSize& size) const;

  const maps::ImageCache& cache() const { return cache_; }

 private:
  void close();
  QImage readFromFile(double left, double top, double right, double bottom, const QSize& size) const;

  QString url_;
  std::unique_ptr<maps::RasterFile> raster_;
  double gt_[6] = {0, 1, 0, 0, 0, -1};
  int width_ = 0, height_ = 0;
  // A reduced copy of the whole raster, read once, for views coarser than it.
  QImage overview_;
  double overviewRes_ = 0;
  QRectF mapWindow_;
  QRect deviceWindow_;
  maps::ImageCache cache_;
  std::uint64_t serial_;
};

}  // namespace xecw
