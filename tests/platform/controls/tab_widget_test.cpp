// The multi-row tab control and the wrapping option button as a user works them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/multi_row_tab_widget.h"
#include "platform/controls/wrapping_button.h"

namespace {

struct Tabs {
  Tabs() {
    w.setTabsPerRow(3);
    for (int i = 0; i < 6; ++i)
      w.addTab(new QLabel(QStringLiteral("Página %1").arg(i)), QStringLiteral("Tab %1").arg(i));
    w.resize(300, 400);
  }
  MultiRowTabWidget w;
};

}  // namespace

TEST(MultiRowTabWidget, TabsStandInRowsWithTheCurrentRowNextToThePages) {
  Tabs t;
  ASSERT_EQ(t.w.count(), 6);
  EXPECT_EQ(t.w.currentIndex(), 0);
  const QRect a = t.w.tabRect(0), b = t.w.tabRect(1), d = t.w.tabRect(3);
  EXPECT_EQ(a.y(), b.y());
  EXPECT_GT(a.y(), d.y());  // row of the current tab below
  EXPECT_EQ(a.x(), d.x());
  EXPECT_EQ(a.width() * 3, 300);
  EXPECT_FALSE(t.w.tabRect(6).isValid());
  // Choosing a tab of the other row brings that row down.
  QTest::mouseClick(&t.w, Qt::LeftButton, {}, d.center());
  EXPECT_EQ(t.w.currentIndex(), 3);
  EXPECT_EQ(t.w.visualRow(3), 1);
  EXPECT_EQ(t.w.visualRow(0), 0);
  EXPECT_TRUE(t.w.page(3)->isVisibleTo(&t.w));
  EXPECT_FALSE(t.w.page(0)->isVisibleTo(&t.w));
  EXPECT_EQ(t.w.tabText(3), "Tab 3");
}

TEST(MultiRowTabWidget, EveryChangeIsReportedOnceWithTheTabBefore) {
  Tabs t;
  QSignalSpy spy(&t.w, &MultiRowTabWidget::tabChanged);
  t.w.setCurrentIndex(2);
  t.w.setCurrentIndex(2);  // no change
  t.w.setCurrentIndex(9);  // no such tab
  QTest::mouseClick(&t.w, Qt::LeftButton, {}, t.w.tabRect(5).center());
  QTest::mouseClick(&t.w, Qt::RightButton, {}, t.w.tabRect(1).center());
  t.w.setFocus();
  QTest::keyClick(&t.w, Qt::Key_Right);  // past the last tab to the first
  ASSERT_EQ(spy.size(), 3);
  EXPECT_EQ(spy[0], (QList<QVariant>{2, 0}));
  EXPECT_EQ(spy[1], (QList<QVariant>{5, 2}));
  EXPECT_EQ(spy[2], (QList<QVariant>{0, 5}));
}

TEST(WrappingRadioButton, TheCaptionWrapsAndAnswersTheMouseEverywhere) {
  QWidget marco;
  auto* o = new WrappingRadioButton(
      QStringLiteral("Variación de las tasas de empleo forestal, especialmente en áreas rurales"), &marco);
  const int unaLinea = o->heightForWidth(2000);
  EXPECT_GT(o->heightForWidth(120), 2 * o->fontMetrics().height());
  EXPECT_LT(unaLinea, 2 * o->fontMetrics().height() + 4);
  o->setGeometry(0, 0, 120, o->heightForWidth(120));
  marco.show();
  // A click on the last line of the caption selects it.
  QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(100, o->height() - 3));
  EXPECT_TRUE(o->isChecked());
  EXPECT_EQ(o->text(), "Variación de las tasas de empleo forestal, especialmente en áreas rurales");
}
