// The chart control's drawing over Qt Charts.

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
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/chart/chart_backend.h"

namespace {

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

class Dibujo : public chart::Drawing {
 public:
  explicit Dibujo(QWidget* parent) : chart_(new QChart), view_(new QChartView) {
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setLocalizeNumbers(true);
    chart_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    chart_->setMargins(QMargins(4, 4, 4, 4));
    chart_->legend()->setAlignment(Qt::AlignRight);
    view_->setChart(chart_);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setParent(parent);
  }

  QWidget* widget() override { return view_; }

  void draw(const chart::ChartData& d) override {
    chart_->removeAllSeries();
    for (QAbstractAxis* eje : chart_->axes()) {
      chart_->removeAxis(eje);
      delete eje;
    }

    QFont pequena = d.font;
    pequena.setPointSizeF(8);
    QFont titulo = d.font;
    titulo.setPointSizeF(9);
    titulo.setBold(true);

    auto* ejeX = new QBarCategoryAxis;
    // Category names sit under narrow groups of bars: a size smaller still.
    QFont categorias = pequena;
    categorias.setPointSizeF(7);
    // The place of a name: about three quarters of the width (axis and legend take the rest) shared
    // by the categories; turned names (many categories) need none.
    const int hueco = d.rowCount > 0 && d.rowCount <= 12 ? d.width * 3 / 4 / d.rowCount - 4 : 0;
    ejeX->append(EtiquetasDistintas(d.rowLabels, QFontMetrics(categorias), hueco));
    ejeX->setLabelsFont(categorias);
    ejeX->setTruncateLabels(false);  // a category name is read whole
    ejeX->setTitleText(d.categoryAxisTitle);
    ejeX->setTitleFont(pequena);
    ejeX->setGridLineVisible(false);
    auto* ejeY = new QValueAxis;
    ejeY->setLabelsFont(pequena);
    ejeY->setTitleText(d.valueAxisTitle);
    ejeY->setTitleFont(pequena);
    chart_->addAxis(ejeX, Qt::AlignBottom);
    chart_->addAxis(ejeY, Qt::AlignLeft);

    double minimo = 0, maximo = 0;
    for (const auto& v : d.cells) {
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

    auto celda = [&d](int r, int c) { return d.cells[(r - 1) * d.columnCount + (c - 1)].value_or(0.0); };
    if (d.bars) {
      auto* barras = new QBarSeries;
      for (int c = 1; c <= d.columnCount; ++c) {
        auto* serie = new QBarSet(d.columnLabels[c - 1]);
        for (int r = 1; r <= d.rowCount; ++r) *serie << celda(r, c);
        barras->append(serie);
      }
      chart_->addSeries(barras);
      barras->attachAxis(ejeX);
      barras->attachAxis(ejeY);
    } else {
      for (int c = 1; c <= d.columnCount; ++c) {
        auto* linea = new QLineSeries;
        linea->setName(d.columnLabels[c - 1]);
        linea->setPointsVisible(true);
        for (int r = 1; r <= d.rowCount; ++r) linea->append(r - 1, celda(r, c));
        chart_->addSeries(linea);
        linea->attachAxis(ejeX);
        linea->attachAxis(ejeY);
      }
    }

    chart_->setTitle(d.title);
    chart_->setTitleFont(titulo);
    chart_->legend()->setVisible(d.showLegend);
    chart_->legend()->setFont(pequena);
    // Many categories side by side would overlap.
    ejeX->setLabelsAngle(d.rowCount > 12 ? -45 : 0);
  }

  QImage render(const QSize& tamano) override {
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

 private:
  QChart* chart_;     // owned by the view
  QChartView* view_;  // owned by the control
};

class Motor : public chart::Backend {
 public:
  chart::Drawing* createDrawing(QWidget* parent) override { return new Dibujo(parent); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) chart::Backend* vxa_chart_backend() {
  static Motor motor;
  return &motor;
}
