/*
 * Loads the GDAL module on the first call and hands the same backend to later ones.
 */
#include "platform/base/module_loader.h"
#include "platform/base/run_time_error.h"
#include "platform/maps/gdal_backend.h"

namespace maps {

GdalBackend& gdal(const QString& source) {
  static GdalBackend* backend = nullptr;
  if (backend) return *backend;
  const QString file = QStringLiteral("vxa_gdal.so");
  QString error;
  using Entry = GdalBackend* (*)();
  if (auto entry = reinterpret_cast<Entry>(modules::entry(file, "vxa_gdal_backend", &error)))
    backend = entry();
  // A failed load leaves backend null, so the next call tries the load again.
  if (!backend)
    throw RunTimeError(48, source,
                       QStringLiteral("No se puede cargar el componente de mapas %1: %2").arg(file, error));
  return *backend;
}

}  // namespace maps
