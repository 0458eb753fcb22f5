/*
 * Gives the theme windows their common look, their start-up on activation and their way of loading
 * tables. Once a window is shown, NotificaHijaActiva turns a real change of active child into
 * Activa, which calls the derived InicializaAmbito and, the first time, places the focus. Click
 * handlers run inside EjecutaCarga, which shows their errors, and load grids through CargaRejilla
 * or CargaFila. Check boxes tied by ConectaColumnas act at once on a visible grid and through
 * AplicaColumnasVisibles after a load. Closing runs AlDescargar once.
 */
#include "themes_physical/FormularioAmbito.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/AbreDocumento.h"
#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/PopUp.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/caseless_path.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/grid/TablaVXA3.h"

namespace {

// The child of the main window that was active last; a real activation is a change of it.
QPointer<QWidget> g_ultimaHija;

QFont FuenteNegrita(double puntos) { return fonts::font(QStringLiteral("MS Sans Serif"), puntos, true); }

// A table button's caption is a whole table title: it wraps inside the button.
class BotonTexto : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  // The style draws the button with its text removed, and the caption is then painted on top with
  // word wrap; left in the option, the text would be drawn twice. TextShowMnemonic keeps the "&"
  // shortcuts underlined.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    o.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
               text());
  }
};

}  // namespace

// The filter on qApp sees the events of the whole application, so eventFilter has to test whether
// a widget belongs to this window. InicializaAmbito waits for the activation, since a virtual call
// from here would not reach the derived class.
FormularioAmbito::FormularioAmbito(const QString& nombre, const QString& caption, QWidget* parent)
    : QWidget(parent) {
  setObjectName(nombre);
  setWindowTitle(caption);
  Colores::Pinta(this, Colores::VerdeOscuro);
  qApp->installEventFilter(this);
}

// The same name serves as object name and catalogue key; AlDescargar looks it up again, so
// objectName must not be changed later.
FormularioAmbito::FormularioAmbito(const char* nombre, QWidget* parent)
    : FormularioAmbito(QString::fromUtf8(nombre), CatalogoVentanas::Caption(QString::fromUtf8(nombre)),
                       parent) {}

FormularioAmbito::~FormularioAmbito() = default;

// Wraps the handler in both directions, because PopUp works with plain widgets. An empty menu is
// passed on as empty, and the former handler is returned, or an empty one if there was none.
FormularioAmbito::MenuTabla FormularioAmbito::EstableceMenuTabla(MenuTabla menu) {
  PopUp::Menu nuevo;
  if (menu) nuevo = [menu](QWidget* rejilla) { menu(qobject_cast<TablaVXA3*>(rejilla)); };
  PopUp::Menu antes = PopUp::EstableceMenu(std::move(nuevo));
  if (!antes) return {};
  return [antes](TablaVXA3* rejilla) { antes(rejilla); };
}

void FormularioAmbito::PulsaRatonTabla(TablaVXA3* rejilla, int boton) {
  PopUp::PulsaRatonTabla(rejilla, boton);
}

// The last child is recorded before Activa runs, so a notification raised during start-up is
// ignored. Children of other classes are recorded too, so returning from one counts as a new
// activation. A null child is skipped without being recorded: coming back to the same window then
// changes nothing. The QPointer clears itself when the child is destroyed, so a new window at the
// same address is not mistaken for it.
void FormularioAmbito::NotificaHijaActiva(QWidget* hija) {
  if (!hija || hija == g_ultimaHija) return;
  g_ultimaHija = hija;
  if (auto* f = qobject_cast<FormularioAmbito*>(hija)) f->Activa();
}

// With marcar false the ticks stay as they are; the array is never unticked here.
void FormularioAmbito::EstadoControlArray(const QList<QCheckBox*>& arreglo, bool habilitado, bool marcar) {
  for (QCheckBox* c : arreglo) {
    if (marcar) c->setChecked(true);
    c->setEnabled(habilitado);
  }
}

void FormularioAmbito::Coloca(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(twips::rect(left, top, width, height));
}

// The current query outlives the window only if its catalogue entry has conservaConsulta; a name
// the catalogue does not know clears it.
void FormularioAmbito::AlDescargar() {
  for (int panel = 2; panel <= 4; ++panel) BarraEstado::PonTexto(panel, QString());
  const CatalogoVentanas::Ventana* v = CatalogoVentanas::Busca(objectName());
  if (!v || !v->conservaConsulta) Globales::ConsultaActual.clear();
}

QLabel* FormularioAmbito::CreaTitulo(const QString& nombre, const QString& texto, double puntos) {
  auto* l = new QLabel(texto, this);
  l->setObjectName(nombre);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameStyle(QFrame::Box | QFrame::Plain);
  l->setFont(FuenteNegrita(puntos));
  Colores::Pinta(l, Colores::Verde, QApplication::palette().color(QPalette::HighlightedText));
  l->setCursor(Qt::WhatsThisCursor);
  return l;
}

QGroupBox* FormularioAmbito::CreaMarco(const QString& nombre, const QString& texto, QWidget* padre) {
  auto* g = new QGroupBox(texto, padre ? padre : this);
  g->setObjectName(nombre);
  g->setFont(FuenteNegrita(8.25));
  Colores::Pinta(g, Colores::VerdeOscuro, Qt::white);
  return g;
}

QRadioButton* FormularioAmbito::CreaOpcion(const QString& nombre, const QString& texto, QWidget* padre) {
  auto* o = new QRadioButton(texto, padre);
  o->setObjectName(nombre);
  o->setFont(FuenteNegrita(8.25));
  Colores::Pinta(o, Colores::VerdeOscuro, Qt::white);
  o->setCursor(Qt::WhatsThisCursor);
  o->installEventFilter(this);
  return o;
}

QPushButton* FormularioAmbito::CreaBotonTabla(const QString& nombre, const QString& texto, QWidget* padre) {
  auto* b = new BotonTexto(texto, padre ? padre : this);
  b->setObjectName(nombre);
  b->setAutoDefault(false);
  Colores::Pinta(b, Colores::Verde);
  return b;
}

namespace {

QToolButton* BotonImagen(QWidget* padre, const QString& nombre, const QString& texto,
                         QStyle::StandardPixmap imagen, const QColor& fondo) {
  auto* b = new QToolButton(padre);
  b->setObjectName(nombre);
  b->setText(texto);
  b->setIcon(padre->style()->standardIcon(imagen));
  b->setIconSize(QSize(32, 32));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setFocusPolicy(Qt::StrongFocus);
  Colores::Pinta(b, fondo, Qt::black);
  return b;
}

}  // namespace

QToolButton* FormularioAmbito::CreaBotonMapa(const QString& nombre, const QString& texto) {
  return BotonImagen(this, nombre, texto, QStyle::SP_DirOpenIcon, Colores::Verde);
}

// The click is already connected here, so a caller that connects MuestraEstratos again would run
// it twice.
QToolButton* FormularioAmbito::CreaBotonEstratos(const QString& nombre, const QString& texto) {
  QToolButton* b =
      BotonImagen(this, nombre, texto, QStyle::SP_FileDialogDetailedView, Colores::AmarilloPalido);
  connect(b, &QToolButton::clicked, this, [] { MuestraEstratos(); });
  return b;
}

QWidget* FormularioAmbito::AnadePestana(QTabWidget* tab, const QString& caption) {
  auto* p = new QWidget;
  // The count is read before the page is added, so the first page is Pestana0. addTab then hands
  // the page to the tab widget, which owns it.
  p->setObjectName(QStringLiteral("Pestana%1").arg(tab->count()));
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, Colores::VerdeOscuro);
  p->setPalette(pal);
  p->setAutoFillBackground(true);
  tab->addTab(p, caption);
  return p;
}

TablaVXA3* FormularioAmbito::CreaRejilla(const QString& nombre) {
  auto* t = new TablaVXA3(this);
  t->setObjectName(nombre);
  ConectaRejilla(t);
  return t;
}

// On an unselected option, pressed stores false, toggled runs the handler and clicked does
// nothing. On the selected one, pressed stores true, toggled stays silent and clicked runs it.
// Both paths give one run. The flag is a shared pointer because the lambdas outlive this call.
void FormularioAmbito::ConectaOpcion(QRadioButton* opcion, std::function<void()> click) {
  // A press on the selected option runs its Click again; any change of selection runs it once.
  auto estabaMarcada = std::make_shared<bool>(false);
  connect(opcion, &QAbstractButton::pressed, this,
          [opcion, estabaMarcada] { *estabaMarcada = opcion->isChecked(); });
  connect(opcion, &QAbstractButton::toggled, this, [click](bool on) {
    if (on) click();
  });
  connect(opcion, &QAbstractButton::clicked, this, [click, estabaMarcada] {
    if (*estabaMarcada) click();
    *estabaMarcada = false;
  });
}

void FormularioAmbito::SeleccionaOpcion(QRadioButton* opcion) { opcion->setChecked(true); }

void FormularioAmbito::ConectaRejilla(TablaVXA3* rejilla) { PopUp::Conecta(rejilla); }

// Grid columns are counted from 1: box 0 with a shift of 2 drives column 3. The tie is also stored
// for AplicaColumnasVisibles, because the handler ignores toggles while the grid is hidden. The
// QPointer covers a grid destroyed before the form.
void FormularioAmbito::ConectaColumnas(const QList<QCheckBox*>& arreglo, TablaVXA3* rejilla,
                                       int desplazamiento) {
  columnas_.append({arreglo, rejilla, desplazamiento});
  for (int i = 0; i < arreglo.size(); ++i) {
    const int columna = i + 1 + desplazamiento;
    QPointer<TablaVXA3> r = rejilla;
    connect(arreglo[i], &QCheckBox::toggled, this, [r, columna](bool marcada) {
      if (!r || !r->Visible()) return;
      marcada ? r->MuestraColumna(columna) : r->OcultaColumna(columna);
    });
  }
}

// Arrays are compared by their elements, so a copy of the list matches, and an array tied to
// several grids updates each of them.
void FormularioAmbito::AplicaColumnasVisibles(const QList<QCheckBox*>& arreglo) {
  for (const Columnas& c : columnas_) {
    if (c.casillas != arreglo || !c.rejilla) continue;
    for (int i = 0; i < c.casillas.size(); ++i) {
      const int columna = i + 1 + c.desplazamiento;
      c.casillas[i]->isChecked() ? c.rejilla->MuestraColumna(columna) : c.rejilla->OcultaColumna(columna);
    }
  }
}

// The inner block ends the hourglass before DoEvents runs. An early return in the handler leaves
// only the handler, so DoEvents still follows. Only RunTimeError is caught; other exceptions pass
// through.
void FormularioAmbito::EjecutaCarga(const std::function<void()>& handler) {
  {
    Hourglass reloj;
    try {
      handler();
    } catch (const RunTimeError& e) {
      errorCompacto_ ? MuestraErrorVentanaCompacto(windowTitle(), e) : MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

// CargaTabla gives 0 for success; any other result is told to the user here, so callers just skip
// their layout steps.
bool FormularioAmbito::CargaRejilla(TablaVXA3* rejilla, const QString& codTabla, const QString& filtro) {
  if (CargaTabla(rejilla, codTabla, filtro) == 0) return true;
  MuestraErrorNoLocalizado();
  return false;
}

// Loads one table and, if given, its twin, with the layout taken from the row. With soloTrasCarga
// the title and the twin wait for the main table to load; without it the twin is tried even after
// a failure. Widths and heights of 0 leave the grid as it is. The result speaks for the main grid
// alone.
bool FormularioAmbito::CargaFila(const FilaTabla& fila, TablaVXA3* rejilla, TablaVXA3* gemela) {
  auto carga = [&fila, this](TablaVXA3* r, const QString& codigo) {
    return fila.sinAviso ? CargaTabla(r, codigo) == 0 : CargaRejilla(r, codigo);
  };
  if (!fila.titulo.isEmpty() && !fila.soloTrasCarga) BarraEstado::PonTexto(4, fila.titulo);
  if (!fila.conservaTop) rejilla->setTop(fila.top);
  if (fila.anchoAntes > 0) rejilla->setAnchoPrimeraColumna(fila.anchoAntes);
  const bool cargada = carga(rejilla, fila.codigo);
  if (cargada) {
    BarraEstado::PonTexto(4, fila.titulo.isEmpty() ? rejilla->TituloCaption() : fila.titulo);
    rejilla->setAjusteTabla(fila.ajuste);
    rejilla->setVisible(true);
    if (fila.ancho > 0) rejilla->setAnchoPrimeraColumna(fila.ancho);
  }
  if (!gemela || fila.gemela.isEmpty() || (fila.soloTrasCarga && !cargada)) return cargada;
  if (carga(gemela, fila.gemela)) {
    // Placed below, the twin starts 10 under the main grid: top 1620 and height 3000 give 4630.
    // The height is read after the main grid was fitted.
    gemela->setTop(fila.gemelaDebajo ? rejilla->Top() + rejilla->Height() + 10 : fila.topGemela);
    if (fila.altoGemela > 0) gemela->setHeight(fila.altoGemela);
    gemela->setAjusteTabla(fila.ajusteGemela);
    gemela->setVisible(true);
    if (fila.anchoGemela > 0) gemela->setAnchoPrimeraColumna(fila.anchoGemela);
  }
  return cargada;
}

// The number is padded to three digits: 7 gives mapa007.pdf.
void FormularioAmbito::AbreMapa(int numero) {
  const QString archivo = QStringLiteral("\\pdf\\mapa%1.pdf").arg(numero, 3, 10, QLatin1Char('0'));
  AbreDocumento(caseless::resolve(Globales::RutaDatos + archivo));
}

void FormularioAmbito::MuestraEstratos() {
  RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::Estratos));
}

// InicializaAmbito must come first: focusing a radio button runs its handler, and the reset would
// wipe out what that writes. Later activations reset the window but leave the focus alone.
void FormularioAmbito::Activa() {
  InicializaAmbito();
  if (!focoDado_) {
    focoDado_ = true;
    DaFocoInicial();
  }
}

void FormularioAmbito::DaFocoInicial() {
  // The first control in tab order that can take the focus.
  QWidget* w = this;
  // The focus chain covers the whole top-level window, so widgets outside this form are skipped.
  // The search ends on returning to the form, and the limit of 1000 steps stops it in any case.
  for (int vueltas = 0; vueltas < 1000; ++vueltas) {
    w = w->nextInFocusChain();
    if (!w || w == this) return;
    if (!isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
      w->setFocus(Qt::TabFocusReason);
      // The focus event does not come while the window is not yet the active one.
      if (auto* o = qobject_cast<QRadioButton*>(w); o && !o->isChecked()) SeleccionaOpcion(o);
      return;
    }
  }
}

void FormularioAmbito::VigilaArea() {
  auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
  QMdiArea* area = marco ? marco->mdiArea() : nullptr;
  if (!area) return;
  // The property marks the area as watched, so it gets one connection however many forms open. The
  // area is also the context object, so the connection outlives the form that made it.
  if (!area->property("vxaVigilada").toBool()) {
    area->setProperty("vxaVigilada", true);
    connect(area, &QMdiArea::subWindowActivated, area,
            [](QMdiSubWindow* s) { NotificaHijaActiva(s ? s->widget() : nullptr); });
  }
}

// Only the first showing counts. Inside an area, a form that is already active is notified
// directly, since its signal may have come before VigilaArea connected; otherwise the signal is
// awaited.
void FormularioAmbito::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) return;
  mostrada_ = true;
  VigilaArea();
  auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!marco || !marco->mdiArea()) {
    // Alone (no main window): being shown is the one activation.
    Activa();
  } else if (marco->mdiArea()->activeSubWindow() == marco) {
    NotificaHijaActiva(this);
  }
}

bool FormularioAmbito::event(QEvent* e) {
  // A child made active before it was watched still counts once it is shown.
  if (e->type() == QEvent::WindowActivate && mostrada_) {
    auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (marco && marco->mdiArea() && marco->mdiArea()->activeSubWindow() == marco) NotificaHijaActiva(this);
  }
  return QWidget::event(e);
}

bool FormularioAmbito::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && vistaPrevia_) {
    auto* w = qobject_cast<QWidget*>(watched);
    auto* k = static_cast<QKeyEvent*>(e);
    if (w && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (w == this || isAncestorOf(w))) {
      // Enter acts as Tab: the original key is swallowed and a Tab is queued for the same widget.
      // It passes this filter again unhindered, as it is not Enter.
      QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
      return true;
    }
  } else if (e->type() == QEvent::FocusIn) {
    // An option that gets the focus other than by the mouse becomes the selected one; before the
    // first activation the focus is not the window's to give yet.
    auto* o = qobject_cast<QRadioButton*>(watched);
    // A mouse press gives the focus before pressed is emitted; selecting here would make
    // ConectaOpcion store true and run the handler a second time on clicked. The isChecked test
    // also quiets the second pass, as options have this filter on themselves and on qApp.
    if (o && focoDado_ && !o->isChecked() && static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
      SeleccionaOpcion(o);
  }
  return QWidget::eventFilter(watched, e);
}

void FormularioAmbito::closeEvent(QCloseEvent* e) {
  // A window can be closed more than once, and the clean-up must not blank panels that another
  // window has filled since.
  if (!descargada_) {
    descargada_ = true;
    AlDescargar();
  }
  e->accept();
}
