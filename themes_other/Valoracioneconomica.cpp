/*
 * Lets the user pick one of four aspects and see either the shared table or the PDF map of the
 * marked aspect. A list built once in the constructor ties each option to its status text and map
 * path, and the option and map handlers work from it. The data and map buttons take turns in the
 * same place: loading the table brings up the map button, while opening a map or picking an aspect
 * brings back the data button. Activation hides the table but keeps the aspect that was marked.
 */
#include "themes_other/Valoracioneconomica.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/AbreDocumento.h"
#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/caseless_path.h"
#include "platform/base/hourglass.h"
#include "platform/grid/TablaVXA3.h"

Valoracioneconomica::Valoracioneconomica(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::Valoracioneconomica, parent) {
  // Design sizes are twips at 15 to the pixel, so the window measures 11880 / 15 = 792 by 8115 /
  // 15 = 541 pixels.
  resize(11880 / 15, 8115 / 15);
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("VALORACIÓN ECONÓMICA"), 12);
  Coloca(Titulo1, 225, 300, 3885, 495);

  FrameIndicador = CreaMarco(QStringLiteral("FrameIndicador"), QStringLiteral("Indicador"));
  Coloca(FrameIndicador, 225, 1200, 3885, 2655);
  optProductivo =
      CreaOpcion(QStringLiteral("optProductivo"), QStringLiteral("Aspecto productivo"), FrameIndicador);
  optRecreativo =
      CreaOpcion(QStringLiteral("optRecreativo"), QStringLiteral("Aspecto recreativo"), FrameIndicador);
  optAmbiental =
      CreaOpcion(QStringLiteral("optAmbiental"), QStringLiteral("Aspecto ambiental"), FrameIndicador);
  optEconomico =
      CreaOpcion(QStringLiteral("optEconomico"), QStringLiteral("Valor económico total"), FrameIndicador);
  int top = 240;
  // The options land at 240, 840, 1440 and 2040; the last one ends at 2040 + 495 = 2535, inside
  // the frame's height of 2655.
  for (QRadioButton* o : {optProductivo, optRecreativo, optAmbiental, optEconomico}) {
    Coloca(o, 510, top, 2295, 495);
    top += 600;
  }

  grdDatos = CreaRejilla(QStringLiteral("grdDatos"));
  Coloca(grdDatos, 4620, 990, 7185, 4080);

  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 1px solid white; background: transparent; }"));
  Coloca(Shape1, 225, 4575, 3885, 2265);

  // The two buttons share one place, the data button in front.
  cmdMapa = CreaBotonMapa(QStringLiteral("cmdMapa"), QStringLiteral("&Ver mapa"));
  cmdDatos = CreaBotonMapa(QStringLiteral("cmdDatos"), QStringLiteral("V&er datos"));
  Coloca(cmdMapa, 1560, 5160, 1215, 1020);
  Coloca(cmdDatos, 1560, 5160, 1215, 1020);
  cmdMapa->setVisible(false);
  cmdDatos->raise();

  setTabOrder(optProductivo, optRecreativo);
  setTabOrder(optRecreativo, optAmbiental);
  setTabOrder(optAmbiental, optEconomico);
  setTabOrder(optEconomico, grdDatos);
  setTabOrder(grdDatos, cmdMapa);
  setTabOrder(cmdMapa, cmdDatos);

  // The environmental map is spelt with a capital P; the folder is found whatever its case.
  aspectos_ = {{optProductivo, QStringLiteral("Aspecto Productivo"), QStringLiteral("\\pdf\\mapa821.pdf")},
               {optRecreativo, QStringLiteral("Aspecto Recreativo"), QStringLiteral("\\pdf\\mapa831.pdf")},
               {optAmbiental, QStringLiteral("Aspecto Ambiental"), QStringLiteral("\\Pdf\\mapa841.pdf")},
               {optEconomico, QStringLiteral("Aspecto Económico"), QStringLiteral("\\pdf\\mapa851.pdf")}};
  // Each lambda keeps a reference to its list element, so aspectos_ must not grow, shrink or be
  // reassigned once these connections exist.
  for (const Aspecto& a : aspectos_) ConectaOpcion(a.opcion, [this, &a] { EligeAspecto(a); });
  connect(cmdDatos, &QToolButton::clicked, this, [this] { VerDatos(); });
  connect(cmdMapa, &QToolButton::clicked, this, [this] { VerMapa(); });
}

const Valoracioneconomica::Aspecto& Valoracioneconomica::AspectoMarcado() const {
  for (const Aspecto& a : aspectos_)
    if (a.opcion->isChecked()) return a;
  return aspectos_.front();
}

void Valoracioneconomica::InicializaAmbito() {
  grdDatos->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos->setVisible(false);
  // cmdMapa may still be on show from an earlier load; cmdDatos covers it because the constructor
  // raised it.
  cmdDatos->setVisible(true);
  Globales::ConsultaActual.clear();
  BarraEstado::PonTexto(2, QStringLiteral("Valoración Económica"));
  // The aspect still marked, so that panel 3 and the map button agree with the options.
  BarraEstado::PonTexto(3, AspectoMarcado().panel3);
}

void Valoracioneconomica::EligeAspecto(const Aspecto& a) {
  EjecutaCarga([this, &a] {
    if (a.opcion == optProductivo) DoEvents();
    grdDatos->setVisible(false);
    cmdMapa->setVisible(false);
    BarraEstado::PonTexto(3, a.panel3);
    cmdDatos->setVisible(true);
  });
}

void Valoracioneconomica::VerDatos() {
  EjecutaCarga([this] {
    cmdMapa->setVisible(true);
    cmdDatos->setVisible(false);
    DoEvents();
    // Zero is the result that has a table to show. With any other the grid stays hidden, since the
    // handlers hide it whenever they offer cmdDatos. T850 is loaded whichever aspect is marked.
    if (CargaTabla(grdDatos, QStringLiteral("T850")) == 0) {
      BarraEstado::PonTexto(4, grdDatos->TituloCaption());
      grdDatos->setAjusteTabla(13);
      grdDatos->setAnchoPrimeraColumna(1500);
      grdDatos->setVisible(true);
    }
  });
}

void Valoracioneconomica::VerMapa() {
  grdDatos->setVisible(false);
  cmdDatos->setVisible(true);
  cmdMapa->setVisible(false);
  DoEvents();
  // The stored part begins with a backslash, so it is appended straight to RutaDatos; the option
  // is read at the time of the click, not when the table was loaded.
  AbreDocumento(caseless::resolve(Globales::RutaDatos + AspectoMarcado().mapa));
}
