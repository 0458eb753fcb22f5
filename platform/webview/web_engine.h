#pragma once

// Loads the browser-engine module on first use and keeps it for the rest of the run.

#include <QString>

#include "platform/webview/web_backend.h"

namespace webview {

// The loaded engine, loading it now if need be; nullptr when the module cannot be loaded
// (then loadError() says why).
EngineBackend* engine();
QString loadError();
// Whether the module is already loaded (nothing is loaded by asking).
bool engineLoaded();

// A scheme of ours to be served once the engine loads (or now, if it already has).
void registerScheme(const QByteArray& scheme, SchemeServer server);

}  // namespace webview
