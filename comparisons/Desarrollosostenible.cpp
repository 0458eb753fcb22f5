/*
 * Shows a set of indicators as radio buttons on six tabs and loads the table of the marked one
 * into a grid beside them. Two static lists drive it: Criterios() gives the tabs, headings and
 * order of the buttons, Indicadores() gives each button's caption, table and display rules, and
 * the button's object name joins the two. A click runs MuestraIndicador with the button's row,
 * which handles plain tables itself and passes two special kinds to their own methods. All of them
 * share the same two grids, the legend and the status bar texts, so each path must undo what an
 * earlier one left there. A tab change or InicializaAmbito clears that shared display and the
 * marks.
 */
#include "comparisons/Desarrollosostenible.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/controls/multi_row_tab_widget.h"
#include "platform/controls/wrapping_button.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/grid/ole_color.h"

namespace {

const QColor kAmarilloGrupo(192, 192, 0);
const QString kNoCalculado = QStringLiteral("Ese indicador no ha sido calculado para esta provincia");
const QString kCarbono = QStringLiteral("FIJACIÓN DE CARBONO");

// The strings in opciones are object names. Each one must have a row in Indicadores(), because
// CreaPagina takes the caption straight from the row it finds.
struct Grupo {
  const char* encabezado;
  QList<const char*> opciones;
};

struct Criterio {
  const char* tab;
  const char* titulo;
  QList<Grupo> grupos;
};

// The position in this list is the tab index, and the status bar shows that index plus one as the
// criterion number. The order here is also the order on screen, whatever the order in
// Indicadores(): Option3_5 stands before Option3_4 on its tab.
const QList<Criterio>& Criterios() {
  static const QList<Criterio> c = {
      {"Criterio 1",
       "MANTENIMIENTO Y MEJORA DE LOS RECURSOS FORESTALES Y SU CONTRIBUCIÓN A LOS CICLOS DEL CARBONO",
       {{"Uso de suelo y área forestal", {"Option1_1", "Option1_2", "Option1_3", "Option1_4", "Option1_5"}},
        {"Existencias", {"Option1_6", "Option1_7"}},
        {"Balance del carbono", {"Option1_8"}}}},
      {"Criterio 2",
       "MANTENIMIENTO Y MEJORA DE LA SALUD Y VITALIDAD DE LOS ECOSISTEMAS FORESTALES",
       {{"Cambios en los niveles importantes de defoliación de bosques según la clasificación correpondiente "
         "de la "
         "UN/ECE y la CEE (clases 2, 3 y 4) en los últimos años",
         {"Option2_1"}},
        {"Daños importantes causados por agentes bióticos y abióticos", {"Option2_2", "Option2_3"}},
        {"Variación del balance de nutrientes y de la acidez en los últimos años (pH y capacidad de "
         "intercambio "
         "catiónico); nivel de saturación de carbono en  los puntos de la red europea",
         {"Option2_4"}}}},
      {"Criterio 3",
       "MANTENIMIENTO Y MEJORA DE LA FUNCIÓN PRODUCTORA DE LOS MONTES  (MADERA Y OTROS PRODUCTOS)",
       {{"Producción de madera", {"Option3_1", "Option3_2"}},
        {"Productos no maderables", {"Option3_3", "Option3_5", "Option3_4"}}}},
      {"Criterio 4",
       "MANTENIMIENTO, CONSERVACIÓN Y APROPIADA MEJORA DE LA BIODIVERSIDAD EN LOS ECOSISTEMAS FORESTALES",
       {{"Ecosistemas forestales vulnerables, raros y representativos",
         {"Option4_1", "Option4_2", "Option4_3"}},
        {"Especies amenazadas", {"Option4_4"}},
        {"Biodiversidad en bosques ", {"Option4_5", "Option4_6"}}}},
      {"Criterio 5",
       "MANTENIMIENTO Y MEJORA DE LA FUNCIÓN PROTECTORA DE LOS MONTES, ESPECIALMENTE SOBRE EL SUELO Y EL "
       "AGUA",
       {{"Erosión del suelo y conservación del agua en los montes", {"Option5"}}}},
      {"Criterio 6",
       "MANTENIMIENTO DE OTRAS FUNCIONES Y CONDICIONES SOCIOECONÓMICAS",
       {{"Significación del sector forestal", {"Option6_1"}},
        {"Servicios recreativos", {"Option6_2", "Option6_3"}},
        {"Empleo", {"Option6_4"}}}},
  };
  return c;
}

QFont Fuente(const char* familia, double puntos, bool negrita) {
  return fonts::font(QString::fromLatin1(familia), puntos, negrita);
}

}  // namespace

// The list is static and constant because the click handlers keep references to its rows for as
// long as the window lives. A new indicator needs a row here and its name in a group of
// Criterios(). The table names of the Carbono and Defoliacion rows are also written in
// MuestraCarbono and MuestraDefoliacion, so a renamed table must be changed in both places.
const QList<Desarrollosostenible::Indicador>& Desarrollosostenible::Indicadores() {
  using C = Clase;
  using U = Union;
  // opcion, caption, table, kind, joining, hides the legend, box on a failed load, events first.
  static const QList<Indicador> i = {
      {"Option1_1", "Superficie de bosque y otros terrenos forestales", "Criterio11", C::Tabla, U::Apagada,
       false, false, true},
      {"Option1_2", "Superficie forestal arbolada según tipos de vegetación", "Criterio12", C::Tabla,
       U::Apagada, false, false, false},
      {"Option1_3", "Superficie de bosque y otros terrenos forestales según uso y propiedad", "Criterio13",
       C::Tabla, U::PrimeraAntes, false, false, false},
      {"Option1_4", "Superficie forestal arbolada según el estado de la masa", "Criterio14", C::Tabla,
       U::Apagada, false, false, false},
      {"Option1_5", "Superficie forestal arbolada según el origen de la masa", "Criterio15", C::Tabla,
       U::Apagada, false, false, false},
      {"Option1_6", "Variación del volumen de la biomasa arbórea de todas las especies", "Criterio16",
       C::Tabla, U::Apagada, false, false, false},
      {"Option1_7", "Variación de la estructura de clases diamétricas del total de árboles", "Criterio17",
       C::Tabla, U::Apagada, false, false, false},
      {"Option1_8", "Almacenamiento total de carbono y su variación en la biomasa arbórea", "Criterio18",
       C::Carbono, U::Apagada, false, false, false},
      {"Option2_1", "Porcentajes de defoliación en los últimos años", "Criterio21", C::Defoliacion,
       U::Apagada, false, true, false},
      {"Option2_2", "Daños importantes causados por agentes bióticos y abióticos", "Criterio22", C::Tabla,
       U::PrimeraDespues, true, true, true},
      {"Option2_3", "Superficie forestal anualmente quemada", "Criterio23", C::Tabla, U::Apagada, true, false,
       true},
      {"Option2_4", "Variación de la acidez y de la entrada de nutrientes por el aporte de la lluvia",
       "Criterio24", C::Tabla, U::PrimeraAntes, true, false, true},
      {"Option3_1", "Balance entre crecimiento y cortas de madera en los últimos años", "Criterio31",
       C::Tabla, U::Intacta, true, true, true},
      {"Option3_2",
       "Porcentaje de la superficie forestal sometida a un  plan de gestión o a directrices de manejo",
       "Criterio32", C::Tabla, U::Intacta, true, true, true},
      {"Option3_3", "Valor y cantidad de  frutos", "Criterio33", C::Tabla, U::Intacta, true, true, true},
      {"Option3_4", "Valor y cantidad de las capturas cinegéticas", "Criterio34", C::Tabla, U::Intacta, true,
       true, true},
      {"Option3_5", "Valor y cantidad de  corcho", "Criterio33b", C::Tabla, U::Intacta, true, true, true},
      {"Option4_1", "Variación de la superficie forestal arbolada natural  y seminatural antigua",
       "Criterio41", C::Tabla, U::Intacta, true, true, true},
      {"Option4_2", "Variación de la superficie de reservas forestales estrictamente protegidas",
       "Criterio42", C::Tabla, U::Intacta, true, true, true},
      {"Option4_3", "Superficie forestal arbolada protegida por un régimen especial de protección",
       "Criterio43", C::Tabla, U::Intacta, true, true, true},
      {"Option4_4",
       "Cantidad de especies amenazadas en relación con la cantidad total de especies forestales presentes",
       "Criterio44", C::Tabla, U::Intacta, true, true, true},
      {"Option4_5",
       "Superficie forestal gestionada para la utilización y conservación de recursos genéticos forestales",
       "Criterio45", C::Tabla, U::Intacta, true, true, true},
      {"Option4_6", "Proporción de bosques con mezcla de dos o más especies", "Criterio46", C::Tabla,
       U::Intacta, true, true, true},
      {"Option5",
       "Proporción de la superficie forestal gestionada fundamentalmente para la protección del suelo y del "
       "agua",
       "Criterio51", C::Tabla, U::Intacta, true, true, true},
      {"Option6_1", "Cuota del sector forestal en el producto interior bruto", "Criterio61", C::Tabla,
       U::Intacta, true, true, true},
      {"Option6_2", "Disponibilidad de recreo", "Criterio62", C::Tabla, U::Intacta, true, true, true},
      {"Option6_3", "Superficie forestal dedicada a uso recreativo", "Criterio63", C::Tabla, U::Intacta, true,
       true, true},
      {"Option6_4",
       "Variación de las tasas de empleo forestal, especialmente en áreas rurales (empleos en  selvicultura, "
       "corta y saca, industria forestal, etc...)",
       "Criterio64", C::Tabla, U::Intacta, true, true, true},
  };
  return i;
}

Desarrollosostenible::Desarrollosostenible(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::Desarrollosostenible, parent) {
  Label1 =
      CreaTitulo(QStringLiteral("Label1"),
                 QStringLiteral("CRITERIOS E INDICADORES PANEUROPEOS DE GESTIÓN SOSTENIBLE DE  BOSQUES"));
  Label1->setFont(Fuente("Arial", 10.5, true));
  Coloca(Label1, 60, 150, 11715, 345);

  SSTab1 = new MultiRowTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setFont(Fuente("Arial", 8.25, false));
  SSTab1->setTabsPerRow(3);
  // The tab control keeps the system's colours, not the window's green.
  QPalette sistema = QApplication::palette();
  sistema.setResolveMask(~QPalette::ResolveMask(0));  // every role set, none inherited
  SSTab1->setPalette(sistema);
  // A plain widget leaves its background unpainted by default, and the window's colour would then
  // show through in spite of the palette set above.
  SSTab1->setAutoFillBackground(true);
  Coloca(SSTab1, 60, 525, 4485, 6180);
  // CreaPagina adds one entry to opciones_ per call, so calling it in tab order is what makes
  // opciones_[t] hold the buttons of tab t. SSTab1Click depends on that match.
  for (int t = 0; t < Criterios().size(); ++t)
    SSTab1->addTab(CreaPagina(t), QString::fromUtf8(Criterios()[t].tab));

  // The starting places of the grids overlap: the first reaches down to 570 + 3150 = 3720 and the
  // second begins at 2025. MuestraCarbono, which can show both, moves them apart first.
  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  Coloca(grdDatos1, 4665, 570, 7095, 3150);
  Coloca(grdDatos2, 4665, 2025, 7095, 3150);
  grdDatos1->setVisible(false);
  grdDatos2->setVisible(false);

  Frmadefoliacion = new QGroupBox(QStringLiteral("Clasificación de defoliación de la UN/ECE"), this);
  Frmadefoliacion->setObjectName(QStringLiteral("Frmadefoliacion"));
  Colores::Pinta(Frmadefoliacion, Colores::VerdeOscuro, Qt::white);
  Coloca(Frmadefoliacion, 4800, 5160, 4596, 1515);
  // columna and fila are cell positions in the legend, not coordinates. The loop below turns them
  // into places inside the group box.
  struct ClaseLeyenda {
    const char* clase;
    QColor fondo;
    const char* rango;
    int columna, fila;
  };
  const ClaseLeyenda clases[] = {{"Clase 0", QColor(255, 255, 255), "0% a 10 %", 0, 0},
                                 {"Clase 1", QColor(0, 192, 0), "11% a 25 %", 0, 1},
                                 {"Clase 2", QColor(0, 0, 255), "26% a 60 %", 0, 2},
                                 {"Clase 3", QColor(255, 0, 0), "> 60%", 1, 0},
                                 {"Clase 4", QColor(128, 0, 0), "100%", 1, 1}};
  // Each class takes two labels side by side, the range on the left and the coloured name 1200
  // further right. Clase 4, at column 1 and row 1, has its range at x = 2400 and y = 300 + 390 =
  // 690, and its name at x = 3600.
  for (int k = 0; k < 5; ++k) {
    const ClaseLeyenda& c = clases[k];
    auto* rango = new QLabel(QString::fromUtf8(c.rango), Frmadefoliacion);
    rango->setObjectName(QStringLiteral("lblRango%1").arg(k));
    rango->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Colores::Pinta(rango, QColor(), Qt::white);
    auto* clase = new QLabel(QString::fromUtf8(c.clase), Frmadefoliacion);
    clase->setObjectName(QStringLiteral("lblClase%1").arg(k));
    clase->setAlignment(Qt::AlignCenter);
    // Only the first two classes have light backgrounds, white and green, so they take black text
    // and the darker three take white.
    Colores::Pinta(clase, c.fondo, k < 2 ? Qt::black : Qt::white);
    const int x = c.columna == 0 ? 120 : 2400;
    const int y = 300 + c.fila * 390;
    Coloca(rango, x, y, 1080, 312);
    Coloca(clase, x + 1200, y, 1056, 312);
  }
  Frmadefoliacion->setVisible(false);

  // Tab order: the tabs first (so the first focus marks no indicator), then each tab's options.
  QWidget* anterior = SSTab1;
  // opciones_ is already filled here, because the pages were built when the tabs were added. Each
  // button is chained to the one before it, across tabs as well, and the grids close the chain.
  for (const QList<QRadioButton*>& tab : opciones_)
    for (QRadioButton* o : tab) {
      setTabOrder(anterior, o);
      anterior = o;
    }
  setTabOrder(anterior, grdDatos1);
  setTabOrder(grdDatos1, grdDatos2);

  // Connected after the grids and the legend exist, since SSTab1Click uses all three. A tab change
  // signalled while the tabs were being added would otherwise reach pointers not yet set.
  connect(SSTab1, &MultiRowTabWidget::tabChanged, this, [this](int, int anterior) { SSTab1Click(anterior); });
  for (const Indicador& ind : Indicadores()) {
    // The search goes by object name through the window's descendants, so it has to come after the
    // pages have been added to the tab control.
    auto* o = findChild<QRadioButton*>(QString::fromLatin1(ind.opcion));
    // Capturing ind by reference is sound after the loop ends: it refers to the row in the static
    // list, not to a loop copy.
    ConectaOpcion(o, [this, &ind] { MuestraIndicador(ind); });
  }
}

// Builds the page of one tab from its Criterio and records its buttons in opciones_. Call it once
// per tab and in order. The page has no parent when it is returned, so the caller has to hand it
// to an owner.
QWidget* Desarrollosostenible::CreaPagina(int tab) {
  const Criterio& c = Criterios()[tab];
  auto* pagina = new QWidget;
  auto* caja = new QVBoxLayout(pagina);
  caja->setContentsMargins(2, 2, 2, 2);
  caja->setSpacing(2);
  auto* titulo = new QLabel(QString::fromUtf8(c.titulo));
  titulo->setObjectName(QStringLiteral("lblCriterio%1").arg(tab + 1));
  titulo->setWordWrap(true);
  titulo->setAlignment(Qt::AlignCenter);
  titulo->setFont(Fuente("MS Sans Serif", 8.25, true));
  Colores::Pinta(titulo, QColor(), Colores::VerdeOscuro);
  caja->addWidget(titulo);

  auto* marco = new QFrame;
  marco->setObjectName(QStringLiteral("fraCriterio%1").arg(tab + 1));
  marco->setFrameStyle(QFrame::NoFrame);
  Colores::Pinta(marco, Colores::VerdeOscuro, Qt::white);
  auto* lista = new QVBoxLayout(marco);
  lista->setContentsMargins(6, 4, 4, 4);
  lista->setSpacing(3);
  QList<QRadioButton*> opciones;
  for (const Grupo& g : c.grupos) {
    auto* encabezado = new QLabel(QString::fromUtf8(g.encabezado));
    encabezado->setWordWrap(true);
    // Tabs count from 0, so tab == 1 is Criterio 2. Its headings are set in a smaller font than
    // those of the other tabs.
    encabezado->setFont(tab == 1 ? Fuente("Arial", 9, true) : Fuente("MS Sans Serif", 9.75, true));
    Colores::Pinta(encabezado, QColor(), kAmarilloGrupo);
    lista->addWidget(encabezado);
    for (const char* nombre : g.opciones) {
      // Names are compared by content with qstrcmp, as comparing the pointers would not match
      // equal texts reliably. If a name stood in two rows, the first would supply the caption.
      const auto ind = std::find_if(Indicadores().begin(), Indicadores().end(),
                                    [nombre](const Indicador& i) { return qstrcmp(i.opcion, nombre) == 0; });
      // All the buttons of a page have marco as parent, whatever their heading. Qt's exclusive
      // marking works among siblings, so one mark is shared by the whole page while each tab keeps
      // a mark of its own.
      auto* o = new WrappingRadioButton(QString::fromUtf8(ind->caption), marco);
      o->setObjectName(QString::fromLatin1(nombre));
      // The whole of Criterio 2 and two options of Criterio 1 take the system's highlighted text
      // colour instead of white. The colour is read once, when the button is created.
      const bool resaltado =
          tab == 1 || qstrcmp(nombre, "Option1_6") == 0 || qstrcmp(nombre, "Option1_7") == 0;
      o->setFont(qstrcmp(nombre, "Option5") == 0 ? Fuente("Arial", 8.25, false)
                                                 : Fuente("MS Sans Serif", 8.25, false));
      Colores::Pinta(o, Colores::VerdeOscuro,
                     resaltado ? QApplication::palette().color(QPalette::HighlightedText) : Qt::white);
      o->setCursor(Qt::WhatsThisCursor);
      lista->addWidget(o);
      opciones << o;
    }
  }
  // The stretch takes up the spare height, so the options stay packed at the top instead of
  // spreading down the page.
  lista->addStretch(1);
  caja->addWidget(marco, 1);
  // Appended as one inner list, not button by button, which keeps one entry per tab.
  opciones_ << opciones;
  return pagina;
}

// Puts the window back to its first state: Criterio 1 in front, no grid or legend on show and no
// option marked.
void Desarrollosostenible::InicializaAmbito() {
  Frmadefoliacion->setVisible(false);
  BarraEstado::PonTexto(2, QStringLiteral("Desarrollo Sostenible"));
  BarraEstado::PonTexto(3, QStringLiteral("Criterio 1"));
  BarraEstado::PonTexto(4, QString());
  for (TablaVXA3* g : {grdDatos1, grdDatos2}) {
    g->setExportacionActiva(&Globales::ExcelDisponible);
    g->setVisible(false);
  }
  // The grids, legend and texts are reset directly in this method, so the result does not depend
  // on a tabChanged signal when the first tab is already the current one.
  SSTab1->setCurrentIndex(0);
  Globales::ConsultaActual.clear();
  // No option stays marked over the hidden grids, on whichever tab was current.
  for (const QList<QRadioButton*>& tab : opciones_) DesmarcaOpciones(tab);
}

void Desarrollosostenible::DesmarcaOpciones(const QList<QRadioButton*>& opciones) {
  // Unmarking runs no Click.
  for (QRadioButton* o : opciones) {
    if (!o->isChecked()) continue;
    // Qt ignores setChecked(false) on the marked button of an exclusive set, since one must stay
    // marked. Exclusion is lifted for the change and then restored, or the button could later be
    // marked together with its siblings.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
}

// Clears what the tab left behind was showing. The argument is not used: the new tab is read from
// the control, which must already have switched.
void Desarrollosostenible::SSTab1Click(int) {
  Frmadefoliacion->setVisible(false);
  // Turns joining off for the tab being entered. The Intacta indicators never set the joining
  // themselves and count on this.
  grdDatos1->setCombinaCeldas(0);
  grdDatos2->setVisible(false);
  const int tab = SSTab1->currentIndex();
  BarraEstado::PonTexto(3, QStringLiteral("Criterio %1").arg(tab + 1));
  BarraEstado::PonTexto(4, QString());
  // Unmarks the tab being entered, so a mark from an earlier visit does not stand beside a hidden
  // grid. value() gives an empty list for an index out of range, and then nothing is unmarked.
  DesmarcaOpciones(opciones_.value(tab));
  grdDatos1->setVisible(false);
}

void Desarrollosostenible::AvisaNoCalculado(int cajasAntes) {
  // cajasAntes is the number of boxes shown before the load, so it has to be read just before
  // CargaTabla. If it was 3 and is now 4, the loader has already spoken and no second box appears;
  // if it is still 3, the general notice does.
  if (msg::shownCount() == cajasAntes)
    msg::show(kNoCalculado, msg::Icon::Information, QStringLiteral("VXA3"));
}

// Loads and shows the table of one indicator following the flags of its row. The two special kinds
// leave at once, before any flag is read, so their rows' joining and legend flags have no effect
// here.
void Desarrollosostenible::MuestraIndicador(const Indicador& ind) {
  if (ind.clase == Clase::Carbono) return MuestraCarbono();
  if (ind.clase == Clase::Defoliacion) return MuestraDefoliacion();
  if (ind.eventosAntes) DoEvents();
  try {
    // Intacta skips this reset. That works because every option of Criterio 3 to 6 is Intacta and
    // SSTab1Click has already turned joining off on the way in; an Intacta row beside a joining
    // one would inherit its joined cells.
    if (ind.union_ != Union::Intacta) grdDatos1->setCombinaCeldas(0);
    grdDatos2->setVisible(false);
    // Only Option2_1 brings up the legend and a tab change hides it, so the rows of Criterio 1 can
    // leave this flag false while the other rows of Criterio 2 need it.
    if (ind.ocultaLeyenda) Frmadefoliacion->setVisible(false);
    const int cajas = msg::shownCount();
    // Zero means the table was loaded; any other result is a failure.
    if (CargaTabla(grdDatos1, QString::fromLatin1(ind.codigo)) != 0) {
      // The table of the indicator chosen before must not stand under this one.
      grdDatos1->setVisible(false);
      BarraEstado::PonTexto(4, QString());
      if (ind.avisa) AvisaNoCalculado(cajas);
    } else {
      BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
      float alto = 0;
      CentraControles(SSTab1, grdDatos1, nullptr, alto);
      // PrimeraAntes joins the first column before setAjusteTabla runs and the grid appears, as
      // for Option1_3. PrimeraDespues, used by Option2_2, does the same two calls once the grid is
      // adjusted and visible. Moving either block changes what setAjusteTabla works on.
      if (ind.union_ == Union::PrimeraAntes) {
        grdDatos1->setCombinaCeldas(3);
        grdDatos1->setCombinaColumna(0, true);
      }
      grdDatos1->setAjusteTabla(8);
      grdDatos1->setVisible(true);
      if (ind.union_ == Union::PrimeraDespues) {
        grdDatos1->setCombinaCeldas(3);
        grdDatos1->setCombinaColumna(0, true);
      }
    }
  } catch (const RunTimeError& e) {
    // An error can strike after the grid was filled or its caption written, so both are withdrawn
    // and the status bar never names a table that is not on show.
    grdDatos1->setVisible(false);
    BarraEstado::PonTexto(4, QString());
    MuestraErrorVentana(windowTitle(), e);
  }
  DoEvents();
}

// Shows two tables one above the other, each loaded on its own. If one load returns a failure, its
// grid just stays hidden and the other can still appear.
void Desarrollosostenible::MuestraCarbono() {
  try {
    BarraEstado::PonTexto(4, kCarbono);
    grdDatos1->setCombinaCeldas(0);
    // Qt gives y() in pixels while setTop takes twips, hence the conversion. The upper grid lines
    // up with the top of the tab control.
    grdDatos1->setTop(twips::fromPixels(SSTab1->y()));
    grdDatos2->setTop(3900);
    // Each grid is on show only when its own table loaded.
    grdDatos1->setVisible(false);
    grdDatos2->setVisible(false);
    if (CargaTabla(grdDatos1, QStringLiteral("Criterio18")) == 0) {
      grdDatos1->setAjusteTabla(6);
      grdDatos1->setVisible(true);
    }
    // Tried whatever the result of the first load. Only a RunTimeError skips it, and a first grid
    // already on show then stays visible.
    if (CargaTabla(grdDatos2, QStringLiteral("Criterio18p")) == 0) {
      grdDatos2->setAjusteTabla(6);
      grdDatos2->setVisible(true);
    }
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
  DoEvents();
}

void Desarrollosostenible::MuestraDefoliacion() {
  {
    // The inner braces end this object's life before the final DoEvents, so it covers the load and
    // the colouring but not the pending events.
    Hourglass reloj;
    try {
      Frmadefoliacion->setVisible(true);
      grdDatos1->setTop(1420);
      grdDatos1->setCombinaCeldas(0);
      grdDatos2->setVisible(false);
      const int cajas = msg::shownCount();
      if (CargaTabla(grdDatos1, QStringLiteral("Criterio21")) != 0) {
        grdDatos1->setVisible(false);
        BarraEstado::PonTexto(4, QString());
        AvisaNoCalculado(cajas);
      } else {
        BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
        grdDatos1->setAjusteTabla(8);
        grdDatos1->setVisible(true);
        // Comes after a successful load only, since it reads the cell texts of the table now in
        // the grid.
        ColoreaDefoliacion();
      }
    } catch (const RunTimeError& e) {
      grdDatos1->setVisible(false);
      BarraEstado::PonTexto(4, QString());
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

double Desarrollosostenible::ValorCelda(const QString& texto) {
  int i = 0;
  while (i < texto.size() && texto[i].isSpace()) ++i;
  QString numero;
  if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) numero += texto[i++];
  bool decimales = false;
  for (; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c.isDigit()) {
      numero += c;
    } else if ((c == u',' || c == u'.') && !decimales) {
      decimales = true;
      numero += u'.';
    } else {
      break;
    }
  }
  // With no digits, as in an empty text or a lone "-", the conversion fails and the cell counts as
  // 0, which ColorDefoliacion leaves uncoloured.
  bool ok = false;
  const double v = numero.toDouble(&ok);
  return ok ? v : 0.0;
}

// Each range leaves out its lower limit and takes in its upper one, so fractions between the whole
// numbers of the legend still find a class: 10.5 is green, 25 is green and 25.1 is blue. Exactly
// 100 has a colour of its own, while 99.9 is still red. Values up to 10 or above 100 get the
// invalid colour.
QColor Desarrollosostenible::ColorDefoliacion(double valor) {
  if (valor > 10 && valor <= 25) return QColor(0, 255, 0);
  if (valor > 25 && valor <= 60) return QColor(0, 0, 255);
  if (valor > 60 && valor < 100) return QColor(255, 0, 0);
  if (valor == 100) return QColor(128, 0, 0);
  return {};
}

void Desarrollosostenible::ColoreaDefoliacion() {
  // The first column holds the labels of the rows, the heading row the labels of the columns.
  for (int columna = 1; columna < grdDatos1->Cols(); ++columna) {
    for (int fila = 1; fila < grdDatos1->filas(); ++fila) {
      const QColor color = ColorDefoliacion(ValorCelda(grdDatos1->TextMatrix(fila, columna)));
      // Text cells and low values have no class colour; they are passed over and keep the colour
      // they have.
      if (!color.isValid()) continue;
      // setColorCelda names no cell, so the row and column must be made current first. The grid is
      // left with the last coloured cell as its current one.
      grdDatos1->setFilaActual(fila);
      grdDatos1->setColActual(columna);
      grdDatos1->setColorCelda(olecolor::fromQColor(color));
    }
  }
}
