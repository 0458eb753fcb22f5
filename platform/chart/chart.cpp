#include "platform/chart/chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "platform/base/run_time_error.h"

namespace {

const QString kFuente = QStringLiteral("Chart");

[[noreturn]] void ValorNoValido() {
  throw RunTimeError(380, kFuente, QStringLiteral("Valor de propiedad no válido"));
}

QLocale Espanol() {
  QLocale l(QLocale::Spanish, QLocale::Spain);
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l;
}

// A long category name goes on several lines (the axis draws its labels as rich text), and so does
// one wider than its place under the axis: the axis hides a name that would overlap the next one.
QString EnLineas(const QString& etiqueta, const QFontMetrics& fm, int hueco) {
  const bool ancha = hueco > 0 && fm.horizontalAdvance(etiqueta) > hueco;
  if (etiqueta.size() <= 12 && !ancha) return etiqueta.toHtmlEscaped();
  QStringList lineas;
  for (const QString& palabra : etiqueta.split(u' ', Qt::SkipEmptyParts)) {
    const QString junta = lineas.isEmpty() ? QString() : lineas.last() + u' ' + palabra;
    if (!lineas.isEmpty() && junta.size() <= 14 && (hueco <= 0 || fm.horizontalAdvance(junta) <= hueco))
      lineas.last() = junta;
    else
      lineas << palabra;
  }
  for (QString& l : lineas) l = l.toHtmlEscaped();
  return lineas.join(QStringLiteral("<br>"));
}

// Categories of a category axis must differ; equal labels get invisible marks to stay apart.
QStringList EtiquetasDistintas(const QList<QString>& etiquetas, const QFontMetrics& fm, int hueco) {
  QStringList salida;
  for (const QString& e : etiquetas) {
    QString u = e.isEmpty() ? QStringLiteral(" ") : EnLineas(e, fm, hueco);  // an empty category is refused
    while (salida.contains(u)) u += QChar(0x200B);
    salida << u;
  }
  return salida;
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent), chart_(new QChart), view_(new QChartView) {
  rowLabels_.resize(1);
  columnLabels_.resize(1);
  cells_.resize(1);
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->setLocalizeNumbers(true);
  chart_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
  chart_->setMargins(QMargins(4, 4, 4, 4));
  chart_->legend()->setAlignment(Qt::AlignRight);
  view_->setChart(chart_);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setParent(this);
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  caja->addWidget(view_);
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
  row_ = std::clamp(row_, std::min(1, rowCount_), rowCount_);
  Invalida();
}

void Chart::setColumnCount(int count) {
  if (count < 0 || count > 32767) ValorNoValido();
  QList<std::optional<double>> nuevas(qsizetype(rowCount_) * count);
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
  return v ? Espanol().toString(*v, 'g', 15) : QString();
}

void Chart::setData(const QString& text) {
  if (!HayCelda()) ValorNoValido();
  const QString t = text.trimmed();
  std::optional<double> valor;
  if (!t.isEmpty()) {
    bool ok = false;
    QString normal = t;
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
  if (pendiente_) return;
  pendiente_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        pendiente_ = false;
        Redibuja();
      },
      Qt::QueuedConnection);
}

void Chart::Redibuja() {
  if (!sucio_) return;
  sucio_ = false;
  chart_->removeAllSeries();
  for (QAbstractAxis* eje : chart_->axes()) {
    chart_->removeAxis(eje);
    delete eje;
  }

  QFont pequena = font();
  pequena.setPointSizeF(8);
  QFont titulo = font();
  titulo.setPointSizeF(9);
  titulo.setBold(true);

  auto* ejeX = new QBarCategoryAxis;
  // Category names sit under narrow groups of bars: a size smaller still.
  QFont categorias = pequena;
  categorias.setPointSizeF(7);
  // The place of a name: about three quarters of the width (axis and legend take the rest) shared
  // by the categories; turned names (many categories) need none.
  const int hueco = rowCount_ > 0 && rowCount_ <= 12 ? width() * 3 / 4 / rowCount_ - 4 : 0;
  ejeX->append(EtiquetasDistintas(rowLabels_, QFontMetrics(categorias), hueco));
  ejeX->setLabelsFont(categorias);
  ejeX->setTruncateLabels(false);  // a category name is read whole
  ejeX->setTitleText(categoryAxisTitle_);
  ejeX->setTitleFont(pequena);
  ejeX->setGridLineVisible(false);
  auto* ejeY = new QValueAxis;
  ejeY->setLabelsFont(pequena);
  ejeY->setTitleText(valueAxisTitle_);
  ejeY->setTitleFont(pequena);
  chart_->addAxis(ejeX, Qt::AlignBottom);
  chart_->addAxis(ejeY, Qt::AlignLeft);

  double minimo = 0, maximo = 0;
  for (const auto& v : cells_) {
    if (!v) continue;
    minimo = std::min(minimo, *v);
    maximo = std::max(maximo, *v);
  }
  if (maximo == minimo) maximo = minimo + 1;
  ejeY->setRange(minimo, maximo);
  ejeY->applyNiceNumbers();
  const double paso = (ejeY->max() - ejeY->min()) / std::max(1, ejeY->tickCount() - 1);
  const int decimales = paso >= 1 ? 0 : std::min(6, int(std::ceil(-std::log10(paso) - 1e-9)));
  ejeY->setLabelFormat(QStringLiteral("%.%1f").arg(decimales));

  if (chartType_ == kBar2d) {
    auto* barras = new QBarSeries;
    for (int c = 1; c <= columnCount_; ++c) {
      auto* serie = new QBarSet(columnLabels_[c - 1]);
      for (int r = 1; r <= rowCount_; ++r) *serie << Celda(r, c).value_or(0.0);
      barras->append(serie);
    }
    chart_->addSeries(barras);
    barras->attachAxis(ejeX);
    barras->attachAxis(ejeY);
  } else {
    for (int c = 1; c <= columnCount_; ++c) {
      auto* linea = new QLineSeries;
      linea->setName(columnLabels_[c - 1]);
      linea->setPointsVisible(true);
      for (int r = 1; r <= rowCount_; ++r) linea->append(r - 1, Celda(r, c).value_or(0.0));
      chart_->addSeries(linea);
      linea->attachAxis(ejeX);
      linea->attachAxis(ejeY);
    }
  }

  chart_->setTitle(titleText_);
  chart_->setTitleFont(titulo);
  chart_->legend()->setVisible(showLegend_);
  chart_->legend()->setFont(pequena);
  // Many categories side by side would overlap.
  ejeX->setLabelsAngle(rowCount_ > 12 ? -45 : 0);
}

void Chart::showEvent(QShowEvent* e) {
  Redibuja();
  QWidget::showEvent(e);
}

QImage Chart::RenderImage(const QSize& size) {
  Redibuja();
  const QSize tamano = size.isEmpty() ? this->size() : size;
  const QSizeF antes = chart_->size();
  chart_->resize(tamano);
  if (chart_->layout()) chart_->layout()->activate();
  QImage imagen(tamano, QImage::Format_ARGB32);
  imagen.fill(Qt::white);
  {
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    chart_->scene()->render(&pintor, QRectF(imagen.rect()), QRectF(chart_->pos(), QSizeF(tamano)));
  }
  chart_->resize(antes);
  if (chart_->layout()) chart_->layout()->activate();
  return imagen;
}
