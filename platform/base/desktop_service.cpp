#include "platform/base/desktop_service.h"

#include <QDesktopServices>
#include <QUrl>

namespace desktop {
namespace {

Handler& currentHandler() {
  static Handler handler;
  return handler;
}

}  // namespace

bool openDocument(const QString& path) {
  if (currentHandler()) return currentHandler()(Verb::Open, path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool printDocument(const QString& path) {
  if (currentHandler()) return currentHandler()(Verb::Print, path);
  // The desktop has no print verb; the callers print through Qt where they can.
  return false;
}

Handler setHandler(Handler handler) {
  Handler previous = std::move(currentHandler());
  currentHandler() = std::move(handler);
  return previous;
}

}  // namespace desktop
