#include "themes_physical/VentanaReferencia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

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

  // Centred where it first opens.
  QRect sobre;
  VentanaPrincipal* principal = VentanaPrincipal::Actual();
  if (!diseno.centradaEnPantalla && principal && principal->Ventana() && principal->Ventana()->isVisible())
    sobre = principal->Ventana()->frameGeometry();
  else if (QScreen* s = QApplication::primaryScreen())
    sobre = s->availableGeometry();
  if (sobre.isValid()) move(sobre.center() - QPoint(width() / 2, height() / 2));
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
