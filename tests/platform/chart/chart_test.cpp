/*
 * Checks the chart control from both sides: the data grid reached through a current row and
 * column, and the Qt Charts drawing made from it. Llena fills a grid, Dibujo renders the control
 * and hands back its QChart for inspection, and Diferencia compares rendered images. Rows become
 * categories and columns become series. Rows and columns count from 1 in the control but from 0 in
 * the Qt objects, so Value(2, 1) matches at(1) of the first bar set.
 */
#include "platform/chart/chart.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <functional>

#include "platform/base/run_time_error.h"

namespace {

// The QChart belongs to the view inside c, so the pointer must not be used after c is gone.
QChart* Dibujo(Chart& c) {
  c.RenderImage(QSize(400, 300));  // brings the drawing up to date
  return c.findChild<QChartView*>()->chart();
}

// Fills a grid of rows x columns, the way the windows do: Row, Column, then Data.
void Llena(Chart& c, const QList<QList<QString>>& filas) {
  // The sizes come first because choosing a row or column outside the grid throws. There must be
  // at least one row, and the first one sets the number of columns.
  c.setRowCount(int(filas.size()));
  c.setColumnCount(int(filas[0].size()));
  for (int r = 1; r <= filas.size(); ++r)
    for (int k = 1; k <= filas[0].size(); ++k) {
      c.setRow(r);
      c.setColumn(k);
      c.setData(filas[r - 1][k - 1]);
    }
}

// Gives the share of pixels whose grey level differs by more than 24, so slight shade differences
// don't count. Images of different sizes count as wholly different.
double Diferencia(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  qint64 distintos = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24) ++distintos;
  return double(distintos) / (a.width() * a.height());
}

}  // namespace

TEST(Chart, MiembrosDeLaRejillaDeDatos) {
  Chart c;
  EXPECT_EQ(c.ChartType(), 1);
  EXPECT_EQ(c.RowCount(), 1);
  EXPECT_EQ(c.ColumnCount(), 1);
  EXPECT_FALSE(c.ShowLegend());

  c.setRowCount(3);
  c.setColumnCount(2);
  c.setRow(2);
  c.setColumn(2);
  c.setData(QStringLiteral("12.5"));
  // Text with a point or a comma is accepted, but it is read back with the decimal comma.
  EXPECT_EQ(c.Data(), QStringLiteral("12,5"));
  c.setData(QStringLiteral("7,25"));  // written by a Spanish conversion
  EXPECT_EQ(c.Value(2, 2), 7.25);
  c.setRowLabel(QStringLiteral("1990"));
  c.setColumnLabel(QStringLiteral("Junta"));
  // Labels belong to the current row and column, so moving to the first cell must show none, and
  // moving back must show them again.
  c.setRow(1);
  c.setColumn(1);
  EXPECT_EQ(c.RowLabel(), QString());
  EXPECT_EQ(c.ColumnLabel(), QString());
  c.setRow(2);
  c.setColumn(2);
  EXPECT_EQ(c.RowLabel(), QStringLiteral("1990"));
  EXPECT_EQ(c.ColumnLabel(), QStringLiteral("Junta"));
  c.setTitleText(QStringLiteral("Título"));
  c.setShowLegend(true);
  c.setChartType(3);
  EXPECT_EQ(c.TitleText(), QStringLiteral("Título"));
  EXPECT_TRUE(c.ShowLegend());
  EXPECT_EQ(c.ChartType(), 3);
}

TEST(Chart, ValoresNoValidosSonErroresYNoCambianNada) {
  Chart c;
  c.setRowCount(2);
  c.setColumnCount(2);
  c.setRow(1);
  c.setColumn(1);
  c.setData(QStringLiteral("4"));
  // The grid is 2 x 2, so 3 is the first index past the end. Each step must throw and leave the
  // selection, the value and the type as they were, which the checks after the loop confirm.
  const std::vector<std::pair<const char*, std::function<void()>>> casos = {
      {"fila 0", [&] { c.setRow(0); }},
      {"fila fuera", [&] { c.setRow(3); }},
      {"columna fuera", [&] { c.setColumn(3); }},
      {"tipo 2", [&] { c.setChartType(2); }},
      {"filas negativas", [&] { c.setRowCount(-1); }},
      {"demasiadas filas", [&] { c.setRowCount(32768); }},
      {"texto", [&] { c.setData(QStringLiteral("abc")); }},
  };
  for (const auto& [nombre, paso] : casos) {
    SCOPED_TRACE(nombre);
    EXPECT_THROW(paso(), RunTimeError);
  }
  EXPECT_EQ(c.Row(), 1);
  EXPECT_EQ(c.Column(), 1);
  EXPECT_EQ(c.Value(1, 1), 4.0);
  EXPECT_EQ(c.ChartType(), 1);
}

TEST(Chart, CambiarElTamanoGuardaElDisenoQueCabe) {
  Chart c;
  c.setColumnCount(4);
  const QStringList series = {"Agricultura", "Industria", "Construcción", "Servicios"};
  for (int k = 1; k <= 4; ++k) {
    c.setColumn(k);
    c.setColumnLabel(series[k - 1]);
  }
  c.setRow(1);
  c.setColumn(2);
  c.setData(QStringLiteral("9"));
  // Cutting from 4 columns to 2 and growing to 5 rows must keep the labels and the 9 in the part
  // that remains. The new cells hold no value, which is not the same as 0.
  c.setColumnCount(2);
  c.setRowCount(5);
  c.setColumn(1);
  EXPECT_EQ(c.ColumnLabel(), QStringLiteral("Agricultura"));
  c.setColumn(2);
  EXPECT_EQ(c.ColumnLabel(), QStringLiteral("Industria"));
  EXPECT_EQ(c.Value(1, 2), 9.0);
  EXPECT_FALSE(c.Value(5, 2).has_value());
  // Growing again must not bring back "Construcción", the label column 3 had before the cut.
  c.setColumnCount(4);
  c.setColumn(3);
  EXPECT_EQ(c.ColumnLabel(), QString());  // what was cut is gone
}

TEST(Chart, BarrasUnaSeriePorColumnaYNuloComoCero) {
  Chart c;
  Llena(c, {{"1", "2"}, {"", "4"}, {"5", "6,5"}});
  const QStringList filas = {"A", "B", "C"};
  for (int r = 1; r <= 3; ++r) {
    c.setRow(r);
    c.setRowLabel(filas[r - 1]);
  }
  c.setColumn(1);
  c.setColumnLabel(QStringLiteral("Uno"));
  c.setColumn(2);
  c.setColumnLabel(QStringLiteral("Dos"));
  c.setShowLegend(true);
  c.setTitleText(QStringLiteral("Superficie"));
  c.setCategoryAxisTitle(QStringLiteral("Sector de Actividad"));
  c.setValueAxisTitle(QStringLiteral("Número de Personas "));

  QChart* dibujo = Dibujo(c);
  // A bar chart is one QBarSeries with a bar set for each column, while a line chart has a
  // QLineSeries for each column.
  ASSERT_EQ(dibujo->series().size(), 1);
  auto* barras = qobject_cast<QBarSeries*>(dibujo->series()[0]);
  ASSERT_NE(barras, nullptr);
  ASSERT_EQ(barras->count(), 2);
  EXPECT_EQ(barras->barSets()[0]->label(), QStringLiteral("Uno"));
  EXPECT_EQ(barras->barSets()[1]->label(), QStringLiteral("Dos"));
  EXPECT_EQ(barras->barSets()[0]->at(1), 0.0);  // the Null
  EXPECT_EQ(barras->barSets()[1]->at(2), 6.5);
  auto* categorias = qobject_cast<QBarCategoryAxis*>(dibujo->axes(Qt::Horizontal)[0]);
  ASSERT_NE(categorias, nullptr);
  EXPECT_EQ(categorias->categories(), filas);
  EXPECT_EQ(categorias->titleText(), QStringLiteral("Sector de Actividad"));
  EXPECT_EQ(dibujo->axes(Qt::Vertical)[0]->titleText(), QStringLiteral("Número de Personas "));
  EXPECT_EQ(dibujo->title(), QStringLiteral("Superficie"));
  EXPECT_TRUE(dibujo->legend()->isVisible());
  EXPECT_TRUE(dibujo->localizeNumbers());
  EXPECT_EQ(dibujo->locale().language(), QLocale::Spanish);
}

TEST(Chart, LineasUnaSeriePorColumnaYEtiquetasRepetidas) {
  Chart c;
  c.setChartType(3);
  // No row labels are set here, so both rows carry the same empty label.
  Llena(c, {{"1", "2"}, {"3", ""}});
  QChart* dibujo = Dibujo(c);
  ASSERT_EQ(dibujo->series().size(), 2);
  auto* segunda = qobject_cast<QLineSeries*>(dibujo->series()[1]);
  ASSERT_NE(segunda, nullptr);
  ASSERT_EQ(segunda->count(), 2);
  EXPECT_EQ(segunda->at(1).y(), 0.0);  // the Null
  // Two rows with no label are still two categories.
  EXPECT_EQ(qobject_cast<QBarCategoryAxis*>(dibujo->axes(Qt::Horizontal)[0])->count(), 2);
  EXPECT_FALSE(dibujo->legend()->isVisible());
}

TEST(Chart, ImagenConTolerancia) {
  const QList<QList<QString>> datos = {{"10", "20"}, {"30", "0"}, {"5", "15"}};
  // Replaces the cell in row 2, column 2, so the three charts differ in that value alone: "0",
  // empty and "25".
  auto Hecho = [&](Chart& c, const QString& ultimo) {
    auto filas = datos;
    filas[1][1] = ultimo;
    Llena(c, filas);
    c.setShowLegend(true);
    c.setTitleText(QStringLiteral("Pies"));
  };
  Chart cero, nulo, otro;
  Hecho(cero, QStringLiteral("0"));
  Hecho(nulo, QString());
  Hecho(otro, QStringLiteral("25"));
  const QImage a = cero.RenderImage(QSize(480, 320));
  ASSERT_EQ(a.size(), QSize(480, 320));
  Chart blanco;
  // Of the 480 x 320 = 153600 pixels, 0.02 is 3072 and 0.005 is 768, while 0.001 allows about 153
  // to differ. A changed bar must exceed its limit and a repeated drawing must stay below its own.
  EXPECT_GT(Diferencia(a, blanco.RenderImage(QSize(480, 320))), 0.02);  // something is drawn
  EXPECT_LT(Diferencia(a, nulo.RenderImage(QSize(480, 320))), 0.001);   // a Null is a 0
  EXPECT_GT(Diferencia(a, otro.RenderImage(QSize(480, 320))), 0.005);   // one bar more
  EXPECT_LT(Diferencia(a, cero.RenderImage(QSize(480, 320))), 0.001);   // the same twice
}

TEST(Chart, SinFilasOColumnasEsUnGraficoVacio) {
  Chart c;
  Llena(c, {{"1", "2"}});
  // With no columns the current column becomes 0. Reading then gives empty strings, but writing or
  // choosing a column throws.
  c.setColumnCount(0);
  EXPECT_EQ(c.Column(), 0);
  EXPECT_EQ(c.Data(), QString());
  EXPECT_EQ(c.ColumnLabel(), QString());
  EXPECT_THROW(c.setData(QStringLiteral("3")), RunTimeError);
  EXPECT_THROW(c.setColumn(1), RunTimeError);
  QChart* dibujo = Dibujo(c);
  // The series is still there, only without bar sets, so code that reads series()[0] keeps
  // working.
  ASSERT_EQ(dibujo->series().size(), 1);
  EXPECT_EQ(qobject_cast<QBarSeries*>(dibujo->series()[0])->count(), 0);
  c.setColumnCount(1);  // the current cell comes back
  EXPECT_EQ(c.Column(), 1);
  c.setData(QStringLiteral("3"));
  EXPECT_EQ(c.Value(1, 1), 3.0);
}

TEST(Chart, UnNombreMasAnchoQueSuSitioVaEnVariasLineas) {
  // Ten diameter classes under a chart of the comparison window's width: the last name is wider
  // than its place and would be hidden by the axis on one line.
  Chart c;
  c.resize(505, 264);
  QList<QList<QString>> filas;
  for (int i = 0; i < 10; ++i) filas << QList<QString>{QString::number(i + 1)};
  Llena(c, filas);
  const QStringList nombres = {"CD 10", "CD 15", "CD 20", "CD 25", "CD 30",
                               "CD 35", "CD 40", "CD 45", "CD 50", "CD >= 55"};
  for (int r = 1; r <= 10; ++r) {
    c.setRow(r);
    c.setRowLabel(nombres[r - 1]);
  }
  const QStringList categorias =
      qobject_cast<QBarCategoryAxis*>(Dibujo(c)->axes(Qt::Horizontal)[0])->categories();
  ASSERT_EQ(categorias.size(), 10);
  EXPECT_EQ(categorias[0], "CD 10");
  EXPECT_TRUE(categorias[9].contains("<br>")) << categorias[9].toStdString();
  // The axis text is escaped for HTML, so ">" appears as "&gt;". Breaks and spaces are removed
  // before comparing, which leaves open where the line is broken.
  EXPECT_EQ(QString(categorias[9]).remove("<br>").remove(' '), "CD&gt;=55");
  // The label as the window wrote it is kept whole.
  c.setRow(10);
  EXPECT_EQ(c.RowLabel(), "CD >= 55");
}
