/*
 * Gives each open help file a host name, builds page URLs on that name, and answers the browser
 * engine's requests for them. A request goes from requestStarted() to serve(), which finds the
 * file by host and reads the object named by the path. Files have to be added with addFile()
 * before their URLs can be answered.
 */
#include "platform/htmlhelp/HelpScheme.h"

#include <unistd.h>

#include <QBuffer>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/EngineLog.h"

namespace htmlhelp {
namespace {

// The scheme must be known before the application object exists, so it is registered while the
// program loads. The browser engine's sandbox cannot run as root.
const bool kRegistered = [] {
  QWebEngineUrlScheme scheme(HelpScheme::kScheme);
  // Host syntax makes the part after "//" a host name without a port, which is where the file's
  // name goes.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                  QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
  // A value already set in the environment is left alone.
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  return true;
}();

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

HelpScheme::HelpScheme() { Q_UNUSED(kRegistered); }

HelpScheme& HelpScheme::instance() {
  static HelpScheme* handler = new HelpScheme;
  return *handler;
}

QWebEngineProfile* HelpScheme::profile() {
  if (!profile_) {
    // Has to come before the profile is created, since creating it can start the engine and its
    // messages.
    quietEngineLog();
    // An off-the-record profile: the help viewer keeps nothing on disk.
    profile_ = new QWebEngineProfile(this);
    profile_->installUrlSchemeHandler(kScheme, this);
  }
  return profile_;
}

QString HelpScheme::addFile(const std::shared_ptr<ChmFile>& file) {
  // Files are compared by pointer, so the same path opened twice gets two hosts. The list also
  // shares ownership, which keeps a file open for its URLs after a window lets go of it.
  for (const Entry& e : files_)
    if (e.file == file) return e.host;
  // Entries are only appended, so the count plus one is an unused number.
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

// The result keeps the leading "/" and loses any fragment.
QString HelpScheme::topicOf(const QUrl& url) {
  if (url.scheme() != QLatin1String(kScheme)) return {};
  return url.path();
}

QByteArray HelpScheme::serve(const QUrl& url, QByteArray* mimeType) const {
  const auto f = file(url.host());
  // An unknown host leaves *mimeType untouched.
  if (!f) return {};
  const QString topic = url.path();
  const QByteArray data = f->read(topic);
  if (mimeType) {
    *mimeType = mimeFor(topic);
    // A page that names no charset is shown in the one the search reads it in, not the
    // browser's guess.
    bool declared = false;
    const QByteArray charset = ChmFile::charsetOf(data, &declared);
    // Applies to style sheets, scripts and plain text too, as their types also start with "text/".
    if (mimeType->startsWith("text/") && !declared) *mimeType += "; charset=" + charset;
  }
  return data;
}

void HelpScheme::requestStarted(QWebEngineUrlRequestJob* job) {
  QByteArray mime;
  const QByteArray data = serve(job->requestUrl(), &mime);
  // An object of zero length is reported as not found as well.
  if (data.isEmpty()) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The engine reads the buffer after this method returns, so it cannot live on the stack; as a
  // child of the job it is freed with it.
  auto* buffer = new QBuffer(job);
  buffer->setData(data);
  job->reply(mime, buffer);
}

}  // namespace htmlhelp
