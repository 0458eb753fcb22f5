#include "platform/webview/web_engine.h"

#include <QList>
#include <utility>

#include "platform/base/module_loader.h"

namespace webview {
namespace {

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
