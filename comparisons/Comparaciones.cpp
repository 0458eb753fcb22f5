/*
 * Builds and runs a window that compares the VXA2 and VXA3 inventories on three tabs, showing
 * database tables in grids, two pictures and a chart. The constructor creates the widgets first
 * and connects them last. After that, an option either loads its table at once or fills a list,
 * and a button or a pick in the list then loads the rows for the chosen value. The results share
 * one area of the window, so handlers hide old results before showing new ones. Options marked
 * from code have their signals blocked, so the code that marks one must also call its handler.
 */
#include "comparisons/Comparaciones.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "comparisons/PanelOpciones.h"
#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/caseless_path.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/chart/chart.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/multi_row_tab_widget.h"
#include "platform/controls/wrapping_button.h"
#include "platform/grid/TablaVXA3.h"

namespace {

const QColor kVerdeOscuro(0, 64, 0);
const QString kVXA3 = QStringLiteral("VXA3");
// Compared with the text of the species lists on the first tab: the chart there draws a single
// species, so this entry is answered with kConcreta instead of a load.
const QString kTodas = QStringLiteral("Todas las especies");
const QString kConcreta = QStringLiteral("Debe seleccionar una especie en concreto.");
// The tab rows take the top of each tab control; its pages start this far below the designed tops.
constexpr int kCabeceraTabs = 480;

// One option of the dendrometric tab. The position in kDendro is also the position in optDendro
// and the index passed to Dendro(), so the entries and the buttons must stay in step.
struct Dendrometrica {
  const char* caption;
  const char* tabla;
  // Column that fills the species list. VerDendro() does not read it but works the column out
  // again from the table name, so a changed column has to be changed there too.
  const char* columna;
};
const Dendrometrica kDendro[] = {
    {"Cantidad de pies remedidos por especie, forma de cubicación y calidad", "T920", "Especie"},
    {"Datos de los pies remedidos por especie, árbol y clase diamétrica", "T921", "Especie"},
    {"Datos de los pies remedidos por especie, árbol y diámetro normal", "T922", "Especie"},
    {"Medias aritméticas y desviaciones típicas de los valores de los incrementos en el periodo entre "
     "inventarios",
     "T924", "EspecieVxa"},
};

// Tops and heights of the options in each panel's content (twips); option 5 is hidden.
struct Sitio {
  int left, top, height;
};
// The index is the option number, so each of these arrays needs one entry for each entry of
// OpcionesDaso(); CreaPestanaDaso() reads them up to that size. Entry 5 lies across its neighbours
// (top 600, while option 0 runs from 120 to 855), which does no harm only because that option
// stays hidden.
const Sitio kSitiosVXA2[] = {{120, 120, 735},  {120, 1080, 615}, {120, 1920, 615}, {120, 2760, 615},
                             {120, 3480, 735}, {1200, 600, 615}, {120, 4320, 615}, {120, 5040, 735}};
const Sitio kSitiosVXA3[] = {{120, 120, 735},  {120, 1080, 615}, {120, 1920, 615}, {120, 2760, 615},
                             {120, 3600, 735}, {2160, 600, 615}, {120, 4440, 855}, {120, 5280, 735}};

QFont Negrita(double puntos) {
  QFont f;
  f.setPointSizeF(puntos);
  f.setBold(true);
  return f;
}

// Changes only the italic flag of a copy of the current font, so the list keeps its family, size
// and weight.
void Cursiva(ComboBox* c, bool on) {
  QFont f = c->font();
  f.setItalic(on);
  c->setFont(f);
}

// The outer tab control keeps the system's colours, not the window's green.
void SistemaEn(QWidget* tabs) {
  QPalette sistema = QApplication::palette();
  sistema.setResolveMask(~QPalette::ResolveMask(0));  // every role set, none inherited
  tabs->setPalette(sistema);
  tabs->setAutoFillBackground(true);
}

// A frame without border: only the window's green behind its controls.
QWidget* SinBorde(const char* nombre, QWidget* padre) {
  auto* f = new QWidget(padre);
  f->setObjectName(QString::fromLatin1(nombre));
  Colores::Pinta(f, kVerdeOscuro, Qt::white);
  return f;
}

// Unmarks an option without running its Click.
void Desmarca(QRadioButton* o) {
  // Returning early leaves an option that is already clear untouched, so callers can run this on
  // options in any state.
  if (!o->isChecked()) return;
  const QSignalBlocker b(o);
  // Qt does not let the checked button of an exclusive group be unchecked directly, as the group
  // must keep one choice. Exclusivity is therefore lifted for the change and restored straight
  // after, which can leave the group with nothing marked.
  o->setAutoExclusive(false);
  o->setChecked(false);
  o->setAutoExclusive(true);
}

// Marks an option without running its Click; the caller runs the handling itself.
void Marca(QRadioButton* o) {
  // The blocker silences only this option and only until the function returns, so later clicks by
  // the user are reported as usual.
  const QSignalBlocker b(o);
  o->setChecked(true);
}

// Counts go to the chart in thousands, rounded to a whole number first (halves to the even one).
QString TextoGrafico(const QVariant& v, bool cuenta) {
  // A null becomes an empty text rather than zero, so the chart does not receive a value that the
  // table does not hold.
  if (v.isNull()) return {};
  bool ok = false;
  double x = v.toDouble(&ok);
  // A second try for texts with a decimal comma: "12,5" fails the first conversion, becomes "12.5"
  // and is read as 12.5. A value that fails both tries raises error 13, which the callers of
  // LlenaGrafico() catch and show.
  if (!ok) x = v.toString().replace(u',', u'.').toDouble(&ok);
  if (!ok) throw RunTimeError(13, QStringLiteral("Comparaciones"), QStringLiteral("No coinciden los tipos"));
  // With cuenta set, 2500.5 is rounded to 2500 and sent as "2.5", and 12345 is sent as "12.345".
  // Without it the value keeps its decimals and its scale, as the proportions need.
  if (cuenta) x = std::nearbyint(x) / 1000.0;
  return QString::number(x, 'g', 15);
}

// Runs its callback when the focus leaves the list for another control of the window (not for the
// list's own drop-down), before the list itself reacts.
class AlSalir : public QObject {
 public:
  AlSalir(QObject* padre, std::function<void()> valida) : QObject(padre), valida_(std::move(valida)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) {
      const auto razon = static_cast<QFocusEvent*>(e)->reason();
      // Opening a drop-down and switching to another window also take the focus away, but the user
      // has not finished with the list then, so those two reasons do not run the callback.
      if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) valida_();
    }
    // The event is passed on, not consumed, so the list still does its own work on losing the
    // focus, after the callback has run.
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> valida_;
};

}  // namespace

// The options of both dasometric panels, built once on the first call and then shared. An option's
// index is used for its button, its place in kSitiosVXA2 and kSitiosVXA3, and its handling in
// Daso(), where 5, 6 and 7 are special cases; reordering the list means changing all of these. A
// null second caption means that both panels show the first one.
const QList<Comparaciones::OpcionDaso>& Comparaciones::OpcionesDaso() {
  static const QList<OpcionDaso> o = {
      {"Cambios por estrato, especie y unidad de superficie de CANT. P. MA. Método PZT SC", nullptr, "T933",
       "T943"},
      {"Cambios por estrato, especie y unidad de superficie de CANT. P. MA. Método KRUL", nullptr, "T934",
       "T944"},
      {"Cambios por estrato, especie y unidad de superficie de VCC. Método PZT SC", nullptr, "T935", "T945"},
      {"Cambios por estrato, especie y unidad de superficie de VCC. Método KRUL", nullptr, "T936", "T946"},
      {"Relación entre los datos de las parcelas repetidas y los del total de levantadas en el VXA2", nullptr,
       "T937", "T947"},
      {"Cambios por clase diamétrica y especie de CANT. P. MA., VCC", nullptr, "", ""},
      {"QOLTAR2. Datos de existencias para todas las especies por estrato",
       "QOLTAR3. Datos de existencias para todas las especies por estrato", "T938", "T948"},
      {"Resultados de los distintos grupos del VXA2", "Resultados de los distintos grupos del VXA3", "T2001",
       "T3001"},
  };
  return o;
}

// Builds the condition and its bound value for a text picked in the list. "03" reads as the number
// 3 and gives "WHERE VAL(Estrato)=?" with 3, while a species name gives "WHERE Especie=?" with the
// text as it came. Only the column name goes into the SQL text, since a name cannot be bound as a
// parameter.
Comparaciones::Filtro Comparaciones::FiltroLista(const QString& columna, const QString& texto) {
  QString t = texto.trimmed();
  // The comma is changed only in the copy used for the number test; when the text is not a number,
  // the comparison uses the original, spaces and commas included.
  t.replace(u',', u'.');
  bool ok = false;
  const double numero = t.toDouble(&ok);
  // Only a number can have been padded; VAL reads "3", "03" and a stored 3 alike.
  if (ok) return {QStringLiteral("WHERE VAL(%1)=?").arg(columna), {numero}};
  return {QStringLiteral("WHERE %1=?").arg(columna), {texto}};
}

// The order matters: the pages and results are created first and the signals connected afterwards,
// so that adding tabs and choosing the initial ones does not run handlers that use widgets not yet
// created.
Comparaciones::Comparaciones(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Comparaciones, parent) {
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("COMPARACIÓN DE INVENTARIOS"), 9.75);
  Coloca(Titulo1, 90, 15, 3720, 495);

  SSTab1 = new MultiRowTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  // One tab a row, so that each caption reads whole.
  SSTab1->setTabsPerRow(1);
  SistemaEn(SSTab1);
  Coloca(SSTab1, 90, 495, 3735, 7305);
  auto* p0 = new QWidget;
  auto* p1 = new QWidget;
  auto* p2 = new QWidget;
  for (QWidget* p : {p0, p1, p2}) Colores::Pinta(p, kVerdeOscuro, Qt::white);
  SSTab1->addTab(p0, QStringLiteral("Comparación de inventarios"));
  SSTab1->addTab(p1, QStringLiteral("Comparación dendrométrica"));
  SSTab1->addTab(p2, QStringLiteral("Comparación dasométrica"));
  SSTab1->setCurrentIndex(0);
  // Created before the pages, although nothing shows in these widgets until a handler loads a
  // table; the tab order at the end of the constructor also needs the grids to exist.
  CreaResultados();
  CreaPrimeraPestana(p0);
  CreaPestanaDendro(p1);
  CreaPestanaDaso(p2);

  connect(SSTab1, &MultiRowTabWidget::tabChanged, this, [this](int, int) { SSTab1Click(); });
  ConectaOpcion(optSuperficie, [this] { Superficies(); });
  ConectaOpcion(optBiomasa, [this] { Biomasa(); });
  ConectaOpcion(optCantidad, [this] { Cantidad(); });
  ConectaOpcion(optCantidadCP, [this] { CantidadCP(); });
  ConectaOpcion(optCotejoCP, [this] { CotejoCP(); });
  ConectaOpcion(optPiesMenores, [this] { Pies(true); });
  ConectaOpcion(optPiesMayores, [this] { Pies(false); });
  connect(CmdDatos, &QPushButton::clicked, this, [this] { VerCantidad(); });
  connect(cmdDatos2, &QPushButton::clicked, this, [this] { VerProporcion(); });
  connect(cboEspecie, &ComboBox::KeyPress, this,
          [this](int& tecla) { AutoCompletaCombo(cboEspecie, tecla); });
  // Leaving the species list clears both options above it. VerCantidad() reads the list and not
  // the options, so its button still works after that.
  cboEspecie->installEventFilter(new AlSalir(this, [this] {
    Desmarca(optCantidadCP);
    Desmarca(optCotejoCP);
  }));
  // Leaving the list with a typed text that equals an item makes the list report it as picked;
  // only a pick loads.
  cboDaso->installEventFilter(new AlSalir(this, [this] {
    // CargaDaso() ignores picks while this flag is set. The filter runs before the list handles
    // the loss of focus, so the flag is already up when the list reports the typed text.
    saliendoDaso_ = true;
    // A zero timer fires once control is back in the event loop, after the list has finished with
    // the focus event. Passing the window as context drops the call if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { saliendoDaso_ = false; });
  }));
  // The index is captured by value, so each button keeps its own number after the loop has ended.
  for (int i = 0; i < optDendro.size(); ++i) ConectaOpcion(optDendro[i], [this, i] { Dendro(i); });
  connect(cmdDendro, &QPushButton::clicked, this, [this] { VerDendro(); });
  connect(SSTab2, &MultiRowTabWidget::tabChanged, this, [this](int, int) { SSTab2Click(); });
  // One index serves both lists because CreaPestanaDaso() gives each panel the same number of
  // options.
  for (int i = 0; i < optDasoVXA2.size(); ++i) {
    ConectaOpcion(optDasoVXA2[i], [this, i] { Daso(0, i); });
    ConectaOpcion(optDaso[i], [this, i] { Daso(1, i); });
  }
  connect(cboDaso, &QComboBox::activated, this, [this](int) { CargaDaso(); });
  connect(cmdEstratosVXA2, &QToolButton::clicked, this, [this] { Estratos(); });

  // The tab control first, so the first focus marks no option.
  QList<QWidget*> orden = {SSTab1,   optSuperficie, optBiomasa,     optCantidad,    optCantidadCP, cboEspecie,
                           CmdDatos, optCotejoCP,   optPiesMenores, optPiesMayores, cboEspecie2,   cmdDatos2};
  for (QRadioButton* o : optDendro) orden << o;
  orden << cboDendro << cmdDendro << SSTab2;
  for (QRadioButton* o : optDasoVXA2) orden << o;
  for (QRadioButton* o : optDaso) orden << o;
  orden << cboDaso << cmdEstratosVXA2 << grdDatos << grdDatos2 << grdDatos3 << grdDatos4;
  // Qt sets the tab order by pairs, so each widget is linked to the one before it; a control added
  // to the window needs its place in this list to be reached in sequence.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

// Creates the result area to the right of the tabs. The three frames lie almost exactly on top of
// each other, and so does grdDatos4, which the dendrometric and dasometric tabs share. Handlers
// must therefore hide what was there before, or one result would cover another.
void Comparaciones::CreaResultados() {
  fraSuperficie =
      CreaMarco(QStringLiteral("fraSuperficie"), QStringLiteral("901.Comparación de superficies por uso"));
  Coloca(fraSuperficie, 3960, 120, 7815, 6975);
  grdDatos = CreaRejilla(QStringLiteral("grdDatos"));
  grdDatos->setParent(fraSuperficie);
  Coloca(grdDatos, 120, 240, 7605, 2595);
  // Left without a place or size here: Superficies() sets both from the grid once the table is
  // loaded.
  Image1 = new QLabel(fraSuperficie);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setVisible(false);

  fraBiomasa = CreaMarco(QStringLiteral("fraBiomasa"), QString());
  Coloca(fraBiomasa, 3960, 120, 7815, 6975);
  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  grdDatos2->setParent(fraBiomasa);
  Coloca(grdDatos2, 120, 240, 7680, 2775);
  Image2 = new QLabel(fraBiomasa);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Coloca(Image2, 240, 3060, 7170, 3825);
  Image2->setVisible(false);

  fraCantidad = CreaMarco(QStringLiteral("fraCantidad"), QString());
  QFont pequena(QStringLiteral("Small Fonts"));
  pequena.setPointSizeF(6);
  pequena.setBold(true);
  fraCantidad->setFont(pequena);
  Coloca(fraCantidad, 3960, 360, 7800, 6735);
  grdDatos3 = CreaRejilla(QStringLiteral("grdDatos3"));
  grdDatos3->setParent(fraCantidad);
  Coloca(grdDatos3, 120, 240, 7665, 2325);
  MSChart3 = new Chart(fraCantidad);
  MSChart3->setObjectName(QStringLiteral("MSChart3"));
  // Stored design: two series and the category axis title, which the loads keep.
  MSChart3->setColumnCount(2);
  // Setting the column selects the series that the next label applies to, so each setColumn() has
  // to come right before its setColumnLabel().
  MSChart3->setColumn(1);
  MSChart3->setColumnLabel(QStringLiteral("VXA2"));
  MSChart3->setColumn(2);
  MSChart3->setColumnLabel(QStringLiteral("VXA3"));
  MSChart3->setCategoryAxisTitle(QStringLiteral("Clase diamétrica (cm)"));
  MSChart3->setShowLegend(true);
  Coloca(MSChart3, 120, 2640, 7575, 3960);
  MSChart3->setVisible(false);

  grdDatos4 = CreaRejilla(QStringLiteral("grdDatos4"));
  Coloca(grdDatos4, 4080, 240, 7575, 5085);
  grdDatos4->setVisible(false);
}

// Builds the page of the first tab: three main options on top and, below them, the frame that
// belongs to "Cantidad de pies". That frame holds two separate paths, optCantidadCP with
// cboEspecie and CmdDatos, and optCotejoCP with the options in fraPies, cboEspecie2 and cmdDatos2.
// The two button names differ in the case of the first letter as well as in the number.
void Comparaciones::CreaPrimeraPestana(QWidget* pagina) {
  // Designed tops count from the top of the tab control, and the page begins lower down, so this
  // is taken off each one: 600 becomes 120 and 1800 becomes 1320.
  const int d = kCabeceraTabs;
  Frame4 = SinBorde("Frame4", pagina);
  Coloca(Frame4, 240, 600 - d, 3255, 1140);
  optSuperficie = CreaOpcion(QStringLiteral("optSuperficie"), QStringLiteral("Superficies (ha)"), Frame4);
  Coloca(optSuperficie, 240, 135, 2655, 240);
  optBiomasa =
      CreaOpcion(QStringLiteral("optBiomasa"), QStringLiteral("Biomasa principal  (VCC m³)"), Frame4);
  Coloca(optBiomasa, 240, 450, 2952, 240);
  optCantidad = CreaOpcion(QStringLiteral("optCantidad"), QStringLiteral("Cantidad de pies"), Frame4);
  Coloca(optCantidad, 240, 765, 2655, 240);

  fraCantidadOpt = CreaMarco(QStringLiteral("fraCantidadOpt"), QStringLiteral("Cantidad de pies"), pagina);
  Coloca(fraCantidadOpt, 240, 1800 - d, 3255, 4545);
  auto opcion = [this](const char* nombre, const char* texto, QWidget* padre) {
    auto* o = new WrappingRadioButton(QString::fromUtf8(texto), padre);
    o->setObjectName(QString::fromLatin1(nombre));
    o->setFont(Negrita(8.25));
    Colores::Pinta(o, kVerdeOscuro, Qt::white);
    o->setCursor(Qt::WhatsThisCursor);
    o->installEventFilter(this);
    return o;
  };
  optCantidadCP = opcion("optCantidadCP", "Cantidad de pies por clase diamétrica", fraCantidadOpt);
  Coloca(optCantidadCP, 90, 285, 3015, 435);
  auto etiqueta = [](const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(QStringLiteral("Especie"), padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(Negrita(8.25));
    Colores::Pinta(l, kVerdeOscuro, Qt::white);
    return l;
  };
  auto lista = [](const char* nombre, QWidget* padre) {
    auto* c = new ComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    Cursiva(c, true);
    return c;
  };
  Coloca(etiqueta(QStringLiteral("lblEspecie0"), fraCantidadOpt), 120, 750, 2010, 285);
  cboEspecie = lista("cboEspecie", fraCantidadOpt);
  Coloca(cboEspecie, 120, 1020, 2010, 315);
  CmdDatos = CreaBotonTabla(QStringLiteral("CmdDatos"), QStringLiteral("V&er datos"), fraCantidadOpt);
  CmdDatos->setToolTip(QStringLiteral("Visualiza los datos"));
  Coloca(CmdDatos, 2220, 705, 915, 750);
  optCotejoCP =
      opcion("optCotejoCP", "Cotejo de la curva de distribución diamétrica de los pies", fraCantidadOpt);
  Coloca(optCotejoCP, 90, 1770, 3015, 570);
  fraPies = CreaMarco(QStringLiteral("fraPies"), QString(), fraCantidadOpt);
  Coloca(fraPies, 270, 2370, 1935, 975);
  optPiesMenores = CreaOpcion(QStringLiteral("optPiesMenores"), QStringLiteral("Todos los pies"), fraPies);
  Coloca(optPiesMenores, 120, 180, 1695, 375);
  optPiesMayores = CreaOpcion(QStringLiteral("optPiesMayores"), QStringLiteral("Pies Mayores"), fraPies);
  Coloca(optPiesMayores, 120, 600, 1695, 255);
  // The options are disabled one by one as well as through their frame. In Qt a child disabled
  // explicitly stays so when its parent is enabled, which is why CotejoCP() enables all three.
  fraPies->setEnabled(false);
  optPiesMenores->setEnabled(false);
  optPiesMayores->setEnabled(false);
  Coloca(etiqueta(QStringLiteral("lblEspecie1"), fraCantidadOpt), 120, 3465, 2010, 285);
  cboEspecie2 = lista("cboEspecie2", fraCantidadOpt);
  Coloca(cboEspecie2, 120, 3735, 2010, 315);
  cmdDatos2 = CreaBotonTabla(QStringLiteral("cmdDatos2"), QStringLiteral("V&er datos"), fraCantidadOpt);
  cmdDatos2->setToolTip(QStringLiteral("Visualiza los datos"));
  Coloca(cmdDatos2, 2220, 3405, 915, 750);
}

// Builds the second tab: the options from kDendro, then one species list and one button that serve
// whichever option is marked. The list is filled by Dendro(), not here.
void Comparaciones::CreaPestanaDendro(QWidget* pagina) {
  const int d = kCabeceraTabs;
  QWidget* Frame1 = SinBorde("Frame1", pagina);
  Coloca(Frame1, 240, 600 - d, 3255, 3225);
  for (int i = 0; i < 4; ++i) {
    auto* o = new WrappingRadioButton(QString::fromUtf8(kDendro[i].caption), Frame1);
    o->setObjectName(QStringLiteral("optDendro%1").arg(i));
    o->setFont(Negrita(7.5));
    Colores::Pinta(o, kVerdeOscuro, Qt::white);
    o->setCursor(Qt::WhatsThisCursor);
    o->installEventFilter(this);
    // The options are stacked 780 twips apart, so option 2 starts at 120 + 2 * 780 = 1680.
    Coloca(o, 120, 120 + i * 780, 3015, i == 3 ? 900 : 735);
    optDendro << o;
  }
  QWidget* Frame3 = SinBorde("Frame3", pagina);
  Coloca(Frame3, 240, 3960 - d, 3255, 2355);
  auto* l = new QLabel(QStringLiteral("Especie"), Frame3);
  l->setObjectName(QStringLiteral("lblEspecie2"));
  l->setAlignment(Qt::AlignCenter);
  l->setFont(Negrita(8.25));
  Colores::Pinta(l, QColor(0, 128, 0), Qt::white);
  Coloca(l, 165, 465, 2925, 285);
  cboDendro = new ComboBox(Frame3);
  cboDendro->setObjectName(QStringLiteral("cboDendro"));
  Cursiva(cboDendro, true);
  Coloca(cboDendro, 165, 765, 2925, 315);
  cmdDendro = CreaBotonTabla(QStringLiteral("cmdDendro"), QStringLiteral("&Ver datos"), Frame3);
  Coloca(cmdDendro, 1200, 1320, 975, 855);
}

// Builds the third tab: a nested tab control with one panel of options for each inventory, and
// below it a frame with the list and the strata button that both panels share.
void Comparaciones::CreaPestanaDaso(QWidget* pagina) {
  const int d = kCabeceraTabs;
  SSTab2 = new MultiRowTabWidget(pagina);
  SSTab2->setObjectName(QStringLiteral("SSTab2"));
  SSTab2->setTabsPerRow(2);
  Coloca(SSTab2, 120, 600 - d, 3495, 4575);
  panelVXA2 = new PanelOpciones(QStringLiteral("VXA2"), 6855);
  panelVXA3 = new PanelOpciones(QStringLiteral("VXA3"), 7095);
  for (int panel = 0; panel < 2; ++panel) {
    auto* hoja = new QWidget;
    Colores::Pinta(hoja, kVerdeOscuro, Qt::white);
    PanelOpciones* p = panel == 0 ? panelVXA2 : panelVXA3;
    p->setParent(hoja);
    p->move(twips::toPixels(120), twips::toPixels(600 - d));
    // The same loop builds both panels; from here on only the positions, captions and object names
    // depend on which one it is.
    const Sitio* sitios = panel == 0 ? kSitiosVXA2 : kSitiosVXA3;
    for (int i = 0; i < OpcionesDaso().size(); ++i) {
      const OpcionDaso& od = OpcionesDaso()[i];
      // The VXA3 panel uses its own caption where there is one, which is the case for options 6
      // and 7, and otherwise the common one.
      const char* caption = panel == 1 && od.captionVXA3 ? od.captionVXA3 : od.caption;
      auto* o = new WrappingRadioButton(QString::fromUtf8(caption), p->Contenido());
      o->setObjectName(QStringLiteral("%1%2").arg(panel == 0 ? "optDasoVXA2" : "optDaso").arg(i));
      o->setFont(Negrita(7));
      Colores::Pinta(o, kVerdeOscuro, Qt::white);
      o->setCursor(Qt::WhatsThisCursor);
      o->installEventFilter(this);
      Coloca(o, sitios[i].left, sitios[i].top, 2835, sitios[i].height);
      // Option 5 is created although it is not shown: the indexes of the following options stay
      // aligned with the other lists, and SSTab1Click() marks it to leave a panel without a
      // visible choice.
      if (i == 5) o->setVisible(false);
      (panel == 0 ? optDasoVXA2 : optDaso) << o;
    }
    SSTab2->addTab(hoja, panel == 0 ? QStringLiteral("Estratos VXA2") : QStringLiteral("Estratos VXA3"));
  }
  // Starts on the VXA3 page. SSTab2 is not connected yet, so this loads nothing.
  SSTab2->setCurrentIndex(1);

  Frame5 = SinBorde("Frame5", pagina);
  Coloca(Frame5, 120, 5280 - d, 3495, 1095);
  lblEspecie3 = new QLabel(QStringLiteral("Especie"), Frame5);
  lblEspecie3->setObjectName(QStringLiteral("lblEspecie3"));
  lblEspecie3->setFont(Negrita(8.25));
  Colores::Pinta(lblEspecie3, kVerdeOscuro, Qt::white);
  Coloca(lblEspecie3, 240, 240, 1875, 240);
  cboDaso = new ComboBox(Frame5);
  cboDaso->setObjectName(QStringLiteral("cboDaso"));
  Cursiva(cboDaso, true);
  Coloca(cboDaso, 240, 480, 1695, 315);
  cmdEstratosVXA2 = CreaBotonEstratos(QStringLiteral("cmdEstratosVXA2"), QStringLiteral("&Estratos VXA2"));
  // Which strata window opens depends on the sub-tab.
  disconnect(cmdEstratosVXA2, &QToolButton::clicked, nullptr, nullptr);
  // The constructor connects Estratos() after this function returns, so the disconnection above
  // does not remove that handler.
  cmdEstratosVXA2->setParent(Frame5);
  // Wider than designed, so that "Estratos VXA2" reads whole.
  Coloca(cmdEstratosVXA2, 1995, 240, 1440, 735);
}

// --- the window as a whole ---

void Comparaciones::InicializaAmbito() {
  {
    Hourglass reloj;
    PonTooltipsOpciones();
    Globales::ConsultaActual.clear();
    BarraEstado::PonTexto(2, QStringLiteral("Comparación de inventarios"));
    BarraEstado::PonTexto(3, QString());
    BarraEstado::PonTexto(4, QString());
    // The address of the flag is passed, not its current value. grdDatos4 is not among these grids
    // and does not get either setting here.
    for (TablaVXA3* g : {grdDatos2, grdDatos3, grdDatos}) {
      g->setOpcionCarga(false);
      g->setExportacionActiva(&Globales::ExcelDisponible);
    }
    // The reset below takes two forms because a tab control reports only a change of tab: on tab 0
    // the handler is called directly, and from another tab the change itself calls it. Calling it
    // in both cases would load the surfaces twice.
    OcultaResultados();
    // Every activation ends on the first tab with the surfaces on show, whichever tab it finds.
    if (SSTab1->currentIndex() == 0)
      SSTab1Click();
    else
      SSTab1->setCurrentIndex(0);
  }
}

void Comparaciones::OcultaResultados() {
  fraSuperficie->setVisible(false);
  fraCantidad->setVisible(false);
  fraBiomasa->setVisible(false);
  grdDatos4->setVisible(false);
}

// Blocks both species paths of the first tab. Cantidad() and CotejoCP() start from this state, and
// the suboption chosen next enables only the controls that it needs.
void Comparaciones::DeshabilitaEspecies() {
  fraPies->setEnabled(false);
  cboEspecie->setEnabled(false);
  cboEspecie2->setEnabled(false);
  CmdDatos->setEnabled(false);
  cmdDatos2->setEnabled(false);
}

// Fills a list with the distinct values of a column as they are stored. The table and column go
// into the SQL as text because names cannot be bound, and the calls here pass names fixed in the
// code.
void Comparaciones::RellenaComboDistintos(const QString& tabla, ComboBox* combo, const QString& campo) {
  RellenaCombo(combo, Globales::ConexionBD,
               QStringLiteral("SELECT DISTINCT %1 FROM [%2] ORDER BY %1").arg(campo, tabla), campo);
}

// Lists the numeric values of a column instead of its texts, so "03" and "3" give a single entry
// and 2 comes before 10. The expression has no column name of its own, hence the alias c, which is
// also the field the list is filled from.
void Comparaciones::RellenaComboValores(const QString& tabla, ComboBox* combo, const QString& campo) {
  RellenaCombo(combo, Globales::ConexionBD,
               QStringLiteral("SELECT DISTINCT(VAL(%1)) AS c FROM [%2] ORDER BY 1").arg(campo, tabla),
               QStringLiteral("c"));
}

void Comparaciones::PonTooltipsOpciones() {
  for (const QList<QRadioButton*>* a : {&optDaso, &optDasoVXA2})
    for (QRadioButton* o : *a) o->setToolTip(o->text());
}

// Starts each tab from the same point: results hidden, its default option marked and that option's
// handler called. Marca() blocks the signal, so the explicit call is what loads the data, and it
// runs once.
void Comparaciones::SSTab1Click() {
  OcultaResultados();
  switch (SSTab1->currentIndex()) {
    case 0:
      grdDatos->setVisible(false);
      BarraEstado::PonTexto(3, QStringLiteral("Inventarios"));
      BarraEstado::PonTexto(4, QString());
      Marca(optSuperficie);
      Superficies();
      break;
    case 1:
      grdDatos->setVisible(false);
      BarraEstado::PonTexto(3, QStringLiteral("Dendrométrica"));
      BarraEstado::PonTexto(4, QString());
      Marca(optDendro[0]);
      Dendro(0);
      break;
    case 2:
      grdDatos->setVisible(false);
      BarraEstado::PonTexto(3, QStringLiteral("Dasométrica"));
      BarraEstado::PonTexto(4, QString());
      // The hidden option clears any visible choice of the second-edition panel; it loads nothing.
      Marca(optDasoVXA2[5]);
      // Goes through the nested tabs' own handler, so the outer tab opens with whichever inner
      // page was left current.
      SSTab2Click();
      break;
  }
}

// --- first tab ---

void Comparaciones::ReiniciaCantidad() {
  // Superficies() and Biomasa() call this to drop what was chosen under "Cantidad de pies". The
  // options are unmarked silently, as running their handlers here would fill lists that are about
  // to be hidden.
  Desmarca(optCantidadCP);
  Desmarca(optCotejoCP);
  fraPies->setEnabled(false);
  optPiesMenores->setEnabled(false);
  optPiesMayores->setEnabled(false);
  Desmarca(optPiesMenores);
  Desmarca(optPiesMayores);
  fraCantidadOpt->setVisible(false);
}

// Loads T901 and its picture on the first tab. It is reached from the option itself and also from
// SSTab1Click(), on each return to the tab.
void Comparaciones::Superficies() {
  {
    Hourglass reloj;
    DoEvents();
    try {
      BarraEstado::PonTexto(3, optSuperficie->text().toUpper());
      fraBiomasa->setVisible(false);
      fraCantidad->setVisible(false);
      ReiniciaCantidad();
      // Zero is the result taken as a successful load throughout this code; with any other value
      // the frame stays as it was and no error is raised here.
      if (CargaTabla(grdDatos, QStringLiteral("T901")) == 0) {
        fraSuperficie->setVisible(true);
        fraSuperficie->setTitle(grdDatos->TituloCaption());
        BarraEstado::PonTexto(4, fraSuperficie->title());
        grdDatos->setOpcionCarga(false);
        grdDatos->setAjusteTabla(4);
        grdDatos->setVisible(true);
        grdDatos->setAnchoPrimeraColumna(1100);
        QPixmap imagen(caseless::resolve(Globales::RutaDatos + QStringLiteral("/41-901.bmp")));
        // The grid is already on show at this point, so a missing picture brings up the error
        // message but leaves the table visible.
        if (imagen.isNull())
          throw RunTimeError(53, QStringLiteral("Comparaciones"),
                             QStringLiteral("No se encontró el archivo"));
        Image1->setScaledContents(true);
        Image1->setPixmap(imagen);
        // Set after the column adjustments, so the picture takes the grid's position and width as
        // they are then. By design the grid ends at 240 + 2595 = 2835 twips and the picture starts
        // at 2700, so it has to be raised to lie on top.
        Image1->setGeometry(grdDatos->x(), twips::toPixels(2700), grdDatos->width(), twips::toPixels(4200));
        Image1->setVisible(true);
        Image1->raise();
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

// Does for T902 what Superficies() does for T901. Its picture keeps the place and size given in
// CreaResultados() and is not scaled.
void Comparaciones::Biomasa() {
  {
    Hourglass reloj;
    try {
      BarraEstado::PonTexto(3, optBiomasa->text().toUpper());
      fraSuperficie->setVisible(false);
      fraCantidad->setVisible(false);
      ReiniciaCantidad();
      if (CargaTabla(grdDatos2, QStringLiteral("T902")) == 0) {
        fraBiomasa->setVisible(true);
        fraBiomasa->setTitle(grdDatos2->TituloCaption());
        BarraEstado::PonTexto(4, fraBiomasa->title());
        grdDatos2->setOpcionCarga(false);
        grdDatos2->setAnchoPrimeraColumna(510);
        grdDatos2->setAjusteTabla(5);
        grdDatos2->setVisible(true);
        QPixmap imagen(caseless::resolve(Globales::RutaDatos + QStringLiteral("/41-902.bmp")));
        if (imagen.isNull())
          throw RunTimeError(53, QStringLiteral("Comparaciones"),
                             QStringLiteral("No se encontró el archivo"));
        Image2->setPixmap(imagen);
        Image2->setVisible(true);
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

// Only opens the next level of choice: it shows the frame of suboptions with both species lists
// disabled and reads no table.
void Comparaciones::Cantidad() {
  {
    Hourglass reloj;
    BarraEstado::PonTexto(3, optCantidad->text().toUpper());
    BarraEstado::PonTexto(4, QString());
    fraSuperficie->setVisible(false);
    fraBiomasa->setVisible(false);
    fraCantidadOpt->setVisible(true);
    MSChart3->setVisible(false);
    DeshabilitaEspecies();
  }
  DoEvents();
}

// Switches to the first path: the controls of the other one are disabled and its options cleared
// before the species of T903 are listed. Nothing is shown until CmdDatos is pressed.
void Comparaciones::CantidadCP() {
  {
    Hourglass reloj;
    try {
      fraPies->setEnabled(false);
      fraCantidad->setVisible(false);
      cboEspecie2->setEnabled(false);
      cmdDatos2->setEnabled(false);
      optPiesMenores->setEnabled(false);
      optPiesMayores->setEnabled(false);
      Desmarca(optPiesMenores);
      Desmarca(optPiesMayores);
      MSChart3->setVisible(false);
      cboEspecie->setEnabled(true);
      CmdDatos->setEnabled(true);
      RellenaComboDistintos(QStringLiteral("T903"), cboEspecie, QStringLiteral("Especie"));
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

// Switches to the second path, which needs one more choice: the species list stays disabled until
// Pies() knows which table to list from.
void Comparaciones::CotejoCP() {
  DeshabilitaEspecies();
  fraCantidad->setVisible(false);
  fraPies->setEnabled(true);
  optPiesMenores->setEnabled(true);
  optPiesMayores->setEnabled(true);
  Desmarca(optPiesMenores);
  Desmarca(optPiesMayores);
  MSChart3->setVisible(false);
  grdDatos3->setVisible(false);
}

// Lists the species of the table that matches the marked option. VerProporcion() picks the table
// again from the same two options, so both functions must agree on the pairing.
void Comparaciones::Pies(bool todos) {
  {
    Hourglass reloj;
    try {
      cboEspecie2->setEnabled(true);
      RellenaComboDistintos(todos ? QStringLiteral("T910Todos") : QStringLiteral("T910May"), cboEspecie2,
                            QStringLiteral("Especie"));
      cmdDatos2->setEnabled(true);
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

void Comparaciones::VerCantidad() {
  // Hidden before the checks, so that a refused request does not leave the previous species' chart
  // on show.
  MSChart3->setVisible(false);
  fraCantidad->setEnabled(true);
  const QString especie = cboEspecie->currentText();
  if (especie.isEmpty()) {
    msg::show(QStringLiteral("Seleccione la primero una especie."), msg::Icon::Exclamation, kVXA3);
    return;
  }
  if (especie == kTodas) {
    msg::show(kConcreta, msg::Icon::Exclamation, kVXA3);
    return;
  }
  {
    Hourglass reloj;
    try {
      // The species is bound as a parameter, so quotes or other signs in a name do not alter the
      // statement.
      if (CargaTabla(grdDatos3, QStringLiteral("T903"), QStringLiteral("WHERE Especie=?"), {especie}) == 0) {
        fraCantidad->setVisible(true);
        // The species is added before the caption is read back, so the frame title and the status
        // bar both include it.
        grdDatos3->setTituloCaption(grdDatos3->TituloCaption() + QStringLiteral(". ") + especie);
        fraCantidad->setTitle(grdDatos3->TituloCaption());
        BarraEstado::PonTexto(4, grdDatos3->TituloCaption());
        grdDatos3->setOpcionCarga(false);
        grdDatos3->setAjusteTabla(6);
        grdDatos3->setVisible(true);
        LlenaGrafico(QStringLiteral("T903"), especie, Chart::kBar2d,
                     QStringLiteral("Cantidad de pies  (millones) : ") + especie, true);
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

// The button of the second path. The checks run from the outside in: first that a table was
// chosen, then that there is a species, and then that it is a single one; only when all pass are
// the grid and the chart loaded.
void Comparaciones::VerProporcion() {
  fraCantidad->setEnabled(true);
  {
    Hourglass reloj;
    try {
      // Both stay empty when neither option is marked, and the empty table name is what the first
      // check below looks for.
      QString tabla, prefijo;
      if (optPiesMenores->isChecked()) {
        tabla = QStringLiteral("T910Todos");
        prefijo = QStringLiteral("Proporción de cantidad de pies: ");
      } else if (optPiesMayores->isChecked()) {
        tabla = QStringLiteral("T910May");
        prefijo = QStringLiteral("Proporción de cantidad de pies mayores: ");
      }
      const QString especie = cboEspecie2->currentText();
      if (tabla.isEmpty()) {
        // Nothing to read yet: no table was chosen.
        msg::show(QStringLiteral("Seleccione primero \"Todos los pies\" o \"Pies Mayores\"."),
                  msg::Icon::Exclamation, kVXA3);
      } else if (especie.isEmpty()) {
        msg::show(QStringLiteral("Seleccione primero una especie."), msg::Icon::Exclamation, kVXA3);
      } else if (especie == kTodas) {
        msg::show(kConcreta, msg::Icon::Exclamation, kVXA3);
      } else if (CargaTabla(grdDatos3, tabla, QStringLiteral("WHERE Especie=?"), {especie}) == 0) {
        grdDatos3->setTituloCaption(grdDatos3->TituloCaption() + QStringLiteral(". ") + especie);
        grdDatos3->setOpcionCarga(false);
        fraCantidad->setTitle(grdDatos3->TituloCaption());
        fraCantidad->setVisible(true);
        BarraEstado::PonTexto(4, fraCantidad->title());
        grdDatos3->setAjusteTabla(7);
        grdDatos3->setVisible(true);
        // Proportions are drawn as lines and sent unscaled, unlike the counts in VerCantidad(),
        // which are drawn as bars and divided by 1000.
        LlenaGrafico(tabla, especie, Chart::kLine2d, prefijo + especie, false);
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

// Fills the chart with a query of its own on the table the grid has just loaded, using the columns
// VXA2 and VXA3 as the two series and CD as the category label. Errors are not caught here: they
// go up to the try block of VerCantidad() or VerProporcion().
void Comparaciones::LlenaGrafico(const QString& tabla, const QString& especie, int tipo,
                                 const QString& titulo, bool cuenta) {
  // ORDER BY fixes the order of the categories along the axis. The text is also left in a global,
  // still with its "?" and without the species bound to it.
  Globales::ConsultaActual = QStringLiteral("SELECT * FROM [%1] WHERE Especie=? ORDER BY Orden").arg(tabla);
  ado::Recordset rs;
  AbreRecordset(Globales::ConexionBD, rs, Globales::ConsultaActual, 3, {especie});
  // One category per record, the last one included.
  const int registros = static_cast<int>(rs.recordCount());
  // The chart is reused from one species to the next, so its size is set again on each call; the
  // row count follows the records found.
  MSChart3->setColumnCount(2);
  MSChart3->setRowCount(registros);
  MSChart3->setChartType(tipo);
  MSChart3->setVisible(true);
  MSChart3->setTitleText(titulo);
  // Chart rows count from 1. The check for the end of the records stops the loop should there be
  // fewer than the count announced.
  for (int i = 1; i <= registros && !rs.eof(); ++i) {
    MSChart3->setRow(i);
    MSChart3->setColumn(1);
    MSChart3->setData(TextoGrafico(rs.value(QStringLiteral("VXA2")), cuenta));
    MSChart3->setColumn(2);
    MSChart3->setData(TextoGrafico(rs.value(QStringLiteral("VXA3")), cuenta));
    MSChart3->setRowLabel(TextoDeValor(rs.value(QStringLiteral("CD"))));
    rs.moveNext();
  }
  rs.close();
}

// One button serves both inner pages: page 0 opens the VXA2 strata window and page 1 the other
// one. SSTab2Click() changes its text to match.
void Comparaciones::Estratos() {
  RegistroVentanas::Muestra(QString::fromUtf8(SSTab2->currentIndex() != 0 ? CatalogoVentanas::Estratos
                                                                          : CatalogoVentanas::EstratosVXA2));
}

// --- dendrometric tab ---

void Comparaciones::Dendro(int indice) {
  {
    Hourglass reloj;
    // A call that arrives while another tab is current is ignored; otherwise it would hide
    // grdDatos4, which the dasometric tab also uses.
    if (SSTab1->currentIndex() == 1) {
      try {
        // The grid still holds the previous option's table, so it goes before the new species are
        // listed. The table name is kept for VerDendro(), which runs later from the button.
        grdDatos4->setVisible(false);
        TablaActualDendro = QString::fromLatin1(kDendro[indice].tabla);
        cboDendro->Clear();
        RellenaComboDistintos(TablaActualDendro, cboDendro, QString::fromLatin1(kDendro[indice].columna));
      } catch (const RunTimeError& e) {
        MuestraErrorVentana(windowTitle(), e);
      }
    }
  }
  DoEvents();
}

void Comparaciones::VerDendro() {
  // Disabled for the length of the load so that a second press cannot start another one. It is
  // enabled again after the try block, and so also when the load ends in a reported error.
  cmdDendro->setEnabled(false);
  {
    Hourglass reloj;
    try {
      const QString especie = cboDendro->currentText();
      if (especie.isEmpty()) {
        msg::show(QStringLiteral("Seleccione primero una especie."), msg::Icon::Exclamation, kVXA3);
      } else if (!TablaActualDendro.isEmpty()) {
        // T924 keeps the species in a differently named column, and filtering it by Especie would
        // name the wrong one. This must match the entry in kDendro.
        const QString columna = TablaActualDendro == QStringLiteral("T924") ? QStringLiteral("EspecieVxa")
                                                                            : QStringLiteral("Especie");
        if (CargaTabla(grdDatos4, TablaActualDendro, QStringLiteral("WHERE %1=?").arg(columna), {especie}) ==
            0) {
          // Read before the species is added to the caption, so the status bar gets the table's
          // title alone.
          BarraEstado::PonTexto(4, grdDatos4->TituloCaption());
          grdDatos4->setAnchoColumnas(800);
          grdDatos4->setTituloCaption(grdDatos4->TituloCaption() + QStringLiteral(".\r\n") + especie);
          grdDatos4->setAjusteTabla(19);
          grdDatos4->setVisible(true);
        }
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  cmdDendro->setEnabled(true);
  DoEvents();
}

// --- dasometric tab ---

void Comparaciones::SSTab2Click() {
  // Opens the current inner page on option 6, the one listed by stratum. The option is marked
  // silently and Daso() called directly with the page's own number, which its first check
  // requires.
  OcultaResultados();
  if (SSTab2->currentIndex() == 0) {
    cmdEstratosVXA2->setText(QStringLiteral("Estratos VXA2"));
    // The option the scroll bars are adjusted to is not the one that is marked: the first sets the
    // position of the panel, the second decides what is loaded.
    OpcionVisible = optDasoVXA2[0];
    panelVXA2->AjustaBarras(OpcionVisible);
    Marca(optDasoVXA2[6]);
    Daso(0, 6);
  } else {
    cmdEstratosVXA2->setText(QStringLiteral("Estratos"));
    OpcionVisible = optDaso[1];
    panelVXA3->AjustaBarras(OpcionVisible);
    Marca(optDaso[6]);
    Daso(1, 6);
  }
}

// Prepares the shared list for an option: it records the table, chooses the column and fills the
// list, leaving the load to CargaDaso(). Option 7 has no list and shows its whole table at once.
void Comparaciones::Daso(int panel, int indice) {
  // An option acts only while its own panel and the outer tab are current, since both panels write
  // to the same list, label and grid.
  if (SSTab2->currentIndex() != panel || SSTab1->currentIndex() != 2 || indice == 5) {
    // The hidden option 5 has no table: it loads and lists nothing.
    DoEvents();
    return;
  }
  const OpcionDaso& od = OpcionesDaso()[indice];
  const QString tabla = QString::fromLatin1(panel == 0 ? od.tablaVXA2 : od.tablaVXA3);
  {
    Hourglass reloj;
    try {
      grdDatos4->setVisible(false);
      // The settings common to most options come first, and the branches below change only what
      // differs. Without this reset, a label or a hidden frame left by options 6 or 7 would carry
      // over to the next one.
      columnaDaso_ = QStringLiteral("Especie");
      lblEspecie3->setText(QStringLiteral("Especie"));
      Frame5->setVisible(true);
      TablaActualDaso = tabla;
      if (indice == 7) {
        Frame5->setVisible(false);
      } else if (indice == 6) {
        columnaDaso_ = QStringLiteral("Estrato");
        lblEspecie3->setText(QStringLiteral("Estrato"));
        Cursiva(cboDaso, false);
        // Strata are listed by numeric value, and FiltroLista() compares with VAL as well, so the
        // entry 3 also finds rows stored as "03".
        RellenaComboValores(tabla, cboDaso, columnaDaso_);
        // Leaves the list filled but with nothing picked. CargaDaso() does nothing with an empty
        // text, so no rows are loaded until the user chooses one.
        cboDaso->setCurrentIndex(-1);
        cboDaso->setEditText(QString());
      } else {
        Cursiva(cboDaso, true);
        RellenaComboDistintos(tabla, cboDaso, columnaDaso_);
        cboDaso->setCurrentIndex(-1);
        cboDaso->setEditText(QString());
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  // Called after the block above has closed, so its hourglass object is gone before
  // MuestraTablaCompleta() creates its own.
  if (indice == 7) return MuestraTablaCompleta(tabla);
  DoEvents();
}

Comparaciones::~Comparaciones() {
  // A list that loses the focus while the controls go would report a pick to a window half gone:
  // the focus leaves while everything stands, and the lists say nothing afterwards.
  if (QWidget* foco = QApplication::focusWidget(); foco && isAncestorOf(foco)) foco->clearFocus();
  // Covers lists at any depth below the window, including those inside the nested tabs.
  for (QComboBox* c : findChildren<QComboBox*>()) c->blockSignals(true);
}

// Loads the rows for the entry picked in the dasometric list. It does nothing while the list is
// losing the focus, when the text is empty, or before Daso() has recorded a table.
void Comparaciones::CargaDaso() {
  const QString texto = cboDaso->currentText();
  if (!saliendoDaso_ && !texto.isEmpty() && !TablaActualDaso.isEmpty()) {
    Hourglass reloj;
    try {
      // T938 and T948 are the tables of option 6, which is listed by stratum. The column is worked
      // out from the table name and not taken from columnaDaso_, so a change of those tables in
      // OpcionesDaso() must be repeated here.
      const bool estratos =
          TablaActualDaso == QStringLiteral("T938") || TablaActualDaso == QStringLiteral("T948");
      const Filtro f = FiltroLista(estratos ? QStringLiteral("Estrato") : QStringLiteral("Especie"), texto);
      if (CargaTabla(grdDatos4, TablaActualDaso, f.condicion, f.valores) == 0) {
        BarraEstado::PonTexto(4, grdDatos4->TituloCaption());
        grdDatos4->setAnchoPrimeraColumna(2000);
        grdDatos4->setAnchoColumnas(800);
        grdDatos4->setTituloCaption(grdDatos4->TituloCaption() + QStringLiteral(" ") + texto);
        grdDatos4->setAjusteTabla(15);
        grdDatos4->setVisible(true);
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

// Loads a table without a condition, for option 7. There is no chosen value to add, so the grid's
// caption stays as loaded.
void Comparaciones::MuestraTablaCompleta(const QString& tabla) {
  {
    Hourglass reloj;
    try {
      if (CargaTabla(grdDatos4, tabla) == 0) {
        BarraEstado::PonTexto(4, grdDatos4->TituloCaption());
        grdDatos4->setAnchoPrimeraColumna(2000);
        grdDatos4->setAnchoColumnas(520);
        grdDatos4->setAjusteTabla(15);
        grdDatos4->setVisible(true);
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}
