/*
 * Lends out a painter for the surface: the owner's during a paint, otherwise one opened on the
 * device and kept until release(). Changing the device ends that painter first, as it must not
 * stay active on the old one.
 */
#include "platform/maps/device_context.h"

#include <QPaintDevice>
#include <QPainter>

namespace maps {

DeviceContext::DeviceContext(QPaintDevice* device) : device_(device) {}

DeviceContext::~DeviceContext() { release(); }

void DeviceContext::setDevice(QPaintDevice* device) {
  release();
  device_ = device;
}

void DeviceContext::setPainter(QPainter* painter) {
  // A paint device takes one active painter at a time, so the one opened here gives way to the
  // owner's.
  if (painter) release();
  external_ = painter;
}

QPainter* DeviceContext::painter() {
  if (external_) return external_;
  if (own_) return own_.get();
  if (!device_ || !outside_) return nullptr;
  own_ = std::make_unique<QPainter>();
  if (!own_->begin(device_)) {
    own_.reset();
    return nullptr;
  }
  return own_.get();
}

void DeviceContext::release() {
  if (own_) {
    own_->end();
    own_.reset();
  }
}

void DeviceContext::notifyChanged() {
  if (changed_) changed_();
}

QSizeF DeviceContext::scaleSize() const {
  if (!scaleSize_.isEmpty()) return scaleSize_;
  if (!device_) return {};
  return QSizeF(device_->width(), device_->height());
}

double DeviceContext::unitsPerInch() const {
  if (unitsPerInch_ > 0) return unitsPerInch_;
  if (!device_) return 96.0;
  // With 96 dpi, a device 800 pixels wide and a scale width of 1600, the result is 192.
  double dpi = device_->logicalDpiX();
  if (dpi <= 0) dpi = 96.0;
  // A logical size other than the device's pixels stretches the units.
  if (!scaleSize_.isEmpty() && device_->width() > 0) dpi *= scaleSize_.width() / device_->width();
  return dpi;
}

void SetTextAlign(DeviceContext* dc, int align) {
  if (dc) dc->setTextAlign(align);
}

}  // namespace maps
