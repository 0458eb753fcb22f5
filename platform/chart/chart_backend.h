#pragma once

// What the chart module offers the chart control: the drawing over Qt Charts. The module is loaded
// with the first chart made, so that a start without charts never maps Qt Charts' libraries.

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace chart {

// Everything the drawing shows, as the control holds it.
struct ChartData {
  bool bars = true;  // bars, else lines
  int rowCount = 0;
  int columnCount = 0;
  QList<QString> rowLabels;
  QList<QString> columnLabels;
  QList<std::optional<double>> cells;  // row-major, rowCount x columnCount; Null drawn as 0
  bool showLegend = false;
  QString title;
  QString categoryAxisTitle;
  QString valueAxisTitle;
  QFont font;     // the control's font, the base of every text's
  int width = 0;  // the control's width, for the room of the category names
};

// One drawing; its widget belongs to the parent it was made with.
class Drawing {
 public:
  virtual ~Drawing() = default;
  virtual QWidget* widget() = 0;
  virtual void draw(const ChartData& data) = 0;
  // The drawing at the given size, on white.
  virtual QImage render(const QSize& size) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Drawing* createDrawing(QWidget* parent) = 0;
};

// The loaded module, loading it now if need be; null when it cannot be loaded (*error says why).
Backend* backend(QString* error);

}  // namespace chart

// The module's one entry point.
extern "C" chart::Backend* vxa_chart_backend();
