#include "platform/webview/web_engine.h"

#include <QGuiApplication>
#include <QList>
#include <QOpenGLContext>
#include <utility>

#include "platform/base/module_loader.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace webview {
namespace {

QOpenGLContext* g_shareContext = nullptr;

void releaseShareContext() {
  if (QOpenGLContext::globalShareContext() == g_shareContext) qt_gl_set_global_share_context(nullptr);
  delete g_shareContext;
  g_shareContext = nullptr;
}

// The engine shares its GL resources with the program's windows through Qt's global context. Asked
// for before the application object, Qt would make it at start, loading the GL drivers (tens of
// megabytes) for a start that may show no page; made here, just before the engine loads, as the
// engine itself does when it is loaded late.
void makeShareContext() {
  if (QOpenGLContext::globalShareContext() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  g_shareContext = new QOpenGLContext;
  g_shareContext->create();
  qt_gl_set_global_share_context(g_shareContext);
  qAddPostRoutine(releaseShareContext);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

struct State {
  EngineBackend* backend = nullptr;
  bool tried = false;
  QString error;
  QList<std::pair<QByteArray, SchemeServer>> pending;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

EngineBackend* engine() {
  State& s = state();
  if (s.tried) return s.backend;
  s.tried = true;
  makeShareContext();
  using Entry = EngineBackend* (*)();
  if (auto entry = reinterpret_cast<Entry>(
          modules::entry(QStringLiteral("vxa_webengine.so"), "vxa_web_engine_backend", &s.error)))
    s.backend = entry();
  if (s.backend) {
    s.error.clear();
    for (auto& [scheme, server] : s.pending) s.backend->installScheme(scheme, std::move(server));
    s.pending.clear();
  }
  return s.backend;
}

QString loadError() { return state().error; }

bool engineLoaded() { return state().backend != nullptr; }

void registerScheme(const QByteArray& scheme, SchemeServer server) {
  State& s = state();
  if (s.backend)
    s.backend->installScheme(scheme, std::move(server));
  else
    s.pending.append({scheme, std::move(server)});
}

}  // namespace webview
