/*
 * Fetches the chart backend through the module's entry point and keeps it for later calls; after a
 * failed load the next call tries again.
 */
#include "platform/base/module_loader.h"
#include "platform/chart/chart_backend.h"

namespace chart {

Backend* backend(QString* error) {
  static Backend* loaded = nullptr;
  if (loaded) return loaded;
  using Entry = Backend* (*)();
  if (auto entry = reinterpret_cast<Entry>(
          modules::entry(QStringLiteral("vxa_charts.so"), "vxa_chart_backend", error)))
    loaded = entry();
  return loaded;
}

}  // namespace chart
