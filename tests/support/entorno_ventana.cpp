/*
 * Clicks on a grid's cells with Excel marked absent, then present, and checks that only a right
 * click in the second state opens the menu.
 */
#include "tests/support/entorno_ventana.h"

#include <QTableView>
#include <QTest>

#include "platform/grid/TablaVXA3.h"

void EntornoVentana::MenuExportarSoloConExcel(TablaVXA3* g) {
  menus.clear();
  exportadaDurante.clear();
  // Qt item views take mouse events on their viewport.
  QWidget* celdas = g->vista()->viewport();
  Globales::ExcelDisponible = false;
  QTest::mouseClick(celdas, Qt::RightButton, {}, QPoint(20, 20));
  Globales::ExcelDisponible = true;
  QTest::mouseClick(celdas, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_TRUE(menus.empty());
  QTest::mouseClick(celdas, Qt::RightButton, {}, QPoint(20, 20));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], g);
  EXPECT_EQ(exportadaDurante[0], g);
  EXPECT_EQ(Globales::TablaExportar, nullptr);
}
