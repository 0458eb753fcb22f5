/*
 * Hands a document to the desktop and turns each way it can fail into its own information box,
 * with the path shown in the platform's own separators.
 */
#include "core/AbreDocumento.h"

#include <QDir>

#include "platform/base/desktop_service.h"
#include "platform/base/message_service.h"

bool AbreDocumento(const QString& ruta) {
  const QString nombre = QDir::toNativeSeparators(ruta);
  switch (desktop::open(ruta)) {
    case desktop::Outcome::Opened: return true;
    case desktop::Outcome::Missing:
      msg::show(QStringLiteral("No se encuentra el archivo:\n") + nombre, msg::Icon::Information,
                QStringLiteral("VXA3"));
      return false;
    // Leaves the switch for the box below, so false is returned once the user has read it.
    case desktop::Outcome::NoProgram: break;
  }
  msg::show(QStringLiteral("No hay ningún programa instalado que pueda abrir el archivo:\n") + nombre +
                QStringLiteral("\n\nInstale un programa para este tipo de documentos y vuelva a intentarlo."),
            msg::Icon::Information, QStringLiteral("VXA3"));
  return false;
}
