#include "platform/htmlhelp/HelpScheme.h"

#include <QFileInfo>

#include "platform/htmlhelp/ChmFile.h"
#include "platform/webview/web_engine.h"

namespace htmlhelp {
namespace {

QByteArray mimeFor(const QString& topic) {
  const QString ext = QFileInfo(topic).suffix().toLower();
  if (ext == "htm" || ext == "html") return "text/html";
  if (ext == "css") return "text/css";
  if (ext == "js") return "text/javascript";
  if (ext == "gif") return "image/gif";
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  if (ext == "png") return "image/png";
  if (ext == "bmp") return "image/bmp";
  if (ext == "ico") return "image/x-icon";
  if (ext == "svg") return "image/svg+xml";
  if (ext == "txt") return "text/plain";
  return "application/octet-stream";
}

}  // namespace

// The scheme is handed to the engine module, which registers it when it loads, before its first page.
HelpScheme::HelpScheme() {
  webview::registerScheme(kScheme, [this](const QUrl& url, QByteArray* mime) { return serve(url, mime); });
}

HelpScheme& HelpScheme::instance() {
  static HelpScheme* handler = new HelpScheme;
  return *handler;
}

QString HelpScheme::addFile(const std::shared_ptr<ChmFile>& file) {
  for (const Entry& e : files_)
    if (e.file == file) return e.host;
  const QString host = QStringLiteral("f%1").arg(files_.size() + 1);
  files_.append(Entry{host, file});
  return host;
}

std::shared_ptr<ChmFile> HelpScheme::file(const QString& host) const {
  for (const Entry& e : files_)
    if (e.host.compare(host, Qt::CaseInsensitive) == 0) return e.file;
  return nullptr;
}

QUrl HelpScheme::urlFor(const QString& host, const QString& topic) const {
  QString path = topic;
  path.replace('\\', '/');
  QString fragment;
  const qsizetype hash = path.indexOf('#');
  if (hash >= 0) {
    fragment = path.mid(hash + 1);
    path.truncate(hash);
  }
  if (!path.startsWith('/')) path.prepend('/');
  QUrl url;
  url.setScheme(kScheme);
  url.setHost(host);
  url.setPath(path);
  if (!fragment.isEmpty()) url.setFragment(fragment);
  return url;
}

QString HelpScheme::topicOf(const QUrl& url) {
  if (url.scheme() != QLatin1String(kScheme)) return {};
  return url.path();
}

QByteArray HelpScheme::serve(const QUrl& url, QByteArray* mimeType) const {
  const auto f = file(url.host());
  if (!f) return {};
  const QString topic = url.path();
  const QByteArray data = f->read(topic);
  if (mimeType) {
    *mimeType = mimeFor(topic);
    // A page that names no charset is shown in the one the search reads it in, not the
    // browser's guess.
    bool declared = false;
    const QByteArray charset = ChmFile::charsetOf(data, &declared);
    if (mimeType->startsWith("text/") && !declared) *mimeType += "; charset=" + charset;
  }
  return data;
}

}  // namespace htmlhelp
