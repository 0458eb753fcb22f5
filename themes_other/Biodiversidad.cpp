/*
 * Builds the window and opens the province's PDF while the constructor is still running, so
 * nothing more is needed after creation. The path joins Globales::RutaDatos and
 * Globales::CodigoProvincia, which must both be set beforehand.
 */
#include "themes_other/Biodiversidad.h"

#include "core/AbreDocumento.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/caseless_path.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"

Biodiversidad::Biodiversidad(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Biodiversidad, parent) {
  resize(11670 / 15, 8490 / 15);
  AbreDocumentoAmbito(QStringLiteral("Biodiversidad"),
                      Globales::RutaDatos + QStringLiteral("\\vxainternet\\Biodiversidad\\") +
                          Globales::CodigoProvincia + QStringLiteral("Bio.pdf"));
}

void Biodiversidad::AbreDocumentoAmbito(const QString& texto, const QString& archivo) {
  {
    Hourglass reloj;
    // A RunTimeError is reported here and does not leave the constructor; status texts written
    // before it stay.
    try {
      if (VentanaPrincipal* principal = VentanaPrincipal::Actual()) setWindowIcon(principal->Imagen(19));
      BarraEstado::PonTexto(2, texto);
      BarraEstado::PonTexto(3, QString());
      BarraEstado::PonTexto(4, QString());
      AbreDocumento(caseless::resolve(archivo));
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}
