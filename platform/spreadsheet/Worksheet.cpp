/*
 * Holds a sheet as rows of cells in memory and applies values, formats, fonts, widths and merges
 * to it. A text comes in through the number reader, which decides whether the cell becomes a
 * number or stays text; the number formatter does the reverse when a cell is shown or measured.
 * Cells carry only an index into a shared list of distinct styles, and a format change maps old
 * indexes to new ones. Column fitting joins the two sides: it formats the cells, measures the
 * texts and stores a width per column.
 */
#include "platform/spreadsheet/Worksheet.h"

#include <QByteArrayView>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/base/fonts.h"

namespace sheet {

namespace {

// Guards the single-cell setters: at() turns its indexes into size_t, so a negative one must never
// get there.
bool validCell(int row, int col) {
  return row >= 0 && col >= 0 && row < Worksheet::kMaxRows && col < Worksheet::kMaxCols;
}

// Puts the corners in order and then clamps each into the sheet, so loops over the result need no
// checks of their own. Rows 5 to -2 become 0 to 5.
Range clipped(const Range& r) {
  Range c = r;
  if (c.row1 > c.row2) std::swap(c.row1, c.row2);
  if (c.col1 > c.col2) std::swap(c.col1, c.col2);
  c.row1 = std::clamp(c.row1, 0, Worksheet::kMaxRows - 1);
  c.row2 = std::clamp(c.row2, 0, Worksheet::kMaxRows - 1);
  c.col1 = std::clamp(c.col1, 0, Worksheet::kMaxCols - 1);
  c.col2 = std::clamp(c.col2, 0, Worksheet::kMaxCols - 1);
  return c;
}

// Powers of ten up to 1e15 are held exactly by a double, which the short path of readNumber relies
// on.
constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A text as a spreadsheet program reads a typed number: blanks around, a sign, digits grouped
// by commas in threes or not at all, point decimals, an exponent.
std::optional<double> readNumber(const QString& text, bool* grouped, int* decimals) {
  const QChar* p = text.constData();
  const QChar* e = p + text.size();
  while (p < e && p->isSpace()) ++p;
  while (e > p && (e - 1)->isSpace()) --e;
  // Collects the number without blanks and commas, in the form the general conversion below
  // accepts.
  QVarLengthArray<char, 64> plain;
  if (p < e && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) plain.append(char((p++)->unicode()));
  const bool negative = !plain.isEmpty() && plain[0] == '-';
  auto digit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
  // Up to 15 digits the value also builds exactly as a whole number over a power of ten.
  uint64_t whole = 0;
  int digits = 0;
  // Counts leading zeros as digits too, so "0.001" has four. Past 19 digits or so the whole number
  // may wrap, which does no harm: above 15 digits it is not used.
  auto take = [&](QChar c) {
    plain.append(char(c.unicode()));
    whole = whole * 10 + (c.unicode() - '0');
    ++digits;
  };
  // Whole part: plain digits, or digits grouped by commas in threes.
  int run = 0, groups = 0;
  bool any = false;
  for (; p < e && (digit(*p) || *p == QLatin1Char(',')); ++p) {
    if (*p == QLatin1Char(',')) {
      // The first group may have one to three digits and each later one exactly three: "12,345"
      // passes, while "1234,567" and ",5" stay text.
      if (groups == 0 ? (run < 1 || run > 3) : run != 3) return std::nullopt;
      ++groups;
      run = 0;
      continue;
    }
    take(*p);
    ++run;
    any = true;
  }
  // The loop checks a group only when the next comma comes, so the last group is checked here:
  // "1,23" is refused.
  if (groups > 0 && run != 3) return std::nullopt;
  int frac = 0;
  if (p < e && *p == QLatin1Char('.')) {
    plain.append('.');
    for (++p; p < e && digit(*p); ++p, ++frac) take(*p);
  }
  // Digits on one side of the point are enough, so "5." and ".5" are numbers, but a lone sign or
  // point is not.
  if (!any && frac == 0) return std::nullopt;
  const bool exponent = p < e && (*p == QLatin1Char('e') || *p == QLatin1Char('E'));
  if (exponent) {
    plain.append('e');
    ++p;
    if (p < e && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) plain.append(char((p++)->unicode()));
    int exp = 0;
    for (; p < e && digit(*p); ++p, ++exp) plain.append(char(p->unicode()));
    // An "e" without digits after it makes the whole text no number, as "12e" may well be a code.
    if (exp == 0) return std::nullopt;
  }
  if (p != e) return std::nullopt;
  double v = 0;
  // "1,234.50" arrives here as whole 123450 with frac 2 and gives 123450 / 100 = 1234.5. The
  // fraction digits are among the counted ones, so frac is at most 15 and stays inside the table.
  if (!exponent && digits <= 15) {
    // Both operands are exact and the division rounds once: the nearest double, as the full
    // conversion gives.
    v = double(whole) / kPowersOfTen[size_t(frac)];
    if (negative) v = -v;
  } else {
    bool ok = false;
    v = QByteArrayView(plain.data(), plain.size()).toDouble(&ok);
    // A number too large for a double, such as "1e999", is refused, so the caller keeps it as
    // text.
    if (!ok || !std::isfinite(v)) return std::nullopt;
  }
  if (grouped) *grouped = groups > 0;
  if (decimals) *decimals = frac;
  return v;
}

// Advance widths of one font at 96 dpi, cached by character: a column fit measures every cell.
class Measurer {
 public:
  Measurer(const QString& name, double size, bool bold) {
    // Measured on the stand-in: a wider one only makes a column a little wider, never cut.
    QFont f(fonts::standIn(name));
    // Points to pixels at 96 dpi: 11 points are 14.67 and round to 15 pixels. The lower bound
    // keeps the pixel size valid for tiny fonts.
    f.setPixelSize(std::max(1, int(std::lround(size * 96.0 / 72.0))));
    f.setBold(bold);
    // Widths are added up character by character, which matches the drawn text only if no pair of
    // letters is pulled together.
    f.setKerning(false);
    metrics_ = std::make_unique<QFontMetricsF>(f);
    // A negative width marks a character not measured yet; real ones are filled in when first met.
    latin_.fill(-1);
  }
  double width(const QString& text) {
    double w = 0;
    for (QChar ch : text) {
      const char16_t u = ch.unicode();
      if (u < latin_.size()) {
        if (latin_[u] < 0) latin_[u] = metrics_->horizontalAdvance(ch);
        w += latin_[u];
      } else {
        w += metrics_->horizontalAdvance(ch);
      }
    }
    return w;
  }

 private:
  std::unique_ptr<QFontMetricsF> metrics_;
  std::array<double, 512> latin_;
};

}  // namespace

std::optional<Range> Range::fromAddress(const QString& address) {
  static const QRegularExpression re(QStringLiteral(R"(^\$?([A-Za-z]{1,3})\$?(\d{1,7})$)"));
  const QStringList parts = address.split(QLatin1Char(':'));
  if (parts.isEmpty() || parts.size() > 2) return std::nullopt;
  // One line per corner, row first and then column.
  int rc[2][2] = {{0, 0}, {0, 0}};
  for (int i = 0; i < int(parts.size()); ++i) {
    const QRegularExpressionMatch m = re.match(parts[i]);
    if (!m.hasMatch()) return std::nullopt;
    int col = 0;
    // Letters are digits in base 26 that run from 1 to 26, with no zero: "AB" is 1 * 26 + 2 = 28,
    // thus column index 27.
    for (QChar ch : m.captured(1).toUpper()) col = col * 26 + (ch.unicode() - 'A' + 1);
    const int row = m.captured(2).toInt();
    if (row < 1 || row > Worksheet::kMaxRows || col > Worksheet::kMaxCols) return std::nullopt;
    rc[i][0] = row - 1;
    rc[i][1] = col - 1;
  }
  if (parts.size() == 1) {
    rc[1][0] = rc[0][0];
    rc[1][1] = rc[0][1];
  }
  // The corners stay in the order written, so "C5:A1" gives row1 greater than row2; the methods
  // that take a range order it through clipped().
  return Range{rc[0][0], rc[0][1], rc[1][0], rc[1][1]};
}

QString columnLetters(int index) {
  QString s;
  // Taking one off before each division makes up for the missing zero digit. Index 27 starts as n
  // = 28: 27 % 26 gives B, n becomes 1 and gives A, so "AB". A negative index gives an empty text.
  for (int n = index + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar('A' + (n - 1) % 26));
  return s;
}

QString formatNumber(double value, const QString& mask) {
  if (mask == QLatin1String("@")) return QString::number(value, 'g', 15);
  if (mask.isEmpty() || mask.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
    // Eleven significant digits at most, with an exponent when the number is too large or too
    // small for them.
    QString s = QString::number(value, 'g', 11);
    return s;
  }
  const int dot = int(mask.indexOf(QLatin1Char('.')));
  // Every character after the point counts as one decimal: "#,##0.00" has 8 characters and its
  // point at 5, so 8 - 5 - 1 = 2.
  const int decimals = dot < 0 ? 0 : int(mask.size()) - dot - 1;
  const bool grouping = mask.contains(QLatin1Char(','));
  QString s = QString::number(std::fabs(value), 'f', decimals);
  if (grouping) {
    const int end = int(s.contains(QLatin1Char('.')) ? s.indexOf(QLatin1Char('.')) : s.size());
    // Works from the point to the left, so the positions still to be visited do not shift. For
    // "1234567.00" commas go in at 4 and then 1, giving "1,234,567.00"; stopping above 0 avoids a
    // leading comma.
    for (int i = end - 3; i > 0; i -= 3) s.insert(i, QLatin1Char(','));
  }
  // The sign depends on the rounded digits, so -0.001 under "0.00" shows "0.00" and not "-0.00".
  const bool nonZero =
      std::any_of(s.begin(), s.end(), [](QChar c) { return c > QLatin1Char('0') && c <= QLatin1Char('9'); });
  if (value < 0 && nonZero) s.prepend(QLatin1Char('-'));
  return s;
}

// Style 0 must be the default one: new cells start with index 0, and the workbook writer gives
// that index no format at all.
Worksheet::Worksheet() { styles_.push_back(Style{}); }

bool Worksheet::setName(const QString& name) {
  static const QRegularExpression bad(QStringLiteral(R"([\[\]:*?/\\])"));
  // Limits of a sheet name: 1 to 31 characters, none of the characters in the pattern, and no
  // apostrophe at either end.
  if (name.isEmpty() || name.size() > 31 || name.contains(bad) || name.startsWith(QLatin1Char('\'')) ||
      name.endsWith(QLatin1Char('\'')))
    return false;
  name_ = name;
  return true;
}

// Grows the sheet just as far as this cell, so rows may differ in length. Growing can move cells
// in memory: a reference from here holds only until a call reaches a cell that does not exist yet.
Worksheet::Cell& Worksheet::at(int row, int col) {
  if (size_t(row) >= rows_.size()) rows_.resize(size_t(row) + 1);
  auto& r = rows_[size_t(row)];
  if (size_t(col) >= r.size()) r.resize(size_t(col) + 1);
  return r[size_t(col)];
}

// Returns the index of an equal style or appends a new one. Entries are not removed or changed in
// place, so indexes held by cells stay valid.
int Worksheet::intern(const Style& s) {
  for (size_t i = 0; i < styles_.size(); ++i)
    if (styles_[i] == s) return int(i);
  styles_.push_back(s);
  return int(styles_.size()) - 1;
}

template <typename F>
void Worksheet::restyle(const Range& range, F change) {
  const Range r = clipped(range);
  // Old style -> new style for this one change; the styles are few, the cells many.
  std::vector<int> mapped(styles_.size(), -1);
  for (int row = r.row1; row <= r.row2; ++row) {
    for (int col = r.col1; col <= r.col2; ++col) {
      // Creates the cell if needed, as an empty cell can carry borders and formats too. A large
      // range therefore takes memory for each of its cells.
      Cell& c = at(row, col);
      int& to = mapped[size_t(c.style)];
      if (to < 0) {
        // A copy, since other cells may share the old style and must keep it, and since intern()
        // can move the list.
        Style s = styles_[size_t(c.style)];
        change(s);
        const int id = intern(s);
        mapped.resize(std::max(mapped.size(), styles_.size()), -1);
        // Written by index and not through the reference taken above, which the resize may have
        // left dangling.
        mapped[size_t(c.style)] = id;
        c.style = id;
      } else {
        c.style = to;
      }
    }
  }
}

void Worksheet::setValue(int row, int col, const QString& text) {
  if (!validCell(row, col)) return;
  Cell& c = at(row, col);
  if (styles_[size_t(c.style)].numberFormat == QLatin1String("@")) {
    setText(row, col, text);
    return;
  }
  bool grouped = false;
  int decimals = 0;
  if (const auto v = readNumber(text, &grouped, &decimals)) {
    // The cell exists by now, so setNumber and restyle do not move it and the reference c stays
    // good.
    setNumber(row, col, *v);
    // A number typed with grouping gets the grouped format, as the spreadsheet program does.
    if (grouped && styles_[size_t(c.style)].numberFormat == QLatin1String("General")) {
      // The mask has two decimals however many were typed: "1,234.5" shows as "1,234.50", while
      // "1,234" shows without decimals. A format chosen earlier is left alone.
      const QString mask = decimals > 0 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
      restyle(Range{row, col, row, col}, [&](Style& s) { s.numberFormat = mask; });
    }
    return;
  }
  setText(row, col, text);
}

void Worksheet::setNumber(int row, int col, double value) {
  if (!validCell(row, col)) return;
  Cell& c = at(row, col);
  c.kind = Kind::Number;
  c.number = value;
  c.text.clear();
}

void Worksheet::setText(int row, int col, const QString& text) {
  if (!validCell(row, col)) return;
  Cell& c = at(row, col);
  // An empty text clears the value but leaves the style, so a cleared cell keeps its borders and
  // format.
  c.kind = text.isEmpty() ? Kind::Empty : Kind::Text;
  c.text = text;
  c.number = 0;
}

void Worksheet::setNumberFormat(const Range& r, const QString& format) {
  restyle(r, [&](Style& s) { s.numberFormat = format.isEmpty() ? QStringLiteral("General") : format; });
}

void Worksheet::setHorizontalAlignment(const Range& r, HAlign align) {
  restyle(r, [&](Style& s) { s.align = align; });
}

void Worksheet::setFont(const Range& r, const FontChange& f) {
  restyle(r, [&](Style& s) {
    if (f.name) s.fontName = *f.name;
    if (f.size) s.fontSize = *f.size;
    if (f.bold) s.bold = *f.bold;
    if (f.colorBgr) {
      const uint32_t bgr = *f.colorBgr;
      // Swaps the outer bytes and leaves green in place: 0x00332211 becomes 0x112233.
      s.colorRgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    }
  });
}

void Worksheet::setBorders(const Range& r) {
  restyle(r, [](Style& s) { s.borders = true; });
}

QString Worksheet::shownText(const Cell& c) const {
  switch (c.kind) {
    case Kind::Empty: return {};
    case Kind::Text: return c.text;
    case Kind::Number: return formatNumber(c.number, styles_[size_t(c.style)].numberFormat);
  }
  return {};
}

void Worksheet::autoFitColumns(const Range& range) {
  const Range r = clipped(range);
  // Creating the font metrics is the costly part, so each style gets one Measurer that serves all
  // columns of this call.
  std::unordered_map<int, std::unique_ptr<Measurer>> measurers;  // by style
  auto measurer = [&](int style) -> Measurer& {
    auto& m = measurers[style];
    if (!m) {
      const Style& s = styles_[size_t(style)];
      m = std::make_unique<Measurer>(s.fontName, s.fontSize, s.bold);
    }
    return *m;
  };
  // Decimals of each style's mask, -1 for masks measured text by text.
  std::vector<int> decimals(styles_.size(), -2);
  // Works out a style's decimals once; -2 means not looked at yet.
  auto decimalsOf = [&](int style) {
    int& d = decimals[size_t(style)];
    if (d == -2) {
      const QString& mask = styles_[size_t(style)].numberFormat;
      if (mask == QLatin1String("General") || mask == QLatin1String("@") ||
          mask.contains(QRegularExpression(QStringLiteral("[^#0,.]")))) {
        d = -1;
      } else {
        const qsizetype dot = mask.indexOf(QLatin1Char('.'));
        d = dot < 0 ? 0 : int(mask.size() - dot - 1);
      }
    }
    return d;
  };
  for (int col = r.col1; col <= r.col2; ++col) {
    double widest = 0;
    // Numbers with a fixed mask: digits share one width in these fonts, so per style only the
    // number with the longest whole part (and a sign) needs to be formatted and measured.
    std::unordered_map<int, std::pair<int, double>> longest;  // style -> (shape, value)
    for (int row = r.row1; row <= r.row2; ++row) {
      const Cell* c = cell(row, col);
      if (!c || c->kind == Kind::Empty) continue;
      if (c->kind == Kind::Number && std::isfinite(c->number) && decimalsOf(c->style) >= 0) {
        {
          const double scale = std::pow(10.0, decimalsOf(c->style));
          // Rounds as the mask will before counting digits, because rounding can add one: 999.996
          // with two decimals becomes 1000.00 and has four whole digits.
          const double a = std::round(std::fabs(c->number) * scale) / scale;
          // Below 1 a single zero stands before the point, and the logarithm of 0 would not be
          // finite.
          const int digits = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
          // Orders by whole digits first and by sign second: -12 gives 5, 99 gives 4 and 100 gives
          // 6.
          const int shape = digits * 2 + (c->number < 0 ? 1 : 0);
          auto [it, fresh] = longest.try_emplace(c->style, shape, c->number);
          if (!fresh && shape > it->second.first) it->second = {shape, c->number};
          continue;
        }
      }
      widest = std::max(widest, measurer(c->style).width(shownText(*c)));
    }
    for (const auto& [style, best] : longest) {
      const double v = best.second;
      const QString shown = formatNumber(v, styles_[size_t(style)].numberFormat);
      widest = std::max(widest, measurer(style).width(shown));
    }
    // Width in characters of the default font (7 pixels a digit), with the cell's margins.
    const double chars = widest > 0 ? std::ceil((widest + 7.0) / 7.0 * 100.0) / 100.0 : 8.43;
    // A text 50 pixels wide gives (50 + 7) / 7 = 8.142..., rounded up to 8.15. A column with
    // nothing shown gets 8.43, and 255 is the widest a column may be.
    setColumnWidth(col, std::min(chars, 255.0));
  }
}

void Worksheet::setColumnWidth(int col, double width) {
  if (col < 0 || col >= kMaxCols) return;
  // Replaces the width of a column already listed, so each column has one entry at most.
  for (auto& w : widths_) {
    if (w.first == col) {
      w.second = width;
      return;
    }
  }
  widths_.emplace_back(col, width);
}

std::optional<double> Worksheet::columnWidth(int col) const {
  for (const auto& w : widths_)
    if (w.first == col) return w.second;
  return std::nullopt;
}

void Worksheet::merge(const Range& range) {
  const Range r = clipped(range);
  if (r.row1 == r.row2 && r.col1 == r.col2) return;  // one cell: nothing to join
  // A cell belongs to one merged range at most: overlapping older ones go.
  std::erase_if(merges_, [&](const Range& m) {
    // Two ranges are apart when one ends before the other begins, in rows or in columns. An older
    // range that shares even one cell with the new one is dropped whole, not trimmed.
    return !(m.row2 < r.row1 || m.row1 > r.row2 || m.col2 < r.col1 || m.col1 > r.col2);
  });
  merges_.push_back(r);
}

void Worksheet::select(int row, int col) {
  if (!validCell(row, col)) return;
  selRow_ = row;
  selCol_ = col;
}

}  // namespace sheet
