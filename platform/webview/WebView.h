#pragma once

// A browser view that loads the engine module when it is made. Without the module it stays an
// empty pane and every call does nothing.

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/webview/web_backend.h"

class QPrinter;

namespace webview {

class WebView : public QWidget {
  Q_OBJECT
 public:
  // scheme: the scheme of ours whose profile the page uses ("" for the default profile).
  explicit WebView(QWidget* parent = nullptr, const QByteArray& scheme = {});
  ~WebView() override;

  void setUrl(const QUrl& url);
  QUrl url() const;
  QString title() const;
  void back();
  void forward();
  void stop();
  bool canGoBack() const;
  bool canGoForward() const;
  // done runs when printing ends (at once with false when there is no engine).
  void print(QPrinter* printer, std::function<void(bool ok)> done);
  // The engine's own widget (nullptr without the engine).
  QWidget* engineWidget() const;

 signals:
  void loadFinished(bool ok);
  void urlChanged(const QUrl& url);

 private:
  std::unique_ptr<EnginePage> page_;
};

}  // namespace webview
