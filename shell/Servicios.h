#pragma once

// The shell's calls into shared procedures and platform pieces, kept in one place.

#include <QString>
#include <functional>

class QWidget;

namespace Servicios {

// Whether a spreadsheet program is there (the shared HayExcel).
bool HayExcel();

// Moves a window to the middle of the screen.
void CentrarFormulario(QWidget* ventana);

// One value of the registry store under the local-machine root: true with its text when read.
bool LeeValorMaquina(const QString& clave, const QString& valor, QString& texto);

// An animation area that plays AVI clips (AbreAnimacion opens and plays; false when it cannot).
// A missing or unreadable clip leaves the area empty.
QWidget* CreaAnimacion(QWidget* padre, const QString& nombre);
bool AbreAnimacion(QWidget* animacion, const QString& ruta);
void ParaAnimacion(QWidget* animacion);

// The end of the program (SalirAplicacion), and the hook through which the shared procedure ends
// this shell.
void SalirAplicacion();
void EstableceSalida(std::function<void()> salida);

// Opens the help file on its contents; the help component fills this in.
using ManejadorAyuda = std::function<void(QWidget* principal, const QString& archivoChm)>;
void AbreAyuda(QWidget* principal, const QString& archivoChm);
ManejadorAyuda EstableceManejadorAyuda(ManejadorAyuda manejador);

// Starts a program (the system-information tool); false when it could not start.
using Lanzador = std::function<bool(const QString& programa)>;
bool LanzaPrograma(const QString& programa);
Lanzador EstableceLanzador(Lanzador lanzador);

}  // namespace Servicios
