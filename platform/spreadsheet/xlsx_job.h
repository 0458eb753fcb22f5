#pragma once

// What the workbook module is handed: the sheets to write into one .xlsx file. The module
// (vxa_xlsx.so, over libxlsxwriter and libzip) is loaded with the first workbook saved, so that a
// start without exports never maps those libraries; it reads the sheets only through their inline
// members.

#include <QHash>
#include <QString>
#include <vector>

#include "platform/spreadsheet/Worksheet.h"

namespace sheet {

using NumbersByAddress = QHash<QString, double>;  // "B4" -> value

struct XlsxJob {
  QString path;
  std::vector<const Worksheet*> sheets;
  // Each sheet's number cells, whose shortest form goes into the file.
  std::vector<NumbersByAddress> numbers;
};

}  // namespace sheet

// The module's one entry point: writes the file; on failure removes it and says why in *error.
extern "C" bool vxa_xlsx_write(const sheet::XlsxJob& job, QString* error);
