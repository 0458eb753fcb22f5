#include "platform/controls/combo_box.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

TEST(ComboBox, SortedListKeepsUpperCasedCharacterCodeOrder) {
  ComboBox combo;
  combo.setSorted(true);
  struct Step {
    const char* text;
    int newIndex;
  };
  const Step steps[] = {{"encina", 0}, {"Alcornoque", 0}, {"ALAMO", 0},
                        {"Zarza", 3},  {"ñora", 4},       {"alamo", 1}};
  for (const Step& s : steps) {
    combo.AddItem(s.text);
    EXPECT_EQ(combo.NewIndex(), s.newIndex) << s.text;
  }
  QStringList items;
  for (int i = 0; i < combo.ListCount(); ++i) items << combo.List(i);
  EXPECT_EQ(items, (QStringList{"ALAMO", "alamo", "Alcornoque", "encina", "Zarza", "ñora"}));
  EXPECT_EQ(combo.List(99), "");

  // Unsorted lists keep the order items came in; sorting later puts them in order.
  ComboBox later;
  for (const char* t : {"b", "C", "a"}) later.AddItem(t);
  EXPECT_EQ(later.NewIndex(), 2);
  later.setSorted(true);
  EXPECT_EQ(later.List(0), "a");
  EXPECT_EQ(later.List(2), "C");

  combo.setItemData(2, 77);
  EXPECT_EQ(combo.ItemData(2), 77);
  combo.setListIndex(3);
  EXPECT_EQ(combo.ListIndex(), 3);
  EXPECT_EQ(combo.currentText(), "encina");
  combo.setListIndex(-1);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.currentText(), "");
  combo.setTag("EN");
  combo.setEditText("enc");  // typed, no item chosen
  combo.Clear();
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(combo.NewIndex(), -1);
  EXPECT_EQ(combo.currentText(), "");
  EXPECT_EQ(combo.Tag(), "EN");

  // Adding chooses nothing and keeps what was typed, on a fresh list too; a chosen item stays.
  QSignalSpy cambios(&combo, &QComboBox::currentIndexChanged);
  combo.setEditText("al");
  for (const char* t : {"Encina", "Alamo"}) combo.AddItem(t);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.currentText(), "al");
  EXPECT_EQ(cambios.count(), 0);
  combo.setListIndex(0);
  combo.AddItem("Pino");
  EXPECT_EQ(combo.currentText(), "Alamo");
  ComboBox lista;
  lista.setEditable(false);
  lista.AddItem("Encina");
  EXPECT_EQ(lista.ListIndex(), -1);
}

TEST(ComboBox, SelectionOfTheEditText) {
  ComboBox combo;
  combo.setObjectName("cboEspecie");
  EXPECT_EQ(combo.Name(), "cboEspecie");
  combo.AddItem("Alcornoque");
  combo.setListIndex(0);
  combo.setSelStart(0);
  combo.setSelLength(3);
  EXPECT_EQ(combo.SelStart(), 0);
  EXPECT_EQ(combo.SelLength(), 3);
  EXPECT_EQ(combo.lineEdit()->selectedText(), "Alc");
  combo.setSelStart(4);
  EXPECT_EQ(combo.SelLength(), 0);
  EXPECT_EQ(combo.SelStart(), 4);
  combo.setTag("ALC");
  EXPECT_EQ(combo.Tag(), "ALC");
}

// The hook sees each character key before the combo box does: 0 drops it, another code replaces it.
TEST(ComboBox, KeyPressHookDropsOrReplacesKeys) {
  ComboBox combo;
  combo.show();
  combo.setFocus();
  QList<int> seen;
  QObject::connect(&combo, &ComboBox::KeyPress, [&](int& key) {
    seen << key;
    if (key == 'x') key = 0;
    if (key == 'a') key = 'b';
  });
  QTest::keyClicks(&combo, "cxa");
  QTest::keyClick(&combo, Qt::Key_Backspace);
  QTest::keyClick(&combo, Qt::Key_Left);  // no character: no KeyPress
  QTest::keyClicks(&combo, "z");
  EXPECT_EQ(seen, (QList<int>{'c', 'x', 'a', 8, 'z'}));
  EXPECT_EQ(combo.currentText(), "zc");

  // Keys sent to the edit field directly go through the hook too.
  seen.clear();
  QTest::keyClicks(combo.lineEdit(), "x");
  EXPECT_EQ(seen, QList<int>{'x'});
  EXPECT_EQ(combo.currentText(), "zc");

  // A list-only combo box has no edit field: the combo box itself takes the keys.
  combo.setEditable(false);
  seen.clear();
  QTest::keyClicks(&combo, "xq");
  EXPECT_EQ(seen, (QList<int>{'x', 'q'}));
  combo.setEditable(true);
  EXPECT_EQ(combo.lineEdit()->completer(), nullptr);
}
