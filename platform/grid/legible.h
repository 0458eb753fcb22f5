#pragma once

#include <QColor>

// Readable text on a given background: contrast as the accessibility guidelines measure it
// (relative luminance), and black or white, whichever reads better.
namespace legible {

double contrast(const QColor& a, const QColor& b);
QColor textOn(const QColor& background);
// The text colour kept when it already reads on the background (4.5:1), else textOn().
QColor keepOrFix(const QColor& text, const QColor& background);

}  // namespace legible
