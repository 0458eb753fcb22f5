#pragma once

#include <QString>
#include <functional>

class QWidget;

// Message boxes go through one replaceable service, so tests read what would have been shown
// without a modal loop.
namespace msg {

enum class Icon { None, Critical, Question, Exclamation, Information };

// The buttons and answers of the classic message box.
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Request {
  QString text;
  QString title;  // empty: the application's default title
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  QWidget* parent = nullptr;
};

using Handler = std::function<Answer(const Request&)>;

// Shows a box (or hands it to the installed handler) and returns the answer.
Answer show(const Request& request);
Answer show(const QString& text, Icon icon = Icon::None, const QString& title = {},
            Buttons buttons = Buttons::Ok);

// How many boxes were shown (or handed to the handler) so far: a caller can tell whether a
// procedure it called has already told the user something.
int shownCount();

// Replaces the handler; returns the previous one. An empty handler restores the real boxes.
Handler setHandler(Handler handler);

// The default title of a box without one: the application's name.
QString defaultTitle();

}  // namespace msg
