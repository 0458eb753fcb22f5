#pragma once

// A combo box with the members of the classic combo control: Tag, ListIndex, List, Sorted,
// SelStart/SelLength of the edit text, ItemData, NewIndex. It is editable by default (text and
// list) without Qt's own completion, which would fight the program's type-ahead.

#include <QComboBox>
#include <QString>

class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr);

  QString Tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }

  // -1: nothing chosen.
  int ListIndex() const { return currentIndex(); }
  void setListIndex(int index);
  int ListCount() const { return count(); }
  // Empty outside 0 .. ListCount() - 1.
  QString List(int i) const { return itemText(i); }

  // A sorted combo keeps its items in the order of their upper-cased texts compared by character
  // code (the order the type-ahead relies on); setting it sorts what is there.
  bool Sorted() const { return sorted_; }
  void setSorted(bool sorted);

  // Selection of the edit text.
  int SelStart() const;
  void setSelStart(int start);
  int SelLength() const;
  void setSelLength(int length);

  int ItemData(int i) const;
  void setItemData(int i, int value);
  using QComboBox::setItemData;
  // Index of the item added last; -1 when none was added since the list was emptied.
  int NewIndex() const { return newIndex_; }

  // Empties the list and the edit text; Tag stays.
  void Clear();
  void AddItem(const QString& text);
  QString Name() const { return objectName(); }

  // Where a new item goes in a sorted list.
  static bool sortsBefore(const QString& a, const QString& b);

 signals:
  // Emitted for each character key (Backspace 8, Enter 13, Escape 27 included) before the combo box
  // handles it; a handler that sets keyAscii to 0 drops the key, another code replaces it.
  void KeyPress(int& keyAscii);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Runs the KeyPress hook; true when the key was consumed (dropped or replaced).
  bool hookKey(QObject* target, QKeyEvent* event);
  void watchLineEdit();

  QString tag_;
  bool sorted_ = false;
  int newIndex_ = -1;
  int selStart_ = 0;  // kept when there is no edit field
  int selLength_ = 0;
  bool replaying_ = false;
};
