#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// An in-memory worksheet that behaves as a spreadsheet program does when a program assigns it
// values, formats and fonts cell by cell; Workbook writes it out as .xlsx. Rows and columns are
// zero-based.
namespace sheet {

enum class HAlign : uint8_t { General, Left, Center, Right };

// A rectangle of cells, both corners included.
struct Range {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  // "A3:F20", "A1" or "$B$2"; an empty optional when the address is not valid.
  static std::optional<Range> fromAddress(const QString& address);
};

// Column letters of a zero-based index: 0 A, 25 Z, 26 AA, 701 ZZ, 702 AAA ...
QString columnLetters(int index);

// Font changes: members left empty keep what the cell had.
struct FontChange {
  std::optional<QString> name;
  std::optional<double> size;
  std::optional<bool> bold;
  std::optional<uint32_t> colorBgr;  // 0x00BBGGRR, as the program's colours are given
};

struct Style {
  QString numberFormat = QStringLiteral("General");
  QString fontName = QStringLiteral("Calibri");
  double fontSize = 11;
  bool bold = false;
  std::optional<uint32_t> colorRgb;  // 0xRRGGBB; empty = automatic
  HAlign align = HAlign::General;
  bool borders = false;  // thin automatic lines on all four sides

  bool operator==(const Style&) const = default;
};

class Worksheet {
 public:
  enum class Kind : uint8_t { Empty, Number, Text };
  struct Cell {
    QString text;
    double number = 0;
    int style = 0;
    Kind kind = Kind::Empty;
  };

  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxCols = 16384;

  Worksheet();

  const QString& name() const { return name_; }
  // Refuses (false) a name a spreadsheet program would reject.
  bool setName(const QString& name);

  // Assignment of a text as a program does it: a cell formatted "@" keeps the text; otherwise a
  // text that reads as a number (point decimals, optional comma grouping) becomes a number.
  void setValue(int row, int col, const QString& text);
  void setNumber(int row, int col, double value);
  void setText(int row, int col, const QString& text);

  void setNumberFormat(const Range& r, const QString& format);
  void setHorizontalAlignment(const Range& r, HAlign align);
  void setFont(const Range& r, const FontChange& change);
  void setBorders(const Range& r);
  // Widens or narrows every column of the range to its widest shown text in the range.
  void autoFitColumns(const Range& r);
  void setColumnWidth(int col, double width);
  // Joins the cells of the range into one; the top-left cell's value and format stand for it.
  void merge(const Range& r);
  void select(int row, int col);

  // Reading back (for the writer and tests).
  // Null outside the cells written. Inline, as the workbook module reads sheets through it.
  const Cell* cell(int row, int col) const {
    if (row < 0 || col < 0 || size_t(row) >= rows_.size()) return nullptr;
    const auto& r = rows_[size_t(row)];
    return size_t(col) < r.size() ? &r[size_t(col)] : nullptr;
  }
  const Style& style(int id) const { return styles_[size_t(id)]; }
  int styleCount() const { return int(styles_.size()); }
  int rowCount() const { return int(rows_.size()); }
  int columnCount(int row) const { return int(rows_[size_t(row)].size()); }
  std::optional<double> columnWidth(int col) const;
  int selectedRow() const { return selRow_; }
  int selectedCol() const { return selCol_; }
  const std::vector<std::pair<int, double>>& columnWidths() const { return widths_; }
  const std::vector<Range>& merges() const { return merges_; }

  // The text a cell shows with its number format.
  QString shownText(const Cell& c) const;

 private:
  Cell& at(int row, int col);
  int intern(const Style& s);
  template <typename F>
  void restyle(const Range& r, F change);

  QString name_ = QStringLiteral("Hoja1");
  std::vector<std::vector<Cell>> rows_;
  std::vector<Style> styles_;
  std::vector<std::pair<int, double>> widths_;
  std::vector<Range> merges_;
  int selRow_ = 0, selCol_ = 0;
};

// Number formatting for the masks the program uses: General, "@", "0", "0.00", "#,##0",
// "#,##0.0..." (point decimals, comma grouping).
QString formatNumber(double value, const QString& mask);

}  // namespace sheet
