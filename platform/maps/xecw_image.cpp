#include "platform/maps/xecw_image.h"

#include <gdal_priv.h>

#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/base/caseless_path.h"
#include "platform/base/run_time_error.h"

namespace xecw {

namespace {
const QString kSource = QStringLiteral("XECW");
constexpr int kOverviewSide = 2048;
std::atomic<std::uint64_t> g_serial{1};
}  // namespace

Image::Image() : serial_(g_serial++) {}
Image::~Image() { close(); }

void Image::close() {
  if (ds_) GDALClose(ds_);
  ds_ = nullptr;
  url_.clear();
  overview_ = QImage();
  overviewRes_ = 0;
  cache_.clear();
}

void Image::setURL(const QString& path) {
  close();
  if (path.isEmpty()) return;
  const QString file = caseless::resolve(path);
  if (!QFileInfo(file).isFile())
    throw RunTimeError(53, kSource, QStringLiteral("No se encuentra el fichero: %1").arg(path));
  GDALAllRegister();
  // The data tree is read only: no side files beside the rasters.
  CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
  CPLPushErrorHandler(CPLQuietErrorHandler);
  ds_ = static_cast<GDALDataset*>(
      GDALOpenEx(file.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  CPLPopErrorHandler();
  if (!ds_ || ds_->GetRasterCount() == 0) {
    close();
    throw RunTimeError(kUnreadable, kSource, QStringLiteral("No se puede leer la imagen: %1").arg(path));
  }
  if (ds_->GetGeoTransform(gt_) != CE_None || gt_[2] != 0 || gt_[4] != 0) {
    close();
    throw RunTimeError(kUnreadable, kSource,
                       QStringLiteral("La imagen no está georreferenciada: %1").arg(path));
  }
  width_ = ds_->GetRasterXSize();
  height_ = ds_->GetRasterYSize();
  url_ = path;
  serial_ = g_serial++;
  // Without overviews in the file a large raster would be read whole at every full view.
  const bool hasOverviews = ds_->GetRasterBand(1)->GetOverviewCount() > 0;
  if (!hasOverviews && std::max(width_, height_) > kOverviewSide) {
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
  const double y1 = gt_[3], y2 = gt_[3] + gt_[5] * height_;
  return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

QImage Image::readFromFile(double left, double top, double right, double bottom, const QSize& size) const {
  QImage out(size, QImage::Format_RGBA8888);
  out.fill(Qt::transparent);
  if (!ds_ || size.isEmpty() || right <= left || top <= bottom) return out;
  // Raster pixel window of the map rectangle, clipped to the raster.
  const double px1 = (left - gt_[0]) / gt_[1], px2 = (right - gt_[0]) / gt_[1];
  const double py1 = (top - gt_[3]) / gt_[5], py2 = (bottom - gt_[3]) / gt_[5];
  const double rx1 = std::max(0.0, std::min(px1, px2)), rx2 = std::min<double>(width_, std::max(px1, px2));
  const double ry1 = std::max(0.0, std::min(py1, py2)), ry2 = std::min<double>(height_, std::max(py1, py2));
  if (rx2 <= rx1 || ry2 <= ry1) return out;
  // Matching part of the output.
  const double sx = size.width() / std::abs(px2 - px1), sy = size.height() / std::abs(py2 - py1);
  const int ox1 = int(std::lround((rx1 - std::min(px1, px2)) * sx));
  const int oy1 = int(std::lround((ry1 - std::min(py1, py2)) * sy));
  const int ox2 = std::min(size.width(), int(std::lround((rx2 - std::min(px1, px2)) * sx)));
  const int oy2 = std::min(size.height(), int(std::lround((ry2 - std::min(py1, py2)) * sy)));
  const int ow = ox2 - ox1, oh = oy2 - oy1;
  if (ow <= 0 || oh <= 0) return out;

  GDALRasterIOExtraArg extra;
  INIT_RASTERIO_EXTRA_ARG(extra);
  extra.eResampleAlg = GRIORA_NearestNeighbour;
  extra.bFloatingPointWindowValidity = TRUE;
  extra.dfXOff = rx1;
  extra.dfYOff = ry1;
  extra.dfXSize = rx2 - rx1;
  extra.dfYSize = ry2 - ry1;
  const int xoff = int(std::floor(rx1)), yoff = int(std::floor(ry1));
  const int xsize = std::max(1, std::min(width_ - xoff, int(std::ceil(rx2)) - xoff));
  const int ysize = std::max(1, std::min(height_ - yoff, int(std::ceil(ry2)) - yoff));
  GByte* base = out.bits() + oy1 * out.bytesPerLine() + ox1 * 4;
  const GSpacing line = out.bytesPerLine();
  const int bands = ds_->GetRasterCount();
  CPLErr err = CE_None;
  CPLPushErrorHandler(CPLQuietErrorHandler);
  if (bands >= 3) {
    int list[4] = {1, 2, 3, 4};
    const bool alpha = bands >= 4 && ds_->GetRasterBand(4)->GetColorInterpretation() == GCI_AlphaBand;
    if (!alpha)
      for (int y = oy1; y < oy2; ++y) {
        GByte* row = out.scanLine(y) + ox1 * 4;
        for (int x = 0; x < ow; ++x) row[x * 4 + 3] = 255;
      }
    err = ds_->RasterIO(GF_Read, xoff, yoff, xsize, ysize, base, ow, oh, GDT_Byte, alpha ? 4 : 3, list, 4,
                        line, 1, &extra);
  } else {
    GDALRasterBand* band = ds_->GetRasterBand(1);
    std::vector<GByte> values(size_t(ow) * oh);
    err = band->RasterIO(GF_Read, xoff, yoff, xsize, ysize, values.data(), ow, oh, GDT_Byte, 1, ow, &extra);
    int hasNoData = 0;
    const double noData = band->GetNoDataValue(&hasNoData);
    const GDALColorTable* table = band->GetColorTable();
    QRgb lut[256];
    for (int i = 0; i < 256; ++i) {
      if (table && i < table->GetColorEntryCount()) {
        const GDALColorEntry* e = table->GetColorEntry(i);
        lut[i] = qRgba(e->c1, e->c2, e->c3, e->c4);
      } else {
        lut[i] = qRgba(i, i, i, 255);
      }
    }
    if (hasNoData && noData >= 0 && noData < 256) lut[int(noData)] = qRgba(0, 0, 0, 0);
    for (int y = 0; y < oh; ++y) {
      GByte* row = base + y * line;
      const GByte* src = values.data() + size_t(y) * ow;
      for (int x = 0; x < ow; ++x) {
        const QRgb c = lut[src[x]];
        row[x * 4] = GByte(qRed(c));
        row[x * 4 + 1] = GByte(qGreen(c));
        row[x * 4 + 2] = GByte(qBlue(c));
        row[x * 4 + 3] = GByte(qAlpha(c));
      }
    }
  }
  CPLPopErrorHandler();
  if (err != CE_None)
    throw RunTimeError(75, kSource, QStringLiteral("Error al leer la imagen: %1").arg(url_));
  return out;
}

QImage Image::read(double left, double top, double right, double bottom, const QSize& size) const {
  if (!overview_.isNull() && size.width() > 0 && (right - left) / size.width() >= overviewRes_) {
    // Coarser than the reduced copy: take it from there.
    const QRectF e = extent();
    const double sx = overview_.width() / e.width(), sy = overview_.height() / e.height();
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
  if (!ds_ || !dc || deviceWindow_.isEmpty() || mapWindow_.isEmpty()) return;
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
    f.key = serial_;
    const QImage& image =
        cache_.image(f, [this](QPainter& painter, const QRect& pixels, const maps::Frame& fr) {
          double x1, y1, x2, y2;
          fr.mapRect(pixels, x1, y1, x2, y2);
          painter.drawImage(pixels.topLeft(), read(x1, y2, x2, y1, pixels.size()));
        });
    p->drawImage(deviceWindow_.topLeft(), image);
  } else {
    // A printer: no finer than the raster itself, the painter stretches it.
    const double nativeRes = std::abs(gt_[1]);
    QSize size = deviceWindow_.size();
    const double devRes = m.width() / size.width();
    if (devRes < nativeRes)
      size = QSize(std::max(1, int(std::ceil(m.width() / nativeRes))),
                   std::max(1, int(std::ceil(m.height() / nativeRes))));
    p->drawImage(QRectF(deviceWindow_), read(m.left(), m.bottom(), m.right(), m.top(), size));
  }
  dc->notifyChanged();
}

}  // namespace xecw
