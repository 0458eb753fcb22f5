/*
 * Keeps the list, edit text and selection of a combo box under the program's control and offers
 * character keys to KeyPress before Qt handles them. Keys typed in the edit field arrive through
 * eventFilter, keys sent to the combo itself through keyPressEvent, and both end in hookKey. The
 * filter must follow the line edit whenever a new one appears, which event() sees to. AddItem and
 * setSorted both place items by sortsBefore, so they agree on the order.
 */
#include "platform/controls/combo_box.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  watchLineEdit();
}

void ComboBox::watchLineEdit() {
  if (QLineEdit* edit = lineEdit()) {
    edit->removeEventFilter(this);
    edit->installEventFilter(this);
  }
}

bool ComboBox::event(QEvent* e) {
  // At ChildAdded the child may still be under construction, so the cast to QLineEdit can fail;
  // ChildPolished gives a second chance once it is complete.
  if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished) {
    auto* child = static_cast<QChildEvent*>(e)->child();
    if (qobject_cast<QLineEdit*>(child)) {
      child->removeEventFilter(this);
      child->installEventFilter(this);
      if (isEditable()) setCompleter(nullptr);
    }
  }
  return QComboBox::event(e);
}

void ComboBox::setListIndex(int index) {
  // Any index outside the list counts as nothing chosen: with 3 items, 3 and -2 both become -1.
  setCurrentIndex(index >= -1 && index < count() ? index : -1);
  if (index == -1 && lineEdit()) lineEdit()->clear();
}

// Texts that differ only in case are equal here, so neither goes before the other. An underscore
// (95) goes after "z", which is compared as "Z" (90).
bool ComboBox::sortsBefore(const QString& a, const QString& b) {
  return QString::compare(a.toUpper(), b.toUpper(), Qt::CaseSensitive) < 0;
}

void ComboBox::setSorted(bool sorted) {
  if (sorted_ == sorted) return;
  sorted_ = sorted;
  if (!sorted_ || count() < 2) return;
  struct Item {
    QString text;
    QVariant data;
  };
  std::vector<Item> items;
  for (int i = 0; i < count(); ++i) items.push_back({itemText(i), itemData(i)});
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return sortsBefore(a.text, b.text); });
  const QString current = currentText();
  // Emptying and refilling the list would otherwise report index changes that are only passing.
  const QSignalBlocker block(this);
  clear();
  for (const Item& item : items) addItem(item.text, item.data);
  // The choice is found again by its text, as its index may have changed; among duplicates the
  // first one is taken.
  setCurrentIndex(findText(current, Qt::MatchExactly));
  newIndex_ = -1;
}

int ComboBox::SelStart() const {
  if (const QLineEdit* edit = lineEdit())
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  return selStart_;
}

void ComboBox::setSelStart(int start) {
  if (QLineEdit* edit = lineEdit()) {
    // Moving the cursor also drops the selection, so SelLength becomes 0 here as it does without
    // an edit field.
    edit->setCursorPosition(std::clamp(start, 0, static_cast<int>(edit->text().size())));
    return;
  }
  selStart_ = std::max(0, start);
  selLength_ = 0;
}

int ComboBox::SelLength() const {
  if (const QLineEdit* edit = lineEdit()) return static_cast<int>(edit->selectedText().size());
  return selLength_;
}

void ComboBox::setSelLength(int length) {
  if (QLineEdit* edit = lineEdit()) {
    const int start = SelStart();
    // The selection stops at the end of the text: with 5 characters, start 3 and length 10 give 2.
    const int len = std::clamp(length, 0, static_cast<int>(edit->text().size()) - start);
    if (len == 0)
      edit->setCursorPosition(start);
    else
      edit->setSelection(start, len);
    return;
  }
  selLength_ = std::max(0, length);
}

// An item without data reads as 0.
int ComboBox::ItemData(int i) const { return itemData(i, Qt::UserRole).toInt(); }

void ComboBox::setItemData(int i, int value) { QComboBox::setItemData(i, value, Qt::UserRole); }

void ComboBox::Clear() {
  clear();
  // The classic Clear empties the edit text too, also text typed without choosing an item.
  if (QLineEdit* edit = lineEdit()) edit->clear();
  newIndex_ = -1;
}

void ComboBox::AddItem(const QString& text) {
  int at = count();
  if (sorted_) {
    // After equal items, so items that compare equal keep the order they came in.
    at = 0;
    while (at < count() && !sortsBefore(text, itemText(at))) ++at;
  }
  // Adding never chooses an item (Qt would choose the first one added to an empty list) and
  // keeps the edit text.
  if (currentIndex() == -1) {
    const QSignalBlocker block(this);
    // Changing the index rewrites the edit text, so it is saved first and put back last.
    const QString edit = lineEdit() ? lineEdit()->text() : QString();
    insertItem(at, text);
    setCurrentIndex(-1);
    if (lineEdit()) lineEdit()->setText(edit);
  } else {
    insertItem(at, text);
  }
  newIndex_ = at;
}

bool ComboBox::hookKey(QObject* target, QKeyEvent* event) {
  // The replacement sent below comes back through eventFilter or keyPressEvent; without this it
  // would raise KeyPress again.
  if (replaying_) return false;
  // Qt gives a new edit field its own completer; it would fight the program's type-ahead.
  if (lineEdit() && lineEdit()->completer()) setCompleter(nullptr);
  int key = 0;
  switch (event->key()) {
    case Qt::Key_Backspace: key = 8; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = 13; break;
    case Qt::Key_Escape: key = 27; break;
    default:
      if (event->text().isEmpty()) return false;
      key = event->text().at(0).unicode();
      if (key == 127) return false;  // Delete is no character key
      break;
  }
  const int original = key;
  // The handler changes key through the reference: 97 turned into 65 delivers "A", turned into 0
  // delivers nothing.
  emit KeyPress(key);
  if (key == original) return false;
  if (key != 0) {
    // Another character: deliver it instead of the one typed.
    QKeyEvent replaced(QEvent::KeyPress, key == 8 ? Qt::Key_Backspace : 0, event->modifiers(),
                       key == 8 ? QString() : QString(QChar(key)));
    replaying_ = true;
    QApplication::sendEvent(target, &replaced);
    replaying_ = false;
  }
  event->accept();
  return true;
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  if (hookKey(this, event)) return;
  QComboBox::keyPressEvent(event);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    if (hookKey(watched, static_cast<QKeyEvent*>(event))) return true;
  }
  return QComboBox::eventFilter(watched, event);
}
