/*
 * Turns a request into a modal Qt box, or passes it to the installed handler, and gives back the
 * answer. Both show overloads end in the one that takes a Request, which counts the call before
 * choosing the route. The handler lives in a function-local static that setHandler swaps and show
 * reads on every call.
 */
#include "platform/base/message_service.h"

#include <QApplication>
#include <QMessageBox>

namespace msg {
namespace {

Handler& currentHandler() {
  static Handler handler;
  return handler;
}

QMessageBox::Icon toQt(Icon icon) {
  switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

Answer fromQt(int button) {
  switch (button) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // QMessageBox::Ok has no case of its own and lands here, as would any button that toQt does
    // not offer.
    default: return Answer::Ok;
  }
}

}  // namespace

QString defaultTitle() { return QApplication::applicationName(); }

namespace {
int g_shown = 0;
}  // namespace

int shownCount() { return g_shown; }

Answer show(const Request& request) {
  // Counted before the box opens, so code that runs while it is still up already sees it in
  // shownCount.
  ++g_shown;
  if (currentHandler()) return currentHandler()(request);
  QMessageBox box(toQt(request.icon), request.title.isEmpty() ? defaultTitle() : request.title, request.text,
                  toQt(request.buttons), request.parent);
  return fromQt(box.exec());
}

Answer show(const QString& text, Icon icon, const QString& title, Buttons buttons) {
  return show(Request{text, title, icon, buttons, nullptr});
}

Handler setHandler(Handler handler) {
  // A moved-from std::function is in an unspecified state, so the assignment below has to follow
  // before show can test it again.
  Handler previous = std::move(currentHandler());
  currentHandler() = std::move(handler);
  return previous;
}

}  // namespace msg
