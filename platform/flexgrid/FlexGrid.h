#pragma once

// A plain text grid with fixed heading rows and columns, filled cell by cell or row by row, as the
// query windows' result grids use it. Rows and columns count from 0; the fixed rows come first.
// Widths are in twips (platform/base/twips.h).

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "platform/base/twips.h"

class QTableView;
class FlexModelo;

class FlexGrid : public QWidget {
  Q_OBJECT

 public:
  enum Alignment {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
  };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // Row and column counts; growing adds empty cells, shrinking drops the last ones.
  int Rows() const;
  void setRows(int rows);
  int Cols() const;
  void setCols(int cols);
  // Fixed rows (headings, shown above the scrolling part: 0 or 1 are drawn as the header) and
  // fixed columns (drawn as headings).
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  // Adds one row at the end from texts separated by tab characters.
  void AddItem(const QString& item);
  // Empties every cell; keeps the counts and widths.
  void Clear();

  // Current cell and the selected row.
  int Row() const { return row_; }
  void setRow(int row);
  int Col() const { return col_; }
  void setCol(int col);
  int RowSel() const { return rowSel_; }
  QString Text() const { return TextMatrix(row_, col_); }
  void setText(const QString& text) { setTextMatrix(row_, col_, text); }

  // Column width in twips; 0 hides the column. -1 gives the default width back.
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  bool ColIsVisible(int col) const { return ColWidth(col) > 0; }
  int ColAlignment(int col) const;
  void setColAlignment(int col, int alignment);

  // Drawing off while filling: changes are shown at once when it goes back on.
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);

  // Container size in twips.
  int Width() const { return twips::fromPixels(width()); }
  int Height() const { return twips::fromPixels(height()); }

  QTableView* vista() const { return vista_; }

 signals:
  // Mouse press: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in twips.
  void MouseDown(int& button, int& shift, float& x, float& y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void checkCell(int row, int col) const;
  void refresh();
  void applyWidths();

  QTableView* vista_ = nullptr;
  FlexModelo* modelo_ = nullptr;
  int fixedRows_ = 1;
  int fixedCols_ = 0;
  int row_ = 0;
  int col_ = 0;
  int rowSel_ = 0;
  bool redraw_ = true;
  bool dirty_ = false;
  QVector<int> widths_;  // twips; -1 default
  QVector<int> alignments_;
};
