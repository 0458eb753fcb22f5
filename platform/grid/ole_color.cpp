/*
 * Converts between QColor and packed colour numbers that hold red in the lowest byte, looking up
 * numbers with the top bit set in the application palette.
 */
#include "platform/grid/ole_color.h"

#include <QApplication>
#include <QPalette>

namespace olecolor {

QColor toQColor(int32_t ole) {
  const uint32_t v = static_cast<uint32_t>(ole);
  if (v & 0x80000000u) {
    // Read at each call, so a palette change shows the next time a colour is converted.
    const QPalette p = QApplication::palette();
    switch (v & 0xFFu) {
      case 0x05: return p.color(QPalette::Base);         // window background
      case 0x08: return p.color(QPalette::Text);         // window text
      case 0x0F: return p.color(QPalette::Button);       // button face
      case 0x0D: return p.color(QPalette::Highlight);    // highlight
      case 0x12: return p.color(QPalette::ButtonText);   // button text
      case 0x17: return p.color(QPalette::ToolTipText);  // tool-tip text
      case 0x18: return p.color(QPalette::ToolTipBase);  // tool-tip background
      case 0x07: return p.color(QPalette::WindowText);   // menu text
      default: return p.color(QPalette::Window);
    }
  }
  // 0x0000FF is pure red and 0xFF0000 pure blue.
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Alpha is dropped, and a system colour converted by toQColor() comes back as plain RGB, not as
// its code.
int32_t fromQColor(const QColor& c) {
  return static_cast<int32_t>(static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                              (static_cast<uint32_t>(c.blue()) << 16));
}

}  // namespace olecolor
