#include "shell/Servicios.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include "platform/animation/AnimationWidget.h"
#include "shell/HTMLHelp.h"

namespace Servicios {
namespace {

std::function<void()>& salida() {
  static std::function<void()> s;
  return s;
}

ManejadorAyuda& ayuda() {
  static ManejadorAyuda m;
  return m;
}

Lanzador& lanzador() {
  static Lanzador l;
  return l;
}

}  // namespace

bool HayExcel() { return false; }

void CentrarFormulario(QWidget* ventana) {
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QRect r = pantalla->geometry();
  const QSize t = ventana->frameGeometry().size();
  ventana->move(r.x() + (r.width() - t.width()) / 2, r.y() + (r.height() - t.height()) / 2);
}

bool LeeValorMaquina(const QString&, const QString&, QString& texto) {
  texto.clear();
  return false;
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
  if (salida()) salida()();
}

void EstableceSalida(std::function<void()> s) { salida() = std::move(s); }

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
