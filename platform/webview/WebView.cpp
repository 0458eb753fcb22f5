/*
 * Wraps an engine page in a plain widget and forwards calls to it. The constructor gets the
 * engine, turns the page's event callbacks into signals and lays out the page's widget. Without an
 * engine page_ stays null, and the accessors answer with an empty value, false or null.
 */
#include "platform/webview/WebView.h"

#include <QPointer>
#include <QVBoxLayout>

#include "platform/webview/web_engine.h"

namespace webview {

WebView::WebView(QWidget* parent, const QByteArray& scheme) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  EngineBackend* backend = engine();
  if (!backend) return;
  // The callbacks hold a QPointer instead of this, so an event that arrives once the view is gone
  // finds null and emits nothing.
  QPointer<WebView> self(this);
  PageEvents events;
  events.loadFinished = [self](bool ok) {
    if (self) emit self->loadFinished(ok);
  };
  events.urlChanged = [self](const QUrl& url) {
    if (self) emit self->urlChanged(url);
  };
  // The backend returns a bare pointer; page_ takes ownership of it here.
  page_.reset(backend->createPage(this, scheme, std::move(events)));
  layout->addWidget(page_->widget());
}

// The engine's widget is a child of ours; the page object goes first so it does not outlive it.
WebView::~WebView() { page_.reset(); }

void WebView::setUrl(const QUrl& url) {
  if (page_) page_->setUrl(url);
}
QUrl WebView::url() const { return page_ ? page_->url() : QUrl(); }
QString WebView::title() const { return page_ ? page_->title() : QString(); }
void WebView::back() {
  if (page_) page_->back();
}
void WebView::forward() {
  if (page_) page_->forward();
}
void WebView::stop() {
  if (page_) page_->stop();
}
bool WebView::canGoBack() const { return page_ && page_->canGoBack(); }
bool WebView::canGoForward() const { return page_ && page_->canGoForward(); }
void WebView::print(QPrinter* printer, std::function<void(bool ok)> done) {
  if (page_)
    page_->print(printer, std::move(done));
  else if (done)
    done(false);
}
QWidget* WebView::engineWidget() const { return page_ ? page_->widget() : nullptr; }

}  // namespace webview
