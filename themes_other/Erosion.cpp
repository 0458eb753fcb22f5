/*
 * Shows table T507 in a grid whose columns are chosen with six check boxes, and opens a map of the
 * same theme. The window switches between a data view and a map view: InicializaAmbito loads the
 * table and starts in the first, cmdVerMapaClick hides the grid and opens the map, and
 * cmdDatosClick brings the grid back without loading again. VistaDatos holds the button layout of
 * the data view for both ways into it.
 */
#include "themes_other/Erosion.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/controls/wrapping_button.h"
#include "platform/grid/TablaVXA3.h"

namespace {

// Map number handed to AbreMapa by cmdVerMapaClick.
constexpr int kMapa = 211;

QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace

Erosion::Erosion(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Erosion, parent) {
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("EROSIÓN"));
  Coloca(Titulo1, 30, 45, 4020, 495);

  FrameErosion = CreaMarco(QStringLiteral("FrameErosion"), QStringLiteral("Manifestaciones erosivas"));
  Coloca(FrameErosion, 105, 660, 3870, 4005);
  Label1 = new QLabel(QStringLiteral("Seleccione columna a visualizar"), FrameErosion);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont normal = Label1->font();
  normal.setBold(false);
  Label1->setFont(normal);
  Coloca(Label1, 300, 300, 3400, 195);
  auto* Shape1 = new QFrame(FrameErosion);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 1px solid white; background: transparent; }"));
  Coloca(Shape1, 150, 450, 3555, 3390);
  // The runs of blanks put a caption's second part on a second line.
  const QString tipos[] = {
      QStringLiteral("Tipo 1. No hay ninguna") + Blancos(26) + QStringLiteral("manifestación"),
      QStringLiteral("Tipo 2. Cuellos de raíces al") + Blancos(21) + QStringLiteral("descubierto"),
      QStringLiteral("Tipo 3. Regueros paralelos de") + Blancos(16) + QStringLiteral("20 cm como máximo"),
      QStringLiteral("Tipo 4. Cárcavas y barrancos en V"),
      QStringLiteral("Tipo 5. Cárcavas y barrancos en U"),
      QStringLiteral("Tipo 6. Deslizamientos del terreno")};
  // The gaps are uneven because the first three captions need two lines: 1221 - 630 = 591, against
  // 2934 - 2448 = 486 further down.
  const int tops[] = {630, 1221, 1827, 2448, 2934, 3375};
  for (int i = 0; i < 6; ++i) {
    auto* c = new WrappingCheckBox(tipos[i], FrameErosion);
    c->setObjectName(QStringLiteral("ChkManis(%1)").arg(i));
    c->setChecked(true);
    QPalette blanco = c->palette();
    blanco.setColor(QPalette::WindowText, Qt::white);
    c->setPalette(blanco);
    Coloca(c, 225, tops[i], 3405, 420);
    ChkManis << c;
  }

  Frame1 = CreaMarco(QStringLiteral("Frame1"), QString());
  Coloca(Frame1, 180, 4695, 3690, 2115);
  cmdVerMapa = CreaBotonMapa(QStringLiteral("cmdVerMapa"), QStringLiteral("&Ver Mapa"));
  cmdDatos = CreaBotonMapa(QStringLiteral("cmdDatos"), QStringLiteral("V&er datos"));
  cmdDatos->setToolTip(QStringLiteral("Visualiza los datos"));
  Botonestratos = CreaBotonEstratos(QStringLiteral("Botonestratos"));
  Botonestratos->setToolTip(QStringLiteral("Visualiza los estratos"));
  for (QWidget* b : {static_cast<QWidget*>(cmdVerMapa), static_cast<QWidget*>(cmdDatos),
                     static_cast<QWidget*>(Botonestratos)})
    b->setParent(Frame1);
  // Placed after the change of parent, since a child widget's position counts from its parent's
  // corner.
  Coloca(cmdVerMapa, 500, 555, 1095, 975);
  Coloca(cmdDatos, 1350, 555, 1095, 975);
  Coloca(Botonestratos, 2200, 555, 1065, 975);
  // The places of these two buttons overlap: cmdVerMapa ends at 500 + 1095 = 1595 and cmdDatos
  // starts at 1350. Each view therefore shows one and hides the other.
  cmdDatos->setVisible(false);

  grdDatos = CreaRejilla(QStringLiteral("grdDatos"));
  Coloca(grdDatos, 4290, 630, 7410, 6270);
  ConectaColumnas(ChkManis, grdDatos);

  QList<QWidget*> orden(ChkManis.begin(), ChkManis.end());
  orden << cmdVerMapa << cmdDatos << Botonestratos << grdDatos;
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  connect(cmdVerMapa, &QToolButton::clicked, this, [this] { cmdVerMapaClick(); });
  connect(cmdDatos, &QToolButton::clicked, this, [this] { cmdDatosClick(); });
}

void Erosion::VistaDatos() {
  Coloca(cmdVerMapa, 500, 555, 1095, 975);
  cmdVerMapa->setVisible(true);
  Coloca(Botonestratos, 2200, 555, 1065, 975);
  Botonestratos->setVisible(true);
  // The data view offers the map; "Ver datos" belongs to the map view only.
  cmdDatos->setVisible(false);
}

void Erosion::InicializaAmbito() {
  VistaDatos();
  grdDatos->setExportacionActiva(&Globales::ExcelDisponible);
  EjecutaCarga([this] {
    BarraEstado::PonTexto(2, QStringLiteral("Ámbito de Riesgos"));
    BarraEstado::PonTexto(3, QStringLiteral("Erosión"));
    // The count is compared after a failed load: if it was 4 and is now 5, a message has already
    // been shown and the one below is skipped.
    const int antes = msg::shownCount();
    if (CargaTabla(grdDatos, QStringLiteral("T507")) != 0) {
      // One report per activation: the loader may have told why already.
      if (msg::shownCount() == antes)
        msg::show(QStringLiteral("No existen datos de Erosión"), msg::Icon::Information,
                  QStringLiteral("VXA3"));
      return;
    }
    grdDatos->setAjusteTabla(18);
    grdDatos->setVisible(true);
    // Applied after the load, so that boxes cleared before a new activation also hide their
    // columns in the freshly loaded table.
    AplicaColumnasVisibles(ChkManis);
  });
}

// Hides the grid and the strata button and puts cmdDatos in place of cmdVerMapa, leaving the way
// back as the frame's only button.
void Erosion::cmdVerMapaClick() {
  Botonestratos->setVisible(false);
  grdDatos->setVisible(false);
  Coloca(cmdDatos, 1300, 555, 1095, 975);
  cmdDatos->setVisible(true);
  cmdVerMapa->setVisible(false);
  // Lets the new layout be painted before the map is opened.
  DoEvents();
  AbreMapa(kMapa);
}

// Returns to the table loaded at activation; CargaTabla is not called again.
void Erosion::cmdDatosClick() {
  grdDatos->setVisible(true);
  // The boxes changed while the map was on show take effect now, so grid and boxes agree.
  AplicaColumnasVisibles(ChkManis);
  VistaDatos();
  DoEvents();
}
