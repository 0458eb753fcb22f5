/*
 * Remembers the current main window without owning it, and sends status panel texts to it or,
 * while there is none, to a local array.
 */
#include "core/VentanaPrincipal.h"

#include <array>

namespace {
VentanaPrincipal* g_principal = nullptr;
// Panels 1 to 6 index it directly, so element 0 stays empty.
std::array<QString, 7> g_paneles;  // without a main window
}  // namespace

VentanaPrincipal::~VentanaPrincipal() { Retira(this); }

VentanaPrincipal* VentanaPrincipal::Actual() { return g_principal; }

void VentanaPrincipal::Registra(VentanaPrincipal* principal) { g_principal = principal; }

void VentanaPrincipal::Retira(VentanaPrincipal* principal) {
  // An old window destroyed after another has registered must not clear the newer pointer.
  if (g_principal == principal) g_principal = nullptr;
}

namespace BarraEstado {

QString Texto(int panel) {
  if (auto* p = VentanaPrincipal::Actual()) return p->TextoPanel(panel);
  return panel >= 1 && panel <= 6 ? g_paneles[panel] : QString();
}

void PonTexto(int panel, const QString& texto) {
  if (auto* p = VentanaPrincipal::Actual()) return p->PonTextoPanel(panel, texto);
  if (panel >= 1 && panel <= 6) g_paneles[panel] = texto;
}

}  // namespace BarraEstado
