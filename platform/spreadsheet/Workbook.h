#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/spreadsheet/Worksheet.h"

namespace sheet {

// A new workbook with one sheet, written out as .xlsx.
class Workbook {
 public:
  Workbook();

  Worksheet& sheet(int index = 0) { return *sheets_[size_t(index)]; }
  int sheetCount() const { return int(sheets_.size()); }

  // Writes the .xlsx file; on failure returns false and says why in *error.
  bool save(const QString& path, QString* error = nullptr) const;

 private:
  std::vector<std::unique_ptr<Worksheet>> sheets_;
};

}  // namespace sheet
