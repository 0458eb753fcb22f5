/*
 * Holds the fixed list of the program's windows and finds entries in it by name, button key or
 * menu element. The look-ups walk the same constant array and return a pointer into it, or nullptr
 * when nothing matches. Registra ties the list to RegistroVentanas: a factory is accepted only for
 * a name listed here, and the window type comes from the entry, so the code that registers a
 * window does not choose it.
 */
#include "core/CatalogoVentanas.h"

#include <QtGlobal>

namespace CatalogoVentanas {
namespace {

using RegistroVentanas::Tipo;

// Each entry gives the name, caption, type, button key, menu element and menu text, then two
// flags. A nullptr stands for a button or menu item the window does not have. The keys must be
// written out, as they do not follow from the name: Estadofitosanitario has the button
// Fitosanitario. Menu texts are no key either, since two entries share "Uso forestal &monte
// desarbolado"; the & marks the access key. A new window needs its entry here before Registra will
// take it.
constexpr Ventana kVentanas[] = {
    {Unidadesvegetacion, "Unidades de vegetación", Tipo::Hija, "Unidades",
     "MnAmbitosVXA3FisicoUnidadesVegetación", "&Unidades de vegetación", false, false},
    {EstructuraVegetacion, "Caracterización estructural de las poblaciones", Tipo::Hija, "Vegetacion",
     "MnAmbitosVXA3FisicoEstructuraVegetacion", "&Estructura de la vegetación", false, false},
    {ExistenciasCubiertaArborea, "Existencias cubierta arbórea", Tipo::Hija, "Arboreo",
     "MnAmbitosVXA3FisicoExistenciasCubiertarborea", "Existencias cubierta &arbórea", false, false},
    {ExistenciasCubiertaarbustiva, "Existencias cubierta arbustiva", Tipo::Hija, "Arbustivo",
     "MnAmbitosVXA3FisicoExistenciasCubiertarbustiva", "Existencias cubierta ar&bustiva", false, false},
    {Regeneracion, "Regeneración", Tipo::Hija, "Regeneracion", "MnAmbitosVXA3FisicoRegeneracion",
     "&Regeneración", false, false},
    {Fisiografia, "Fisiografía", Tipo::Hija, "Fisiografia", "MnAmbitosVXA3FisicoFisiografia", "&Fisiografía",
     false, false},
    {Suelo, "Suelo", Tipo::Hija, "Suelo", "MnAmbitosVXA3FisicoSuelo", "&Suelo", false, false},
    {DesarboladoFisico, "Ámbito físico-natural. Uso forestal monte desarbolado", Tipo::Hija,
     "DesarboladoFisico", "mnuDesarboladoFisico", "Uso forestal &monte desarbolado", true, true},
    {Erosion, "Erosión", Tipo::Hija, "Erosion", "MnAmbitosVXA3RiesgosErosion", "&Erosión", false, false},
    {Incendios, "Incendios", Tipo::Hija, "Incendios", "MnAmbitosVXA3RiesgosIncendios", "&Incendios", false,
     false},
    {Estadofitosanitario, "Estado fitosanitario", Tipo::Hija, "Fitosanitario",
     "MnAmbitosVXA3RiesgosEstadofitosanitario", "E&stado fitosanitario", false, false},
    {DesarboladoRiesgos, "Ámbito de riesgos. Uso forestal monte desarbolado", Tipo::Hija, "DesarboladoRiesgo",
     "mnuDesarboladoRiesgos", "Uso forestal &monte desarbolado", true, true},
    // Its three menu items each open one of its options (MuestraAmbitoTecnico).
    {Ambitotecnico, "Ámbito técnico", Tipo::Hija, "Tecnico", nullptr, nullptr, false, false},
    {Socioeconomico, "Socioeconomico", Tipo::Hija, "Socioeconomico", "mnuSocioeconomico", "&Socioeconómico",
     false, false},
    {Infraestructura, "Infraestructura", Tipo::Hija, "Infraestructura", "mnuInfraestructura",
     "&Infraestructural", false, false},
    {Institucional, "Institucional", Tipo::Hija, "Institucional", "MnAmbitosVXA3Institucional",
     "&Institucional", false, false},
    {Valoracioneconomica, "Valoración económica", Tipo::Hija, "Valoracion", "mnuValoracion",
     "&Valoración económica", false, false},
    // Nothing opens it: the main window's "&Biodiversidad" opens the province's document itself.
    {Biodiversidad, "Biodiversidad", Tipo::Hija, nullptr, nullptr, nullptr, false, true},
    {Comparaciones, "Comparación de inventarios", Tipo::Hija, "Comparaciones", "mnuComparaciones",
     "&Comparaciones", false, false},
    {Desarrollosostenible, "Desarollo sostenible", Tipo::Hija, "Desarrollo", "mnuDesarrollo",
     "In&dicadores paneuropeos", false, false},
    {PradosSebes, "Prados con sebes", Tipo::Hija, "PradosSebes", "mnuPradosSebes", "&Prados con sebes", true,
     false},
    {ConsultaParcelas, "Selección de Parcelas", Tipo::Hija, "Consulta", "MnConsultasVXA3Seleccionparcelas",
     "Selección &parcelas", false, false},
    {ConsultaRecintos, "Selección de Recintos", Tipo::Hija, "Recintos", "MnConsultasVXA3Seleccionrecintos",
     "Selección &recintos", false, false},
    {ConsultaInfraestructura, "Selección Otra Información", Tipo::Hija, "Información",
     "MnConsultasVXA3Otrainformacion", "Selección &otra información", false, false},
    {Estratos, "Estratos", Tipo::Superior, "Estratos", "mnuEstratos", "Estratos", false, false},
    // Look-ups that other windows open.
    {EstratosVXA2, "Estratos VXA2", Tipo::Superior, nullptr, nullptr, nullptr, false, false},
    {CodPropiedad, "Códigos de propiedad", Tipo::Superior, nullptr, nullptr, nullptr, false, false},
    {ModCombustible, "Modelos de combustible", Tipo::Superior, nullptr, nullptr, nullptr, false, false},
    // The note that the plot selection's "&Info" opens.
    {frmObservaciones, "Observaciones", Tipo::Superior, nullptr, nullptr, nullptr, false, false},
};

// The null test comes first because QString::fromUtf8 turns nullptr into a null string, which
// compares equal to an empty one; without it, an empty key would find the first entry that has no
// button. Keys are decoded as UTF-8 since some carry accents, as Información does. Letter case
// counts.
bool Igual(const char* a, const QString& b) { return a && QString::fromUtf8(a) == b; }

}  // namespace

// The span looks straight at the constant array, so it stays valid for the whole run and follows
// the order written above.
std::span<const Ventana> Todas() { return kVentanas; }

// The first match wins, so names have to be unique in the table.
const Ventana* Busca(const QString& nombre) {
  for (const Ventana& v : kVentanas)
    if (Igual(v.nombre, nombre)) return &v;
  return nullptr;
}

// PorBoton("Vegetacion") gives the EstructuraVegetacion entry; windows without a button cannot be
// reached this way.
const Ventana* PorBoton(const QString& clave) {
  for (const Ventana& v : kVentanas)
    if (Igual(v.boton, clave)) return &v;
  return nullptr;
}

// The menu counterpart of PorBoton: "mnuEstratos" gives the Estratos entry. Ambitotecnico has no
// element of its own, so none of its three menu items leads to it here.
const Ventana* PorElemento(const QString& elemento) {
  for (const Ventana& v : kVentanas)
    if (Igual(v.elemento, elemento)) return &v;
  return nullptr;
}

QString Caption(const QString& nombre) {
  const Ventana* v = Busca(nombre);
  // An unknown name gives an empty caption, not an error.
  return v ? QString::fromUtf8(v->caption) : QString();
}

bool Registra(const QString& nombre, RegistroVentanas::Fabrica fabrica) {
  const Ventana* v = Busca(nombre);
  // An unlisted name only leaves a warning in the log and returns false; RegistroVentanas is not
  // touched, so a caller that ignores the result gets no other sign.
  if (!v) {
    qWarning("CatalogoVentanas: '%s' no está en el catálogo; no se registra", qUtf8Printable(nombre));
    return false;
  }
  RegistroVentanas::Registra(nombre, std::move(fabrica), v->tipo);
  return true;
}

}  // namespace CatalogoVentanas
