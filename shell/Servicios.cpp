#include "shell/Servicios.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstring>

#include "core/Procedimientos.h"
#include "platform/animation/AnimationWidget.h"
#include "platform/registry/registry.h"
#include "shell/Aplicacion.h"
#include "shell/HTMLHelp.h"

namespace Servicios {
namespace {

ManejadorAyuda& ayuda() {
  static ManejadorAyuda m;
  return m;
}

Lanzador& lanzador() {
  static Lanzador l;
  return l;
}

}  // namespace

bool HayExcel() { return ::HayExcel(); }

void CentrarFormulario(QWidget* ventana) { ::CentrarFormulario(ventana); }

bool LeeValorMaquina(const QString& clave, const QString& valor, QString& texto) {
  reg::HKEY h = 0;
  if (reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, clave, 0, 0x2003F, &h) != reg::ERROR_SUCCESS) {
    texto.clear();
    return false;
  }
  std::array<std::uint8_t, 1024> buffer{};
  std::uint32_t tamano = buffer.size();
  std::uint32_t tipo = reg::REG_NONE;
  const long r = reg::RegQueryValueEx(h, valor, &tipo, buffer.data(), &tamano);
  reg::RegCloseKey(h);
  if (r != reg::ERROR_SUCCESS) {
    texto.clear();
    return false;
  }
  QByteArray bytes(reinterpret_cast<const char*>(buffer.data()), int(std::min<std::uint32_t>(tamano, 1024)));
  if (bytes.endsWith('\0')) bytes.chop(1);
  if (tipo == reg::REG_SZ) {
    texto = QString::fromUtf8(bytes);
  } else if (tipo == reg::REG_DWORD && bytes.size() >= 4) {
    std::uint32_t n = 0;
    std::memcpy(&n, bytes.constData(), 4);
    texto = QString::number(n);
  }  // any other type leaves the text as it was
  return true;
}

QWidget* CreaAnimacion(QWidget* padre, const QString& nombre) {
  auto* w = new AnimationWidget(padre);
  w->setObjectName(nombre);
  return w;
}

bool AbreAnimacion(QWidget* animacion, const QString& ruta) {
  auto* a = qobject_cast<AnimationWidget*>(animacion);
  if (!a || !a->open(ruta)) return false;
  a->play();
  return true;
}

void ParaAnimacion(QWidget* animacion) {
  if (auto* a = qobject_cast<AnimationWidget*>(animacion)) a->stop();
}

void SalirAplicacion() {
  // The shell's own commands end through the shell, which unloads the main window and then ends
  // as it was told (the shared procedure would also leave the event loop of a test).
  if (Aplicacion* a = Aplicacion::Actual()) return a->Salir();
  ::SalirAplicacion();
}

void EstableceSalida(std::function<void()> s) { ::EstableceSalida(std::move(s)); }

void AbreAyuda(QWidget* principal, const QString& archivoChm) {
  if (ayuda()) return ayuda()(principal, archivoChm);
  // A new help object for each use, released right after it opened the contents.
  HTMLHelp help;
  help.setCHMFile(archivoChm);
  help.setHHWindow(QStringLiteral("Main"));
  help.HHDisplayContents(principal);
}

ManejadorAyuda EstableceManejadorAyuda(ManejadorAyuda manejador) {
  ManejadorAyuda previo = std::move(ayuda());
  ayuda() = std::move(manejador);
  return previo;
}

bool LanzaPrograma(const QString& programa) {
  if (lanzador()) return lanzador()(programa);
  return QProcess::startDetached(programa, {});
}

Lanzador EstableceLanzador(Lanzador l) {
  Lanzador previo = std::move(lanzador());
  lanzador() = std::move(l);
  return previo;
}

}  // namespace Servicios
