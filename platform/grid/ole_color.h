#pragma once

#include <QColor>
#include <cstdint>

// Colours as the program writes them: 0x00BBGGRR, or 0x800000nn for the system colour nn
// (0x18 = tool-tip background).
namespace olecolor {

QColor toQColor(int32_t ole);
int32_t fromQColor(const QColor& color);

}  // namespace olecolor
