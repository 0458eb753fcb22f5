#pragma once

// The error boxes used across the program, one helper per wording.

#include <QString>

class RunTimeError;

// "¡ Se ha Producido un error !" CR LF description; critical; title the window's caption.
void MuestraErrorVentana(const QString& caption, const RunTimeError& error);
// "¡Se ha producido un error!" CR LF description; critical (the treeless-land windows).
void MuestraErrorVentanaCompacto(const QString& caption, const RunTimeError& error);
// "¡ Se ha producido un Error !" CR LF CR LF description; exclamation (maps, printing).
void MuestraErrorMapa(const QString& caption, const RunTimeError& error);
// "Ocurrio el Error: " number " " description; no icon, default title (grid context menus).
void MuestraErrorMenu(const RunTimeError& error);
// "Ocurrio el Error: " with a number returned by an export.
void MuestraErrorMenu(int numero, const QString& descripcion);
// "ERROR: " number ". " description; critical; "VXA3" (the Excel exports).
void MuestraErrorExcel(const RunTimeError& error);
// "ERROR: " number; critical; "Imprimir Fichero" (the shell refused to print).
void MuestraErrorImprimir(int resultado);
