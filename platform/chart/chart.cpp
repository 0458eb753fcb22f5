/*
 * Holds the grid as one flat list and hands a full snapshot of it to a drawing object made by the
 * chart backend. Setters that affect the picture change the state and call Invalida, which marks
 * it stale and queues a redraw. Redibuja runs from that queue, from showEvent or from RenderImage,
 * and does nothing when the picture is current. Without a backend a label takes the drawing's
 * place, and the grid still works.
 */
#include "platform/chart/chart.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/base/run_time_error.h"
#include "platform/chart/chart_backend.h"

namespace {

const QString kFuente = QStringLiteral("Chart");

[[noreturn]] void ValorNoValido() {
  throw RunTimeError(380, kFuente, QStringLiteral("Valor de propiedad no válido"));
}

QLocale Espanol() {
  QLocale l(QLocale::Spanish, QLocale::Spain);
  // Data must read back through setData: with grouping, 12345 could be written "12.345" and return
  // as 12.345.
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l;
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent) {
  rowLabels_.resize(1);
  columnLabels_.resize(1);
  cells_.resize(1);
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  QString error;
  if (chart::Backend* motor = chart::backend(&error)) {
    drawing_.reset(motor->createDrawing(this));
    caja->addWidget(drawing_->widget());
  } else {
    // Without its module the control says so where the chart would be.
    auto* aviso = new QLabel(
        QStringLiteral("No se puede cargar el componente de gráficos vxa_charts.so: %1").arg(error), this);
    aviso->setObjectName(QStringLiteral("avisoModulo"));
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    caja->addWidget(aviso);
  }
  // sucio_ starts true, so this draws the initial 1 x 1 grid at once, without waiting for the
  // event loop.
  Redibuja();
}

Chart::~Chart() = default;

void Chart::setChartType(int type) {
  if (type != kBar2d && type != kLine2d) ValorNoValido();
  chartType_ = type;
  Invalida();
}

void Chart::setRowCount(int count) {
  if (count < 0 || count > 32767) ValorNoValido();
  QList<std::optional<double>> nuevas(qsizetype(count) * columnCount_);
  for (int r = 0; r < std::min(count, rowCount_); ++r)
    for (int c = 0; c < columnCount_; ++c) nuevas[r * columnCount_ + c] = cells_[r * columnCount_ + c];
  cells_ = nuevas;
  rowLabels_.resize(count);
  rowCount_ = count;
  // The lower bound drops to 0 when there are no rows, which HayCelda reads as no current cell;
  // growing again from 0 selects row 1. With row 5 current, a count of 3 selects row 3.
  row_ = std::clamp(row_, std::min(1, rowCount_), rowCount_);
  Invalida();
}

void Chart::setColumnCount(int count) {
  if (count < 0 || count > 32767) ValorNoValido();
  QList<std::optional<double>> nuevas(qsizetype(rowCount_) * count);
  // Old and new rows have different strides: going from 3 columns to 2, the first cell of the
  // second row moves from index 3 to index 2.
  for (int r = 0; r < rowCount_; ++r)
    for (int c = 0; c < std::min(count, columnCount_); ++c)
      nuevas[r * count + c] = cells_[r * columnCount_ + c];
  cells_ = nuevas;
  columnLabels_.resize(count);
  columnCount_ = count;
  column_ = std::clamp(column_, std::min(1, columnCount_), columnCount_);
  Invalida();
}

void Chart::setRow(int row) {
  if (row < 1 || row > rowCount_) ValorNoValido();
  row_ = row;
}

void Chart::setColumn(int column) {
  if (column < 1 || column > columnCount_) ValorNoValido();
  column_ = column;
}

// Row 2, column 1 of a 3-column grid is index 3. Nothing is checked here, so callers must make
// sure that the cell exists.
std::optional<double>& Chart::Celda(int row, int column) {
  return cells_[(row - 1) * columnCount_ + (column - 1)];
}

const std::optional<double>& Chart::Celda(int row, int column) const {
  return cells_[(row - 1) * columnCount_ + (column - 1)];
}

bool Chart::HayCelda() const { return row_ >= 1 && column_ >= 1; }

QString Chart::Data() const {
  if (!HayCelda()) return {};
  const auto& v = Celda(row_, column_);
  // Fifteen significant digits drop binary noise: the sum of 0.1 and 0.2 reads "0,3".
  return v ? Espanol().toString(*v, 'g', 15) : QString();
}

void Chart::setData(const QString& text) {
  if (!HayCelda()) ValorNoValido();
  const QString t = text.trimmed();
  std::optional<double> valor;
  if (!t.isEmpty()) {
    bool ok = false;
    QString normal = t;
    // A comma is the decimal sign only when there is no point: "1,5" reads as 1.5, while "1.234,5"
    // keeps its comma and is refused below.
    if (!normal.contains(u'.')) normal.replace(u',', u'.');
    const double d = normal.toDouble(&ok);
    if (!ok || !std::isfinite(d)) throw RunTimeError(13, kFuente, QStringLiteral("No coinciden los tipos"));
    valor = d;
  }
  Celda(row_, column_) = valor;
  Invalida();
}

QString Chart::RowLabel() const { return row_ >= 1 ? rowLabels_[row_ - 1] : QString(); }

void Chart::setRowLabel(const QString& label) {
  if (row_ < 1) ValorNoValido();
  rowLabels_[row_ - 1] = label;
  Invalida();
}

QString Chart::ColumnLabel() const { return column_ >= 1 ? columnLabels_[column_ - 1] : QString(); }

void Chart::setColumnLabel(const QString& label) {
  if (column_ < 1) ValorNoValido();
  columnLabels_[column_ - 1] = label;
  Invalida();
}

void Chart::setShowLegend(bool on) {
  showLegend_ = on;
  Invalida();
}

void Chart::setTitleText(const QString& text) {
  titleText_ = text;
  Invalida();
}

void Chart::setCategoryAxisTitle(const QString& title) {
  categoryAxisTitle_ = title;
  Invalida();
}

void Chart::setValueAxisTitle(const QString& title) {
  valueAxisTitle_ = title;
  Invalida();
}

std::optional<double> Chart::Value(int row, int column) const {
  if (row < 1 || row > rowCount_ || column < 1 || column > columnCount_) ValorNoValido();
  return Celda(row, column);
}

void Chart::Invalida() {
  sucio_ = true;
  // One queued call serves a whole burst of changes: filling 100 cells in a row redraws once.
  if (pendiente_) return;
  pendiente_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before drawing, so that a change made during the redraw can queue another one.
        pendiente_ = false;
        Redibuja();
      },
      Qt::QueuedConnection);
}

void Chart::Redibuja() {
  if (!sucio_) return;
  sucio_ = false;
  if (!drawing_) return;
  chart::ChartData d;
  d.bars = chartType_ == kBar2d;
  d.rowCount = rowCount_;
  d.columnCount = columnCount_;
  d.rowLabels = rowLabels_;
  d.columnLabels = columnLabels_;
  d.cells = cells_;
  d.showLegend = showLegend_;
  d.title = titleText_;
  d.categoryAxisTitle = categoryAxisTitle_;
  d.valueAxisTitle = valueAxisTitle_;
  d.font = font();
  d.width = width();
  drawing_->draw(d);
}

void Chart::showEvent(QShowEvent* e) {
  Redibuja();
  QWidget::showEvent(e);
}

QImage Chart::RenderImage(const QSize& size) {
  Redibuja();
  // QSize counts as empty when either side is zero or less, so 0 x 300 also falls back to the
  // control's own size.
  const QSize tamano = size.isEmpty() ? this->size() : size;
  if (drawing_) return drawing_->render(tamano);
  // Without a drawing the caller still gets an image of the size asked for, plain white.
  QImage imagen(tamano, QImage::Format_ARGB32);
  imagen.fill(Qt::white);
  return imagen;
}
