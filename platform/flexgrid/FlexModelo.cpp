/*
 * Hands a grid's texts, alignments and heading colours to the view. The counts it reports are
 * those of the last reset or appendRow, not the live size of cells, because the owner changes
 * cells first and announces it afterwards. In between, data checks the real bounds and gives
 * nothing for a cell that is gone.
 */
#include "platform/flexgrid/FlexModelo.h"

#include <QApplication>
#include <QPalette>

namespace {

Qt::Alignment toQt(int a, bool numeric) {
  switch (a) {
    case 0: return Qt::AlignLeft | Qt::AlignTop;
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 2: return Qt::AlignLeft | Qt::AlignBottom;
    case 3: return Qt::AlignHCenter | Qt::AlignTop;
    case 4: return Qt::AlignCenter;
    case 5: return Qt::AlignHCenter | Qt::AlignBottom;
    case 6: return Qt::AlignRight | Qt::AlignTop;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    case 8: return Qt::AlignRight | Qt::AlignBottom;
    // Any code outside 0 to 8 lets the text decide, cell by cell: numbers go right, the rest left.
    default: return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  }
}

// Looks at the characters only, not at whether they form a number: "1.234,50" and a lone "-" pass,
// "12 kg" does not.
bool looksNumeric(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (!c.isDigit() && c != u'.' && c != u',' && c != u'-' && c != u' ') return false;
  return true;
}

}  // namespace

int FlexModelo::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int FlexModelo::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownCols_; }

QVariant FlexModelo::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // View row 0 is cells[1] while the header shows row 0, and cells[0] otherwise.
  const int row = index.row() + headerRows;
  if (row >= cells.size() || index.column() >= cells[row].size()) return {};
  const QString& text = cells[row][index.column()];
  switch (role) {
    case Qt::DisplayRole: return text;
    case Qt::TextAlignmentRole: {
      const int a = index.column() < alignments.size() ? alignments[index.column()] : 9;
      return QVariant::fromValue(toQt(a, looksNumeric(text)));
    }
    case Qt::BackgroundRole:
      if (row < fixedRows || index.column() < fixedCols) return QApplication::palette().button();
      return {};
    default: return {};
  }
}

QVariant FlexModelo::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || headerRows == 0 || cells.isEmpty() || section >= cells[0].size())
    return {};
  if (role == Qt::DisplayRole) return cells[0][section];
  return {};
}

void FlexModelo::cellChanged(int row, int col) {
  // A cell the view has not been told of yet is skipped here; the next reset brings it in.
  if (col >= shownCols_) return;
  if (row < headerRows) {
    emit headerDataChanged(Qt::Horizontal, col, col);
  } else {
    if (row - headerRows >= shownRows_) return;
    const QModelIndex i = index(row - headerRows, col);
    emit dataChanged(i, i);
  }
}
