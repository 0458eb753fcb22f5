#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>
#include <algorithm>

// The cells of a FlexGrid. Row 0 is drawn as the header when the grid has fixed rows, so the view
// shows the rows after it.
class FlexModelo : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Shows what the cells hold now; until then the view keeps the counts it was told.
  void reset() {
    beginResetModel();
    shownRows_ = std::max(0, static_cast<int>(cells.size()) - headerRows);
    shownCols_ = cols;
    endResetModel();
  }
  void cellChanged(int row, int col);
  void appendRow(QVector<QString> row) {
    const int at = rowCount();
    beginInsertRows({}, at, at);
    cells.append(std::move(row));
    ++shownRows_;
    endInsertRows();
  }

  QVector<QVector<QString>> cells;
  int cols = 0;
  int headerRows = 1;  // 0 or 1: how many leading rows the header shows
  int fixedRows = 1;
  int fixedCols = 0;
  QVector<int> alignments;

 private:
  int shownRows_ = 0;
  int shownCols_ = 0;
};
