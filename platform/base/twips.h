#pragma once

#include <QRect>
#include <QSize>

// Sizes and places given in twips, at 15 twips a pixel. One rule for every conversion: the
// fraction of a pixel is dropped (toward zero), as the forms were laid out; pixels to twips is exact.
namespace twips {

inline constexpr int kPerPixel = 15;

constexpr int toPixels(int t) { return t / kPerPixel; }
constexpr int toPixels(double t) { return static_cast<int>(t / kPerPixel); }
constexpr int fromPixels(int pixels) { return pixels * kPerPixel; }

constexpr QRect rect(int left, int top, int width, int height) {
  return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
constexpr QSize size(int width, int height) { return QSize(toPixels(width), toPixels(height)); }

}  // namespace twips
