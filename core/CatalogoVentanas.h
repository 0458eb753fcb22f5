#pragma once

// The one list of the program's windows: name (registry key and objectName), caption, child or
// top-level, the toolbar key and the menu item that show it. The main window builds its window
// menu items, its toolbar targets and the stand-ins from it; windows take their names from the
// constants below and register through Registra, so a name is spelt once.

#include <QString>
#include <span>

#include "core/RegistroVentanas.h"

namespace CatalogoVentanas {

// The windows' names.
inline constexpr char Unidadesvegetacion[] = "Unidadesvegetacion";
inline constexpr char EstructuraVegetacion[] = "EstructuraVegetacion";
inline constexpr char ExistenciasCubiertaArborea[] = "ExistenciasCubiertaArborea";
inline constexpr char ExistenciasCubiertaarbustiva[] = "ExistenciasCubiertaarbustiva";
inline constexpr char Regeneracion[] = "Regeneración";
inline constexpr char Fisiografia[] = "Fisiografia";
inline constexpr char Suelo[] = "Suelo";
inline constexpr char DesarboladoFisico[] = "DesarboladoFisico";
inline constexpr char Erosion[] = "Erosion";
inline constexpr char Incendios[] = "Incendios";
inline constexpr char Estadofitosanitario[] = "Estadofitosanitario";
inline constexpr char DesarboladoRiesgos[] = "DesarboladoRiesgos";
inline constexpr char Ambitotecnico[] = "Ambitotecnico";
inline constexpr char Socioeconomico[] = "Socioeconomico";
inline constexpr char Infraestructura[] = "Infraestructura";
inline constexpr char Institucional[] = "Institucional";
inline constexpr char Valoracioneconomica[] = "Valoracioneconomica";
inline constexpr char Biodiversidad[] = "Biodiversidad";
inline constexpr char PradosSebes[] = "PradosSebes";
inline constexpr char Comparaciones[] = "Comparaciones";
inline constexpr char Desarrollosostenible[] = "Desarrollosostenible";
inline constexpr char ConsultaParcelas[] = "ConsultaParcelas";
inline constexpr char ConsultaRecintos[] = "ConsultaRecintos";
inline constexpr char ConsultaInfraestructura[] = "ConsultaInfraestructura";
inline constexpr char Estratos[] = "Estratos";
inline constexpr char EstratosVXA2[] = "EstratosVXA2";
inline constexpr char CodPropiedad[] = "CodPropiedad";
inline constexpr char ModCombustible[] = "ModCombustible";
inline constexpr char frmObservaciones[] = "frmObservaciones";

struct Ventana {
  const char* nombre;
  const char* caption;
  RegistroVentanas::Tipo tipo;
  const char* boton;      // key of the toolbar button that brings it to the front, or nullptr
  const char* elemento;   // objectName of the menu item that shows it, or nullptr
  const char* textoMenu;  // that item's text
  bool menuOculto;        // the item exists but is hidden and disabled: only the toolbar reaches it
  bool conservaConsulta;  // its close leaves ConsultaActual as it was
};

// Every window, in menu order.
std::span<const Ventana> Todas();
// The entry of a name, a toolbar key or a menu item's objectName; nullptr when none.
const Ventana* Busca(const QString& nombre);
const Ventana* PorBoton(const QString& clave);
const Ventana* PorElemento(const QString& elemento);
// The catalogued caption of a window (empty for a name not in the catalogue).
QString Caption(const QString& nombre);

// Registers the factory of a catalogued window under its name and kind. A name missing from the
// catalogue is refused with a warning (false).
bool Registra(const QString& nombre, RegistroVentanas::Fabrica fabrica);

}  // namespace CatalogoVentanas
