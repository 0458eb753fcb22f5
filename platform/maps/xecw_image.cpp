/*
 * Opens one georeferenced raster and paints a map rectangle of it into a device rectangle. Opening
 * reads the size and affine coefficients and, for a large file without overviews, a reduced copy;
 * later reads choose between that copy and the file by the resolution asked for. Painting on a
 * cacheable device goes through the image cache, which calls back for the parts it lacks, while
 * other devices get a direct read. Map rectangles are held with top() as the lowest y, so calls
 * that want the upper edge first pass bottom().
 */
#include "platform/maps/xecw_image.h"

#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/base/caseless_path.h"
#include "platform/base/run_time_error.h"
#include "platform/maps/gdal_backend.h"

namespace xecw {

namespace {
const QString kSource = QStringLiteral("XECW");
constexpr int kOverviewSide = 2048;
// Shared by all images, so that no two opened rasters get the same cache key.
std::atomic<std::uint64_t> g_serial{1};
}  // namespace

Image::Image() : serial_(g_serial++) {}
Image::~Image() { close(); }

void Image::close() {
  // The map and device windows are kept, so the next raster opened is painted in the same place.
  raster_.reset();
  url_.clear();
  overview_ = QImage();
  overviewRes_ = 0;
  cache_.clear();
}

void Image::setURL(const QString& path) {
  // The old raster goes first: a path that is empty or cannot be opened leaves the image closed.
  close();
  if (path.isEmpty()) return;
  const QString file = caseless::resolve(path);
  // Checked before gdal() is called, so a missing file does not load the module.
  if (!QFileInfo(file).isFile())
    throw RunTimeError(53, kSource, QStringLiteral("No se encuentra el fichero: %1").arg(path));
  maps::GdalBackend::Status status = maps::GdalBackend::Status::Ok;
  raster_ = maps::gdal(kSource).openRaster(file, &status);
  if (status == maps::GdalBackend::Status::NotGeoreferenced)
    throw RunTimeError(kUnreadable, kSource,
                       QStringLiteral("La imagen no está georreferenciada: %1").arg(path));
  if (!raster_)
    throw RunTimeError(kUnreadable, kSource, QStringLiteral("No se puede leer la imagen: %1").arg(path));
  std::copy_n(raster_->geoTransform(), 6, gt_);
  width_ = raster_->width();
  height_ = raster_->height();
  url_ = path;
  serial_ = g_serial++;
  // Without overviews in the file a large raster would be read whole at every full view.
  const bool hasOverviews = raster_->hasOverviews();
  if (!hasOverviews && std::max(width_, height_) > kOverviewSide) {
    // The longer side becomes 2048: a raster of 8192 by 4096 has factor 0.25 and a copy of 2048 by
    // 1024. The max with 1 keeps a very narrow raster from getting an empty side.
    const double factor = double(kOverviewSide) / std::max(width_, height_);
    const QSize size(std::max(1, int(width_ * factor)), std::max(1, int(height_ * factor)));
    const QRectF e = extent();
    overview_ = readFromFile(e.left(), e.bottom(), e.right(), e.top(), size);
    overviewRes_ = e.width() / size.width();
  }
}

QSize Image::clientSize(const QWidget* window) const { return window ? window->size() : QSize(); }

void Image::setMapWindow(double x1, double y1, double x2, double y2) {
  mapWindow_ =
      QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

void Image::setDeviceWindow(int x1, int y1, int x2, int y2) {
  deviceWindow_ =
      QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
}

QRectF Image::extent() const {
  const double x1 = gt_[0], x2 = gt_[0] + gt_[1] * width_;
  // gt_[5] is negative in a north-up raster: from 1000 with -2 over 100 rows, y runs down to 800,
  // so the corners are sorted.
  const double y1 = gt_[3], y2 = gt_[3] + gt_[5] * height_;
  return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

QImage Image::readFromFile(double left, double top, double right, double bottom, const QSize& size) const {
  QImage out(size, QImage::Format_RGBA8888);
  out.fill(Qt::transparent);
  // RasterFile::read needs left < right and bottom < top; anything else gives a transparent image
  // instead of an error.
  if (!raster_ || size.isEmpty() || right <= left || top <= bottom) return out;
  if (!raster_->read(left, top, right, bottom, out))
    throw RunTimeError(75, kSource, QStringLiteral("Error al leer la imagen: %1").arg(url_));
  return out;
}

QImage Image::read(double left, double top, double right, double bottom, const QSize& size) const {
  // If one pixel of the copy covers 4 metres, a view of 5000 metres in 1000 pixels asks for 5 and
  // uses the copy; at 2 metres per pixel the file is read.
  if (!overview_.isNull() && size.width() > 0 && (right - left) / size.width() >= overviewRes_) {
    // Coarser than the reduced copy: take it from there.
    const QRectF e = extent();
    const double sx = overview_.width() / e.width(), sy = overview_.height() / e.height();
    // Rows of the copy count from the highest y, which is e.bottom().
    const QRectF source((left - e.left()) * sx, (e.bottom() - top) * sy, (right - left) * sx,
                        (top - bottom) * sy);
    QImage out(size, QImage::Format_RGBA8888_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), overview_, source);
    return out;
  }
  return readFromFile(left, top, right, bottom, size);
}

void Image::Pinta(maps::DeviceContext* dc) {
  // Empty windows are refused here, as the resolutions below divide by the device size and the
  // cache divides by the resolutions.
  if (!raster_ || !dc || deviceWindow_.isEmpty() || mapWindow_.isEmpty()) return;
  QPainter* p = dc->painter();
  if (!p) return;
  const QRectF& m = mapWindow_;
  if (dc->cacheable()) {
    maps::Frame f;
    f.left = m.left();
    f.top = m.bottom();
    f.resX = m.width() / deviceWindow_.width();
    f.resY = m.height() / deviceWindow_.height();
    f.size = deviceWindow_.size();
    // The serial changes with each raster opened, so pixels of an earlier one cannot be reused.
    f.key = serial_;
    const QImage& image =
        cache_.image(f, [this](QPainter& painter, const QRect& pixels, const maps::Frame& fr) {
          double x1, y1, x2, y2;
          fr.mapRect(pixels, x1, y1, x2, y2);
          // mapRect gives y1 < y2, and read takes the upper edge first, hence y2 before y1.
          painter.drawImage(pixels.topLeft(), read(x1, y2, x2, y1, pixels.size()));
        });
    p->drawImage(deviceWindow_.topLeft(), image);
  } else {
    // A printer: no finer than the raster itself, the painter stretches it.
    const double nativeRes = std::abs(gt_[1]);
    QSize size = deviceWindow_.size();
    const double devRes = m.width() / size.width();
    // For 1000 metres on 5000 device pixels (0.2 each) and a raster of 0.5 metres, 2000 pixels
    // across are read, not 5000.
    if (devRes < nativeRes)
      size = QSize(std::max(1, int(std::ceil(m.width() / nativeRes))),
                   std::max(1, int(std::ceil(m.height() / nativeRes))));
    p->drawImage(QRectF(deviceWindow_), read(m.left(), m.bottom(), m.right(), m.top(), size));
  }
  dc->notifyChanged();
}

}  // namespace xecw
