#pragma once

// The chart control the windows draw through: a data grid of RowCount x ColumnCount cells filled
// one cell at a time (Row, Column, then Data), drawn as a bar or a line chart
// over Qt Charts (the module vxa_charts.so, loaded with the first chart).
// Each column is a series, named in the legend by its ColumnLabel; each row is a category along
// the axis, named by its RowLabel. Rows and columns count from 1.
//
// Null rule: a cell that was never written, or written with an empty text, holds no value and is
// drawn as 0. Data must read as a number ("." or "," as the decimal separator); any other text is
// a RunTimeError and leaves the cell as it was.
//
// Changing RowCount or ColumnCount keeps the cells and labels that still fit, so the stored
// design (series names, axis titles, title) survives what the code does not set.
//
// The drawing is brought up to date when pending events run, when the control is shown and
// before RenderImage.

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace chart {
class Drawing;
}

class Chart : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBar2d = 1;
  static constexpr int kLine2d = 3;

  explicit Chart(QWidget* parent = nullptr);
  ~Chart() override;

  // 1 two-dimensional bar, 3 two-dimensional line; any other value is a RunTimeError.
  int ChartType() const { return chartType_; }
  void setChartType(int type);

  // 0 to 32767 (0: an empty chart, no current row or column); any other value is a RunTimeError.
  int RowCount() const { return rowCount_; }
  void setRowCount(int count);
  int ColumnCount() const { return columnCount_; }
  void setColumnCount(int count);

  // The current cell; outside 1 .. RowCount / ColumnCount is a RunTimeError.
  int Row() const { return row_; }
  void setRow(int row);
  int Column() const { return column_; }
  void setColumn(int column);

  // The value of the current cell as text ("" for no value), written as it reads in Spanish.
  QString Data() const;
  void setData(const QString& text);

  // Label of the current row (category) and of the current column (series).
  QString RowLabel() const;
  void setRowLabel(const QString& label);
  QString ColumnLabel() const;
  void setColumnLabel(const QString& label);

  bool ShowLegend() const { return showLegend_; }
  void setShowLegend(bool on);
  QString TitleText() const { return titleText_; }
  void setTitleText(const QString& text);

  // Stored design: the titles of the category (horizontal) and value (vertical) axes.
  QString CategoryAxisTitle() const { return categoryAxisTitle_; }
  void setCategoryAxisTitle(const QString& title);
  QString ValueAxisTitle() const { return valueAxisTitle_; }
  void setValueAxisTitle(const QString& title);

  // The value of a cell, for printing and tests; no value when Null. Rows and columns from 1.
  std::optional<double> Value(int row, int column) const;

  // The chart as it is drawn now, at the given size (the control's own size when empty).
  QImage RenderImage(const QSize& size = {});

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Invalida();
  void Redibuja();
  bool HayCelda() const;
  std::optional<double>& Celda(int row, int column);
  const std::optional<double>& Celda(int row, int column) const;

  int chartType_ = kBar2d;
  int rowCount_ = 1;
  int columnCount_ = 1;
  int row_ = 1;
  int column_ = 1;
  bool showLegend_ = false;
  QString titleText_;
  QString categoryAxisTitle_;
  QString valueAxisTitle_;
  QList<QString> rowLabels_;
  QList<QString> columnLabels_;
  // Row-major, rowCount_ x columnCount_.
  QList<std::optional<double>> cells_;
  bool pendiente_ = false;
  bool sucio_ = true;

  std::unique_ptr<chart::Drawing> drawing_;
};
