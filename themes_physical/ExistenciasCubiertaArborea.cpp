/*
 * Builds and drives a window of four tabs: stock tables, density indicators, volume equations and
 * indicators of the mean tree. Choosing an option shows its frame and, where the table depends on
 * a choice, fills a list from the database; the frame's button then loads a table into grdDatos,
 * in some cases with a second one in grdDatosPor, or opens a map. The tabs share those grids, the
 * two labels below them and the status bar panels, so a change of tab hides them through
 * OcultaMarcos before the new tab shows its own. Database work runs inside EjecutaCarga or
 * Protege.
 */
#include "themes_physical/ExistenciasCubiertaArborea.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/multi_row_tab_widget.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_physical/FormulaModelo.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");
// The entry of the stratum lists that stands for all the strata together. Table titles compare
// against it so as to leave out the word "Estrato" before it; the comparison is exact, so the text
// has to match the one stored in the tables.
const QString kTodos = QStringLiteral("Todos los estratos");
// The titles of tables 203 and 204 are written to panel 4 before the load starts, so the panel
// names the table even while the data is still on its way.
const QString kTitulo203 = QStringLiteral("203. CANTIDAD DE PIES MAYORES POR ESPECIE Y ESTRATO.");
const QString kTitulo204 = QStringLiteral("204. VOLUMEN MADERABLE CON CORTEZA POR ESPECIE Y ESTRATO.");

// Nine lines, the blank one included. cboFormaClick makes LblUds taller before showing them, since
// the label is first placed with a height of 1200 twips.
const QString kUnidades = QStringLiteral(
    "UNIDADES:\r\n\r\nVCC      (dm³)\r\nVSC      (dm³)\r\nIAVC     (dm³)\r\nVLE      (dm³)\r\n"
    "D.n.      (mm)\r\nD.n.m.   (mm)\r\nH.t.       (m)");

// Captions of the column boxes, in the order of the boxes. CreaExistencias uses the list twice, as
// it stands for chkTotales and with a seventh caption added for chkEstratos, so a change of order
// or length here moves the boxes of both frames.
const QStringList kColumnasExistencias = {"CANT. P. MA.", "A.b.m²", "VCC m³", "VSC m³", "IAVC m³", "VLE m³"};

QFont Fuente(bool negrita, bool cursiva = false, double puntos = 8.25) {
  return fonts::font(QStringLiteral("MS Sans Serif"), puntos, negrita, cursiva);
}

// Sets both text roles because the kind of widget decides which one is read: labels and check
// boxes draw with WindowText, push and tool buttons with ButtonText. The palette is copied first,
// so the widget's other colours stay as they were.
void Texto(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, color);
  p.setColor(QPalette::ButtonText, color);
  w->setPalette(p);
}

// The long captions of the options wrap onto a second line, as the design shows them.
class OpcionEnLineas : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Takes over the painting of a radio button. Returning true stops the button's own paint event,
  // which would draw the caption on a single line; returning false for other events and other
  // widgets lets them through, so clicks and keys work as usual.
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* o = qobject_cast<QRadioButton*>(watched);
    if (!o || e->type() != QEvent::Paint) return false;
    QPainter p(o);
    QStyleOptionButton opcion;
    // initFrom copies the rectangle, palette and enabled or focus state, but not whether the
    // button is checked. The next line adds that, or else the circle would look empty when
    // selected.
    opcion.initFrom(o);
    opcion.state |= o->isChecked() ? QStyle::State_On : QStyle::State_Off;
    // The style works out the size and left edge of the circle from the full rectangle of the
    // button. The rectangle is then narrowed to the circle and centred in height, so that it
    // stands beside the middle of a caption of two or three lines.
    const QRect indicador = o->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opcion, o);
    opcion.rect = indicador;
    opcion.rect.moveTop((o->height() - indicador.height()) / 2);
    o->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opcion, &p, o);
    p.setFont(o->font());
    p.setPen(o->palette().color(QPalette::WindowText));
    // The text begins 6 pixels after the circle and takes the rest of the width. Wrapping needs
    // this bounded rectangle; a caption too long for the height given in Coloca would be cut.
    const QRect texto = o->rect().adjusted(indicador.right() + 6, 0, 0, 0);
    p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic, o->text());
    return true;
  }
};

// Moves a control to a left position in twips, keeping its top.
void PonLeft(QWidget* w, int left) { w->move(twips::toPixels(left), w->y()); }

// Puts a control made on the window into its frame.
template <typename T>
T* En(QWidget* marco, T* control) {
  // setParent hides a widget that changes parent, so show() has to follow it. The position is lost
  // as well, which is why callers place the control with Coloca after this call and not before.
  control->setParent(marco);
  control->show();
  return control;
}

}  // namespace

// The order of construction matters. The grids come before the pages because the column boxes are
// connected to grdDatos while the pages are built. The paint filter is installed once all the
// options exist, since findChildren sees just what has been created. The tab signal is connected
// last, so adding the pages cannot run SSTab1Click over frames that are still missing.
ExistenciasCubiertaArborea::ExistenciasCubiertaArborea(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::ExistenciasCubiertaArborea, parent) {
  resize(twips::size(11880, 7770));
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("EXISTENCIAS CUBIERTA ARBÓREA"), 9.75);
  Coloca(Titulo1, 60, 30, 5175, 375);

  // Two tabs a row, so that every caption shows whole.
  SSTab1 = new MultiRowTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setTabsPerRow(2);
  SSTab1->setFont(Fuente(false));
  QPalette cara = SSTab1->palette();
  cara.setColor(QPalette::Window, QColor(192, 192, 192));
  cara.setColor(QPalette::Button, QColor(192, 192, 192));
  cara.setColor(QPalette::WindowText, Qt::black);
  cara.setColor(QPalette::ButtonText, Qt::black);
  SSTab1->setPalette(cara);
  Coloca(SSTab1, 0, 480, 5280, 6495);
  // SSTab1Click tells the tabs apart by these captions and not by their index. A caption changed
  // here has to be changed there too, or the tab falls to the last branch, which just hides
  // things.
  const char* pestanas[] = {"Existencias", "Indicadores dasométricos", "Ecuaciones",
                            "Indicadores dendrométricos"};
  QWidget* paginas[4];
  for (int i = 0; i < 4; ++i) {
    paginas[i] = new QWidget;
    // A plain QWidget inherits its background from what lies behind it unless it is told to fill
    // it; with this set, the dark green of the palette below is painted.
    paginas[i]->setAutoFillBackground(true);
    QPalette p = paginas[i]->palette();
    p.setColor(QPalette::Window, Colores::VerdeOscuro);
    paginas[i]->setPalette(p);
    SSTab1->addTab(paginas[i], QString::fromUtf8(pestanas[i]));
  }

  grdDatos = CreaRejilla(QStringLiteral("grdDatos"));
  grdDatosPor = CreaRejilla(QStringLiteral("grdDatosPor"));
  Coloca(grdDatos, 5415, 45, 6375, 3495);
  Coloca(grdDatosPor, 5400, 4080, 6375, 3345);

  // Shares its area with the lower part of grdDatos and, like LblUds, is for the equations tab,
  // where both grids are hidden. It starts hidden and MuestraFormula shows it when there is a
  // formula.
  lblModelo = new QLabel(QStringLiteral("MODELO"), this);
  lblModelo->setObjectName(QStringLiteral("lblModelo"));
  lblModelo->setFont(Fuente(true, false, 9.75));
  Texto(lblModelo, QColor(0xC0, 0, 0));
  lblModelo->setWordWrap(true);
  Coloca(lblModelo, 5340, 3150, 7095, 615);
  lblModelo->hide();
  LblUds = new QLabel(this);
  LblUds->setObjectName(QStringLiteral("LblUds"));
  LblUds->setFont(Fuente(true));
  Texto(LblUds, QColor(0xFF, 0xFF, 0xC0));
  Coloca(LblUds, 5400, 4320, 4815, 1200);
  LblUds->hide();

  // The pages are built in the order of their tabs. OcultaMarcos, the tests on currentIndex and
  // dendro_ rely on index 0 being the stock tab, 1 the density tab and 3 the tab of the mean tree.
  CreaExistencias(paginas[0]);
  CreaDasometricos(paginas[1]);
  CreaEcuaciones(paginas[2]);
  CreaDendrometricos(paginas[3]);

  auto* lineas = new OpcionEnLineas(this);
  // The search goes down through all the pages and frames. opt_211Errores is left out because its
  // style sheet draws it as a push button, and the filter would paint over that with a circle and
  // plain text.
  for (QRadioButton* o : findChildren<QRadioButton*>())
    if (o != opt_211Errores) o->installEventFilter(lineas);

  connect(SSTab1, &MultiRowTabWidget::tabChanged, this, [this] { SSTab1Click(); });
}

// Builds the first tab: the six options above and, below them, six frames that lie on the same
// rectangle. The option handlers show one of the frames at a time, so a new option needs its own
// frame, its entry in OcultaMarcos and its branch in InicializaAmbito.
void ExistenciasCubiertaArborea::CreaExistencias(QWidget* pagina) {
  fraExistencias = CreaMarco(QStringLiteral("fraExistencias"), QStringLiteral("Indicador"), pagina);
  Coloca(fraExistencias, 120, 120, 5040, 2895);
  // Holds the address of the member pointer, so that the loop below can create the button and
  // store it in the right member in one step.
  struct Opcion {
    QRadioButton** control;
    const char *nombre, *texto;
  };
  const Opcion opciones[] = {
      {&OptEspecie, "OptEspecie", "Existencias por clase diamétrica y especie"},
      {&OptConcepto, "OptConcepto", "Existencias por concepto de clasificación"},
      {&optCantidad, "optCantidad", "Cantidad de pies mayores por especie y estrato"},
      {&OptVolumen, "OptVolumen", "Volumen maderable con corteza por especie y estrato"},
      {&OptErrores, "OptErrores", "Errores relativos de muestreo en existencias (%)"},
      {&OptQuercus, "OptQuercus",
       "Especie Quercus Suber. Cantidad de pies, longitud y superficie descorchada por situación, estrato y "
       "clase diamétrica"},
  };
  // Each option starts 390 twips below the one before: the first at 240, the sixth at 240 + 5 *
  // 390 = 2190. With its height of 640 the sixth ends at 2830, just inside the frame's 2895.
  for (int i = 0; i < 6; ++i) {
    *opciones[i].control = CreaOpcion(QString::fromLatin1(opciones[i].nombre),
                                      QString::fromUtf8(opciones[i].texto), fraExistencias);
    // The last caption takes three lines.
    Coloca(*opciones[i].control, 120, 240 + i * 390, 4800, i < 5 ? 380 : 640);
  }
  // Selected before its handler is connected further down, so nothing is read from the database
  // while the window is being built. InicializaAmbito runs the handler later.
  OptEspecie->setChecked(true);

  // Gives every frame of this tab the same place and size; they overlap unless all but one are
  // hidden.
  auto creaMarco = [&](const char* nombre, const char* texto) {
    QGroupBox* g = CreaMarco(QString::fromLatin1(nombre), QString::fromUtf8(texto), pagina);
    Coloca(g, 240, 3120, 4800, 2600);
    return g;
  };
  auto etiqueta = [](QWidget* padre, const QString& texto, int left, int top, int ancho = 4300) {
    auto* l = new QLabel(texto, padre);
    l->setFont(Fuente(true));
    Texto(l, Qt::white);
    Coloca(l, left, top, ancho, 255);
    return l;
  };
  // Lays the boxes out two to a row, by index: even ones on the left, odd ones on the right. With
  // seven captions, a top of 1440 and a step of 270, box 6 goes in row 3 at 1440 + 3 * 270 = 2250
  // and, being alone there, gets the width of 4300. With six captions the last index is 5, which
  // is odd, so no box is widened.
  auto casillas = [](QWidget* padre, const QString& nombre, const QStringList& textos, int top, int paso) {
    QList<QCheckBox*> l;
    for (int i = 0; i < textos.size(); ++i) {
      auto* c = new QCheckBox(textos[i], padre);
      c->setObjectName(QStringLiteral("%1(%2)").arg(nombre).arg(i));
      c->setFont(Fuente(true));
      Texto(c, Qt::white);
      // Ticked before any signal is connected, so a newly loaded table begins with all its columns
      // on show and no handler runs during construction.
      c->setChecked(true);
      const bool sola = i % 2 == 0 && i == textos.size() - 1;  // alone in its row: the whole width
      Coloca(c, 240 + (i % 2) * 2200, top + (i / 2) * paso, sola ? 4300 : 2100, 255);
      l << c;
    }
    return l;
  };
  auto lista = [](QWidget* padre, const char* nombre, bool cursiva) {
    auto* c = new ComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setFont(Fuente(false, cursiva));
    return c;
  };

  fraExistenciasTotales = creaMarco("fraExistenciasTotales", "Existencias totales");
  etiqueta(fraExistenciasTotales, QStringLiteral("Especie"), 240, 300);
  cboEspecie = lista(fraExistenciasTotales, "cboEspecie", true);
  Coloca(cboEspecie, 240, 570, 3000, 315);
  cmdExistencias = En(fraExistenciasTotales,
                      CreaBotonMapa(QStringLiteral("cmdExistencias"), QStringLiteral("V&er datos")));
  Coloca(cmdExistencias, 3360, 300, 1215, 975);
  etiqueta(fraExistenciasTotales, QStringLiteral("Seleccione columna a visualizar"), 240, 1380);
  chkTotales = casillas(fraExistenciasTotales, QStringLiteral("chkTotales"), kColumnasExistencias, 1680, 300);
  // Ties the boxes to the grid after they have all been made. The list is passed whole, so the
  // position of a box in it is what links the box to its column.
  ConectaColumnas(chkTotales, grdDatos);

  fraConcepto = creaMarco("fraConcepto", "Concepto de clasificación");
  etiqueta(fraConcepto, QStringLiteral("Concepto"), 240, 240);
  cboConcepto = lista(fraConcepto, "cboConcepto", false);
  Coloca(cboConcepto, 240, 500, 2160, 315);
  cmdCodigos = En(fraConcepto,
                  CreaBotonEstratos(QStringLiteral("cmdCodigos"), QStringLiteral("&Códigos de propiedad")));
  // Drops the clicks that CreaBotonEstratos may have tied to this window, so that the button opens
  // just the property codes. It has to stay before the connect to CodPropiedad near the end of
  // this method, which would otherwise be dropped too.
  disconnect(cmdCodigos, &QToolButton::clicked, this, nullptr);
  Coloca(cmdCodigos, 2520, 240, 1095, 900);
  CmdConcepto = En(fraConcepto, CreaBotonMapa(QStringLiteral("CmdConcepto"), QStringLiteral("V&er datos")));
  Coloca(CmdConcepto, 3660, 240, 1095, 900);
  etiqueta(fraConcepto, QStringLiteral("Seleccione columna a visualizar"), 240, 1200);
  QStringList columnas = kColumnasExistencias;
  // Table T202 is shown with one column box more than T201, so the shared captions are copied
  // before the seventh is added.
  columnas << QStringLiteral("Cantidad pies menores");
  chkEstratos = casillas(fraConcepto, QStringLiteral("chkEstratos"), columnas, 1440, 270);
  ConectaColumnas(chkEstratos, grdDatos);

  fraCantidad = creaMarco("fraCantidad", "Cantidad de pies por especie y estrato");
  cmdCantidad = En(fraCantidad, CreaBotonMapa(QStringLiteral("cmdCantidad"), QStringLiteral("V&er datos")));
  Coloca(cmdCantidad, 240, 480, 1215, 975);
  cmdCantidadMapa =
      En(fraCantidad, CreaBotonMapa(QStringLiteral("cmdCantidadMapa"), QStringLiteral("&Ver mapa")));
  Coloca(cmdCantidadMapa, 2880, 480, 1215, 975);
  Cmdestratos = En(fraCantidad, CreaBotonEstratos(QStringLiteral("Cmdestratos")));
  Coloca(Cmdestratos, 1560, 1560, 1215, 975);

  fraVolumen = creaMarco("fraVolumen", "Volumen maderable por especie y estrato");
  Cmd1estratos = En(fraVolumen, CreaBotonEstratos(QStringLiteral("Cmd1estratos")));
  Coloca(Cmd1estratos, 360, 360, 1215, 975);
  cmdVolumen = En(fraVolumen, CreaBotonMapa(QStringLiteral("cmdVolumen"), QStringLiteral("V&er datos")));
  Coloca(cmdVolumen, 1680, 360, 1215, 975);
  cmdVolumenMapa =
      En(fraVolumen, CreaBotonMapa(QStringLiteral("cmdVolumenMapa"), QStringLiteral("&Ver Mapa")));
  Coloca(cmdVolumenMapa, 3000, 360, 1215, 975);
  // cmdVolumen and cmdVolumenMapa take turns: the handler of each hides its own button and shows
  // the other, so that the button on view leads to what is not being shown.
  cmdVolumenMapa->hide();
  fraMapas = CreaMarco(QStringLiteral("fraMapas"), QStringLiteral("Mapas"), fraVolumen);
  Coloca(fraMapas, 240, 1320, 3870, 1215);
  // Radio buttons exclude each other among siblings. As children of fraMapas these two form a
  // group of their own, and choosing a map leaves OptVolumen selected.
  optVolMader = CreaOpcion(QStringLiteral("optVolMader"),
                           QStringLiteral("Volumen maderable con corteza de todas las especies"), fraMapas);
  Coloca(optVolMader, 120, 300, 3700, 375);
  optIncr =
      CreaOpcion(QStringLiteral("optIncr"),
                 QStringLiteral("Incremento anual del volumen con corteza de todas las especies"), fraMapas);
  Coloca(optIncr, 120, 720, 3700, 375);

  fraErrores = creaMarco("fraErrores", "Errores relativos de muestreo");
  opt_211Errores =
      CreaOpcion(QStringLiteral("opt_211Errores"),
                 QStringLiteral("211. ERRORES RELATIVOS DE MUESTREO EN EXISTENCIAS (%)"), fraErrores);
  // Drawn as a push button: it never stays selected.
  opt_211Errores->setAutoExclusive(false);
  // The indicator is reduced to nothing, so the caption fills the green box as on a push button.
  opt_211Errores->setStyleSheet(
      QStringLiteral("QRadioButton { background: %1; color: white; border: 2px outset "
                     "rgb(0,160,0); padding: 4px; }"
                     "QRadioButton::indicator { width: 0px; height: 0px; }")
          .arg(Colores::Verde.name()));
  Coloca(opt_211Errores, 240, 480, 4320, 615);
  Cmd2estratos = En(fraErrores, CreaBotonEstratos(QStringLiteral("Cmd2estratos")));
  Coloca(Cmd2estratos, 1560, 1320, 1215, 975);

  FraEstratosQuercus = creaMarco("FraEstratosQuercus", "Estratos Quercus Suber");
  etiqueta(FraEstratosQuercus, QStringLiteral("Estrato"), 240, 300);
  CboEstratoQuercus = lista(FraEstratosQuercus, "CboEstratoQuercus", true);
  Coloca(CboEstratoQuercus, 240, 570, 3000, 315);
  CmdDatosEstratosQuercus = En(FraEstratosQuercus, CreaBotonMapa(QStringLiteral("CmdDatosEstratosQuercus"),
                                                                 QStringLiteral("V&er datos")));
  Coloca(CmdDatosEstratosQuercus, 3360, 300, 1215, 975);

  // fraExistenciasTotales stays out of this list because it belongs to OptEspecie, the option
  // selected from the start.
  for (QGroupBox* g : {fraConcepto, fraCantidad, fraVolumen, fraErrores, FraEstratosQuercus}) g->hide();

  // Connected once the frames, lists and buttons exist, since the handlers use them without
  // checking for null.
  ConectaOpcion(OptEspecie, [this] { OptEspecieClick(); });
  ConectaOpcion(OptConcepto, [this] { OptConceptoClick(); });
  ConectaOpcion(optCantidad, [this] { optCantidadClick(); });
  ConectaOpcion(OptVolumen, [this] { OptVolumenClick(); });
  ConectaOpcion(OptErrores, [this] { OptErroresClick(); });
  ConectaOpcion(OptQuercus, [this] { OptQuercusClick(); });
  ConectaOpcion(optVolMader, [this] { optVolMaderClick(); });
  ConectaOpcion(optIncr, [this] { optIncrClick(); });
  // Connected to clicked, which setChecked does not emit. The handler can therefore clear the
  // button without running itself a second time.
  connect(opt_211Errores, &QRadioButton::clicked, this, [this] { opt_211ErroresClick(); });
  connect(cmdExistencias, &QToolButton::clicked, this, [this] { cmdExistenciasClick(); });
  connect(CmdConcepto, &QToolButton::clicked, this, [this] { CmdConceptoClick(); });
  connect(cmdCantidad, &QToolButton::clicked, this, [this] { cmdCantidadClick(); });
  connect(cmdCantidadMapa, &QToolButton::clicked, this, [this] { cmdCantidadMapaClick(); });
  connect(cmdVolumen, &QToolButton::clicked, this, [this] { cmdVolumenClick(); });
  connect(cmdVolumenMapa, &QToolButton::clicked, this, [this] { cmdVolumenMapaClick(); });
  connect(CmdDatosEstratosQuercus, &QToolButton::clicked, this, [this] { CmdDatosEstratosQuercusClick(); });
  connect(cmdCodigos, &QToolButton::clicked, this,
          [] { RegistroVentanas::Muestra(QStringLiteral("CodPropiedad")); });
  for (ComboBox* c : {cboEspecie, cboConcepto})
    connect(c, &ComboBox::KeyPress, this, [c](int& tecla) { AutoCompletaCombo(c, tecla); });
}

// Builds the density tab. Frame2 serves both optEstrato and optClase, whose handlers refill its
// list and adjust the first and last boxes; OptQuercusDas has a frame of its own in the same
// place, so one of the two must be hidden whenever the other is shown.
void ExistenciasCubiertaArborea::CreaDasometricos(QWidget* pagina) {
  Frame1 = CreaMarco(QStringLiteral("Frame1"), QStringLiteral("Indicador"), pagina);
  Coloca(Frame1, 120, 120, 5040, 1935);
  optEstrato = CreaOpcion(
      QStringLiteral("optEstrato"),
      QStringLiteral("Densidad de masa. Existencias por hectárea de cada estrato y especie"), Frame1);
  optClase = CreaOpcion(
      QStringLiteral("optClase"),
      QStringLiteral(
          "Densidad de masa. Existencias por hectárea de cada  especie, estrato y clase diamétrica"),
      Frame1);
  OptQuercusDas = CreaOpcion(
      QStringLiteral("OptQuercusDas"),
      QStringLiteral("Especie Quercus Suber. % de pies por situación, estrato y clase diamétrica"), Frame1);
  int i = 0;
  // The options are stacked at 300, 820 and 1340 twips. Each is 480 high, which leaves 40 between
  // them.
  for (QRadioButton* o : {optEstrato, optClase, OptQuercusDas}) {
    Coloca(o, 120, 300 + 520 * i++, 4800, 480);
  }

  Frame2 = CreaMarco(QStringLiteral("Frame2"), QStringLiteral("Existencias por hectarea"), pagina);
  Coloca(Frame2, 120, 2160, 5040, 3495);
  auto* l = new QLabel(QStringLiteral("Especie"), Frame2);
  l->setFont(Fuente(true));
  Texto(l, Qt::white);
  Coloca(l, 240, 300, 2000, 255);
  cboEspecie2 = new ComboBox(Frame2);
  cboEspecie2->setObjectName(QStringLiteral("cboEspecie2"));
  cboEspecie2->setFont(Fuente(false, true));
  Coloca(cboEspecie2, 240, 570, 3000, 315);
  cmdEspecieDasometricos =
      En(Frame2, CreaBotonMapa(QStringLiteral("cmdEspecieDasometricos"), QStringLiteral("&Ver datos")));
  Coloca(cmdEspecieDasometricos, 3480, 300, 1215, 975);
  Command1 = En(Frame2, CreaBotonEstratos(QStringLiteral("Command1")));
  Coloca(Command1, 3480, 1320, 1215, 975);
  l = new QLabel(QStringLiteral("Seleccione columna a visualizar"), Frame2);
  l->setFont(Fuente(true));
  Texto(l, Qt::white);
  Coloca(l, 240, 1080, 3000, 255);
  const QStringList textos = {"CANT. P. MA.", "A.b.m²", "VCC m³",      "VSC m³",
                              "IAVC m³",      "VLE m³", "Cant. p. me."};
  // The index of a box is also what chkDensidadClick uses to find its column, so the order of
  // these captions must follow the order of the columns in T301.
  for (int k = 0; k < textos.size(); ++k) {
    auto* c = new QCheckBox(textos[k], Frame2);
    c->setObjectName(QStringLiteral("chkDensidad(%1)").arg(k));
    c->setFont(Fuente(true));
    Texto(c, Qt::white);
    c->setChecked(true);
    Coloca(c, 240 + (k % 2) * 1560, 1380 + (k / 2) * 300, 1500, 255);
    // The column behind a box depends on whether optClase is selected, so each box sends its index
    // and the column is worked out at the moment of the click. setChecked comes earlier, so the
    // first tick does not reach the handler.
    connect(c, &QCheckBox::toggled, this, [this, k] { chkDensidadClick(k); });
    chkDensidad << c;
  }

  FraEstratosQuercusDas =
      CreaMarco(QStringLiteral("FraEstratosQuercusDas"), QStringLiteral("Estratos Quercus Suber"), pagina);
  Coloca(FraEstratosQuercusDas, 120, 2160, 5040, 1695);
  l = new QLabel(QStringLiteral("Estrato"), FraEstratosQuercusDas);
  l->setFont(Fuente(true));
  Texto(l, Qt::white);
  Coloca(l, 240, 300, 2000, 255);
  CboEstratoQuercusDas = new ComboBox(FraEstratosQuercusDas);
  CboEstratoQuercusDas->setObjectName(QStringLiteral("CboEstratoQuercusDas"));
  CboEstratoQuercusDas->setFont(Fuente(false, true));
  Coloca(CboEstratoQuercusDas, 240, 570, 3000, 315);
  CmdDatosQuercusDas = En(FraEstratosQuercusDas,
                          CreaBotonMapa(QStringLiteral("CmdDatosQuercusDas"), QStringLiteral("&Ver datos")));
  Coloca(CmdDatosQuercusDas, 3480, 300, 1215, 975);
  FraEstratosQuercusDas->hide();

  ConectaOpcion(optEstrato, [this] { optEstratoClick(); });
  ConectaOpcion(optClase, [this] { optClaseClick(); });
  ConectaOpcion(OptQuercusDas, [this] { OptQuercusDasClick(); });
  connect(cmdEspecieDasometricos, &QToolButton::clicked, this, [this] { cmdEspecieDasometricosClick(); });
  connect(CmdDatosQuercusDas, &QToolButton::clicked, this, [this] { CmdDatosQuercusDasClick(); });
}

// Builds three lists that depend on each other from top to bottom: the species decides the
// parameters, and both decide the forms. Choosing in one list empties those below it and fills the
// next; the choice in the last one shows the equation.
void ExistenciasCubiertaArborea::CreaEcuaciones(QWidget* pagina) {
  Frame4 = new QWidget(pagina);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  Coloca(Frame4, 120, 120, 5040, 3600);
  struct Lista {
    ComboBox** control;
    const char *nombre, *etiqueta;
  };
  const Lista listas[] = {{&cboEspecieEcuacion, "cboEspecieEcuacion", "Especie"},
                          {&cboParametro, "cboParametro", "Parametro dendrométrico"},
                          {&cboForma, "cboForma", "Forma cubicación"}};
  for (int i = 0; i < 3; ++i) {
    QLabel* l =
        CreaTitulo(QStringLiteral("lblEcuacion%1").arg(i), QString::fromUtf8(listas[i].etiqueta), 8.25);
    // The title is made on the window and moved into the frame here; the change of parent hides
    // it, hence the show() that follows.
    l->setParent(Frame4);
    l->show();
    Coloca(l, 240, 240 + i * 1080, 4560, 315);
    auto* c = new ComboBox(Frame4);
    c->setObjectName(QString::fromLatin1(listas[i].nombre));
    c->setFont(Fuente(false));
    Coloca(c, 240, 600 + i * 1080, 4560, 315);
    *listas[i].control = c;
  }
  // activated is sent when the user picks an entry, not when code clears or fills a list. Emptying
  // and refilling the lower lists from a handler therefore does not set off their own handlers.
  connect(cboEspecieEcuacion, &QComboBox::activated, this, [this] { cboEspecieEcuacionClick(); });
  connect(cboParametro, &QComboBox::activated, this, [this] { cboParametroClick(); });
  connect(cboForma, &QComboBox::activated, this, [this] { cboFormaClick(); });
}

// Builds four options and four alike frames from one table of data, and keeps each set in dendro_.
// DendroClick and DendroDatosClick then serve all four, and what differs between them travels in
// the fields of the entry.
void ExistenciasCubiertaArborea::CreaDendrometricos(QWidget* pagina) {
  Frame3 = CreaMarco(QStringLiteral("Frame3"), QStringLiteral("Indicador"), pagina);
  Coloca(Frame3, 120, 120, 5040, 2415);
  // One row for each option: the names and captions of its controls, the table it reads, the
  // column width, and two switches. enLinea puts the species on the same line as the title;
  // panelSiempre writes panel 4 on every click and not just when the list is filled.
  struct Fila {
    const char *opcion, *texto, *marco, *caption, *lista, *boton, *captionBoton, *casillas, *tabla;
    int ancho;
    bool enLinea, panelSiempre;
    const char* prefijo;
  };
  // The third row is the one with the species on the title's line, and the first is the one that
  // writes panel 4 each time. The table names must be plain constants, because DendroClick puts
  // them straight into the text of its query.
  const Fila filas[] = {
      {"optDendro1",
       "Volumen maderable con corteza (dm³) del pie medio por especie,calidad y clase diamétrica",
       "FraCalidad", "Calidad", "cboEspecie3", "cmdCalidas2", "&Ver datos", "chkCalidad", "T402", 780, false,
       true, "Calidad"},
      {"optDendro2",
       "Volumen maderable con corteza (dm³) del pie medio por especie,forma de cubicación y clase diamétrica",
       "fraForma", "Forma", "cboEspecie4", "cmdForma2", "V&er datos", "chkVolumenForma", "T403", 870, false,
       false, "Forma"},
      {"optDendro3", "Altura total media (m) por especie, calidad y clase diamétrica", "fraAltura", "Calidad",
       "cboEspecie5", "cmdCalidad", "&Ver datos", "chkAlturaCalidad", "T406", 520, true, false, "Calidad"},
      {"optDendro4", "Altura total media (m) por especie, forma de cubicación y clase diamétrica",
       "fraAlturaForma", "Forma", "cboEspecie6", "cmdForma", "&Ver datos", "chkAlturaForma", "T407", 780,
       false, false, "Forma"},
  };
  for (int i = 0; i < 4; ++i) {
    const Fila& f = filas[i];
    Dendrometrico d;
    d.opcion = CreaOpcion(QString::fromLatin1(f.opcion), QString::fromUtf8(f.texto), Frame3);
    // The second caption takes three lines.
    const int arriba[] = {240, 720, 1320, 1800}, alto[] = {460, 580, 460, 460};
    // The tops are given one by one because the heights differ: the second option runs from 720 to
    // 1300 and the third starts at 1320, whereas an even step would make them overlap.
    Coloca(d.opcion, 120, arriba[i], 4800, alto[i]);
    d.marco = CreaMarco(QString::fromLatin1(f.marco), QString::fromUtf8(f.caption), pagina);
    Coloca(d.marco, 120, 2640, 5040, 3135);
    auto* l = new QLabel(QStringLiteral("Especie"), d.marco);
    l->setFont(Fuente(true));
    Texto(l, Qt::white);
    Coloca(l, 240, 300, 2000, 255);
    d.lista = new ComboBox(d.marco);
    d.lista->setObjectName(QString::fromLatin1(f.lista));
    d.lista->setFont(Fuente(false, true));
    Coloca(d.lista, 240, 570, 3000, 315);
    d.boton = En(d.marco, CreaBotonMapa(QString::fromLatin1(f.boton), QString::fromUtf8(f.captionBoton)));
    Coloca(d.boton, 3480, 300, 1215, 975);
    auto* interior = CreaMarco(QStringLiteral("Frame%1Columnas").arg(f.casillas), QString(), d.marco);
    Coloca(interior, 120, 1320, 4800, 1695);
    l = new QLabel(QStringLiteral("Seleccione columna a visualizar"), interior);
    l->setFont(Fuente(true));
    Texto(l, Qt::white);
    Coloca(l, 120, 60, 3000, 255);
    // Six boxes, three to a row. Box 4, for example, goes in column 1 of row 1, at left 120 + 1560
    // = 1680 and top 420 + 480 = 900, and its caption ends in 5 because the captions count from
    // one.
    for (int k = 0; k < 6; ++k) {
      auto* c =
          new QCheckBox(QStringLiteral("%1 %2").arg(QString::fromLatin1(f.prefijo)).arg(k + 1), interior);
      c->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(f.casillas)).arg(k));
      c->setFont(Fuente(true));
      Texto(c, Qt::white);
      c->setChecked(true);
      Coloca(c, 120 + (k % 3) * 1560, 420 + (k / 3) * 480, 1500, 255);
      d.casillas << c;
    }
    ConectaColumnas(d.casillas, grdDatos);
    d.tabla = QString::fromLatin1(f.tabla);
    d.anchoColumnas = f.ancho;
    d.sufijoEnLinea = f.enLinea;
    d.panelSiempre = f.panelSiempre;
    d.marco->hide();
    dendro_ << d;
  }
  // The handlers are connected in a second pass, once dendro_ is complete, and they capture the
  // index. A reference to an entry could be left dangling when the list grows, while the index is
  // looked up at each click.
  for (int i = 0; i < dendro_.size(); ++i) {
    ConectaOpcion(dendro_[i].opcion, [this, i] { DendroClick(dendro_[i]); });
    connect(dendro_[i].boton, &QToolButton::clicked, this, [this, i] { DendroDatosClick(dendro_[i]); });
  }
  ComboBox* c6 = dendro_[3].lista;
  connect(c6, &ComboBox::KeyPress, this, [c6](int& tecla) { AutoCompletaCombo(c6, tecla); });
}

// --- shared procedures ------------------------------------------------------------------------

void ExistenciasCubiertaArborea::InicializaAmbito() {
  // Comes first because OcultaMarcos looks at the current tab to decide which frames to hide; on
  // another tab it would leave those of the first one as they were.
  SSTab1->setCurrentIndex(0);
  OcultaBotonesEstratos();
  Globales::ConsultaActual.clear();
  BarraEstado::PonTexto(2, QStringLiteral("Existencias cubierta arborea"));
  BarraEstado::PonTexto(3, QStringLiteral("Existencias"));
  BarraEstado::PonTexto(4, QString());
  // The grids receive the address of the flag and not its value, so the flag has to outlive them,
  // as a global does.
  grdDatos->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatosPor->setExportacionActiva(&Globales::ExcelDisponible);
  OcultaMarcos();
  fraExistencias->show();
  fraExistenciasTotales->hide();
  fraConcepto->hide();
  // Runs the handler of whichever option is selected, called directly because an option that is
  // already selected gives no signal when selected again. On the first opening this is
  // OptEspecieClick, which fills the species list.
  if (OptEspecie->isChecked())
    OptEspecieClick();
  else if (OptConcepto->isChecked())
    OptConceptoClick();
  else if (optCantidad->isChecked())
    optCantidadClick();
  else if (OptVolumen->isChecked())
    OptVolumenClick();
  else if (OptErrores->isChecked())
    OptErroresClick();
  else if (OptQuercus->isChecked())
    OptQuercusClick();
}

// Clears the window before something else is shown. Frames are hidden according to the current
// tab, so on the two middle tabs their own handlers deal with the frames; the codes button, the
// formula and both grids are hidden on any tab. fraExistencias is not touched.
void ExistenciasCubiertaArborea::OcultaMarcos() {
  if (SSTab1->currentIndex() == 0) {
    for (QWidget* w : {static_cast<QWidget*>(fraVolumen), static_cast<QWidget*>(fraCantidad),
                       static_cast<QWidget*>(fraConcepto), static_cast<QWidget*>(fraExistenciasTotales),
                       static_cast<QWidget*>(fraErrores), static_cast<QWidget*>(FraEstratosQuercus)})
      w->hide();
  } else if (SSTab1->currentIndex() == 3) {
    for (const Dendrometrico& d : dendro_) d.marco->hide();
  }
  cmdCodigos->hide();
  lblModelo->hide();
  grdDatos->setVisible(false);
  grdDatosPor->setVisible(false);
  // Lets the pending repaints through, so the old frame and tables are gone from the screen before
  // a slow query begins.
  DoEvents();
}

// The strata buttons of the quantity, volume and errors frames come into view once their table or
// map has been asked for; going back to an option hides them again.
void ExistenciasCubiertaArborea::OcultaBotonesEstratos() {
  Cmdestratos->hide();
  Cmd1estratos->hide();
  Cmd2estratos->hide();
}

// Fills a list with the texts of one field, leaving the last one selected. Each text added also
// goes into the edit field, and the next row is compared with it, so a value repeated in the
// following row is added once; the queries need their ORDER BY for equal values to be neighbours.
// Rows A, Null, B give the entries A and B with B on show. Errors are not caught here: callers run
// it inside EjecutaCarga.
void ExistenciasCubiertaArborea::LlenaLista(ComboBox* lista, const QString& sql, const QString& campo) {
  ado::Recordset rs;
  AbreRecordset(Globales::ConexionBD, rs, sql);
  lista->Clear();
  for (; !rs.eof(); rs.moveNext()) {
    const QVariant v = rs.value(campo);
    // A Null value has no text to list: it is passed over and the fill goes on.
    if (v.isNull()) continue;
    const QString texto = v.toString();
    if (texto == lista->currentText()) continue;
    lista->AddItem(texto);
    lista->setListIndex(lista->count() - 1);
    lista->setEditText(texto);
  }
  rs.close();
}

// Tells whether the text on show is a real entry of the list. An editable list can keep its index
// while the user types something else, so with entry "A" selected and "B" typed the texts differ
// and the answer is no. The data buttons ask this first and do nothing when it is false, which
// also covers an empty list.
bool ExistenciasCubiertaArborea::HayElegido(ComboBox* lista) {
  const int i = lista->ListIndex();
  return i >= 0 && lista->currentText() == lista->itemText(i) && !lista->currentText().isEmpty();
}

// Runs a handler and turns a RunTimeError into a message with the window's title, so that the
// error does not travel up through Qt's signal code, which does not support exceptions. What the
// handler did before the error stays done, and exceptions of other types pass through.
void ExistenciasCubiertaArborea::Protege(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

// --- tab strip --------------------------------------------------------------------------------

void ExistenciasCubiertaArborea::SSTab1Click() {
  // A database error here (entering the equations) is told in the window's box, as elsewhere.
  Protege([this] {
    Cmdestratos->hide();
    // The caption decides the branch. Those with accents are written as QStringLiteral, because
    // QLatin1String would read their UTF-8 bytes as separate characters and the comparison would
    // fail.
    const QString caption = SSTab1->tabText(SSTab1->currentIndex());
    BarraEstado::PonTexto(3, caption);
    BarraEstado::PonTexto(4, QString());
    if (caption == QLatin1String("Existencias")) {
      OcultaMarcos();
      fraExistencias->show();
      fraExistenciasTotales->hide();
      lblModelo->hide();
      LblUds->hide();
      SeleccionaOpcion(OptEspecie);
      // Both frames are shown again after selecting the option, so that they are on view even when
      // OptEspecie was selected already and OcultaMarcos has just hidden its frame.
      fraExistencias->show();
      fraExistenciasTotales->show();
    } else if (caption == QStringLiteral("Indicadores dasométricos")) {
      OcultaMarcos();
      // An option that is already selected would give no signal, so its handler is called directly
      // in that case. Either way the list is refilled and Frame2 comes back.
      if (optEstrato->isChecked())
        optEstratoClick();
      else
        SeleccionaOpcion(optEstrato);
      LblUds->hide();
    } else if (caption == QLatin1String("Ecuaciones")) {
      OcultaMarcos();
      lblModelo->hide();
      // All three lists are emptied but just the first is filled. The other two depend on a choice
      // in the list above them, and an old choice left in them would not match the new species.
      cboEspecieEcuacion->Clear();
      cboParametro->Clear();
      cboForma->Clear();
      LblUds->hide();
      RellenaCombo(cboEspecieEcuacion, Globales::ConexionBD,
                   QStringLiteral("SELECT DISTINCT Especie FROM T401Datos ORDER BY Especie"),
                   QStringLiteral("Especie"));
    } else if (caption == QStringLiteral("Indicadores dendrométricos")) {
      OcultaMarcos();
      SeleccionaOpcion(dendro_[0].opcion);
      LblUds->hide();
      // On a return to this tab the first option may be selected already, and OcultaMarcos has
      // hidden all four frames; this brings the first one back in that case too.
      dendro_[0].marco->show();
    } else {
      OcultaMarcos();
    }
  });
}

// --- first tab --------------------------------------------------------------------------------

void ExistenciasCubiertaArborea::OptEspecieClick() {
  // Shows the frame of the totals by species and fills its list from T201, the same table and
  // field that cmdExistenciasClick filters by. LlenaLista leaves the last species selected, so the
  // data button works without a further choice.
  OcultaBotonesEstratos();
  DoEvents();
  EjecutaCarga([this] {
    OcultaMarcos();
    BarraEstado::PonTexto(4, OptEspecie->text());
    fraExistencias->show();
    fraExistenciasTotales->show();
    grdDatosPor->setVisible(false);
    DoEvents();
    LlenaLista(cboEspecie, QStringLiteral("SELECT DISTINCT EspecieVXA3 FROM T201 ORDER BY EspecieVXA3"),
               QStringLiteral("EspecieVXA3"));
  });
}

// Shows the classification frame and lists the concepts found in T202. OcultaMarcos also hides the
// codes button, which stays away until CmdConceptoClick loads the concept it belongs to.
void ExistenciasCubiertaArborea::OptConceptoClick() {
  EjecutaCarga([this] {
    OcultaBotonesEstratos();
    OcultaMarcos();
    fraExistencias->show();
    fraConcepto->show();
    fraExistenciasTotales->hide();
    grdDatosPor->setVisible(false);
    DoEvents();
    cboConcepto->Clear();
    RellenaCombo(cboConcepto, Globales::ConexionBD, QStringLiteral("SELECT DISTINCT Concepto FROM T202"),
                 QStringLiteral("Concepto"));
    BarraEstado::PonTexto(4, OptConcepto->text());
  });
}

// Returns the quantity frame to its starting point, with both buttons side by side: the data
// button runs from 780 to 1995 and the map button starts at 2280. The two click handlers move
// them, so the positions have to be set again here.
void ExistenciasCubiertaArborea::optCantidadClick() {
  OcultaBotonesEstratos();
  OcultaMarcos();
  fraExistencias->show();
  fraExistenciasTotales->hide();
  fraCantidad->show();
  grdDatosPor->setVisible(false);
  PonLeft(cmdCantidad, 780);
  cmdCantidad->show();
  PonLeft(cmdCantidadMapa, 2280);
  cmdCantidadMapa->show();
  BarraEstado::PonTexto(4, optCantidad->text());
  DoEvents();
}

void ExistenciasCubiertaArborea::OptVolumenClick() {
  OcultaBotonesEstratos();
  EjecutaCarga([this] {
    OcultaMarcos();
    cmdVolumen->show();
    grdDatosPor->setVisible(false);
    cmdVolumenMapa->hide();
    fraVolumen->show();
    fraMapas->show();
    DoEvents();
    // This option loads its table at once, without waiting for the button. cmdVolumenClick hides
    // cmdVolumen and fraMapas again and leaves the map button in their place, so the show() calls
    // above set a starting state that lasts until then.
    cmdVolumenClick();
  });
}

void ExistenciasCubiertaArborea::OptErroresClick() {
  OcultaBotonesEstratos();
  OcultaMarcos();
  fraExistencias->show();
  grdDatosPor->setVisible(false);
  fraErrores->show();
  BarraEstado::PonTexto(4, OptErrores->text());
  DoEvents();
}

void ExistenciasCubiertaArborea::OptQuercusClick() {
  // The list is created in italics; this removes them and keeps the rest of the font, because a
  // copy is changed and set back.
  QFont f = CboEstratoQuercus->font();
  f.setItalic(false);
  CboEstratoQuercus->setFont(f);
  DoEvents();
  EjecutaCarga([this] {
    OcultaMarcos();
    BarraEstado::PonTexto(4, OptQuercus->text());
    FraEstratosQuercus->show();
    grdDatosPor->setVisible(false);
    DoEvents();
    LlenaLista(CboEstratoQuercus, QStringLiteral("SELECT DISTINCT estrato FROM T213 ORDER BY estrato"),
               QStringLiteral("Estrato"));
  });
}

// Loads T201 for the chosen species. The species is passed as a parameter and not joined to the
// query, so quotes in a name do no harm. A result other than 0 from CargaTabla ends the handler
// before the title and the columns are touched.
void ExistenciasCubiertaArborea::cmdExistenciasClick() {
  EjecutaCarga([this] {
    if (!HayElegido(cboEspecie)) return;
    const QString especie = cboEspecie->currentText();
    if (CargaTabla(grdDatos, QStringLiteral("T201"), QStringLiteral("EspecieVXA3=?"), {especie}) != 0) return;
    // Panel 4 takes the title as it comes from the load. Further down the same title gets the
    // species on a second line, so reading it after that would put both lines in the panel.
    BarraEstado::PonTexto(4, grdDatos->TituloCaption());
    grdDatos->setTop(1560);
    grdDatos->setAjusteTabla(11);
    grdDatos->setAnchoColumnas(520);
    grdDatos->setTituloCaption(grdDatos->TituloCaption() + "." + kCRLF + especie);
    grdDatos->setVisible(true);
    // The boxes keep their ticks from one load to the next, so they are applied to each new table;
    // otherwise an unticked box could stand beside a visible column.
    AplicaColumnasVisibles(chkTotales);
  });
}

void ExistenciasCubiertaArborea::CmdConceptoClick() {
  EjecutaCarga([this] {
    if (!HayElegido(cboConcepto)) return;
    const QString concepto = cboConcepto->currentText();
    if (CargaTabla(grdDatos, QStringLiteral("T202"), QStringLiteral("Concepto=?"), {concepto}) != 0) return;
    // Replaces the top left cell with the chosen concept, so the first column is headed by what
    // its rows classify.
    grdDatos->setTextMatrix(0, 0, concepto);
    grdDatos->setAnchoColumnas(520);
    grdDatos->setAjusteTabla(7);
    grdDatos->setTop(10);
    grdDatos->setAnchoPrimeraColumna(4300);
    grdDatos->setVisible(true);
    BarraEstado::PonTexto(4, grdDatos->TituloCaption());
    AplicaColumnasVisibles(chkEstratos);
    // Only the concept "Propiedad" brings up the button of the property codes; loading any other
    // concept hides it again.
    cmdCodigos->setVisible(concepto == QLatin1String("Propiedad"));
  });
}

// Loads table 203 and its companion. The data button gives way, and the map button moves to the
// left edge of the strata button. Each grid is shown on its own result, so a failure code from one
// load does not keep the other off the screen.
void ExistenciasCubiertaArborea::cmdCantidadClick() {
  EjecutaCarga([this] {
    Cmdestratos->show();
    cmdCantidad->hide();
    // x() is in pixels and PonLeft expects twips, hence the conversion. Passing the pixels
    // directly would put the button almost at the left edge.
    PonLeft(cmdCantidadMapa, twips::fromPixels(Cmdestratos->x()));
    cmdCantidadMapa->show();
    BarraEstado::PonTexto(4, kTitulo203);
    DoEvents();
    if (CargaTabla(grdDatos, QStringLiteral("T203")) == 0) {
      grdDatos->setAnchoColumnas(520);
      grdDatos->setTop(120);
      grdDatos->setAjusteTabla(8);
      grdDatos->setVisible(true);
    }
    if (CargaTabla(grdDatosPor, QStringLiteral("T203p")) == 0) {
      grdDatosPor->setAjusteTabla(8);
      grdDatosPor->setVisible(true);
    }
  });
}

// The reverse of cmdCantidadClick: the grids and the map button go, the data button comes back at
// 1530, and the map is opened last, once the window has been redrawn. The hourglass lasts as long
// as the reloj object, so it ends with the handler even if an error cuts it short.
void ExistenciasCubiertaArborea::cmdCantidadMapaClick() {
  Protege([this] {
    Hourglass reloj;
    Cmdestratos->show();
    grdDatos->setVisible(false);
    grdDatosPor->setVisible(false);
    cmdCantidadMapa->hide();
    PonLeft(cmdCantidad, 1530);
    cmdCantidad->show();
    DoEvents();
    AbreMapa(131);
  });
}

// Loads table 204 and its companion, and sets the frame for data: the map options are hidden and
// disabled, and the map button replaces the data button. It runs from the button and also from
// OptVolumenClick, so it must not count on the state left by a click.
void ExistenciasCubiertaArborea::cmdVolumenClick() {
  EjecutaCarga([this] {
    fraMapas->hide();
    Cmd1estratos->show();
    fraMapas->setEnabled(false);
    optVolMader->setEnabled(false);
    optIncr->setEnabled(false);
    cmdVolumenMapa->show();
    cmdVolumen->hide();
    BarraEstado::PonTexto(4, kTitulo204);
    DoEvents();
    if (CargaTabla(grdDatos, QStringLiteral("T204")) == 0) {
      grdDatos->setTop(120);
      grdDatos->setAnchoColumnas(520);
      grdDatos->setAjusteTabla(8);
      grdDatos->setVisible(true);
    }
    if (CargaTabla(grdDatosPor, QStringLiteral("T204p")) == 0) {
      grdDatosPor->setAjusteTabla(8);
      grdDatosPor->setVisible(true);
    }
  });
}

void ExistenciasCubiertaArborea::cmdVolumenMapaClick() {
  Protege([this] {
    fraMapas->show();
    Cmd1estratos->hide();
    Hourglass reloj;
    grdDatos->setVisible(false);
    grdDatosPor->setVisible(false);
    PonLeft(cmdVolumen, 780);
    cmdVolumen->hide();
    fraMapas->show();
    // The frame and both options were disabled by cmdVolumenClick. All three have to be enabled
    // again, since an option disabled by itself stays so when its frame is enabled.
    fraMapas->setEnabled(true);
    optVolMader->setEnabled(true);
    optIncr->setEnabled(true);
    // Selecting the option opens the map through its Click; the map is opened here only when the
    // option was already selected, so it opens once.
    if (optVolMader->isChecked())
      AbreMapa(132);
    else
      SeleccionaOpcion(optVolMader);
    // Comes after the map has been asked for. If the direct call to AbreMapa raises an error,
    // these two lines are skipped and the map button stays in view, so the user can try again.
    cmdVolumen->show();
    cmdVolumenMapa->hide();
  });
}

// Has its own Protege because it runs from a signal as well as from inside cmdVolumenMapaClick. An
// error here is reported once and the outer handler goes on to exchange the buttons.
void ExistenciasCubiertaArborea::optVolMaderClick() {
  Protege([this] {
    AbreMapa(132);
    BarraEstado::PonTexto(4, optVolMader->text());
  });
}

void ExistenciasCubiertaArborea::optIncrClick() {
  AbreMapa(133);
  BarraEstado::PonTexto(4, optIncr->text());
}

void ExistenciasCubiertaArborea::opt_211ErroresClick() {
  EjecutaCarga([this] {
    Cmd2estratos->show();
    // Cleared on each click, so the button is ready to be pressed again and looks the same as
    // before. Panel 4 takes the caption, which is also the title of the table.
    opt_211Errores->setChecked(false);
    BarraEstado::PonTexto(4, opt_211Errores->text());
    if (CargaTabla(grdDatos, QStringLiteral("T211T")) == 0) {
      grdDatos->setAnchoColumnas(520);
      grdDatos->setTop(120);
      grdDatos->setAjusteTabla(8);
      grdDatos->setVisible(true);
    }
    if (CargaTabla(grdDatosPor, QStringLiteral("T211E")) == 0) {
      grdDatosPor->setAnchoColumnas(520);
      grdDatosPor->setAjusteTabla(8);
      grdDatosPor->setVisible(true);
    }
  });
}

// Loads T213 for one stratum. OptQuercusClick fills the list from the same table, so an entry
// accepted by HayElegido is a value that the filter can find.
void ExistenciasCubiertaArborea::CmdDatosEstratosQuercusClick() {
  EjecutaCarga([this] {
    if (!HayElegido(CboEstratoQuercus)) return;
    const QString estrato = CboEstratoQuercus->currentText();
    if (CargaTabla(grdDatos, QStringLiteral("T213"), QStringLiteral("Estrato=?"), {estrato}) != 0) return;
    const QString titulo = grdDatos->TituloCaption();
    BarraEstado::PonTexto(4, titulo);
    grdDatos->setTop(500);
    grdDatos->setAnchoColumnas(1000);
    // The stratum goes on a second line of the title. With stratum "5" that line reads " Estrato
    // 5", while the entry for all the strata is added as it is, since it already contains the
    // word.
    grdDatos->setTituloCaption(titulo + ". " + QLatin1Char('\r') +
                               (estrato == kTodos ? estrato : QStringLiteral(" Estrato ") + estrato));
    grdDatos->setAjusteTabla(8);
    grdDatos->setVisible(true);
    grdDatos->setAnchoPrimeraColumna(5000);
  });
}

// --- dasometric indicators --------------------------------------------------------------------

void ExistenciasCubiertaArborea::optEstratoClick() {
  // Prepares Frame2 for the table by stratum, T301. The boxes are shared with optClaseClick, so
  // the caption of the first and the presence of the seventh are set each time and do not depend
  // on which option came before.
  EjecutaCarga([this] {
    OcultaMarcos();
    FraEstratosQuercusDas->hide();
    BarraEstado::PonTexto(4, optEstrato->text());
    Frame2->show();
    LlenaLista(cboEspecie2, QStringLiteral("SELECT DISTINCT EspecieVXA3 FROM T301 ORDER BY EspecieVXA3"),
               QStringLiteral("EspecieVXA3"));
    chkDensidad[0]->setText(QStringLiteral("CANT.P.MA"));
    chkDensidad[6]->show();
  });
}

// Prepares the same frame for T301CD, whose species may differ from those of T301; the list is
// therefore filled again. The seventh box is hidden because this table has no column for it.
void ExistenciasCubiertaArborea::optClaseClick() {
  EjecutaCarga([this] {
    OcultaMarcos();
    FraEstratosQuercusDas->hide();
    BarraEstado::PonTexto(4, optClase->text());
    Frame2->show();
    LlenaLista(cboEspecie2, QStringLiteral("SELECT DISTINCT EspecieVXA3 FROM T301CD ORDER BY EspecieVXA3"),
               QStringLiteral("EspecieVXA3"));
    chkDensidad[0]->setText(QStringLiteral("Cantidad de pies"));
    chkDensidad[6]->hide();
  });
}

void ExistenciasCubiertaArborea::OptQuercusDasClick() {
  DoEvents();
  EjecutaCarga([this] {
    // Frame2 and the stratum frame occupy the same place, so one goes before the other is shown.
    // The handlers of the other two options do the opposite.
    Frame2->hide();
    BarraEstado::PonTexto(4, OptQuercusDas->text());
    FraEstratosQuercusDas->show();
    grdDatosPor->setVisible(false);
    DoEvents();
    LlenaLista(CboEstratoQuercusDas, QStringLiteral("SELECT DISTINCT estrato FROM T304 ORDER BY estrato"),
               QStringLiteral("Estrato"));
    QFont f = CboEstratoQuercusDas->font();
    f.setItalic(false);
    CboEstratoQuercusDas->setFont(f);
  });
}

void ExistenciasCubiertaArborea::cmdEspecieDasometricosClick() {
  EjecutaCarga([this] {
    if (!HayElegido(cboEspecie2)) return;
    const QString especie = cboEspecie2->currentText();
    // The option selected now decides the table. Its handler filled the list from that same table,
    // so the species on show belongs to it.
    if (optEstrato->isChecked()) {
      if (CargaTabla(grdDatos, QStringLiteral("T301"), QStringLiteral("EspecieVXA3=?"), {especie}) == 0) {
        BarraEstado::PonTexto(4, grdDatos->TituloCaption());
        grdDatos->setAnchoColumnas(780);
        grdDatos->setTituloCaption(grdDatos->TituloCaption() + ". " + especie);
        grdDatos->setAjusteTabla(8);
        grdDatos->setTop(1560);
        grdDatos->setVisible(true);
      }
    } else if (CargaTabla(grdDatos, QStringLiteral("T301CD"), QStringLiteral("EspecieVXA3=?"), {especie}) ==
               0) {
      grdDatos->setAnchoColumnas(780);
      grdDatos->setTop(1560);
      grdDatos->setAjusteTabla(8);
      grdDatos->setCombinaCeldas(3);
      grdDatos->setCombinaColumna(0, true);
      grdDatos->setVisible(true);
      grdDatos->setTituloCaption(grdDatos->TituloCaption() + "." + kCRLF + especie);
    }
    // Reached after either branch, whether the load succeeded or not. It tests that the grid is
    // visible before touching a column, so with a hidden grid it does nothing.
    AplicaColumnasDensidad();
  });
}

void ExistenciasCubiertaArborea::AplicaColumnasDensidad() {
  // Under optClase the table has no column for the last box, and its columns stand one further on.
  const bool porClase = optClase->isChecked();
  // Turns the index of a box into a column. By stratum, boxes 0 to 6 stand for columns 1 to 7; by
  // class, boxes 0 to 5 stand for columns 2 to 7. Column 0, and column 1 by class, have no box and
  // stay as they are.
  const int desplazamiento = porClase ? 2 : 1;
  const int n = static_cast<int>(chkDensidad.size()) - (porClase ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    if (!grdDatos->Visible()) continue;
    chkDensidad[i]->isChecked() ? grdDatos->MuestraColumna(i + desplazamiento)
                                : grdDatos->OcultaColumna(i + desplazamiento);
  }
}

void ExistenciasCubiertaArborea::chkDensidadClick(int indice) {
  // grdDatos belongs to the other tabs as well, so a change in a box is ignored unless this tab is
  // current and a table is on show. The ticks are not lost: AplicaColumnasDensidad reads them at
  // the next load.
  if (SSTab1->currentIndex() != 1 || !grdDatos->Visible()) return;
  // The same offset as in AplicaColumnasDensidad. The two must be changed together, or a click
  // would act on a different column from the one set at loading.
  const int columna = indice + (optClase->isChecked() ? 2 : 1);
  chkDensidad[indice]->isChecked() ? grdDatos->MuestraColumna(columna) : grdDatos->OcultaColumna(columna);
}

void ExistenciasCubiertaArborea::CmdDatosQuercusDasClick() {
  EjecutaCarga([this] {
    if (!HayElegido(CboEstratoQuercusDas)) return;
    const QString estrato = CboEstratoQuercusDas->currentText();
    if (CargaTabla(grdDatos, QStringLiteral("T304"), QStringLiteral("Estrato=?"), {estrato}) != 0) return;
    const QString titulo = grdDatos->TituloCaption();
    BarraEstado::PonTexto(4, titulo);
    grdDatos->setTop(950);
    grdDatos->setAnchoColumnas(750);
    // Keeps title and stratum on one line, and treats the entry for all the strata like
    // CmdDatosEstratosQuercusClick does.
    grdDatos->setTituloCaption(estrato == kTodos ? titulo + ". " + estrato : titulo + ". Estrato " + estrato);
    grdDatos->setAjusteTabla(8);
    grdDatos->setVisible(true);
    grdDatos->setAnchoPrimeraColumna(4000);
  });
}

// --- dendrometric indicators ------------------------------------------------------------------

void ExistenciasCubiertaArborea::DendroClick(const Dendrometrico& d) {
  // d is an entry of dendro_ and is captured by reference, so the list must not be altered while
  // the handler runs.
  EjecutaCarga([this, &d] {
    if (d.panelSiempre) BarraEstado::PonTexto(4, d.opcion->text());
    // Shows the frame of this option and hides the other three in one pass. Entries are compared
    // by address, so d has to be the element of dendro_ itself; with a copy, no frame would match
    // and all four would be hidden.
    for (const Dendrometrico& otro : dendro_) otro.marco->setVisible(&otro == &d);
    grdDatos->setVisible(false);
    DoEvents();
    // The list is filled once and kept while it shows a text.
    if (!d.lista->currentText().isEmpty()) return;
    // For the three options without panelSiempre, panel 4 is written when the list is filled. A
    // later click with a text still in the list returns before this line.
    if (!d.panelSiempre) BarraEstado::PonTexto(4, d.opcion->text());
    // A table name cannot be a query parameter, so it is placed in the text. It comes from the
    // constants in CreaDendrometricos and not from anything typed.
    LlenaLista(d.lista, QStringLiteral("SELECT DISTINCT Especie FROM %1 ORDER BY Especie").arg(d.tabla),
               QStringLiteral("Especie"));
    // LlenaLista ends on the last species; here the first is chosen instead. The count is tested
    // because an empty table leaves no entry 0 to select.
    if (d.lista->count() > 0) {
      d.lista->setListIndex(0);
      d.lista->setEditText(d.lista->itemText(0));
    }
  });
}

// Loads the table of the option for the species on show. The width, the form of the title and the
// boxes come from d, so the four options share this code. The boxes are applied at the end, on the
// table already visible.
void ExistenciasCubiertaArborea::DendroDatosClick(const Dendrometrico& d) {
  EjecutaCarga([this, &d] {
    if (!HayElegido(d.lista)) return;
    const QString especie = d.lista->currentText();
    if (CargaTabla(grdDatos, d.tabla, QStringLiteral("Especie=?"), {especie}) != 0) return;
    const QString titulo = grdDatos->TituloCaption();
    BarraEstado::PonTexto(4, titulo);
    grdDatos->setTop(1560);
    grdDatos->setAnchoColumnas(d.anchoColumnas);
    // The option for height by quality gives "title. species" on one line; for the other three the
    // species goes on a second line.
    grdDatos->setTituloCaption(d.sufijoEnLinea ? titulo + ". " + especie : titulo + "." + kCRLF + especie);
    grdDatos->setAjusteTabla(8);
    grdDatos->setVisible(true);
    AplicaColumnasVisibles(d.casillas);
  });
}

// --- equations --------------------------------------------------------------------------------

void ExistenciasCubiertaArborea::cboEspecieEcuacionClick() {
  // A new species makes the parameter, the form and the equation on show out of date, so all three
  // are emptied before the parameters of that species are read.
  Protege([this] {
    cboForma->Clear();
    cboParametro->Clear();
    lblModelo->clear();
    RellenaCombo(cboParametro, Globales::ConexionBD,
                 QStringLiteral("SELECT DISTINCT Parametro FROM T401Datos WHERE Especie=?"),
                 QStringLiteral("Parametro"), {cboEspecieEcuacion->currentText()});
  });
}

void ExistenciasCubiertaArborea::cboParametroClick() {
  // Empties what depends on the parameter and lists the forms for the species and parameter chosen
  // above, in the order given by the field Orden and not by the alphabet.
  Protege([this] {
    cboForma->Clear();
    lblModelo->clear();
    RellenaCombo(cboForma, Globales::ConexionBD,
                 QStringLiteral("SELECT Forma FROM T401Datos WHERE Especie=? AND Parametro=? ORDER BY Orden"),
                 QStringLiteral("Forma"), {cboEspecieEcuacion->currentText(), cboParametro->currentText()});
  });
}

void ExistenciasCubiertaArborea::cboFormaClick() {
  EjecutaCarga([this] {
    // An empty choice ends here and leaves the formula and the units as they are.
    if (cboForma->currentText().isEmpty()) return;
    ado::Recordset rs;
    AbreRecordset(Globales::ConexionBD, rs,
                  QStringLiteral("SELECT Modelo, a, b, c, d, p, q, r, Dnm FROM T401Datos "
                                 "WHERE Especie=? AND Parametro=? AND Forma=?"),
                  3,
                  {cboEspecieEcuacion->currentText(), cboParametro->currentText(), cboForma->currentText()});
    // The first row is copied before the recordset is closed, because MuestraFormula opens another
    // one and works from the copy. Without a matching row the list stays empty, which
    // MuestraFormula takes to mean that there is no equation.
    QVariantList fila;
    if (!rs.eof())
      for (int i = 0; i < rs.fieldCount(); ++i) fila << rs.value(i);
    rs.close();
    MuestraFormula(fila);
    LblUds->setText(kUnidades);
    LblUds->resize(LblUds->width(), twips::toPixels(2000));
    // The label paints its own background in the green of the tabs. The units are shown after
    // MuestraFormula whether or not it found an equation.
    LblUds->setAutoFillBackground(true);
    QPalette p = LblUds->palette();
    p.setColor(QPalette::Window, Colores::VerdeOscuro);
    LblUds->setPalette(p);
    LblUds->show();
  });
}

// Goes from the row of coefficients to the text on the label: the model name in position 0 finds
// the expression in T401Modelos, and FormulaModelo joins the two. Each step that yields nothing
// ends in sinFormula, so an earlier equation does not stay beside a new choice.
void ExistenciasCubiertaArborea::MuestraFormula(const QVariantList& fila) {
  // A form without a model row, or a model without a rule, leaves no equation on show.
  auto sinFormula = [this] {
    lblModelo->clear();
    lblModelo->hide();
  };
  // The empty list has to be tested first, since fila[0] does not exist in it. A Null model is
  // treated the same way.
  if (fila.isEmpty() || fila[0].isNull()) return sinFormula();
  ado::Recordset rs;
  AbreRecordset(Globales::ConexionBD, rs, QStringLiteral("SELECT Expresion FROM T401Modelos WHERE Modelo=?"),
                3, {fila[0].toString()});
  if (rs.eof()) return sinFormula();
  const QString expresion = rs.value(0).toString();
  rs.close();
  // The whole row is passed, in the order of the SELECT in cboFormaClick: Modelo at 0, a to d at 1
  // to 4, p, q and r at 5 to 7, and Dnm at 8. Changing the order of those fields would change the
  // values that reach the formula.
  const QString formula = FormulaModelo(fila, expresion);
  if (formula.isEmpty()) return sinFormula();
  lblModelo->setText(formula);
  lblModelo->show();
}
