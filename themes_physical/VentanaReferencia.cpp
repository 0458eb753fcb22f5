#include "themes_physical/VentanaReferencia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShortcut>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/PopUp.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_physical/FormularioAmbito.h"

VentanaReferencia::VentanaReferencia(const Diseno& diseno, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      diseno_(diseno) {
  setObjectName(diseno.nombre);
  setWindowTitle(CatalogoVentanas::Caption(objectName()));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
  setPalette(pal);
  setAutoFillBackground(true);
  resize(twips::size(diseno.ancho, diseno.alto));

  grdDatos_ = new TablaVXA3(this);
  grdDatos_->setObjectName(QStringLiteral("grdDatos"));
  FormularioAmbito::Coloca(grdDatos_, diseno.left, diseno.top, diseno.width, diseno.height);
  PopUp::Conecta(grdDatos_);

  // Escape closes it, as the user expects of a look-up.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  Centra();
}

void VentanaReferencia::Centra() {
  // Centred where it first opens.
  QRect sobre;
  VentanaPrincipal* principal = VentanaPrincipal::Actual();
  if (!diseno_.centradaEnPantalla && principal && principal->Ventana() && principal->Ventana()->isVisible())
    sobre = principal->Ventana()->frameGeometry();
  else if (QScreen* s = QApplication::primaryScreen())
    sobre = s->availableGeometry();
  if (sobre.isValid()) move(sobre.center() - QPoint(width() / 2, height() / 2));
}

void VentanaReferencia::AjustaAlContenido() {
  // The grid has taken the size of its columns and rows (the window is not shown yet, so nothing
  // clipped it): the window grows to hold it with the design's margins, within the screen.
  const int margen = grdDatos_->x();
  QSize quiere(std::max(width(), grdDatos_->x() + grdDatos_->width() + margen),
               std::max(height(), grdDatos_->y() + grdDatos_->height() + margen));
  if (QScreen* s = QApplication::primaryScreen()) {
    // Room for the frame and the title bar the window manager adds.
    const QSize pantalla = s->availableGeometry().size() - QSize(16, 48);
    quiere = quiere.boundedTo(pantalla).expandedTo(QSize(1, 1));
  }
  if (quiere == size()) return;
  resize(quiere);
  Centra();
}

void VentanaReferencia::Carga() {
  TextoPanel2 = BarraEstado::Texto(2);
  BarraEstado::PonTexto(2, QString());
  TextoPanel3 = BarraEstado::Texto(3);
  BarraEstado::PonTexto(3, QString());
  TextoPanel4 = BarraEstado::Texto(4);
  grdDatos_->setExportacionActiva(&Globales::ExcelDisponible);
  // A database error is told here, in the look-up's own box: nobody above would trap it.
  try {
    if (CargaTabla(grdDatos_, diseno_.codTabla) != 0) return;
    BarraEstado::PonTexto(4, grdDatos_->TituloCaption());
    AjustaRejilla();
    AjustaAlContenido();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

void VentanaReferencia::closeEvent(QCloseEvent* e) {
  if (!descargada_) {
    descargada_ = true;
    BarraEstado::PonTexto(2, TextoPanel2);
    BarraEstado::PonTexto(3, TextoPanel3);
    BarraEstado::PonTexto(4, TextoPanel4);
    Globales::ConsultaActual.clear();
  }
  e->accept();
}
