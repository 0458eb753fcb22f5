/*
 * Shows soil indicators, either as tables in two grids or as PDF maps. Choosing rockiness opens
 * its map at once, while the other options just offer the data button, whose click loads what the
 * Indicadores row of the checked option describes. From there cmdMapa hides the tables, opens the
 * map and offers the data again. The radio buttons are the only record of the choice: Seleccionado
 * reads them anew on each request.
 */
#include "themes_physical/Suelo.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/AbreDocumento.h"
#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/caseless_path.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"
#include "platform/grid/TablaVXA3.h"

// One row per option that has tables. opcion is a pointer to member, so a single static table
// serves any instance of the window. top1 and top2 are grid tops in twips, and top2 is unused when
// tabla2 is null.
struct Suelo::Indicador {
  QRadioButton* Suelo::*opcion;
  const char* tabla1;
  const char* tabla2;  // nullptr: one table
  int top1;
  int top2;
  const char* titulo;
  const char* mapa;  // under RutaDatos, spelt as the data tree was given
};

Suelo::Suelo(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Suelo, parent) {
  Label2 = CreaTitulo(QStringLiteral("Label2"), QStringLiteral("SUELO"));
  Coloca(Label2, 120, 240, 3675, 450);

  Frame1 = CreaMarco(QStringLiteral("Frame1"), QStringLiteral("Indicador"));
  Coloca(Frame1, 120, 840, 3675, 2475);
  OptRocosidad = CreaOpcion(QStringLiteral("OptRocosidad"), QStringLiteral("Rocosidad"), Frame1);
  optClaseSuelo =
      CreaOpcion(QStringLiteral("optClaseSuelo"), QStringLiteral("Clase de suelo.Textura"), Frame1);
  optReaccion =
      CreaOpcion(QStringLiteral("optReaccion"), QStringLiteral("Tipo y reacción del suelo"), Frame1);
  optContenido =
      CreaOpcion(QStringLiteral("optContenido"), QStringLiteral("Contenido en materia orgánica"), Frame1);
  // Wider than designed (3015) so the longest caption is not cut in the bold font of this system.
  Coloca(OptRocosidad, 240, 390, 3375, 435);
  Coloca(optClaseSuelo, 240, 870, 3375, 435);
  Coloca(optReaccion, 240, 1350, 3375, 435);
  Coloca(optContenido, 240, 1830, 3375, 435);

  frame2 = CreaMarco(QStringLiteral("frame2"), QString());
  Coloca(frame2, 120, 3720, 3675, 2475);
  cmdMapa = CreaBotonMapa(QStringLiteral("cmdMapa"), QStringLiteral("&Ver mapa"));
  cmdDatos = CreaBotonMapa(QStringLiteral("cmdDatos"), QStringLiteral("V&er datos"));
  cmdDatos->setToolTip(QStringLiteral("Visualizar los datos de la opcion escogida"));
  Botonestratos = CreaBotonEstratos(QStringLiteral("Botonestratos"));
  Botonestratos->setToolTip(QStringLiteral("Visualiza los estratos"));
  for (QToolButton* b : {cmdMapa, cmdDatos, Botonestratos}) b->setParent(frame2);
  // cmdDatos covers 1250 to 2465 and so overlaps both neighbours, one ending at 1575 and the other
  // starting at 2080. In the normal flow the handlers show it in turn with those two.
  Coloca(cmdMapa, 360, 720, 1215, 1140);
  Coloca(cmdDatos, 1250, 720, 1215, 1140);
  Coloca(Botonestratos, 2080, 720, 1215, 1140);
  cmdMapa->setVisible(false);

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  Coloca(grdDatos1, 4155, 180, 7635, 3375);
  Coloca(grdDatos2, 4155, 3690, 7635, 3135);

  QWidget* orden[] = {Frame1, OptRocosidad,  optClaseSuelo, optReaccion, optContenido, Label2,
                      frame2, Botonestratos, cmdDatos,      cmdMapa,     grdDatos1,    grdDatos2};
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

  // Rockiness is connected apart because it has no table, only a map. In the loop, o is captured
  // by value so that each closure keeps its own button.
  ConectaOpcion(OptRocosidad, [this] { OptRocosidadClick(); });
  for (QRadioButton* o : {optClaseSuelo, optReaccion, optContenido})
    ConectaOpcion(o, [this, o] { OpcionTablaClick(o); });
  connect(cmdDatos, &QToolButton::clicked, this, [this] { cmdDatosClick(); });
  connect(cmdMapa, &QToolButton::clicked, this, [this] { cmdMapaClick(); });
}

// The only option with two tables is optReaccion, with grids at 420 and 3000; a single table sits
// at 1620. Adding a table option means a row here, its connection in the constructor and a branch
// in InicializaAmbito.
const Suelo::Indicador* Suelo::Indicadores(int& cuantos) {
  static const Indicador t[] = {
      {&Suelo::optClaseSuelo, "T503", nullptr, 1620, 0, "503. CLASE DE SUELO. PORCENTAJE (%)",
       "\\pdf\\mapa162.pdf"},
      {&Suelo::optReaccion, "T514a", "T514b", 420, 3000, "514. TIPO Y REACCIÓN DEL SUELO. PORCENTAJE (%)",
       "\\pdf\\mapa163.pdf"},
      {&Suelo::optContenido, "T515", nullptr, 1620, 0, "515. CONTENIDO EN MATERIA ORGÁNICA. PORCENTAJE (%)",
       "\\PDF\\mapa164.pdf"},
  };
  cuantos = static_cast<int>(std::size(t));
  return t;
}

// Gives null when nothing is checked and also for OptRocosidad, which has no row. The pointer
// leads into a static table, so it stays valid.
const Suelo::Indicador* Suelo::Seleccionado() const {
  int n = 0;
  const Indicador* t = Indicadores(n);
  for (int i = 0; i < n; ++i)
    if ((this->*t[i].opcion)->isChecked()) return &t[i];
  return nullptr;
}

void Suelo::InicializaAmbito() {
  BarraEstado::PonTexto(2, QStringLiteral("Suelo"));
  BarraEstado::PonTexto(3, QStringLiteral("Rocosidad"));
  BarraEstado::PonTexto(4, QString());
  grdDatos1->setVisible(false);
  grdDatos2->setVisible(false);
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos2->setExportacionActiva(&Globales::ExcelDisponible);
  Globales::ConsultaActual.clear();
  // Repeats the click of the option left checked, so the window comes back with its data button
  // and no table. With OptRocosidad checked, this opens its map again on every activation.
  if (OptRocosidad->isChecked())
    OptRocosidadClick();
  else if (optClaseSuelo->isChecked())
    OpcionTablaClick(optClaseSuelo);
  else if (optContenido->isChecked())
    OpcionTablaClick(optContenido);
  else if (optReaccion->isChecked())
    OpcionTablaClick(optReaccion);
}

void Suelo::ocultar() {
  grdDatos1->setVisible(false);
  grdDatos2->setVisible(false);
}

void Suelo::OptRocosidadClick() {
  Botonestratos->setVisible(false);
  EjecutaCarga([this] {
    frame2->setVisible(false);
    cmdDatos->setVisible(false);
    cmdMapa->setVisible(false);
    DoEvents();
    BarraEstado::PonTexto(3, OptRocosidad->text());
    BarraEstado::PonTexto(4, QString());
    if (grdDatos1->Visible() || grdDatos2->Visible()) ocultar();
    AbreDocumento(caseless::resolve(Globales::RutaDatos + QStringLiteral("\\pdf\\mapa161.pdf")));
  });
}

// Prepares the window without loading anything: earlier tables are hidden, and the data button is
// offered in place of the map and strata buttons.
void Suelo::OpcionTablaClick(QRadioButton* opcion) {
  Botonestratos->setVisible(false);
  EjecutaCarga([this, opcion] {
    frame2->setVisible(true);
    BarraEstado::PonTexto(3, opcion->text());
    BarraEstado::PonTexto(4, QString());
    if (grdDatos1->Visible() || grdDatos2->Visible()) ocultar();
    cmdDatos->setVisible(true);
    cmdMapa->setVisible(false);
    DoEvents();
    cmdDatos->setText(QStringLiteral("Ver datos"));
    cmdDatos->setVisible(true);
  });
}

void Suelo::cmdDatosClick() {
  EjecutaCarga([this] {
    try {
      cmdDatos->setVisible(false);
      DoEvents();
      const Indicador* ind = Seleccionado();
      if (ind) {
        cmdMapa->setVisible(true);
        Botonestratos->setVisible(true);
        grdDatos1->setTop(ind->top1);
        // With one table the second grid is left untouched; the option click or cmdMapaClick has
        // already hidden it.
        if (ind->tabla2) grdDatos2->setTop(ind->top2);
        // An empty table hides its grid, so nothing of an earlier load stays under the new title.
        if (CargaTabla(grdDatos1, QString::fromLatin1(ind->tabla1)) != 0) {
          MuestraErrorNoLocalizado();
          grdDatos1->setVisible(false);
        } else {
          grdDatos1->setAjusteTabla(8);
          grdDatos1->setVisible(true);
        }
        if (ind->tabla2) {
          // Each table is checked on its own, so one may be on show while the other is reported as
          // empty; if both are empty, the message appears twice.
          if (CargaTabla(grdDatos2, QString::fromLatin1(ind->tabla2)) != 0) {
            MuestraErrorNoLocalizado();
            grdDatos2->setVisible(false);
          } else {
            // Both halves share the title of the first table, so this has to follow the first
            // load.
            grdDatos2->setTituloCaption(grdDatos1->TituloCaption());
            grdDatos2->setAjusteTabla(8);
            grdDatos2->setVisible(true);
          }
        }
      }
      BarraEstado::PonTexto(4, ind ? QString::fromUtf8(ind->titulo) : QString());
    } catch (const RunTimeError&) {
      // The data button comes back, so the user can ask again.
      cmdDatos->setVisible(true);
      // Thrown again so that EjecutaCarga still shows the window's error box.
      throw;
    }
  });
}

// Reverses cmdDatosClick: tables away, data button back, then the map of the checked option, such
// as mapa163.pdf for optReaccion.
void Suelo::cmdMapaClick() {
  Botonestratos->setVisible(false);
  cmdDatos->setVisible(true);
  cmdMapa->setVisible(false);
  ocultar();
  if (const Indicador* ind = Seleccionado())
    AbreDocumento(caseless::resolve(Globales::RutaDatos + QString::fromUtf8(ind->mapa)));
}
