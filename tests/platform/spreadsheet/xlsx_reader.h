#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// Reads back what a test wrote: the first sheet of an .xlsx, its cells and their styles.
namespace xlsxread {

struct Cell {
  QString type;   // "n" number, "s" shared text, "str"/"inlineStr" text, "" blank
  QString value;  // the number as written, or the text
  QString numFmt = QStringLiteral("General");
  QString fontName;
  double fontSize = 0;
  bool bold = false;
  QString fontColor;  // "FFRRGGBB" or empty
  QString hAlign;     // "", "left", "center", "right"
  bool borderLeft = false, borderRight = false, borderTop = false, borderBottom = false;
};

struct Sheet {
  QString name;
  QMap<QString, Cell> cells;  // by address, "A1"
  QMap<int, double> widths;   // zero-based column -> width
  QString selection;          // active cell
  QStringList merges;         // "A1:C1"
  bool ok = false;
  QString error;

  const Cell* at(const QString& address) const {
    auto it = cells.find(address);
    return it == cells.end() ? nullptr : &*it;
  }
  QString text(const QString& address) const {
    const Cell* c = at(address);
    return c ? c->value : QString();
  }
};

Sheet read(const QString& path);

}  // namespace xlsxread
