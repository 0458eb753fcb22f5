#pragma once

// The program-wide state: every window sees the same values. Set only from the user-interface
// thread; until the shell sets them texts are empty, references unset, flags False, numbers 0.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/ado/ado.h"

namespace Globales {

inline constexpr const char* kCodigoProvinciaBuild = "41";
inline constexpr const char* kNombreProvinciaBuild = "Sevilla";

extern ado::ConnectionPtr ConexionBD;
extern ado::ConnectionPtr ConexionAuxiliar;
extern QString RutaAplicacion;
extern QString RutaDatos;
extern QString PaginaInternet;
extern QString NombreProvincia;
extern QString CodigoProvincia;
extern QString ConsultaActual;
extern QString SqlEspecies;
// The grid whose context menu is up; unset at all other times.
extern QPointer<QWidget> TablaExportar;
extern bool ExcelDisponible;
extern QString SeparadorDecimal;
extern QString SeparadorMiles;
extern float XInicial, YInicial, XFinal, YFinal;

// Back to the state before start-up (tests).
void Reinicia();

}  // namespace Globales
