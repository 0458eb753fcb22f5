#pragma once

#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>

class QPaintDevice;
class QPainter;

namespace maps {

// A drawing surface as the map libraries see it: a paint device, the painter of the paint under
// way on it, the size in drawing units its owner gave it (a printer's scale width and height) and
// its text alignment. Drawing outside a paint opens a painter of its own on the device; the owner
// closes it with release() and is told through the changed handler.
class DeviceContext {
 public:
  explicit DeviceContext(QPaintDevice* device = nullptr);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  void setDevice(QPaintDevice* device);
  QPaintDevice* device() const { return device_; }

  // The painter of the paint under way (null: none). The owner keeps it alive meanwhile.
  void setPainter(QPainter* painter);
  // The painter to draw with now: the owner's, else (when drawing outside a paint is allowed) one
  // opened on the device; null when there is neither.
  QPainter* painter();
  // Picture boxes keep what is drawn between paints; a printer must not start a page by it.
  void setDrawsOutsidePaint(bool allowed) { outside_ = allowed; }
  // Ends a painter that painter() opened outside a paint.
  void release();

  void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }
  // Tells the owner that something was drawn outside a paint.
  void notifyChanged();

  // Size in drawing units: the one set, else the device's size in pixels.
  QSizeF scaleSize() const;
  void setScaleSize(const QSizeF& size) { scaleSize_ = size; }

  // Drawing units per inch across (for the map scale): set, or derived from the device.
  double unitsPerInch() const;
  void setUnitsPerInch(double dpi) { unitsPerInch_ = dpi; }

  // Screens keep drawings in cached images; printers are drawn on directly.
  bool cacheable() const { return cacheable_; }
  void setCacheable(bool cacheable) { cacheable_ = cacheable; }

  int textAlign() const { return textAlign_; }
  void setTextAlign(int align) { textAlign_ = align; }

 private:
  QPaintDevice* device_ = nullptr;
  QPainter* external_ = nullptr;
  std::unique_ptr<QPainter> own_;
  std::function<void()> changed_;
  QSizeF scaleSize_;
  double unitsPerInch_ = 0;
  bool cacheable_ = false;
  bool outside_ = false;
  int textAlign_ = 0;
};

// The text alignment of later text on that surface (0: left and top).
void SetTextAlign(DeviceContext* dc, int align);

}  // namespace maps
