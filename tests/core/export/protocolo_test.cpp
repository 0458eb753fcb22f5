/*
 * Checks how a mouse click on either kind of result grid, TablaVXA3 or FlexGrid, leads to its
 * export menu. The click is sent to the grid's inner view, the connected PopUp or PopUp2 code
 * decides whether to open a menu, and Globales::TablaExportar names the grid only while that menu
 * is up. One test replaces the menu with a recording function, the other lets the real menus open
 * and closes them from a timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/Globales.h"
#include "core/PopUp.h"
#include "core/PopUp2.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/grid/TablaVXA3.h"

namespace {

// The one right-click protocol, on both kinds of result grid, as the user clicks them.
class Protocolo : public ::testing::Test {
 protected:
  void SetUp() override {
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(900, 400);
    tabla_ = new TablaVXA3(ventana_.get());
    tabla_->setGeometry(0, 0, 400, 300);
    PopUp::Conecta(tabla_);
    flex_ = new FlexGrid(ventana_.get());
    flex_->setGeometry(450, 0, 400, 300);
    flex_->setRows(3);
    flex_->setCols(3);
    PopUp2::Conecta(flex_);
    ventana_->show();
    Globales::ExcelDisponible = true;
  }
  void TearDown() override {
    // The function set by the first test refers to that test's local lists, so it must not survive
    // it.
    PopUp::EstableceMenu({});
    ventana_.reset();
    Globales::Reinicia();
  }
  // The cells' viewport receives the mouse events, not the grid widget itself. `rejilla` has to be
  // one of the two kinds, as anything but a TablaVXA3 is treated as a FlexGrid.
  static void Pulsa(QWidget* rejilla, Qt::MouseButton boton) {
    QWidget* celdas = qobject_cast<TablaVXA3*>(rejilla)
                          ? qobject_cast<TablaVXA3*>(rejilla)->vista()->viewport()
                          : qobject_cast<FlexGrid*>(rejilla)->vista()->viewport();
    QTest::mouseClick(celdas, boton, {}, QPoint(20, 20));
  }

  std::unique_ptr<QWidget> ventana_;
  TablaVXA3* tabla_ = nullptr;
  FlexGrid* flex_ = nullptr;
};

TEST_F(Protocolo, OnlyARightClickWithExportAvailableOpensTheMenuOfThatGrid) {
  QList<QWidget*> menus, exportadas;
  // This one function replaces the menu of both kinds of grid. It opens nothing, so the click
  // returns at once, and it reads TablaExportar at the moment the menu would be up.
  PopUp::EstableceMenu([&](QWidget* rejilla) {
    menus << rejilla;
    exportadas << Globales::TablaExportar.data();
  });
  struct Caso {
    const char* nombre;
    QWidget* rejilla;
    Qt::MouseButton boton;
    bool excel;
    bool abre;
  } casos[] = {
      {"tabla, derecho", tabla_, Qt::RightButton, true, true},
      {"flex, derecho", flex_, Qt::RightButton, true, true},
      {"tabla, izquierdo", tabla_, Qt::LeftButton, true, false},
      {"flex, izquierdo", flex_, Qt::LeftButton, true, false},
      {"tabla, sin hoja de calculo", tabla_, Qt::RightButton, false, false},
      {"flex, sin hoja de calculo", flex_, Qt::RightButton, false, false},
  };
  for (const Caso& c : casos) {
    menus.clear();
    exportadas.clear();
    Globales::ExcelDisponible = c.excel;
    Pulsa(c.rejilla, c.boton);
    // The ASSERT guards the index 0 used below.
    ASSERT_EQ(menus.size(), c.abre ? 1 : 0) << c.nombre;
    if (c.abre) {
      EXPECT_EQ(menus[0], c.rejilla) << c.nombre;
      EXPECT_EQ(exportadas[0], c.rejilla) << c.nombre;  // the grid is the export's while its menu is up
    }
    EXPECT_TRUE(Globales::TablaExportar.isNull()) << c.nombre;
  }
}

TEST_F(Protocolo, EachKindOfGridGetsItsOwnMenu) {
  for (auto [rejilla, menu] :
       {std::pair<QWidget*, const char*>{tabla_, "mnuNuevoExcel"}, {flex_, "mnuExportar"}}) {
    QString visto;
    QWidget* exportada = nullptr;
    // The real menu holds up the click until it closes, so the timer has to read its name and
    // close it from inside. If no menu is up, `visto` stays empty and the comparison fails.
    QTimer::singleShot(50, [&] {
      auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!m) return;
      visto = m->objectName();
      exportada = Globales::TablaExportar.data();
      m->close();
    });
    Pulsa(rejilla, Qt::RightButton);
    EXPECT_EQ(visto, menu);
    EXPECT_EQ(exportada, rejilla) << menu;
    EXPECT_TRUE(Globales::TablaExportar.isNull());
  }
}

}  // namespace
