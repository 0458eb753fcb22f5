/*
 * Holds the single copy of the program-wide variables and the routine that puts them back to their
 * starting values.
 */
#include "core/Globales.h"

namespace Globales {

ado::ConnectionPtr ConexionBD;
ado::ConnectionPtr ConexionAuxiliar;
QString RutaAplicacion;
QString RutaDatos;
QString PaginaInternet;
QString NombreProvincia;
QString CodigoProvincia;
QString ConsultaActual;
QString SqlEspecies;
// Goes null by itself if the grid is destroyed, so readers must test it before use.
QPointer<QWidget> TablaExportar;
bool ExcelDisponible = false;
QString SeparadorDecimal = QStringLiteral(",");
QString SeparadorMiles = QStringLiteral(".");
float XInicial = 0, YInicial = 0, XFinal = 0, YFinal = 0;

// Repeats the initial values above; a variable added there needs its line here too.
void Reinicia() {
  ConexionBD.reset();
  ConexionAuxiliar.reset();
  RutaAplicacion.clear();
  RutaDatos.clear();
  PaginaInternet.clear();
  NombreProvincia.clear();
  CodigoProvincia.clear();
  ConsultaActual.clear();
  SqlEspecies.clear();
  TablaExportar = nullptr;
  ExcelDisponible = false;
  SeparadorDecimal = QStringLiteral(",");
  SeparadorMiles = QStringLiteral(".");
  XInicial = YInicial = XFinal = YFinal = 0;
}

}  // namespace Globales
