#pragma once

// The error boxes of the program, one helper per wording: every error box goes through here. An
// error that is not a RunTimeError shows the text it carries.

#include <QString>
#include <exception>

class RunTimeError;

// "¡ Se ha Producido un error !" CR LF description; critical; title the window's caption.
void MuestraErrorVentana(const QString& caption, const std::exception& error);
// "¡Se ha producido un error!" CR LF description; critical (the treeless-land windows).
void MuestraErrorVentanaCompacto(const QString& caption, const std::exception& error);
// "¡ Se ha producido un Error !" CR LF CR LF description; exclamation (maps, printing).
void MuestraErrorMapa(const QString& caption, const std::exception& error);
// "Ocurrio el Error: " number " " description; no icon, default title (grid context menus).
void MuestraErrorMenu(const RunTimeError& error);
// "ERROR: " number ". " description; critical; "VXA3" (the Excel exports).
void MuestraErrorExcel(const RunTimeError& error);
// "ERROR: " number; critical; "Imprimir Fichero" (the shell refused to print).
void MuestraErrorImprimir(int resultado);
// "ERROR EN LA BD: " description; critical; "VXA3" (the data location could not open its databases).
void MuestraErrorBD(const std::exception& error);
// "No se localiza nada. "; critical; "VXA3" (a table or a file of a window could not be found).
void MuestraErrorNoLocalizado();
// "No se localiza nada." without the final blank; critical; "VXA3" (the infrastructure searches).
void MuestraErrorNoLocalizadoBusqueda();
// "En " provincia " no existe información sobre " sobre "."; information; "VXA3" (a kind of the
// other-information window that the province lacks).
void MuestraSinInformacion(const QString& provincia, const QString& sobre);
