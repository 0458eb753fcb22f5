#pragma once

#include <QString>
#include <vector>

#include "platform/spreadsheet/xlsx_job.h"

namespace sheet {

// The writer library prints numbers with 16 significant digits, so 764.06 reaches the file as
// 764.0599999999999. This puts back, in each sheet of a closed workbook, every number cell's
// value in its shortest form that reads back as the same double.
bool rewriteShortestNumbers(const QString& path, const std::vector<NumbersByAddress>& sheets, QString* error);

// The shortest text that reads back as exactly `value`.
QByteArray shortestText(double value);

}  // namespace sheet
