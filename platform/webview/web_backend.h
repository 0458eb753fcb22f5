#pragma once

// What the browser-engine module offers the program. The module is loaded only when the first
// page is shown, so that a start without pages never maps the engine's libraries.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QPrinter;
class QWidget;

namespace webview {

// Answers a request of a scheme of our own: the bytes and their MIME type (empty bytes: not found).
using SchemeServer = std::function<QByteArray(const QUrl& url, QByteArray* mimeType)>;

struct PageEvents {
  std::function<void(bool ok)> loadFinished;
  std::function<void(const QUrl& url)> urlChanged;
};

// One engine view; its widget belongs to the parent it was made with.
class EnginePage {
 public:
  virtual ~EnginePage() = default;
  virtual QWidget* widget() = 0;
  virtual void setUrl(const QUrl& url) = 0;
  virtual QUrl url() const = 0;
  virtual QString title() const = 0;
  virtual void back() = 0;
  virtual void forward() = 0;
  virtual void stop() = 0;
  virtual bool canGoBack() const = 0;
  virtual bool canGoForward() const = 0;
  virtual void print(QPrinter* printer, std::function<void(bool ok)> done) = 0;
};

class EngineBackend {
 public:
  virtual ~EngineBackend() = default;
  // A page of the default profile, or, when scheme is not empty, of the one profile that serves
  // that scheme of ours.
  virtual EnginePage* createPage(QWidget* parent, const QByteArray& scheme, PageEvents events) = 0;
  // Must come before the first page is made.
  virtual void installScheme(const QByteArray& scheme, SchemeServer server) = 0;
  virtual QString version() const = 0;
  virtual QString libraryPath() const = 0;
};

}  // namespace webview

// The module's one entry point.
extern "C" webview::EngineBackend* vxa_web_engine_backend();
