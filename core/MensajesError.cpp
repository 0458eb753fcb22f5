/*
 * Builds the wording of each error or notice box and passes it to msg::show with its icon and
 * title. The helpers keep no state and differ only in text, icon, title and the kind of error they
 * accept.
 */
#include "core/MensajesError.h"

#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The cast finds a RunTimeError even when the caller holds it as a plain std::exception; for other
// types the text of what() is read in the local 8-bit encoding.
QString Descripcion(const std::exception& error) {
  if (const auto* r = dynamic_cast<const RunTimeError*>(&error)) return r->description();
  return QString::fromLocal8Bit(error.what());
}

}  // namespace

void MuestraErrorVentana(const QString& caption, const std::exception& error) {
  msg::show(QStringLiteral("¡ Se ha Producido un error !") + kCrLf + Descripcion(error), msg::Icon::Critical,
            caption);
}

void MuestraErrorVentanaCompacto(const QString& caption, const std::exception& error) {
  msg::show(QStringLiteral("¡Se ha producido un error!") + kCrLf + Descripcion(error), msg::Icon::Critical,
            caption);
}

void MuestraErrorMapa(const QString& caption, const std::exception& error) {
  msg::show(QStringLiteral("¡ Se ha producido un Error !") + kCrLf + kCrLf + Descripcion(error),
            msg::Icon::Exclamation, caption);
}

// Takes a RunTimeError because the number is part of the text; no title is passed.
void MuestraErrorMenu(const RunTimeError& error) {
  msg::show(
      QStringLiteral("Ocurrio el Error: ") + QString::number(error.number()) + u' ' + error.description(),
      msg::Icon::None);
}

// Error 7 with "Memoria insuficiente" reads "ERROR: 7. Memoria insuficiente".
void MuestraErrorExcel(const RunTimeError& error) {
  msg::show(QStringLiteral("ERROR: ") + QString::number(error.number()) + QStringLiteral(". ") +
                error.description(),
            msg::Icon::Critical, QStringLiteral("VXA3"));
}

void MuestraErrorBD(const std::exception& error) {
  msg::show(QStringLiteral("ERROR EN LA BD: ") + Descripcion(error), msg::Icon::Critical,
            QStringLiteral("VXA3"));
}

void MuestraErrorNoLocalizado() {
  msg::show(QStringLiteral("No se localiza nada. "), msg::Icon::Critical, QStringLiteral("VXA3"));
}

// Both arguments land inside one sentence and the period is added here, so sobre should come
// without one.
void MuestraSinInformacion(const QString& provincia, const QString& sobre) {
  msg::show(QStringLiteral("En ") + provincia + QStringLiteral(" no existe información sobre ") + sobre +
                QLatin1Char('.'),
            msg::Icon::Information, QStringLiteral("VXA3"));
}

// Has only a result code to show, so no description follows it.
void MuestraErrorImprimir(int resultado) {
  msg::show(QStringLiteral("ERROR: ") + QString::number(resultado), msg::Icon::Critical,
            QStringLiteral("Imprimir Fichero"));
}

void MuestraErrorNoLocalizadoBusqueda() {
  msg::show(QStringLiteral("No se localiza nada."), msg::Icon::Critical, QStringLiteral("VXA3"));
}
