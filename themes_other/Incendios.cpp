/*
 * Shows fire data on three tabs that share one grid. Changing tab runs SSTab1Click, which loads
 * T250 or T517 at once, while the first tab waits for a data button. On that first tab the two
 * options swap two frames laid over each other, and in each frame a data button loads a table and
 * a map button opens a map and brings the data button back. On the second tab the options draw a
 * chart through DibujaGrafico, which works only while the grid shows T250. Whatever loads or hides
 * the grid therefore also decides whether a chart can be drawn.
 */
#include "themes_other/Incendios.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/chart/chart.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_other/SerieAnual.h"
#include "themes_physical/CasillasColumnas.h"

namespace {

// These two titles fill panel 4 while no table is on show. After a load the panel takes the grid's
// own title instead.
const QString kTituloCombustible = QStringLiteral("516. MODELO DE COMBUSTIBLE POR ESTRATO. PORCENTAJE (%)");
const QString kTituloEspesor = QStringLiteral("504. ESPESOR DE LA CAPA PROTECTORA. PORCENTAJE (%)");
// The design places a tab's controls from the top of the tab control, strip included.
constexpr int kBanda = 390;

// Unmarks an option without running its handler. Exclusivity has to be lifted for a moment because
// Qt will not uncheck the checked button of an exclusive group, and the blocker keeps the change
// from being signalled.
void Desmarca(QRadioButton* o) {
  const QSignalBlocker bloqueo(o);
  o->setAutoExclusive(false);
  o->setChecked(false);
  o->setAutoExclusive(true);
}

// Moves a control sideways only, keeping the height it was given by Coloca. The position is in
// twips, 15 to the pixel, so 720 becomes 48 pixels.
void Mueve(QWidget* w, int left) { w->move(left / 15, w->y()); }

void NoSeLocaliza() {
  msg::show(QStringLiteral("No se localiza nada."), msg::Icon::Critical, QStringLiteral("VXA3"));
}

}  // namespace

Incendios::Incendios(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Incendios, parent) {
  PonVistaPreviaTeclado(false);
  resize(11955 / 15, 7620 / 15);
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("INCENDIOS"));
  Coloca(Titulo1, 120, 30, 4815, 375);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->tabBar()->setElideMode(Qt::ElideRight);
  SSTab1->tabBar()->setUsesScrollButtons(false);
  SSTab1->tabBar()->setExpanding(true);
  // The size must be set before the style sheet below, which gives each tab a third of this width
  // less 4 pixels: a width of 321 gives 107 - 4 = 103.
  Coloca(SSTab1, 120, 420, 4815, 3885);
  // Three tabs of one width share the strip, so that each caption shows its beginning.
  SSTab1->tabBar()->setStyleSheet(
      QStringLiteral("QTabBar::tab { width: %1px; }").arg(SSTab1->width() / 3 - 4));
  QWidget* pestanas[3];
  const char* captions[] = {"Reacción al fuego", "Evolución de los incendios",
                            "Dinámica de la vegetación tras los incendios"};
  for (int i = 0; i < 3; ++i) {
    pestanas[i] = AnadePestana(SSTab1, QString::fromUtf8(captions[i]));
    // The strip elides the captions; the tip and panel 3 give them whole.
    SSTab1->setTabToolTip(i, QString::fromUtf8(captions[i]));
  }

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  Coloca(grdDatos1, 5160, 0, 6660, 4095);
  MSChart1 = new Chart(this);
  MSChart1->setObjectName(QStringLiteral("MSChart1"));
  Coloca(MSChart1, 75, 4440, 9285, 2820);
  MSChart1->setVisible(false);
  MSChart2 = new Chart(this);
  MSChart2->setObjectName(QStringLiteral("MSChart2"));
  Coloca(MSChart2, 0, 4350, 11715, 3120);
  MSChart2->setVisible(false);
  for (Chart* g : {MSChart1, MSChart2}) g->setChartType(Chart::kBar2d);

  // Tab "Reacción al fuego".
  Frame1 = CreaMarco(QStringLiteral("Frame1"), QStringLiteral("Indicador"), pestanas[0]);
  // Positions inside a page have the strip taken off: 630 from the top of the tab control is 240
  // from the top of the page.
  Coloca(Frame1, 225, 630 - kBanda, 4335, 1572);
  OptCombustibilidad =
      CreaOpcion(QStringLiteral("OptCombustibilidad"), QStringLiteral("Combustibilidad"), Frame1);
  OptEspesorcapa = CreaOpcion(QStringLiteral("OptEspesorcapa"),
                              QStringLiteral("Espesor de la capa muerta, césped, musgo y líquenes"), Frame1);
  Coloca(OptCombustibilidad, 240, 480, 3975, 255);
  // The caption is longer than the frame is wide: its tip gives it whole.
  Coloca(OptEspesorcapa, 120, 960, 4155, 255);
  OptEspesorcapa->setToolTip(OptEspesorcapa->text());
  // Marked before the options are connected at the end of the constructor, so no handler runs
  // while the form is still being built.
  OptCombustibilidad->setChecked(true);

  fraCombustibilidad =
      CreaMarco(QStringLiteral("fraCombustibilidad"), QStringLiteral("Combustibilidad"), pestanas[0]);
  Coloca(fraCombustibilidad, 225, 2235 - kBanda, 4335, 1575);
  cmdMapaCombustibilidad =
      CreaBotonMapa(QStringLiteral("cmdMapaCombustibilidad"), QStringLiteral("V&er mapa"));
  cmdDatosCombustibilidad =
      CreaBotonMapa(QStringLiteral("cmdDatosCombustibilidad"), QStringLiteral("Ver &datos"));
  cmdModelos = CreaBotonEstratos(QStringLiteral("cmdModelos"), QStringLiteral("&Modelos de combustible"));
  // The fuel-model button shares the look of the strata buttons but opens the fuel models.
  cmdModelos->disconnect(this);
  cmdModelos->setToolTip(QStringLiteral("Visualiza los modelos de combustible"));
  Botonestratos02 = CreaBotonEstratos(QStringLiteral("Botonestratos02"));
  Botonestratos02->setToolTip(QStringLiteral("Visualiza los estratos"));
  // Each row holds a button, its left edge and its width. The data button at 1560 and the
  // fuel-model button at 1530 share almost the same place, so the handlers that show one must hide
  // the other.
  const std::tuple<QToolButton*, int, int> botonesCombustible[] = {{cmdMapaCombustibilidad, 750, 1140},
                                                                   {cmdDatosCombustibilidad, 1560, 1170},
                                                                   {cmdModelos, 1530, 1215},
                                                                   {Botonestratos02, 2550, 1170}};
  for (const auto& [b, left, ancho] : botonesCombustible) {
    b->setParent(fraCombustibilidad);
    Coloca(b, left, 405, ancho, 1095);
  }
  cmdMapaCombustibilidad->setVisible(false);

  fraEspesor = CreaMarco(QStringLiteral("fraEspesor"),
                         QStringLiteral("Espesor de la capa muerta, cesped, musgo y "), pestanas[0]);
  // The same rectangle as fraCombustibilidad: the option handlers show one frame and hide the
  // other.
  Coloca(fraEspesor, 225, 2235 - kBanda, 4335, 1575);
  auto* liquenes = new QLabel(QStringLiteral("líquenes"), fraEspesor);
  liquenes->setObjectName(QStringLiteral("Label1"));
  QPalette blanco = liquenes->palette();
  blanco.setColor(QPalette::WindowText, Qt::white);
  liquenes->setPalette(blanco);
  QFont negrita = liquenes->font();
  negrita.setBold(true);
  liquenes->setFont(negrita);
  Coloca(liquenes, 120, 180, 1215, 255);
  cmdMapaEspesor = CreaBotonMapa(QStringLiteral("cmdMapaEspesor"), QStringLiteral("V&er mapa"));
  cmdDatosEspesor = CreaBotonMapa(QStringLiteral("cmdDatosEspesor"), QStringLiteral("Ver datos"));
  Botonestratos = CreaBotonEstratos(QStringLiteral("Botonestratos"));
  Botonestratos->setToolTip(QStringLiteral("Visualiza los estratos"));
  const std::pair<QToolButton*, int> botonesEspesor[] = {
      {cmdMapaEspesor, 600}, {cmdDatosEspesor, 1560}, {Botonestratos, 2550}};
  for (const auto& [b, left] : botonesEspesor) {
    b->setParent(fraEspesor);
    Coloca(b, left, 420, 1215, 1065);
  }
  cmdMapaEspesor->setVisible(false);
  // Hidden at first because OptCombustibilidad is the marked option and its frame occupies this
  // place.
  fraEspesor->setVisible(false);

  // Tab "Evolución de los incendios".
  Frame5 = CreaMarco(QStringLiteral("Frame5"), QStringLiteral("Indicador"), pestanas[1]);
  Coloca(Frame5, 240, 630 - kBanda, 4335, 2700);
  optSupTotal = CreaOpcion(QStringLiteral("optSupTotal"),
                           QStringLiteral("Superficie incendiada total y arbolada"), Frame5);
  optNumIncendios =
      CreaOpcion(QStringLiteral("optNumIncendios"), QStringLiteral("Número de incendios"), Frame5);
  optSupMedia =
      CreaOpcion(QStringLiteral("optSupMedia"), QStringLiteral("Superficie media incendiada"), Frame5);
  Coloca(optSupTotal, 240, 600, 3975, 255);
  Coloca(optNumIncendios, 240, 1200, 3975, 255);
  Coloca(optSupMedia, 240, 1800, 3975, 255);

  // Tab "Dinámica de la vegetación tras los incendios".
  Frame4 = CreaMarco(QStringLiteral("Frame4"), QStringLiteral("Indicador"), pestanas[2]);
  Coloca(Frame4, 240, 720 - kBanda, 4335, 2625);
  optPresencia = CreaOpcion(QStringLiteral("optPresencia"),
                            QStringLiteral("Presencia y efectividad de la regeneración"), Frame4);
  Coloca(optPresencia, 240, 600, 3975, 255);
  // This option gets no click handler: its table, T517, is loaded when the tab is opened.
  optPresencia->setChecked(true);

  // An option takes clicks on its mark and text only.
  for (QRadioButton* o :
       {OptCombustibilidad, OptEspesorcapa, optSupTotal, optNumIncendios, optSupMedia, optPresencia})
    AjustaAlTexto(o);

  // DibujaGrafico takes the columns after Año by position. In the optSupTotal query position 1 is
  // SupQuemada and position 2 is SupArboladaQuemada, while position 0, NumIncendios, is not drawn;
  // in the other two queries position 0 is the value drawn. Reordering the columns of a query
  // would draw other figures under the same labels.
  graficos_ = {
      {optNumIncendios, QStringLiteral("SELECT Año, NumIncendios FROM T250"), MSChart1,
       QStringLiteral("Número de incendios"), false},
      {optSupMedia, QStringLiteral("SELECT Año, SuperficieMedia FROM T250;"), MSChart1,
       QStringLiteral("Superficie media (ha)"), false},
      {optSupTotal,
       QStringLiteral("SELECT Año, NumIncendios, SupQuemada, SupArboladaQuemada, SuperficieMedia FROM T250;"),
       MSChart2, QStringLiteral(" Superficie quemada (ha)"), true},
  };

  QWidget* orden[] = {
      SSTab1,      OptCombustibilidad, OptEspesorcapa, cmdMapaCombustibilidad, cmdDatosCombustibilidad,
      cmdModelos,  Botonestratos02,    cmdMapaEspesor, cmdDatosEspesor,        Botonestratos,
      optSupTotal, optNumIncendios,    optSupMedia,    optPresencia,           grdDatos1};
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

  // Connected only after the tabs were added: adding the first one already signals a change of
  // tab, which would run SSTab1Click before the grid and the options exist.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1Click(); });
  ConectaOpcion(OptCombustibilidad, [this] { OptCombustibilidadClick(); });
  ConectaOpcion(OptEspesorcapa, [this] { OptEspesorcapaClick(); });
  // Each handler keeps a reference to its entry in graficos_, so the list must not be refilled or
  // resized once this loop has run.
  for (const Grafico& g : graficos_) ConectaOpcion(g.opcion, [this, &g] { DibujaGrafico(g); });
  connect(cmdDatosCombustibilidad, &QToolButton::clicked, this, [this] { DatosCombustibilidad(); });
  connect(cmdDatosEspesor, &QToolButton::clicked, this, [this] { DatosEspesor(); });
  connect(cmdMapaCombustibilidad, &QToolButton::clicked, this, [this] { MapaCombustibilidad(); });
  connect(cmdMapaEspesor, &QToolButton::clicked, this, [this] { MapaEspesor(); });
  // This connection has to come after the disconnect above, which removes all links from the
  // button to this form and would remove this one too.
  connect(cmdModelos, &QToolButton::clicked, this,
          [] { RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::ModCombustible)); });
}

void Incendios::InicializaAmbito() {
  Globales::ConsultaActual.clear();
  BarraEstado::PonTexto(2, QStringLiteral("Incendios"));
  BarraEstado::PonTexto(3, QStringLiteral("Reacción al fuego"));
  BarraEstado::PonTexto(4, QString());
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  // This runs SSTab1Click only when another tab was current; with the first tab already open no
  // signal is sent. The direct call at the end therefore sets the starting state in both cases.
  SSTab1->setCurrentIndex(0);
  // The fuel frame is shown whichever option was marked: the fuel option is marked with it, so
  // that what is marked and what is shown agree.
  {
    // The signal is blocked so that the option's handler runs once, through the call below,
    // whether or not the option was already marked.
    const QSignalBlocker bloqueo(OptCombustibilidad);
    OptCombustibilidad->setChecked(true);
  }
  OptCombustibilidadClick();
}

void Incendios::OcultaGraficos() {
  MSChart1->setVisible(false);
  MSChart2->setVisible(false);
}

void Incendios::SSTab1Click() {
  EjecutaCarga([this] {
    BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()));
    grdDatos1->setCombinaCeldas(0);
    // Left empty for the first tab, which has no table to load on entry; the method then stops
    // before the load.
    QString codigo;
    int ajuste = 0;
    switch (SSTab1->currentIndex()) {
      case 0:
        grdDatos1->setVisible(false);
        OcultaGraficos();
        cmdModelos->setVisible(false);
        if (OptCombustibilidad->isChecked()) {
          // The map button beside it is hidden again, so the data button returns to the left part
          // of the frame, ready for a new load.
          Mueve(cmdDatosCombustibilidad, 720);
          cmdDatosCombustibilidad->setVisible(true);
          cmdMapaCombustibilidad->setVisible(false);
          BarraEstado::PonTexto(4, kTituloCombustible);
        } else {
          Mueve(cmdDatosEspesor, 720);
          cmdDatosEspesor->setVisible(true);
          cmdMapaEspesor->setVisible(false);
          BarraEstado::PonTexto(4, kTituloEspesor);
        }
        break;
      case 1:
        codigo = QStringLiteral("T250");
        ajuste = 12;
        BarraEstado::PonTexto(4, QString());
        // The tab opens with no option marked, so a click on any of the three is a change and
        // draws its chart. The charts need no hiding here because the branches for the other two
        // tabs have already done it.
        for (const Grafico& g : graficos_) Desmarca(g.opcion);
        break;
      default:
        codigo = QStringLiteral("T517");
        ajuste = 6;
        OcultaGraficos();
        break;
    }
    if (codigo.isEmpty()) return;
    // Zero means that the table was loaded. The title and the column settings are applied after
    // that, since they concern the table now in the grid.
    if (CargaTabla(grdDatos1, codigo) == 0) {
      BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
      grdDatos1->setAnchoPrimeraColumna(600);
      // The grid forgets its joining on every load: it is set for T517 once loaded.
      if (codigo == QLatin1String("T517")) {
        grdDatos1->setCombinaCeldas(3);
        grdDatos1->setCombinaColumna(0, true);
      }
      grdDatos1->setAjusteTabla(ajuste);
      grdDatos1->setVisible(true);
    } else {
      // Besides removing the previous tab's table from view, hiding the grid makes DibujaGrafico
      // return early, so no chart is drawn after a failed load of T250.
      grdDatos1->setVisible(false);
    }
  });
}

// Puts the fuel frame back to the state before a load: data button on show, map, fuel-model and
// strata buttons hidden. The grid is hidden because it may still hold the table of the other
// option.
void Incendios::OptCombustibilidadClick() {
  Botonestratos02->setVisible(false);
  EjecutaCarga([this] {
    BarraEstado::PonTexto(4, kTituloCombustible);
    fraCombustibilidad->setVisible(true);
    fraEspesor->setVisible(false);
    cmdDatosCombustibilidad->setVisible(true);
    cmdMapaCombustibilidad->setVisible(false);
    grdDatos1->setVisible(false);
    cmdModelos->setVisible(false);
  });
}

// The counterpart for the protective layer. The grid goes too, since a fuel table left on show
// would contradict the title put in panel 4.
void Incendios::OptEspesorcapaClick() {
  Botonestratos->setVisible(false);
  EjecutaCarga([this] {
    BarraEstado::PonTexto(4, kTituloEspesor);
    fraCombustibilidad->setVisible(false);
    fraEspesor->setVisible(true);
    cmdMapaEspesor->setVisible(false);
    cmdDatosEspesor->setVisible(true);
    grdDatos1->setVisible(false);
  });
}

// The data buttons swap themselves for the map button only once their table is on show: after
// a failed load the frame stays ready for another try.
void Incendios::DatosCombustibilidad() {
  EjecutaCarga([this] {
    // Pending events are handled first, so the click and the repainting are finished before the
    // load occupies the program.
    DoEvents();
    if (CargaTabla(grdDatos1, QStringLiteral("T516")) != 0) {
      // The grid may still hold an earlier table, so it is hidden instead of being left under this
      // indicator's title.
      grdDatos1->setVisible(false);
      NoSeLocaliza();
      return;
    }
    // Three buttons must now fit in a frame 4335 wide. The map button runs from 150 to 1290, the
    // fuel-model button from 1500 to 2715 and the strata button from 3000 to 4170, so none of them
    // overlaps.
    Mueve(Botonestratos02, 3000);
    Botonestratos02->setVisible(true);
    Mueve(cmdModelos, 1500);
    cmdModelos->setVisible(true);
    cmdMapaCombustibilidad->setVisible(true);
    Mueve(cmdMapaCombustibilidad, 150);
    cmdDatosCombustibilidad->setVisible(false);
    // The title is read from the grid after the load, so the panel names the table really on show.
    BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
    grdDatos1->setAjusteTabla(12);
    grdDatos1->setVisible(true);
  });
}

void Incendios::DatosEspesor() {
  EjecutaCarga([this] {
    DoEvents();
    if (CargaTabla(grdDatos1, QStringLiteral("T504")) != 0) {
      grdDatos1->setVisible(false);
      NoSeLocaliza();
      return;
    }
    // Two buttons remain after the swap: the map button runs from 750 to 1965 and the strata
    // button from 2520 to 3735, inside the same width of 4335.
    Mueve(Botonestratos, 2520);
    Botonestratos->setVisible(true);
    Mueve(cmdMapaEspesor, 750);
    cmdMapaEspesor->setVisible(true);
    cmdDatosEspesor->setVisible(false);
    BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
    grdDatos1->setAjusteTabla(12);
    grdDatos1->setVisible(true);
  });
}

void Incendios::MapaCombustibilidad() {
  BarraEstado::PonTexto(4, kTituloCombustible);
  grdDatos1->setVisible(false);
  Botonestratos02->setVisible(false);
  // The data button takes over the place of the fuel-model button. Mueve expects twips, so the
  // pixel position is multiplied by 15 and divided again inside: after a load 100 becomes 1500 and
  // then 100, with nothing lost in rounding.
  Mueve(cmdDatosCombustibilidad, cmdModelos->x() * 15);
  cmdDatosCombustibilidad->setVisible(true);
  cmdMapaCombustibilidad->setVisible(false);
  cmdModelos->setVisible(false);
  // The map is opened last, when the frame already offers the data button for going back to the
  // table.
  AbreMapa(221);
}

void Incendios::MapaEspesor() {
  EjecutaCarga([this] {
    BarraEstado::PonTexto(4, kTituloEspesor);
    Mueve(cmdDatosEspesor, 720);
    cmdMapaEspesor->setVisible(false);
    cmdDatosEspesor->setVisible(true);
    grdDatos1->setVisible(false);
    // Opened after the buttons are swapped, so the way back to the data is on screen whatever
    // opening the map does.
    AbreMapa(222);
  });
}

void Incendios::DibujaGrafico(const Grafico& g) {
  EjecutaCarga([this, &g] {
    BarraEstado::PonTexto(4, g.opcion->text());
    // The charts draw T250: without its table on show there is nothing to draw from.
    if (!grdDatos1->Visible() || grdDatos1->NomTabla() != QLatin1String("T250")) return;
    const QList<FilaAnual> filas = LeeSerieAnual(g.sql);
    Chart* c = g.grafico;
    // MSChart2 is the chart with two columns per year; MSChart1 draws a single one and is shared
    // by the other two options, which is why its title and data are set anew on each drawing.
    const bool dosSeries = c == MSChart2;
    // The grid of data is sized before any cell is written, with one row for each year read.
    c->setRowCount(static_cast<int>(filas.size()));
    c->setColumnCount(dosSeries ? 2 : 1);
    c->setTitleText(g.titulo);
    if (g.opcion == optSupMedia) {
      c->setColumn(1);
      c->setColumnLabel(QStringLiteral("Superficie media (ha)"));
    }
    c->setShowLegend(g.leyenda);
    for (int i = 0; i < filas.size(); ++i) {
      const FilaAnual& f = filas[i];
      // Chart rows and columns count from 1 while the list counts from 0, so the first year read
      // goes to row 1.
      c->setRow(i + 1);
      c->setRowLabel(QString::number(f.anio));
      if (dosSeries) {
        c->setColumn(1);
        // The area without trees is not a column of its own: it is worked out from the total burnt
        // area at position 1 and the wooded area at position 2.
        c->setData(DiferenciaRedondeada(f.valores[1], f.valores[2]));
        c->setColumnLabel(QStringLiteral("Superficie no arbolada (ha)"));
        c->setColumn(2);
        c->setData(DatoRedondeado(f.valores[2]));
        c->setColumnLabel(QStringLiteral("Superficie arbolada (ha)"));
      } else {
        c->setColumn(1);
        // The mean area goes through DatoExacto, while the number of fires goes through
        // DatoRedondeado.
        c->setData(g.opcion == optSupMedia ? DatoExacto(f.valores[0]) : DatoRedondeado(f.valores[0]));
      }
    }
    // The chart appears only when all its data are in place. The other one is then hidden, because
    // both occupy the lower part of the form.
    c->setVisible(true);
    (c == MSChart1 ? MSChart2 : MSChart1)->setVisible(false);
  });
}
