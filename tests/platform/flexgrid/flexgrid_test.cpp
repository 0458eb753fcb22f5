/*
 * Checks a grid whose text matrix counts the heading as row 0 against the Qt view inside it, whose
 * model holds the data rows alone. Grid row r is therefore model row r - 1, and the tests move
 * between the two numberings.
 */
#include "platform/flexgrid/FlexGrid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "platform/base/run_time_error.h"

namespace {

TEST(FlexGrid, CellsRowsAndTheHeadingRow) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(1);
  for (int c = 0; c < 3; ++c) g.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
  // The trailing tab opens a fourth field with no column to hold it, and the next item leaves its
  // third cell empty.
  g.AddItem("a\tb\tc\t");
  g.AddItem("d\te");
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, 2), "c");
  EXPECT_EQ(g.TextMatrix(2, 1), "e");
  EXPECT_EQ(g.TextMatrix(2, 2), "");
  QTableView* v = g.vista();
  EXPECT_EQ(v->model()->rowCount(), 2);
  EXPECT_EQ(v->model()->headerData(1, Qt::Horizontal).toString(), "H1");
  EXPECT_EQ(v->model()->index(0, 0).data().toString(), "a");

  g.setRow(2);
  g.setCol(1);
  EXPECT_EQ(g.Text(), "e");
  g.setText("E");
  EXPECT_EQ(g.TextMatrix(2, 1), "E");
  EXPECT_EQ(g.RowSel(), 2);
  // Clearing empties the texts but keeps the rows; setRows(1) further down is what drops the data.
  g.Clear();
  EXPECT_EQ(g.TextMatrix(1, 0), "");
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_THROW(g.TextMatrix(3, 0), RunTimeError);
  EXPECT_THROW(g.setRow(5), RunTimeError);
  g.setRows(1);
  EXPECT_EQ(v->model()->rowCount(), 0);
}

TEST(FlexGrid, RedrawOffDefersTheViewAndWidthsHideColumns) {
  FlexGrid g;
  g.setCols(2);
  g.setRows(1);
  g.setRedraw(false);
  for (int i = 0; i < 100; ++i) g.AddItem(QStringLiteral("%1\tx").arg(i));
  EXPECT_EQ(g.vista()->model()->rowCount(), 0);  // nothing shown while drawing is off
  g.setColWidth(1, 0);
  g.setColWidth(0, 1500);
  g.setRedraw(true);
  EXPECT_EQ(g.vista()->model()->rowCount(), 100);
  EXPECT_EQ(g.ColWidth(0), 1500);
  // 1500 twips at 15 to the pixel make 100 pixels.
  EXPECT_EQ(g.vista()->columnWidth(0), 100);
  EXPECT_FALSE(g.ColIsVisible(1));
  EXPECT_TRUE(g.vista()->isColumnHidden(1));
  // A width of 0 hid the column; -1 gives it a visible width again.
  g.setColWidth(1, -1);
  EXPECT_TRUE(g.ColIsVisible(1));
  g.setColAlignment(0, FlexGrid::flexAlignRightCenter);
  EXPECT_EQ(g.ColAlignment(0), 7);
  EXPECT_TRUE(g.vista()->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
              Qt::AlignRight);
}

TEST(FlexGrid, MouseDownTellsTheButtonAndSelectsTheRow) {
  QWidget ventana;
  auto* g = new FlexGrid(&ventana);
  g->setCols(2);
  g->setRows(1);
  g->AddItem("a\tb");
  g->AddItem("c\td");
  g->resize(300, 200);
  ventana.resize(400, 300);
  ventana.show();
  int boton = 0;
  QObject::connect(g, &FlexGrid::MouseDown, [&](int& b, int&, float&, float&) { boton = b; });
  QTableView* v = g->vista();
  // Model index (1, 1) is grid row 2, column 1. A right press reports button 2 and moves the
  // selection there.
  const QPoint p = v->visualRect(v->model()->index(1, 1)).center();
  QTest::mousePress(v->viewport(), Qt::RightButton, {}, p);
  EXPECT_EQ(boton, 2);
  EXPECT_EQ(g->RowSel(), 2);
  EXPECT_EQ(g->Col(), 1);
}

}  // namespace
