#pragma once

// The browser window: one page of the data tree, with back, forward, stop, print and exit.

#include <QWidget>

class QToolBar;
namespace webview {
class WebView;
}

class Internet : public QWidget {
  Q_OBJECT

 public:
  explicit Internet(QWidget* padre = nullptr);
  ~Internet() override;

  webview::WebView* Navegador() const { return webBrowser1_; }
  QToolBar* Toolbar1() const { return toolbar1_; }
  void ButtonClick(const QString& clave);

  // Web engine settings that must be in place before the first page: Chromium's sandbox only
  // when the program does not run as root. Loads nothing: the engine comes with the first page.
  static void PreparaMotor();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  QToolBar* toolbar1_ = nullptr;
  webview::WebView* webBrowser1_ = nullptr;
};
