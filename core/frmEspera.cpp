/*
 * Shows a small borderless wait panel with an animation above a picture box where a progress bar
 * is drawn. Instancia makes the single panel on demand and Descarga destroys it, both through one
 * guarded pointer. The constructor lays out the two children and starts the clip if it opens.
 * MuestraListado first places and shows the panel through Muestra, then sets up the caller's bar.
 */
#include "core/frmEspera.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "core/BarraProgreso.h"
#include "core/Globales.h"
#include "platform/animation/AnimationWidget.h"
#include "platform/base/caseless_path.h"
#include "platform/base/twips.h"

namespace {

// Goes back to null by itself when the widget is destroyed, so the next Instancia makes a new
// panel instead of returning a dangling pointer.
QPointer<frmEspera> g_instancia;

// The clip beside the program, found whatever the letter case of its name on disk.
QString rutaAnimacion() {
  const QString carpeta =
      Globales::RutaAplicacion.isEmpty() ? QCoreApplication::applicationDirPath() : Globales::RutaAplicacion;
  const QString nombre = QStringLiteral("FILEMOVE.AVI");
  const QString hallada = caseless::find(carpeta, nombre);
  // With no match the plain path is still returned, and opening it fails in the constructor, which
  // tolerates that.
  return hallada.isEmpty() ? QDir(carpeta).filePath(nombre) : hallada;
}

}  // namespace

frmEspera* frmEspera::Instancia() {
  if (!g_instancia) g_instancia = new frmEspera();
  return g_instancia;
}

void frmEspera::Descarga() { delete g_instancia.data(); }

frmEspera::frmEspera(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmEspera"));
  setFixedSize(twips::toPixels(4815), twips::toPixels(1755));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  setPalette(pal);

  animation_ = new AnimationWidget(this);
  animation_->setObjectName(QStringLiteral("Animation1"));
  animation_->setGeometry(twips::toPixels(225), twips::toPixels(180), twips::toPixels(4335),
                          twips::toPixels(735));
  picBarra_ = new CajaImagen(this);
  picBarra_->setObjectName(QStringLiteral("picBarra"));
  picBarra_->setGeometry(twips::toPixels(225), twips::toPixels(1125), twips::toPixels(4335),
                         twips::toPixels(495));

  // A missing or damaged clip only leaves the panel without its animation; the export goes on.
  if (animation_->open(rutaAnimacion())) animation_->play();
}

void frmEspera::Muestra() {
  const QWidget* dueno = QApplication::activeWindow();
  QRect zona = dueno && dueno != this ? dueno->frameGeometry() : QRect();
  // Without another active window to centre on, the primary screen serves.
  if (zona.isNull() && QGuiApplication::primaryScreen()) zona = QGuiApplication::primaryScreen()->geometry();
  // With the zone's centre at (500, 400) and the panel's own at (160, 58), the corner goes to
  // (340, 342).
  move(zona.center() - rect().center());
  show();
  raise();
}

void frmEspera::paintEvent(QPaintEvent*) {
  // Lines 3 pixels wide along the four edges frame the borderless panel, wholly inside it.
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::WindowText), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  // The pen straddles its path, so an inset of 1.5 makes the stroke cover pixels 0 to 3 at each
  // edge.
  p.drawRect(QRectF(1.5, 1.5, width() - 3, height() - 3));
}

void frmEspera::MuestraListado(BarraProgreso& barra, CajaImagen* caja, int maximo) {
  Muestra();
  barra.setMax(maximo);
  barra.setMensaje(QStringLiteral("Generando el Listado ..."));
  barra.setColorBarra(0);
  barra.setImagen(caja);
  barra.setAlineacion(2);
  barra.setPorcentaje(true);
}
