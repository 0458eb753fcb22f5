/*
 * Shows one local page in a web view under a toolbar whose buttons all end in ButtonClick, told
 * apart by a text key. The page travels through Globales::PaginaInternet: the constructor loads
 * it, the print button reads it again, and closing the window clears it. A caller must therefore
 * set it before creating the window.
 */
#include "shell/Internet.h"

#include <unistd.h>

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/RegistroVentanas.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/htmlhelp/EngineLog.h"
#include "shell/Iconos.h"
#include "shell/ImpresionPagina.h"

void Internet::PreparaMotor() {
  htmlhelp::quietEngineLog();
  // A non-empty value already in the environment is kept; the variable is set only when it is
  // unset or empty.
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

Internet::Internet(QWidget* padre) : QWidget(padre) {
  // Comes before the view is created, because the engine reads its environment when it starts.
  PreparaMotor();
  setObjectName(QStringLiteral("Internet"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Colores::VerdeOscuro);
  setPalette(pal);

  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->setSpacing(0);
  toolbar1_ = new QToolBar(this);
  toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar1_->setIconSize(QSize(24, 24));
  toolbar1_->setStyleSheet(
      QStringLiteral("QToolBar { background: %1; border: none; }").arg(Colores::VerdeOscuro.name()));
  struct Boton {
    const char* clave;
    const char* tooltip;
    Iconos::Glifo glifo;
  };
  const Boton botones[] = {{"Atras", "Atras", Iconos::Glifo::Atras},
                           {"Adelante", "Adelante", Iconos::Glifo::Adelante},
                           {"Stop", "Parar", Iconos::Glifo::Parar},
                           {"Print", "Imprimir", Iconos::Glifo::Imprimir},
                           {"Salir", "Salir", Iconos::Glifo::Salir}};
  for (const Boton& b : botones) {
    const QString clave = QString::fromLatin1(b.clave);
    QAction* a = toolbar1_->addAction(Iconos::Icono(b.glifo), QString());
    a->setObjectName(clave);
    a->setToolTip(QString::fromLatin1(b.tooltip));
    // The key is captured by value, since the loop's string is gone by the time a button is
    // pressed.
    connect(a, &QAction::triggered, this, [this, clave] { ButtonClick(clave); });
  }
  capa->addWidget(toolbar1_);
  webBrowser1_ = new QWebEngineView(this);
  webBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
  capa->addWidget(webBrowser1_, 1);
  webBrowser1_->setUrl(QUrl::fromLocalFile(Globales::PaginaInternet));
}

Internet::~Internet() = default;

void Internet::closeEvent(QCloseEvent* evento) {
  // From here on the global no longer names a page, so a new path must be stored after this window
  // closes, not before.
  Globales::PaginaInternet.clear();
  evento->accept();
}

void Internet::ButtonClick(const QString& clave) {
  // Back and forward at either end of the history do nothing.
  if (clave == QLatin1String("Atras")) {
    if (webBrowser1_->history()->canGoBack()) webBrowser1_->back();
  } else if (clave == QLatin1String("Adelante")) {
    if (webBrowser1_->history()->canGoForward()) webBrowser1_->forward();
  } else if (clave == QLatin1String("Stop")) {
    webBrowser1_->stop();
  } else if (clave == QLatin1String("Print")) {
    // Always the page the window was opened on, also after following links.
    int r = 0;
    {
      // The inner block ends the hourglass before any error message appears.
      Hourglass reloj;
      r = ImpresionPagina::Imprime(Globales::PaginaInternet);
    }
    if (r <= 32) MuestraErrorImprimir(r);
  } else if (clave == QLatin1String("Salir")) {
    RegistroVentanas::Descarga(this);
  }
}
