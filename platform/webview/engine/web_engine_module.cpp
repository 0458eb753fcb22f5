// The browser engine behind platform/webview's interface.

#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <dlfcn.h>
#include <unistd.h>

#include <QBuffer>
#include <QHash>
#include <QLoggingCategory>
#include <QPrinter>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "platform/webview/web_backend.h"

namespace {

// Adapts a SchemeServer to the engine's request jobs. Empty bytes mean failure, so a resource that
// exists but has no content is also reported as UrlNotFound.
class Handler : public QWebEngineUrlSchemeHandler {
 public:
  explicit Handler(webview::SchemeServer server) : server_(std::move(server)) {}
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    QByteArray mime;
    const QByteArray data = server_ ? server_(job->requestUrl(), &mime) : QByteArray();
    if (data.isEmpty()) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    // The job is the buffer's parent: the engine reads the buffer after this function returns, so
    // it must live as long as the job and go with it.
    auto* buffer = new QBuffer(job);
    buffer->setData(data);
    job->reply(mime, buffer);
  }

 private:
  webview::SchemeServer server_;
};

// Owns view_ although view_ also has a parent widget. A Page must therefore be deleted before that
// parent destroys its children, or view_ would be deleted twice.
class Page : public webview::EnginePage {
 public:
  Page(QWidget* parent, QWebEngineProfile* profile, webview::PageEvents events)
      : view_(new QWebEngineView(parent)) {
    view_->setObjectName(QStringLiteral("engine"));
    // With a null profile the view keeps its own page on the default profile. Otherwise the new
    // page is a child of the view and is destroyed with it.
    if (profile) view_->setPage(new QWebEnginePage(profile, view_));
    if (events.loadFinished)
      QObject::connect(view_, &QWebEngineView::loadFinished, view_, events.loadFinished);
    if (events.urlChanged) QObject::connect(view_, &QWebEngineView::urlChanged, view_, events.urlChanged);
  }
  ~Page() override { delete view_; }
  QWidget* widget() override { return view_; }
  void setUrl(const QUrl& url) override { view_->setUrl(url); }
  QUrl url() const override { return view_->url(); }
  QString title() const override { return view_->title(); }
  void back() override { view_->back(); }
  void forward() override { view_->forward(); }
  void stop() override { view_->stop(); }
  bool canGoBack() const override { return view_->history()->canGoBack(); }
  bool canGoForward() const override { return view_->history()->canGoForward(); }
  // Printing is asynchronous: this returns before the job ends, so the printer must stay alive
  // until done runs. The connection is single-shot, so a later print does not call an earlier done
  // again.
  void print(QPrinter* printer, std::function<void(bool)> done) override {
    QObject::connect(
        view_, &QWebEngineView::printFinished, view_,
        [done](bool ok) {
          if (done) done(ok);
        },
        Qt::SingleShotConnection);
    view_->print(printer);
  }

 private:
  QWebEngineView* view_;
};

// Keeps one handler and one profile per scheme name; pages with the same scheme share the profile.
class Backend : public webview::EngineBackend {
 public:
  webview::EnginePage* createPage(QWidget* parent, const QByteArray& scheme,
                                  webview::PageEvents events) override {
    QWebEngineProfile* profile = nullptr;
    if (!scheme.isEmpty()) {
      profile = profiles_.value(scheme);
      if (!profile) {
        // An off-the-record profile: pages of ours keep nothing on disk.
        profile = new QWebEngineProfile;
        // The handler is attached only while the profile is being made. A scheme installed after
        // its first page would not reach the profile already stored, hence the order
        // installScheme, then createPage.
        if (Handler* h = handlers_.value(scheme)) profile->installUrlSchemeHandler(scheme, h);
        profiles_.insert(scheme, profile);
      }
    }
    return new Page(parent, profile, std::move(events));
  }
  void installScheme(const QByteArray& scheme, webview::SchemeServer server) override {
    // The first server registered for a name stays; a repeated call is ignored.
    if (handlers_.contains(scheme)) return;
    QWebEngineUrlScheme s(scheme);
    s.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Pages of the scheme count as a secure context, as https pages do, and as local content that
    // may reach other local URLs.
    s.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
               QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(s);
    handlers_.insert(scheme, new Handler(std::move(server)));
  }
  QString version() const override { return QString::fromLatin1(qWebEngineVersion()); }
  QString libraryPath() const override {
    Dl_info info{};
    // Looks up the library that holds qWebEngineVersion, so the path is that of the engine library
    // and not of this module. A failed lookup gives an empty string.
    if (dladdr(reinterpret_cast<const void*>(&qWebEngineVersion), &info) == 0 || !info.dli_fname) return {};
    return QString::fromLocal8Bit(info.dli_fname);
  }

 private:
  QHash<QByteArray, Handler*> handlers_;
  QHash<QByteArray, QWebEngineProfile*> profiles_;
};

}  // namespace

// Each call returns the same static object, so the caller must not delete it. The environment is
// set here, before a page can start the engine's processes, and a sandbox variable that already
// has a value is left alone.
extern "C" __attribute__((visibility("default"))) webview::EngineBackend* vxa_web_engine_backend() {
  // Chromium's sandbox cannot run as root.
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The engine reports its whole set-up each time it starts; only its warnings and errors help.
  // QT_LOGGING_RULES still wins.
  static const bool silenciado = [] {
    // Runs once, through the static's initialiser, because setFilterRules replaces rules set
    // earlier by the same call; repeating it would wipe any the program set since.
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.webenginecontext.debug=false\nqt.webenginecontext.info=false"));
    return true;
  }();
  (void)silenciado;
  static Backend backend;
  return &backend;
}
