/*
 * Builds a window where the user picks a topic and sees its table in one shared grid, with a chart
 * for the reforested area alone. Three topics share the same path over a Marco, which holds a
 * frame of column boxes, its buttons and its settings: OpcionTecnica shows the frame,
 * DatosTecnicos loads the grid and MapaTecnico hides it and opens a map. The fourth goes through
 * OpcionSuperficie to SuperficieRepoblada, which loads the grid first and then has LlenaGrafico
 * draw the chart, because the chart takes its row labels from the grid. Both loads share the flag
 * cargando_, and InicializaAmbito puts everything back to nothing chosen.
 */
#include "themes_other/Ambitotecnico.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/chart/chart.h"
#include "platform/grid/TablaVXA3.h"

namespace {

// Clears an option of an exclusive group without running its Click.
void Desmarca(QRadioButton* o) {
  // Qt refuses to uncheck the checked button of an auto-exclusive group, so the exclusivity is
  // lifted for the change and then restored. Without this, setChecked(false) would do nothing.
  o->setAutoExclusive(false);
  o->setChecked(false);
  o->setAutoExclusive(true);
}

// The new left is in twips and is converted here; the present y is already in pixels and is kept
// as it is.
void Mueve(QWidget* w, int left) { w->move(twips::toPixels(left), w->y()); }

}  // namespace

Ambitotecnico::Ambitotecnico(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Ambitotecnico, parent) {
  resize(twips::size(11835, 7830));
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("ÁMBITO TÉCNICO"));
  Coloca(Titulo1, 240, 240, 4590, 495);

  fraIndicador = CreaMarco(QStringLiteral("fraIndicador"), QStringLiteral("Indicadores"));
  Coloca(fraIndicador, 240, 840, 4590, 2175);
  // The window opens with nothing chosen: the first focus stops on the frame, not on an option
  // (an option that takes the focus becomes the chosen one).
  fraIndicador->setFocusPolicy(Qt::TabFocus);
  Opttrabajospreparacionsuelo = CreaOpcion(QStringLiteral("Opttrabajospreparacionsuelo"),
                                           QStringLiteral("Trabajos de preparación del suelo"), fraIndicador);
  Opttratamientosculturalesvuelo =
      CreaOpcion(QStringLiteral("Opttratamientosculturalesvuelo"),
                 QStringLiteral("Tratamientos culturales del vuelo"), fraIndicador);
  OptSuperficierepoblada =
      CreaOpcion(QStringLiteral("OptSuperficierepoblada"),
                 QStringLiteral("Superficie repoblada por año, especie y promotor"), fraIndicador);
  OptCortasregeneracion = CreaOpcion(QStringLiteral("OptCortasregeneracion"),
                                     QStringLiteral("Cortas de regeneración"), fraIndicador);
  Coloca(Opttrabajospreparacionsuelo, 240, 480, 4320, 255);
  Coloca(Opttratamientosculturalesvuelo, 240, 840, 4320, 255);
  Coloca(OptSuperficierepoblada, 240, 1200, 4320, 255);
  Coloca(OptCortasregeneracion, 240, 1560, 4320, 255);
  // Hidden from the user, but its frame can still be reached: MuestraAmbitoTecnico(1) runs it from
  // code.
  OptCortasregeneracion->setVisible(false);
  // Matches the state InicializaAmbito sets. ClickFocus keeps the Tab key off the options until
  // the queued call there gives them StrongFocus.
  for (QRadioButton* o : {Opttrabajospreparacionsuelo, Opttratamientosculturalesvuelo, OptSuperficierepoblada,
                          OptCortasregeneracion})
    o->setFocusPolicy(Qt::ClickFocus);

  grdDatos = CreaRejilla(QStringLiteral("grdDatos"));
  Coloca(grdDatos, 5160, 195, 6660, 3000);
  MSChart1 = new Chart(this);
  MSChart1->setObjectName(QStringLiteral("MSChart1"));
  MSChart1->setValueAxisTitle(QStringLiteral("Superficie (ha)"));
  Coloca(MSChart1, 4800, 3240, 7275, 3840);
  MSChart1->setVisible(false);

  // CreaMarcoTecnico makes the widgets alone; the panel text, the table, the map number and the
  // flags are filled in afterwards, here and for the next two.
  cortas_ = CreaMarcoTecnico(QStringLiteral("FrameCortasregeneracion"),
                             QStringLiteral("Cortas de regeneración. Porcentaje (%)"), 3120, 3630,
                             QStringLiteral("ChkCortas"),
                             {"No se observan", "A hecho en fajas", "A hecho en bosquetes",
                              "Por aclareos sucesivos", "Entresaca", "Otros, no se sabe", "Sin datos"},
                             QStringLiteral("Cmddatoscortas"), QStringLiteral("cmdMapaCortas"),
                             QStringLiteral("Ver &mapa"), QStringLiteral("Botonestratos"));
  cortas_.datos->setToolTip(QStringLiteral("Visualiza los datos elegidos "));
  cortas_.panel3 = QStringLiteral("Cortas de regeneración");
  cortas_.tabla = QStringLiteral("T512");
  cortas_.numeroMapa = 311;
  // Events are pumped before the table is loaded instead of after it. This frame does not set
  // datosAlMomento, so choosing its option shows the boxes and the load waits for the data button.
  cortas_.bombeoAntes = true;

  suelo_ = CreaMarcoTecnico(QStringLiteral("FrameTrabajopreparacionsuelo"),
                            QStringLiteral("Trabajos preparación del suelo. Porcentaje (%)"), 3135, 3615,
                            QStringLiteral("chkSuelo"),
                            {"No se observan", "Ahoyados manuales", "Ahoyados mecanizados", "Subsolados",
                             "Acaballonados", "Aterrazados", "No se identifican", "Otros", "Sin datos"},
                            QStringLiteral("Command2"), QStringLiteral("cmdMapaSuelo"),
                            QStringLiteral("V&er mapa"), QStringLiteral("Botonestratos02"));
  suelo_.panel3 = QStringLiteral("Tratamientos del suelo");
  suelo_.tabla = QStringLiteral("T510");
  suelo_.numeroMapa = 321;
  // Choosing the option loads the table at once, without waiting for the data button.
  suelo_.datosAlMomento = true;

  vuelo_ = CreaMarcoTecnico(QStringLiteral("FrameTratamientoculturalesvuelo"),
                            QStringLiteral("Tratamientos culturales del vuelo. Porcentaje(%)"), 3120, 3630,
                            QStringLiteral("chkVuelo"),
                            {"No se observan", "Limpias", "Cortas", "Podas", "Otr. Trat. Vuelo",
                             "Cortas y Otr. Trat. Vuelo", "Cortas y podas", "Cortas y limpias"},
                            QStringLiteral("CmDdatosvuelo"), QStringLiteral("cmdMapaVuelo"),
                            QStringLiteral("&Ver mapa"), QStringLiteral("botonestratos3"));
  vuelo_.panel3 = QStringLiteral("Tratamientos del vuelo");
  vuelo_.tabla = QStringLiteral("T511");
  vuelo_.numeroMapa = 311;
  vuelo_.datosAlMomento = true;
  // Overrides the 990 by 840 size that CreaMarcoTecnico gave these two buttons, so it has to come
  // after that call.
  for (QToolButton* b : {vuelo_.datos, vuelo_.mapa}) b->resize(twips::size(975, 855));

  // The hidden "Sin datos" boxes stay members of their arrays.
  cortas_.casillas[6]->setVisible(false);
  suelo_.casillas[8]->setVisible(false);

  FrameSuperficierepoblada = CreaMarco(QStringLiteral("FrameSuperficierepoblada"), QString());
  Coloca(FrameSuperficierepoblada, 240, 3105, 4575, 2070);
  auto* etiqueta = new QLabel(QStringLiteral("Superficie repoblada (ha) por año, especie y promotor"),
                              FrameSuperficierepoblada);
  etiqueta->setObjectName(QStringLiteral("Label1"));
  etiqueta->setWordWrap(true);
  Coloca(etiqueta, 240, 300, 4200, 480);
  optAñoPromotor = CreaOpcion(QStringLiteral("optAñoPromotor"), QStringLiteral("Por año y promotor"),
                              FrameSuperficierepoblada);
  optAñoEspecie = CreaOpcion(QStringLiteral("optAñoEspecie"), QStringLiteral("Por año y especie"),
                             FrameSuperficierepoblada);
  Coloca(optAñoPromotor, 645, 840, 2400, 255);
  Coloca(optAñoEspecie, 1920, 1320, 2400, 255);
  optAñoEspecie->setVisible(false);

  // The order follows the options as they are seen on the screen, not the order in which the
  // frames were built. The frame of options comes first, as the first focus must stop there.
  QList<QWidget*> orden = {fraIndicador, Opttrabajospreparacionsuelo, Opttratamientosculturalesvuelo,
                           OptSuperficierepoblada, OptCortasregeneracion};
  for (const Marco* m : {&suelo_, &vuelo_, &cortas_}) {
    for (QCheckBox* c : m->casillas) orden << c;
    orden << m->datos << m->mapa << m->estratos;
  }
  orden << optAñoPromotor << optAñoEspecie << grdDatos;
  // Links neighbours in pairs, from first to last, so that each call extends the chain the
  // previous one left.
  for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  ConectaOpcion(OptCortasregeneracion, [this] { OpcionTecnica(cortas_); });
  ConectaOpcion(Opttrabajospreparacionsuelo, [this] { OpcionTecnica(suelo_); });
  ConectaOpcion(Opttratamientosculturalesvuelo, [this] { OpcionTecnica(vuelo_); });
  ConectaOpcion(OptSuperficierepoblada, [this] { OpcionSuperficie(); });
  ConectaOpcion(optAñoPromotor, [this] { SuperficieRepoblada(QStringLiteral("T311"), 4, 1150); });
  ConectaOpcion(optAñoEspecie, [this] { SuperficieRepoblada(QStringLiteral("T310"), 5, 950); });
  // The lambdas keep a pointer to the Marco, which is sound because the three are members and live
  // as long as the window. A local copy would leave them dangling.
  for (Marco* m : {&cortas_, &suelo_, &vuelo_}) {
    ConectaColumnas(m->casillas, grdDatos);
    connect(m->datos, &QToolButton::clicked, this, [this, m] { DatosTecnicos(*m); });
    connect(m->mapa, &QToolButton::clicked, this, [this, m] { MapaTecnico(*m); });
  }
}

// Returns the Marco by value: it carries plain pointers, while the widgets belong to the new frame
// as their parent. The caption "Sin datos" is special: it is left out of the layout count, must
// come last in the list, and its box is hidden by the caller.
Ambitotecnico::Marco Ambitotecnico::CreaMarcoTecnico(const QString& nombre, const QString& texto, int top,
                                                     int alto, const QString& nombreCasillas,
                                                     const QStringList& casillas, const QString& datos,
                                                     const QString& mapa, const QString& textoMapa,
                                                     const QString& estratos) {
  Marco m;
  m.marco = CreaMarco(nombre, texto);
  Coloca(m.marco, 240, top, 4590, alto);
  auto* etiqueta = new QLabel(QStringLiteral("Seleccione columna a visualizar"), m.marco);
  Coloca(etiqueta, 240, 300, 4110, 255);
  // Created before the boxes so that it lies beneath them; a later sibling would cover them and
  // take their clicks.
  auto* caja = new QFrame(m.marco);
  caja->setObjectName(QStringLiteral("Shape") + nombreCasillas);
  caja->setStyleSheet(
      QStringLiteral("#%1 { border: 1px solid white; background: transparent; }").arg(caja->objectName()));
  Coloca(caja, 240, 600, 4110, 1800);
  // Two columns of boxes, the visible ones filling the first column first.
  int visibles = 0;
  for (const QString& c : casillas)
    if (c != QLatin1String("Sin datos")) ++visibles;
  // Rounds up, so an odd count puts the extra box in the first column. Nine captions with "Sin
  // datos" give 8 visible and 4 per column; 5 visible would give 3 and 2.
  const int porColumna = (visibles + 1) / 2;
  for (int i = 0; i < casillas.size(); ++i) {
    auto* c = new QCheckBox(casillas[i], m.marco);
    // The boxes of one array share their object name, so the Index property is what tells them
    // apart.
    c->setObjectName(nombreCasillas);
    c->setProperty("Index", i);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    c->setPalette(p);
    QFont f = c->font();
    f.setBold(false);
    c->setFont(f);
    m.casillas << c;
  }
  // The second column starts where the widest caption of the first ends, or further left when
  // its own captions would cross the box's right side.
  int ancho1 = 0, ancho2 = 0;
  for (int i = 0; i < m.casillas.size(); ++i) {
    // A box past the last visible one shares that one's place, so it adds no row. With 6 visible
    // in columns of 3, box 6 gets k = 5: second column, third row, top 720 + 2 * 390 = 1500 twips.
    const int k = std::min(i, visibles - 1);
    int& ancho = k < porColumna ? ancho1 : ancho2;
    ancho = std::max(ancho, m.casillas[i]->sizeHint().width());
  }
  const int x1 = twips::toPixels(300);
  // 240 + 4110 is the right edge of the white box. The first choice leaves 6 pixels after the
  // first column; the limit keeps the second one 4 pixels inside that edge.
  const int x2 = std::min(x1 + ancho1 + 6, twips::toPixels(240 + 4110) - 4 - ancho2);
  for (int i = 0; i < m.casillas.size(); ++i) {
    const int k = std::min(i, visibles - 1);
    QCheckBox* c = m.casillas[i];
    c->setGeometry(k < porColumna ? x1 : x2, twips::toPixels(720 + (k % porColumna) * 390),
                   c->sizeHint().width(), twips::toPixels(300));
  }
  m.datos = CreaBotonMapa(datos, QStringLiteral("&Ver datos"));
  m.mapa = CreaBotonMapa(mapa, textoMapa);
  m.estratos = CreaBotonEstratos(estratos);
  m.estratos->setToolTip(QStringLiteral("Visualiza los estratos"));
  int left = 240;
  // The lefts come out as 240, 1320 and 2400, a gap of 90 between buttons 990 wide. setParent
  // moves a widget to the corner of its new parent and hides it, so the position and the
  // visibility are set after it.
  for (QToolButton* b : {m.datos, m.mapa, m.estratos}) {
    b->setParent(m.marco);
    Coloca(b, left, 2520, 990, 840);
    b->setVisible(b != m.datos);
    left += 1080;
  }
  return m;
}

// Takes 1 to 4 for the four options; with another number the window is shown with nothing chosen.
void Ambitotecnico::MuestraAmbitoTecnico(int iOpcion) {
  // Shown (and so activated) first: an activation after the choice would clear it again.
  auto muestrate = [this] {
    // The registry is used when it holds this very instance. Otherwise Muestra would bring up a
    // different window, or none of ours, so the widget shows itself.
    if (RegistroVentanas::Existente(objectName()) == this)
      RegistroVentanas::Muestra(objectName());
    else
      show();
  };
  muestrate();
  QRadioButton* opcion = nullptr;
  switch (iOpcion) {
    case 1: opcion = OptCortasregeneracion; break;
    case 2: opcion = Opttrabajospreparacionsuelo; break;
    case 3: opcion = Opttratamientosculturalesvuelo; break;
    case 4: opcion = OptSuperficierepoblada; break;
    default: break;
  }
  if (opcion) {
    if (opcion == OptSuperficierepoblada)
      OpcionSuperficie();
    else
      OpcionTecnica(opcion == OptCortasregeneracion         ? cortas_
                    : opcion == Opttrabajospreparacionsuelo ? suelo_
                                                            : vuelo_);
    // Marked without its Click running a second time.
    const QSignalBlocker bloqueo(opcion);
    opcion->setChecked(true);
  }
  muestrate();
}

// Drops the query, the panel texts, the choice and the results together, so nothing from an
// earlier choice stays on view.
void Ambitotecnico::InicializaAmbito() {
  Globales::ConsultaActual.clear();
  BarraEstado::PonTexto(2, QStringLiteral("Ámbito Técnico"));
  BarraEstado::PonTexto(3, QString());
  BarraEstado::PonTexto(4, QString());
  OcultaMarcos();
  MSChart1->setVisible(false);
  // Passes the address of the flag, not its present value.
  grdDatos->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos->setVisible(false);
  // The focus that the opening gives, or moves on when the main window maximises the child, must
  // not land on an option (which would choose it): the options take it from the keyboard again
  // once the opening is over.
  const QList<QRadioButton*> opciones = {Opttrabajospreparacionsuelo, Opttratamientosculturalesvuelo,
                                         OptSuperficierepoblada, OptCortasregeneracion};
  for (QRadioButton* o : opciones) {
    Desmarca(o);
    o->setFocusPolicy(Qt::ClickFocus);
  }
  // Queued, so it runs when events are next processed and not within this call. With the window as
  // its context it is dropped if the window dies first, and the list is captured by value because
  // the local one is gone by then.
  QMetaObject::invokeMethod(
      this,
      [opciones] {
        for (QRadioButton* o : opciones) o->setFocusPolicy(Qt::StrongFocus);
      },
      Qt::QueuedConnection);
}

// Shows the given frame and hides the other three in one pass. A null pointer matches none of
// them, so all four are hidden.
void Ambitotecnico::OcultaMarcos(QGroupBox* salvo) {
  for (QGroupBox* g : {cortas_.marco, suelo_.marco, vuelo_.marco, FrameSuperficierepoblada})
    g->setVisible(g == salvo);
}

void Ambitotecnico::OpcionTecnica(Marco& m) {
  try {
    m.estratos->setVisible(false);
    MSChart1->setVisible(false);
    grdDatos->setVisible(false);
    OcultaMarcos(m.marco);
    EstadoControlArray(m.casillas, true, true);
    BarraEstado::PonTexto(3, m.panel3);
    BarraEstado::PonTexto(4, QString());
    // With the strata button hidden, the two buttons left sit side by side in the middle: 1275 to
    // 2265, and from 2400.
    Mueve(m.datos, 1275);
    Mueve(m.mapa, 2400);
    m.datos->setVisible(true);
    m.mapa->setVisible(true);
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
  // Lets the new frame be painted before a load that may keep the window busy.
  DoEvents();
  if (m.datosAlMomento) DatosTecnicos(m);
}

void Ambitotecnico::DatosTecnicos(Marco& m) {
  // DoEvents runs inside the load, so a click can arrive before it ends. A second request is
  // dropped, not queued, and the flag also covers SuperficieRepoblada, which fills the same grid.
  if (cargando_) return;
  cargando_ = true;
  EjecutaCarga([this, &m] {
    MSChart1->setVisible(false);
    EstadoControlArray(m.casillas, true, false);
    m.datos->setVisible(false);
    // The map button takes the place the data button has just left, and the strata button takes
    // the one the map button had.
    Mueve(m.mapa, 1275);
    Mueve(m.estratos, 2400);
    m.mapa->setVisible(true);
    m.estratos->setVisible(true);
    if (m.bombeoAntes) DoEvents();
    // CargaTabla returns 0 on success. The flag bombeoAntes decides on which side of it the events
    // are pumped, and exactly one of the two calls runs.
    const bool cargada = CargaTabla(grdDatos, m.tabla) == 0;
    if (!m.bombeoAntes) DoEvents();
    if (cargada) {
      BarraEstado::PonTexto(4, grdDatos->TituloCaption());
      grdDatos->setAjusteTabla(22);
      grdDatos->setVisible(true);
    } else {
      grdDatos->setVisible(false);
    }
    // Comes after the load, so that the boxes are applied to the table just read and not to the
    // previous one.
    AplicaColumnasVisibles(m.casillas);
  });
  cargando_ = false;
}

void Ambitotecnico::MapaTecnico(Marco& m) {
  try {
    m.estratos->setVisible(false);
    EstadoControlArray(m.casillas, false, false);
    // The data button is now alone, near the middle of the frame, and is the way back from the map
    // to the table.
    Mueve(m.datos, 1900);
    m.datos->setVisible(true);
    m.mapa->setVisible(false);
    grdDatos->setVisible(false);
    // Compares addresses, so m has to be the member itself and not a copy of it.
    if (&m == &vuelo_) MSChart1->setVisible(false);
    AbreMapa(m.numeroMapa);
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

void Ambitotecnico::OpcionSuperficie() {
  try {
    MSChart1->setVisible(false);
    grdDatos->setVisible(false);
    OcultaMarcos(FrameSuperficierepoblada);
    // Both are cleared so that neither stays marked while the grid and the chart are hidden; a
    // table appears once one is picked.
    Desmarca(optAñoPromotor);
    Desmarca(optAñoEspecie);
    BarraEstado::PonTexto(3, QStringLiteral("Superficie repoblada"));
    BarraEstado::PonTexto(4, QString());
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

void Ambitotecnico::SuperficieRepoblada(const QString& tabla, int ajuste, float anchoPrimera) {
  if (cargando_) return;
  cargando_ = true;
  // The lambda borrows the parameters by reference, so it must finish before this method returns.
  // Clearing cargando_ just below relies on that too.
  EjecutaCarga([&] {
    if (CargaTabla(grdDatos, tabla) != 0) {
      grdDatos->setVisible(false);
      MSChart1->setVisible(false);
      msg::show(QStringLiteral("En esta provincia no existe la información solicitada"), msg::Icon::Critical,
                windowTitle());
      // Leaves the lambda alone, so cargando_ is still cleared. ConsultaActual is not changed when
      // the table is missing.
      return;
    }
    BarraEstado::PonTexto(4, grdDatos->TituloCaption());
    grdDatos->setAjusteTabla(ajuste);
    grdDatos->setAnchoPrimeraColumna(anchoPrimera);
    grdDatos->setVisible(true);
    // Lets the grid be painted before the chart is filled.
    DoEvents();
    Globales::ConsultaActual = QStringLiteral("SELECT * FROM %1 ORDER BY Orden").arg(tabla);
    LlenaGrafico(Globales::ConsultaActual);
  });
  cargando_ = false;
}

// Expects the grid to hold the table that the query reads, since the row labels come from its
// header row.
void Ambitotecnico::LlenaGrafico(const QString& sql) {
  ado::Recordset rs;
  try {
    AbreRecordset(Globales::ConexionBD, rs, sql);
    MSChart1->setVisible(true);
    rs.moveFirst();
    // One series per record but the last, one category per field from the third on.
    const long registros = rs.recordCount();
    const int campos = rs.fieldCount();
    // With 6 records and 10 fields there are 5 series and 8 categories: the last record is left
    // out, and fields 2 to 9 go to rows 1 to 8.
    MSChart1->setColumnCount(int(registros - 1));
    MSChart1->setRowCount(campos - 2);
    for (int i = 1; i < grdDatos->Cols(); ++i) {
      MSChart1->setRow(i);
      MSChart1->setRowLabel(grdDatos->TextMatrix(0, i));
    }
    rs.moveFirst();
    // Stops at the count or at the end of the records, whichever comes first.
    for (int i = 1; i <= registros - 1 && !rs.eof(); ++i, rs.moveNext()) {
      for (int j = 2; j < campos; ++j) {
        MSChart1->setRow(j - 1);
        MSChart1->setColumn(i);
        const QVariant v = rs.value(j);
        // A null counts as zero. QString::number writes a decimal point whatever the system's
        // locale, and 15 digits hide binary rounding: 0.1 + 0.2 gives 0.3.
        MSChart1->setData(v.isNull() ? QStringLiteral("0") : QString::number(v.toDouble(), 'g', 15));
      }
    }
    rs.moveFirst();
    // A second pass from the first record names each series after field 1, with the same bounds as
    // the data so that names and numbers stay matched.
    for (int i = 1; i <= registros - 1 && !rs.eof(); ++i, rs.moveNext()) {
      MSChart1->setColumn(i);
      MSChart1->setColumnLabel(rs.value(1).toString());
    }
    MSChart1->setShowLegend(true);
  } catch (...) {
    // A chart left half-filled would show numbers that are not the table's.
    MSChart1->setVisible(false);
    // Closed before the error goes on to the caller. The grid, filled earlier, stays visible; the
    // chart alone is withdrawn.
    if (rs.isOpen()) rs.close();
    throw;
  }
  if (rs.isOpen()) rs.close();
}
