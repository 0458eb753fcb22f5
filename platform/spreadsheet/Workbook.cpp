/*
 * Starts a workbook with one sheet and saves it by collecting the sheets and their numeric cells
 * into a job for a writer function looked up in a module at run time.
 */
#include "platform/spreadsheet/Workbook.h"

#include "platform/base/module_loader.h"
#include "platform/spreadsheet/xlsx_job.h"

namespace sheet {

Workbook::Workbook() { sheets_.push_back(std::make_unique<Worksheet>()); }

bool Workbook::save(const QString& path, QString* error) const {
  using Write = bool (*)(const XlsxJob&, QString*);
  // Kept once found; after a failed lookup it stays null, so the next save tries again.
  static Write write = nullptr;
  const QString module = QStringLiteral("vxa_xlsx.so");
  if (!write) {
    QString why;
    write = reinterpret_cast<Write>(modules::entry(module, "vxa_xlsx_write", &why));
    if (!write) {
      if (error)
        *error = QStringLiteral("No se puede cargar el componente de libros %1: %2").arg(module, why);
      return false;
    }
  }
  XlsxJob job;
  job.path = path;
  for (const auto& ws : sheets_) {
    job.sheets.push_back(ws.get());
    // One table per sheet, in sheet order, even without numbers. Row index 0 becomes row 1 in the
    // address.
    NumbersByAddress& numbers = job.numbers.emplace_back();
    for (int r = 0; r < ws->rowCount(); ++r)
      for (int c = 0; c < ws->columnCount(r); ++c)
        if (const Worksheet::Cell* cell = ws->cell(r, c); cell->kind == Worksheet::Kind::Number)
          numbers.insert(columnLetters(c) + QString::number(r + 1), cell->number);
  }
  return write(job, error);
}

}  // namespace sheet
