#include "platform/base/desktop_service.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace desktop {
namespace {

Handler& currentHandler() {
  static Handler handler;
  return handler;
}

// The desktop launches its opener detached and reports success even when nothing is registered
// for the kind; ask its MIME database first. Unknown (no xdg-mime) counts as a program.
bool hasProgramFor(const QString& path) {
  const QString type = QMimeDatabase().mimeTypeForFile(path).name();
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
  if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) return true;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

Outcome open(const QString& path) {
  if (!QFileInfo(path).isFile()) return Outcome::Missing;
  if (currentHandler()) return currentHandler()(Verb::Open, path) ? Outcome::Opened : Outcome::NoProgram;
  if (!hasProgramFor(path)) return Outcome::NoProgram;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? Outcome::Opened : Outcome::NoProgram;
}

bool openDocument(const QString& path) { return open(path) == Outcome::Opened; }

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
