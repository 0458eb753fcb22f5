#include "platform/webview/web_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QList>
#include <utility>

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

QStringList candidates() {
  QStringList dirs;
  if (QCoreApplication::instance()) dirs << QCoreApplication::applicationDirPath();
  dirs << QStringLiteral(VXA_WEB_ENGINE_DIR);
  QStringList files;
  for (const QString& d : dirs) files << QDir(d).filePath(QStringLiteral("vxa_webengine.so"));
  return files;
}

}  // namespace

EngineBackend* engine() {
  State& s = state();
  if (s.tried) return s.backend;
  s.tried = true;
  for (const QString& file : candidates()) {
    QLibrary lib(file);
    if (!lib.load()) {
      s.error = lib.errorString();
      continue;
    }
    using Entry = EngineBackend* (*)();
    auto entry = reinterpret_cast<Entry>(lib.resolve("vxa_web_engine_backend"));
    if (!entry) {
      s.error = lib.errorString();
      continue;
    }
    s.backend = entry();
    break;
  }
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
