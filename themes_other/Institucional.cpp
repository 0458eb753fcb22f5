/*
 * Shows the institutional tables of four regimes, with a map for the first three. Marking an
 * option rebuilds the column of table buttons from the static table in Datos, and a button loads
 * its row into the upper grid, with a twin below for some rows. The technical management regime
 * skips the buttons and loads its one table at once. The regime in force is read from the marked
 * option and not stored, so handlers expect the option to be marked before they run. Panel 3 of
 * the status bar holds the regime's caption, and the map button picks its map by that text.
 */
#include "themes_other/Institucional.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_physical/CasillasColumnas.h"

namespace {

using Fila = FormularioAmbito::FilaTabla;

// Buttons write their caption to panel 4 and load the twin only once their own table is on show,
// so panel 4 and the two grids always tell of the same table. An empty table brings no message.
Fila Area(const char* caption, const char* codigo, float anchoAntes, float ancho, float anchoGemela,
          int altoGemela) {
  Fila f;
  f.caption = f.titulo = QString::fromUtf8(caption);
  f.codigo = QString::fromLatin1(codigo);
  f.top = 100;
  f.ajuste = 8;
  // The twin's code is the table's own plus "p", so "T103" pairs with "T103p".
  f.gemela = f.codigo + QLatin1Char('p');
  f.ajusteGemela = 5;
  f.anchoGemela = anchoGemela;
  f.anchoAntes = anchoAntes;
  f.ancho = ancho;
  f.sinAviso = f.soloTrasCarga = f.gemelaDebajo = true;
  f.altoGemela = altoGemela;
  return f;
}

// A table alone in the upper grid, at the top it has; panel 4 takes the table's own title.
Fila Sola(const char* caption, const char* codigo, int ajuste, float ancho) {
  // The title stays empty here, unlike in Area, where caption and title are the same text.
  Fila f;
  f.caption = QString::fromUtf8(caption);
  f.codigo = QString::fromLatin1(codigo);
  f.ajuste = ajuste;
  f.conservaTop = true;
  f.ancho = ancho;
  f.sinAviso = f.soloTrasCarga = true;
  return f;
}

// The hunting table: its caption in panel 4, at the top of the grid, no twin.
Fila Cinegetica() {
  Fila f = Area("630. RÉGIMEN CINEGÉTICO", "T630", 100, 200, 0, 0);
  // Area always derives a twin, here "T630p", so it has to be cleared again for the table to stand
  // alone.
  f.gemela.clear();
  f.ajuste = 22;
  return f;
}

const char kT103[] = "103. SUPERFICIE FORESTAL POR USO Y PROPIEDAD";
const char kT106[] = "106. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y PROPIEDAD";
const char kT117[] = "117. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y PROPIEDAD";
const char kT104[] = "104. SUPERFICIE POR USO Y ÁREA PROTEGIDA";
const char kT107[] = "107. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ÁREA PROTEGIDA";
const char kT118[] = "118. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y ÁREA PROTEGIDA";

}  // namespace

// Rows stand in the order of the regime constants, which also index Opciones. The index is not
// checked, so callers must first rule out the -1 that RegimenElegido can return.
const Institucional::DatosRegimen& Institucional::Datos(int regimen) {
  // Built once on the first call and kept for the whole run, so references to its rows stay valid
  // after the function returns. Each frame height in twips must hold its buttons: three end at
  // 1530 + 615 = 2145, within 2235, and five at 2820 + 615 = 3435, within 3500.
  static const DatosRegimen datos[kRegimenes] = {
      {2235,
       611,
       {{Area(kT103, "T103", 100, 0, 1810, 2835), true, false},
        {Area(kT106, "T106", 0, 100, 1200, 0), true, false},
        {Sola(kT117, "T117", 22, 1200), true, true}}},
      {3500,
       621,
       {{Area(kT104, "T104", 100, 0, 1810, 2835)},
        {Area(kT107, "T107", 0, 100, 1200, 0)},
        {Sola(kT118, "T118", 22, 1200), false, true},
        {Sola("620. RÉGIMEN DE PROTECCIÓN", "T620", 8, 2500)},
        {Sola("621. MONUMENTOS NATURALES", "T621", 8, 1200)}}},
      {950, 631, {{Cinegetica()}}},
      // Technical management: no buttons, its table at once.
      {0, 0, {{Sola("", "T640", 16, 800)}}},
  };
  return datos[regimen];
}

Institucional::Institucional(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Institucional, parent) {
  Label1 = CreaTitulo(QStringLiteral("Label1"), QStringLiteral("INSTITUCIONAL"));
  Coloca(Label1, 240, 0, 3645, 450);

  fraInstitucional = CreaMarco(QStringLiteral("fraInstitucional"), QStringLiteral("Indicador"));
  QFont f = fraInstitucional->font();
  f.setPointSizeF(9.75);
  fraInstitucional->setFont(f);
  Coloca(fraInstitucional, 240, 480, 3700, 1335);
  const char* nombres[kRegimenes] = {"OptRegimenPropiedad", "OptRegimenProteccion", "OptRegimenCinegetico",
                                     "OptRegimengestion"};
  const char* captions[kRegimenes] = {"Régimen de propiedad", "Régimen de protección", "Régimen cinegético",
                                      "Régimen gestión técnica"};
  for (int r = 0; r < kRegimenes; ++r) {
    Opciones[r] =
        CreaOpcion(QString::fromLatin1(nombres[r]), QString::fromUtf8(captions[r]), fraInstitucional);
    // Options are 240 twips apart, so the fourth starts at 960 and ends at 1215, inside the
    // frame's 1335.
    Coloca(Opciones[r], 480, 240 + 240 * r, 2580, 255);
    AjustaAlTexto(Opciones[r]);
  }

  frmver = CreaMarco(QStringLiteral("frmver"), QString());
  Coloca(frmver, 240, 1800, 3700, 1155);
  cmdCodigos = CreaBotonMapa(QStringLiteral("cmdCodigos"), QStringLiteral("&Cód. de propiedad"));
  // In Qt a change of parent hides the widget and moves it to the parent's origin, so the three
  // buttons are placed only after they have joined frmver.
  cmdCodigos->setParent(frmver);
  QPalette amarillo = cmdCodigos->palette();
  amarillo.setColor(QPalette::Button, Colores::AmarilloPalido);
  amarillo.setColor(QPalette::Window, Colores::AmarilloPalido);
  cmdCodigos->setPalette(amarillo);
  cmdCodigos->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
  cmdMapa = CreaBotonMapa(QStringLiteral("cmdMapa"), QStringLiteral("&Ver mapa"));
  cmdMapa->setParent(frmver);
  Botonestratos = CreaBotonEstratos(QStringLiteral("Botonestratos"));
  Botonestratos->setParent(frmver);
  Botonestratos->setToolTip(QStringLiteral("Visualiza los estratos"));
  Coloca(cmdCodigos, 165, 225, 870, 870);
  Coloca(cmdMapa, 1440, 225, 870, 870);
  Coloca(Botonestratos, 2640, 225, 870, 870);

  frmdatos = CreaMarco(QStringLiteral("frmdatos"), QStringLiteral("Mostrar datos de :"));
  Coloca(frmdatos, 240, 3000, 3705, 4155);
  const int tops[5] = {240, 880, 1530, 2180, 2820};
  for (int i = 0; i < 5; ++i) {
    Botones[i] =
        CreaBotonTabla(QStringLiteral("cmd%1").arg(i + 1), QStringLiteral("Boton%1").arg(i + 1), frmdatos);
    Coloca(Botones[i], 120, tops[i], 3495, 615);
    Botones[i]->setVisible(false);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{cmdCodigos, cmdMapa, Botonestratos}) w->setVisible(false);

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  Coloca(grdDatos1, 4200, 120, 7590, 3375);
  Coloca(grdDatos2, 4200, 3120, 7590, 3375);

  QWidget* orden[] = {Opciones[0],   Opciones[1],      Opciones[2], Opciones[3], Botones[0], Botones[1],
                      Botones[2],    fraInstitucional, frmdatos,    Label1,      Botones[3], frmver,
                      Botonestratos, cmdMapa,          cmdCodigos,  grdDatos1,   grdDatos2,  Botones[4]};
  // Each call links one pair, so the chain has to be built from first to last for the whole order
  // to hold.
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

  // The first three regimes share one handler. Technical management has its own because it loads a
  // table straight away.
  for (int r = Propiedad; r <= Cinegetico; ++r) ConectaOpcion(Opciones[r], [this, r] { OpcionClick(r); });
  ConectaOpcion(Opciones[Gestion], [this] { OptRegimengestionClick(); });
  for (int i = 0; i < 5; ++i) connect(Botones[i], &QPushButton::clicked, this, [this, i] { BotonClick(i); });
  connect(cmdMapa, &QToolButton::clicked, this, [this] { cmdMapaClick(); });
  connect(cmdCodigos, &QToolButton::clicked, this,
          [] { RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::CodPropiedad)); });
}

// Gives the index of the marked option, or -1 when none is marked.
int Institucional::RegimenElegido() const {
  for (int r = 0; r < kRegimenes; ++r)
    if (Opciones[r]->isChecked()) return r;
  return -1;
}

void Institucional::InicializaAmbito() {
  // Hiding the control with the focus would hand it to an option, which would select it.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  BarraEstado::PonTexto(2, QStringLiteral("Institucional"));
  BarraEstado::PonTexto(3, QString());
  BarraEstado::PonTexto(4, QString());
  limpiar_pantalla();
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos2->setExportacionActiva(&Globales::ExcelDisponible);
  frmdatos->setVisible(false);
  Globales::ConsultaActual.clear();
  // Every activation comes back to the property regime, marked and shown, so the option marked
  // and the buttons on show always agree.
  if (Opciones[Propiedad]->isChecked() || RegimenElegido() < 0)
    OpcionClick(Propiedad);
  else
    SeleccionaOpcion(Opciones[Propiedad]);
}

void Institucional::limpiar_pantalla() {
  grdDatos1->setVisible(false);
  grdDatos2->setVisible(false);
}

// Works from the marked option, not from an argument. With none marked it leaves the buttons and
// their frame as they are and only hides the grids.
void Institucional::MuestraBotonesRegimen() {
  const int r = RegimenElegido();
  if (r == Gestion) {
    regimen_gestion();
    // Leaving here matters: the limpiar_pantalla at the end would hide the table that was just
    // loaded.
    return;
  }
  if (r >= 0) {
    const DatosRegimen& d = Datos(r);
    // Goes over all five buttons so that those left from a longer regime disappear; the hunting
    // regime shows one and hides four.
    for (int i = 0; i < 5; ++i) {
      if (i < d.botones.size()) Botones[i]->setText(d.botones[i].fila.caption);
      Botones[i]->setVisible(i < d.botones.size());
    }
    // The width is already in pixels and goes back unchanged; only the height comes from the table
    // in twips.
    frmdatos->resize(frmdatos->width(), twips::toPixels(d.altoMarco));
    frmdatos->setVisible(true);
  }
  limpiar_pantalla();
}

// Returns the window to the state before any table is chosen: grids and map frame hidden, and the
// regime's buttons on show. BotonClick brings the map frame back.
void Institucional::OpcionClick(int regimen) {
  Botonestratos->setVisible(false);
  EjecutaCarga([this, regimen] {
    frmver->setVisible(false);
    limpiar_pantalla();
    cmdMapa->setVisible(false);
    if (regimen == Cinegetico) frmdatos->setVisible(false);
    if (regimen == Propiedad) DoEvents();
    MuestraBotonesRegimen();
    if (regimen != Propiedad) DoEvents();
    // Written after the buttons are in place, because cmdMapaClick later compares this text with
    // the option captions to find the map.
    BarraEstado::PonTexto(3, Opciones[regimen]->text());
    BarraEstado::PonTexto(4, QString());
  });
}

// Runs outside EjecutaCarga, so it catches load errors itself and reports them under the window's
// title.
void Institucional::OptRegimengestionClick() {
  Botonestratos->setVisible(false);
  limpiar_pantalla();
  frmdatos->setVisible(false);
  cmdMapa->setVisible(false);
  frmver->setVisible(false);
  // Paints at once, so the emptied window is seen before the load begins.
  repaint();
  BarraEstado::PonTexto(3, QStringLiteral("Régimen gestión técnica"));
  // Cleared before the load, since the load may write the table's title there.
  BarraEstado::PonTexto(4, QString());
  try {
    MuestraBotonesRegimen();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

void Institucional::regimen_gestion() {
  try {
    grdDatos2->setVisible(false);
    DoEvents();
    // Only the upper grid is passed, as this row has no twin; the lower one was hidden above.
    CargaFila(Datos(Gestion).botones[0].fila, grdDatos1);
    DoEvents();
  } catch (const RunTimeError& e) {
    throw e.reraised();
  }
}

void Institucional::BotonClick(int indice) {
  const int r = RegimenElegido();
  // Technical management has a row in the table but no button, so it is turned away together with
  // an unmarked regime and an index past the regime's last button.
  if (r < 0 || r == Gestion || indice >= Datos(r).botones.size()) return;
  const Boton& b = Datos(r).botones[indice];
  // Capturing the row by reference is sound because Datos keeps it in static storage.
  EjecutaCarga([this, &b, indice] {
    frmver->setVisible(true);
    Botonestratos->setVisible(false);
    cmdCodigos->setVisible(false);
    cmdMapa->setVisible(true);
    // From the third button on, the rows have no twin, so a lower grid left by one of the first
    // two must go. The single hunting table needs no such step, as choosing that regime has
    // already hidden both grids.
    if (indice >= 2) grdDatos2->setVisible(false);
    // The row decides which helpers go with the table: T117 shows both property codes and strata,
    // T118 only strata, and T620 neither.
    cmdCodigos->setVisible(b.codigos);
    Botonestratos->setVisible(b.estratos);
    DoEvents();
    CargaFila(b.fila, grdDatos1, grdDatos2);
  });
}

// Drops the table on show and returns to the regime's buttons before opening the map.
void Institucional::cmdMapaClick() {
  cmdCodigos->setVisible(false);
  frmver->setVisible(false);
  Botonestratos->setVisible(false);
  BarraEstado::PonTexto(4, QString());
  const int r = RegimenElegido();
  // Runs before the search below because it rewrites panel 3, the text that search relies on.
  if (r >= Propiedad && r <= Cinegetico) OpcionClick(r);
  // The map follows what panel 3 now tells.
  for (int m = Propiedad; m <= Cinegetico; ++m)
    if (BarraEstado::Texto(3) == Opciones[m]->text()) {
      // With the protection regime's caption in panel 3, the match is at index 1 and map 621
      // opens. The loop stops there, so one click opens at most one map.
      AbreMapa(Datos(m).mapa);
      break;
    }
}
