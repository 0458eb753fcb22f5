#include "core/MensajesError.h"

#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

void MuestraErrorVentana(const QString& caption, const RunTimeError& error) {
  msg::show(QStringLiteral("¡ Se ha Producido un error !") + kCrLf + error.description(), msg::Icon::Critical,
            caption);
}

void MuestraErrorVentanaCompacto(const QString& caption, const RunTimeError& error) {
  msg::show(QStringLiteral("¡Se ha producido un error!") + kCrLf + error.description(), msg::Icon::Critical,
            caption);
}

void MuestraErrorMapa(const QString& caption, const RunTimeError& error) {
  msg::show(QStringLiteral("¡ Se ha producido un Error !") + kCrLf + kCrLf + error.description(),
            msg::Icon::Exclamation, caption);
}

void MuestraErrorMenu(int numero, const QString& descripcion) {
  msg::show(QStringLiteral("Ocurrio el Error: ") + QString::number(numero) + u' ' + descripcion,
            msg::Icon::None);
}

void MuestraErrorMenu(const RunTimeError& error) { MuestraErrorMenu(error.number(), error.description()); }

void MuestraErrorExcel(const RunTimeError& error) {
  msg::show(QStringLiteral("ERROR: ") + QString::number(error.number()) + QStringLiteral(". ") +
                error.description(),
            msg::Icon::Critical, QStringLiteral("VXA3"));
}

void MuestraErrorImprimir(int resultado) {
  msg::show(QStringLiteral("ERROR: ") + QString::number(resultado), msg::Icon::Critical,
            QStringLiteral("Imprimir Fichero"));
}
