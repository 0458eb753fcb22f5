// The workbook writer over libxlsxwriter.

#include <locale.h>
#include <xlsxwriter.h>

#include <QFile>

#include "platform/spreadsheet/xlsx/ShortestNumbers.h"
#include "platform/spreadsheet/xlsx_job.h"

namespace {

using namespace sheet;

uint8_t alignOf(HAlign a) {
  switch (a) {
    case HAlign::Left: return LXW_ALIGN_LEFT;
    case HAlign::Center: return LXW_ALIGN_CENTER;
    case HAlign::Right: return LXW_ALIGN_RIGHT;
    case HAlign::General: break;
  }
  return LXW_ALIGN_NONE;
}

// Turns one sheet style into a format owned by the workbook, which frees it on closing. Properties
// at their default are left unset.
lxw_format* makeFormat(lxw_workbook* wb, const Style& s) {
  lxw_format* f = workbook_add_format(wb);
  if (s.numberFormat != QLatin1String("General"))
    format_set_num_format(f, s.numberFormat.toUtf8().constData());
  format_set_font_name(f, s.fontName.toUtf8().constData());
  format_set_font_size(f, s.fontSize);
  if (s.bold) format_set_bold(f);
  if (s.colorRgb) format_set_font_color(f, *s.colorRgb);
  if (s.align != HAlign::General) format_set_align(f, alignOf(s.align));
  if (s.borders) format_set_border(f, LXW_BORDER_THIN);
  return f;
}

// The writer prints numbers and widths with the C library, which follows the program's numeric
// locale: under a Spanish one the file would hold "5678,9". This thread writes in C meanwhile.
class CNumbers {
 public:
  CNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
    // uselocale changes the calling thread only, so other threads go on with the program's locale.
    if (c_) before_ = uselocale(c_);
  }
  ~CNumbers() {
    if (!c_) return;
    // The earlier locale goes back first: a locale still in use must not be freed.
    uselocale(before_);
    freelocale(c_);
  }
  // A copy would free the same locale twice.
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  locale_t c_;
  locale_t before_ = static_cast<locale_t>(nullptr);
};

}  // namespace

// Exported under its plain C name, so that it can be looked up once the module is loaded. Steps in
// order: fill the workbook, close it, which writes the file, then rewrite the numbers in the
// closed file. Each failure after the workbook is created removes the file.
extern "C" __attribute__((visibility("default"))) bool vxa_xlsx_write(const XlsxJob& job, QString* error) {
  const QString& path = job.path;
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // Must live until after workbook_close, because the library prints the stored numbers only then.
  const CNumbers cNumbers;
  const QByteArray file = QFile::encodeName(path);
  lxw_workbook* wb = workbook_new(file.constData());
  if (!wb) return fail(QStringLiteral("No se puede crear el libro ") + path);

  for (const Worksheet* ws : job.sheets) {
    const QByteArray name = ws->name().toUtf8();
    lxw_worksheet* out = workbook_add_worksheet(wb, name.constData());
    if (!out) {
      // Closing is what frees the workbook, and it may also write a file, so the removal comes
      // after it.
      workbook_close(wb);
      QFile::remove(path);
      return fail(QStringLiteral("Nombre de hoja no válido: ") + ws->name());
    }
    // Style indexes belong to one worksheet, so this table starts anew for each sheet. A format is
    // made when a cell first needs it.
    std::vector<lxw_format*> formats(size_t(ws->styleCount()), nullptr);
    auto formatOf = [&](int id) -> lxw_format* {
      if (id == 0) return nullptr;
      lxw_format*& f = formats[size_t(id)];
      if (!f) f = makeFormat(wb, ws->style(id));
      return f;
    };
    for (const auto& [col, width] : ws->columnWidths())
      worksheet_set_column(out, lxw_col_t(col), lxw_col_t(col), width, nullptr);
    QByteArray utf8;
    for (int r = 0; r < ws->rowCount(); ++r) {
      for (int c = 0; c < ws->columnCount(r); ++c) {
        // Never null, as both loops stay within the counts of the sheet itself.
        const Worksheet::Cell& cell = *ws->cell(r, c);
        lxw_format* f = formatOf(cell.style);
        switch (cell.kind) {
          case Worksheet::Kind::Number:
            worksheet_write_number(out, lxw_row_t(r), lxw_col_t(c), cell.number, f);
            break;
          case Worksheet::Kind::Text:
            utf8 = cell.text.toUtf8();
            worksheet_write_string(out, lxw_row_t(r), lxw_col_t(c), utf8.constData(), f);
            break;
          case Worksheet::Kind::Empty:
            // An empty cell is written only for its format, such as the borders of a blank table
            // cell.
            if (f) worksheet_write_blank(out, lxw_row_t(r), lxw_col_t(c), f);
            break;
        }
      }
    }
    // Merges come after the cells because merging writes the first cell again and puts blanks over
    // the rest. Only the top-left value reaches the file, though the sheet in memory still holds
    // the others.
    for (const Range& m : ws->merges()) {
      const Worksheet::Cell* first = ws->cell(m.row1, m.col1);
      lxw_format* f = first ? formatOf(first->style) : nullptr;
      utf8 = first && first->kind == Worksheet::Kind::Text ? first->text.toUtf8() : QByteArray();
      worksheet_merge_range(out, lxw_row_t(m.row1), lxw_col_t(m.col1), lxw_row_t(m.row2), lxw_col_t(m.col2),
                            utf8.constData(), f);
      // The joined cell keeps a number as a number.
      if (first && first->kind == Worksheet::Kind::Number)
        worksheet_write_number(out, lxw_row_t(m.row1), lxw_col_t(m.col1), first->number, f);
    }
    worksheet_set_selection(out, lxw_row_t(ws->selectedRow()), lxw_col_t(ws->selectedCol()),
                            lxw_row_t(ws->selectedRow()), lxw_col_t(ws->selectedCol()));
  }
  const lxw_error rc = workbook_close(wb);
  if (rc != LXW_NO_ERROR) {
    QFile::remove(path);
    return fail(QStringLiteral("No se puede escribir el libro ") + path + QStringLiteral(": ") +
                QString::fromUtf8(lxw_strerror(rc)));
  }
  // Reads and replaces entries of the finished file, so it can run only after a good close. It
  // fills in the error text itself.
  if (!rewriteShortestNumbers(path, job.numbers, error)) {
    QFile::remove(path);
    return false;
  }
  return true;
}
