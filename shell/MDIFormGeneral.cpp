/*
 * Builds the main window around an MDI area: menus, toolbar and status bar, plus the services
 * other code uses to add, activate and find child windows. Menu items and buttons lead to
 * RegistroVentanas, which handles windows by name, or to the helpers that open pages, documents
 * and help. Actions that need a loaded province are gathered in conmutados_ while menus and
 * toolbar are built, and Habilitar switches them together. The area must exist before the menus,
 * and the panels before Carga fills them. Closing unloads the children first and can still be
 * called off by one that stays open.
 */
#include "shell/MDIFormGeneral.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "core/AbreDocumento.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "platform/base/twips.h"
#include "platform/spreadsheet/WorkbookService.h"
#include "shell/Aplicacion.h"
#include "shell/ArbolDatos.h"
#include "shell/Iconos.h"
#include "shell/Servicios.h"

namespace {

// Both paths are relative to the data folder; AbrePagina joins them to Globales::RutaDatos.
const QString kPaginaVxa3 = QStringLiteral("vxainternet/vxa3/indexvxa3.htm");
const QString kPaginaDiseno = QStringLiteral("vxainternet/Diseñoinventario/indexdiseñoinventario.htm");

// The toolbar in its 43 positions; an empty key is a separator.
struct DefBoton {
  // The key becomes the action's object name, its entry in botones_ and the argument of
  // ButtonClick, so all three must agree.
  const char* clave;
  const char* tooltip;
  int imagen;
  // True puts the button in conmutados_, so that Habilitar greys it along with the menus.
  bool conmutado;
};

// The order here is the order on screen. Separators take up a position too: the first one is third
// in the table and is named Separador3.
const DefBoton kBotones[] = {
    {"vxa3", "VXA3", 3, false},
    {"Inventario", "Diseño inventario", 4, false},
    {nullptr, nullptr, 0, false},
    {"Unidades", "Unidades de vegetación", 5, true},
    {"Vegetacion", "Estructura vegetación", 6, true},
    {"Arboreo", "Cubierta arbórea", 7, true},
    {"Arbustivo", "Cubierta arbustiva", 8, true},
    {"Regeneracion", "Regeneración", 9, true},
    {"Fisiografia", "Fisiografia", 10, true},
    {"Suelo", "Suelo", 11, true},
    {"DesarboladoFisico", "Ámbito físico-natural. Uso forestal m. desarbolado", 33, true},
    {nullptr, nullptr, 0, false},
    {"Erosion", "Erosión", 12, true},
    {"Incendios", "Incendios", 13, true},
    {"Fitosanitario", "Estado fitosanitario", 14, true},
    {"DesarboladoRiesgo", "Ámbito de riesgos. Uso forestal monte desarbolado", 34, true},
    {nullptr, nullptr, 0, false},
    {"Tecnico", "Ámbito técnico", 15, true},
    {nullptr, nullptr, 0, false},
    {"Socioeconomico", "Ámbito socioeconomico", 16, true},
    {nullptr, nullptr, 0, false},
    {"Infraestructura", "Ámbito Infraestructural", 17, true},
    {nullptr, nullptr, 0, false},
    {"Institucional", "Ámbito institucional", 18, true},
    {nullptr, nullptr, 0, false},
    {"Biodiversidad", "Biodiversidad", 19, true},
    {nullptr, nullptr, 0, false},
    {"Valoracion", "Valoración económica", 20, true},
    {nullptr, nullptr, 0, false},
    {"Comparaciones", "Ámbito comparaciones", 21, true},
    {nullptr, nullptr, 0, false},
    {"Desarrollo", "Indicadores paneuropeos", 22, true},
    {nullptr, nullptr, 0, false},
    {"PradosSebes", "Prados con sebes", 35, true},
    {nullptr, nullptr, 0, false},
    {"Consulta", "Selección de parcelas", 23, true},
    {"Recintos", "Selección de recintos", 24, true},
    {"Información", "Selección otra información", 25, true},
    {nullptr, nullptr, 0, false},
    {"Salir", "Salir", 26, false},
    {nullptr, nullptr, 0, false},
    {nullptr, nullptr, 0, false},
    {"Estratos", "Estratos provincia", 28, true},
};
static_assert(std::size(kBotones) == 43);

// The menu and its action share the name. It is the action that goes into conmutados_, since
// disabling it greys the whole entry on the bar.
QMenu* Menu(QMenuBar* barra, const char* nombre, const QString& titulo) {
  QMenu* m = barra->addMenu(titulo);
  m->setObjectName(QString::fromUtf8(nombre));
  m->menuAction()->setObjectName(QString::fromUtf8(nombre));
  return m;
}

QMenu* Submenu(QMenu* padre, const char* nombre, const QString& titulo) {
  QMenu* m = padre->addMenu(titulo);
  m->setObjectName(QString::fromUtf8(nombre));
  m->menuAction()->setObjectName(QString::fromUtf8(nombre));
  return m;
}

// The parent owns the action and is also the context of the connection, so both vanish with it. It
// may be a menu or the menu bar itself, which gives a top-level item without a drop-down.
template <typename F>
QAction* Elemento(QWidget* padre, const char* nombre, const QString& titulo, F&& accion) {
  auto* a = new QAction(titulo, padre);
  a->setObjectName(QString::fromUtf8(nombre));
  QObject::connect(a, &QAction::triggered, padre, std::forward<F>(accion));
  padre->addAction(a);
  return a;
}

// The menu item of a catalogued window: its name, text and visibility come from the catalogue.
QAction* ElementoVentana(QWidget* padre, const char* ventana) {
  // The window must be in the catalogue and have a menu item; debug builds stop here otherwise.
  const CatalogoVentanas::Ventana* v = CatalogoVentanas::Busca(QString::fromUtf8(ventana));
  Q_ASSERT(v && v->elemento);
  const QString nombre = QString::fromUtf8(v->nombre);
  QAction* a = Elemento(padre, v->elemento, QString::fromUtf8(v->textoMenu),
                        [nombre] { RegistroVentanas::Muestra(nombre); });
  if (v->menuOculto) {
    a->setVisible(false);
    a->setEnabled(false);
  }
  return a;
}

void Separador(QMenu* m, const char* nombre) { m->addSeparator()->setObjectName(QString::fromUtf8(nombre)); }

}  // namespace

MDIFormGeneral::MDIFormGeneral(Aplicacion* aplicacion) : aplicacion_(aplicacion) {
  setObjectName(QStringLiteral("MDIFormGeneral"));
  setWindowTitle(QStringLiteral("Tercer Morvalia"));
  setWindowIcon(Iconos::Icono(Iconos::Glifo::Programa));
  resize(twips::size(11400, 7410));

  // Created before CreaMenus, because filling the Window menu already asks the area for its
  // children.
  area_ = new QMdiArea(this);
  area_->setObjectName(QStringLiteral("AreaHijas"));
  // Resizes are watched on the viewport, the surface on which the background is painted, not on
  // the area around it.
  area_->viewport()->installEventFilter(this);
  area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  setCentralWidget(area_);

  CreaMenus();
  CreaBarra();
  CreaEstado();
  VentanaPrincipal::Registra(this);
  // Last, because it writes to the panels and switches the actions that the three steps above have
  // created.
  Carga();
}

// Undoes the registration made in the constructor, so that the main window is not reachable
// through VentanaPrincipal once it is gone.
MDIFormGeneral::~MDIFormGeneral() { VentanaPrincipal::Retira(this); }

bool MDIFormGeneral::eventFilter(QObject* objeto, QEvent* evento) {
  // The background picture fills the work area at any size.
  if (objeto == area_->viewport() && evento->type() == QEvent::Resize && !area_->viewport()->size().isEmpty())
    area_->setBackground(QBrush(Iconos::FondoPrincipal(area_->viewport()->size())));
  // The event is only observed, never consumed; the base class still gets it.
  return QMainWindow::eventFilter(objeto, evento);
}

void MDIFormGeneral::CreaMenus() {
  QMenuBar* barra = menuBar();
  barra->setObjectName(QStringLiteral("BarraMenus"));
  auto muestra = [](const char* ventana) {
    const QString nombre = QString::fromUtf8(ventana);
    return [nombre] { RegistroVentanas::Muestra(nombre); };
  };

  // This menu stays out of conmutados_, so a data source can be chosen, or the program left, while
  // no province is loaded.
  QMenu* archivo = Menu(barra, "MnArchivo", QStringLiteral("&Archivo"));
  Elemento(archivo, "MnArchivoseleccionarprovincia", QStringLiteral("&Seleccionar origen de datos"), [this] {
    aplicacion_->MuestraProvincia();
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  Separador(archivo, "mnuSep1");
  Elemento(archivo, "MnArchivoSalir", QStringLiteral("&Salir"), [] {
    Servicios::SalirAplicacion();
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

  QMenu* vxa3 = Menu(barra, "mnuVXA3", QStringLiteral("&VXA3"));
  // Habilitar acts on this one action; the items inside the menu keep their own state.
  conmutados_ << vxa3->menuAction();
  Elemento(vxa3, "mnuVXA3Caracteristicas", QStringLiteral("&VXA3"),
           [this] { AbrePagina(kPaginaVxa3, QString(), false); });
  Elemento(vxa3, "mnuVXA3Diseño", QStringLiteral("&Diseño inventario"),
           [this] { AbrePagina(kPaginaDiseno, QString(), false); });

  QMenu* ambitos = Menu(barra, "mnuAmbitos", QStringLiteral("Á&mbitos VXA3"));
  conmutados_ << ambitos->menuAction();
  QMenu* fisico = Submenu(ambitos, "MnAmbitosVXA3Fisico", QStringLiteral("&Físico Natural"));
  ElementoVentana(fisico, CatalogoVentanas::Unidadesvegetacion);
  ElementoVentana(fisico, CatalogoVentanas::EstructuraVegetacion);
  ElementoVentana(fisico, CatalogoVentanas::ExistenciasCubiertaArborea);
  ElementoVentana(fisico, CatalogoVentanas::ExistenciasCubiertaarbustiva);
  ElementoVentana(fisico, CatalogoVentanas::Regeneracion);
  ElementoVentana(fisico, CatalogoVentanas::Fisiografia);
  ElementoVentana(fisico, CatalogoVentanas::Suelo);
  ElementoVentana(fisico, CatalogoVentanas::DesarboladoFisico);

  QMenu* riesgos = Submenu(ambitos, "MnAmbitosVXA3Riesgos", QStringLiteral("&Riesgos"));
  ElementoVentana(riesgos, CatalogoVentanas::Erosion);
  ElementoVentana(riesgos, CatalogoVentanas::Incendios);
  ElementoVentana(riesgos, CatalogoVentanas::Estadofitosanitario);
  ElementoVentana(riesgos, CatalogoVentanas::DesarboladoRiesgos);

  QMenu* tecnico = Submenu(ambitos, "MnAmbitosVXA3Tecnico", QStringLiteral("&Técnico"));
  // The numbers 2, 3 and 4 of these items are passed unchanged to the technical window by
  // MuestraTecnico.
  Elemento(tecnico, "MnAmbitosVXA3TecnicoTratamientomejorasuelo", QStringLiteral("&Tratamiento mejora suelo"),
           [this] { MuestraTecnico(2); });
  Elemento(tecnico, "MnAmbitosVXA3TecnicoTratamientomejoravuelo", QStringLiteral("T&ratamiento mejora vuelo"),
           [this] { MuestraTecnico(3); });
  Elemento(tecnico, "MnAmbitosVXA3TecnicoSuperficierepoblada", QStringLiteral("&Superficie repoblada"),
           [this] { MuestraTecnico(4); });
  ElementoVentana(ambitos, CatalogoVentanas::Socioeconomico);
  ElementoVentana(ambitos, CatalogoVentanas::Infraestructura);
  // Built by hand and not from the catalogue, because it opens a PDF of the current province
  // instead of a window.
  Elemento(ambitos, "MnAmbitosVXA3CapacidadesBiodiversidad", QStringLiteral("&Biodiversidad"),
           [this] { AbreBiodiversidad(); });
  ElementoVentana(ambitos, CatalogoVentanas::Institucional);
  ElementoVentana(ambitos, CatalogoVentanas::Valoracioneconomica);

  conmutados_ << ElementoVentana(barra, CatalogoVentanas::Comparaciones);
  conmutados_ << ElementoVentana(barra, CatalogoVentanas::Desarrollosostenible);
  ElementoVentana(barra, CatalogoVentanas::PradosSebes);

  QMenu* consultas = Menu(barra, "mnuConsultas", QStringLiteral("C&onsultas  VXA3"));
  conmutados_ << consultas->menuAction();
  ElementoVentana(consultas, CatalogoVentanas::ConsultaParcelas);
  ElementoVentana(consultas, CatalogoVentanas::ConsultaRecintos);
  ElementoVentana(consultas, CatalogoVentanas::ConsultaInfraestructura);

  menuVentana_ = Menu(barra, "mnuVentana", QStringLiteral("&Ventana"));
  conmutados_ << menuVentana_->menuAction();
  // Rebuilt at each opening, so the list of children and the tick are current without tracking
  // windows as they come and go.
  connect(menuVentana_, &QMenu::aboutToShow, this, [this] { RellenaMenuVentana(); });
  RellenaMenuVentana();

  QMenu* ayuda = Menu(barra, "mnuAyuda", QStringLiteral("&Ayuda"));
  conmutados_ << ayuda->menuAction();
  Elemento(ayuda, "mnuAbrirAyuda", QStringLiteral("Abrir ayuda"), [this] { AbreAyuda(); });
  ElementoVentana(ayuda, CatalogoVentanas::Estratos);
  Separador(ayuda, "mnuSeparador2");
  // The click handler is empty because the work hangs on toggled below, which also fires when code
  // changes the tick.
  QAction* verBarra =
      Elemento(ayuda, "mnuVerHerramientas", QStringLiteral("Ver Barra de &heramientas"), [] {});
  QAction* verEstado = Elemento(ayuda, "mnuVerEstado", QStringLiteral("Ver Barra de &estado"), [] {});
  verBarra->setCheckable(true);
  verBarra->setChecked(true);
  verEstado->setCheckable(true);
  verEstado->setChecked(true);
  // Connected only after setChecked(true): toggled would otherwise run at once and use toolbar_,
  // which CreaBarra has yet to create.
  connect(verBarra, &QAction::toggled, this, [this](bool on) { toolbar_->setVisible(on); });
  connect(verEstado, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  Separador(ayuda, "mnuSeparador3");
  Elemento(ayuda, "mnuAcercade", QStringLiteral("Acerca de ..."), muestra("frmAbout"));
}

void MDIFormGeneral::RellenaMenuVentana() {
  // Also deletes the old actions, since the menu owns them; refilling therefore does not pile up
  // actions or connections.
  menuVentana_->clear();
  Elemento(menuVentana_, "mnuCascada", QStringLiteral("Cascada"), [this] { area_->cascadeSubWindows(); });
  Elemento(menuVentana_, "mnuHorizontal", QStringLiteral("Mosaico horizontal"), [this] {
    // Children one above the other, each the full width.
    const auto hijas = area_->subWindowList();
    if (hijas.isEmpty()) return;
    // Whole-number division, guarded by the return above when there are no children. A height of
    // 700 with 3 children gives 233 each, at y 0, 233 and 466, and leaves one row of pixels
    // uncovered.
    const int alto = area_->viewport()->height() / int(hijas.size());
    int y = 0;
    for (QMdiSubWindow* h : hijas) {
      // AnadeHija opens children maximized; they must return to the normal state before a geometry
      // of their own can take effect.
      h->showNormal();
      h->setGeometry(0, y, area_->viewport()->width(), alto);
      y += alto;
    }
  });
  // The same with columns: a width of 1000 with 3 children gives 333 each, at x 0, 333 and 666.
  Elemento(menuVentana_, "mnuVertical", QStringLiteral("Mosaico vertical"), [this] {
    const auto hijas = area_->subWindowList();
    if (hijas.isEmpty()) return;
    const int ancho = area_->viewport()->width() / int(hijas.size());
    int x = 0;
    for (QMdiSubWindow* h : hijas) {
      h->showNormal();
      h->setGeometry(x, 0, ancho, area_->viewport()->height());
      x += ancho;
    }
  });
  // Without an argument the list comes in creation order, so a window's number does not change
  // when another is activated.
  const auto hijas = area_->subWindowList();
  if (hijas.isEmpty()) return;
  menuVentana_->addSeparator();
  int n = 0;
  for (QMdiSubWindow* h : hijas) {
    ++n;
    QString titulo = h->widget() ? h->widget()->windowTitle() : QString();
    // A child without a title is listed by its object name, so that its entry is not just a
    // number.
    if (titulo.isEmpty() && h->widget()) titulo = h->widget()->objectName();
    // The number goes in first, so a percent sign in the title is not taken for a placeholder. The
    // first child, titled Suelo, reads "1 Suelo" with 1 as its access key.
    QAction* a = menuVentana_->addAction(QStringLiteral("&%1 %2").arg(n).arg(titulo));
    a->setCheckable(true);
    a->setChecked(h == area_->currentSubWindow());
    // The child may be destroyed while its entry still exists; the guarded pointer is then null
    // and the click does nothing.
    QPointer<QMdiSubWindow> destino(h);
    connect(a, &QAction::triggered, this, [this, destino] {
      if (destino) area_->setActiveSubWindow(destino);
    });
  }
}

void MDIFormGeneral::CreaBarra() {
  toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Keeps the main window's own context menu, which could hide the toolbar, from appearing over
  // it.
  toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
  int posicion = 0;
  for (const DefBoton& b : kBotones) {
    ++posicion;
    if (!b.clave) {
      toolbar_->addSeparator()->setObjectName(QStringLiteral("Separador%1").arg(posicion));
      continue;
    }
    const QString clave = QString::fromUtf8(b.clave);
    QAction* a = toolbar_->addAction(Iconos::ImagenBarra(b.imagen), QString());
    a->setObjectName(clave);
    a->setToolTip(QString::fromUtf8(b.tooltip));
    a->setData(b.imagen);
    connect(a, &QAction::triggered, this, [this, clave] { ButtonClick(clave); });
    // Boton finds the action here by key; separators are not stored.
    botones_.insert(clave, a);
    if (b.conmutado) conmutados_ << a;
  }
}

void MDIFormGeneral::CreaEstado() {
  QStatusBar* estado = statusBar();
  estado->setObjectName(QStringLiteral("StatusBar1"));
  estado->setSizeGripEnabled(false);
  // Entry 0 is only filler, so that the index equals the panel number, which runs from 1 to 6.
  static const char* const claves[] = {"", "Provincia", "", "", "", "Fecha", "Hora"};
  for (int i = 1; i <= 6; ++i) {
    auto* marco = new QFrame(estado);
    marco->setFrameShape(QFrame::Panel);
    marco->setFrameShadow(QFrame::Sunken);
    auto* capa = new QHBoxLayout(marco);
    capa->setContentsMargins(4, 1, 4, 1);
    capa->setSpacing(4);
    if (i == 1) {
      bandera_ = new QLabel(marco);
      bandera_->setObjectName(QStringLiteral("Panel1Imagen"));
      bandera_->setFixedSize(16, 16);
      capa->addWidget(bandera_);
    }
    paneles_[i] = new QLabel(marco);
    paneles_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
    paneles_[i]->setProperty("clave", QString::fromLatin1(claves[i]));
    capa->addWidget(paneles_[i], 1);
    if (i == 1) marco->setMinimumWidth(140);
    if (i >= 5) marco->setMinimumWidth(90);
    // The last argument is the stretch: panels 2 and 3 get 2, panel 4 gets 3 and the others 0. Of
    // 700 spare pixels they would take about 200, 200 and 300, while panels 1, 5 and 6 rely on
    // their minimum widths.
    estado->addWidget(marco, i >= 2 && i <= 4 ? (i == 4 ? 3 : 2) : 0);
  }
  reloj_ = new QTimer(this);
  reloj_->setObjectName(QStringLiteral("RelojEstado"));
  connect(reloj_, &QTimer::timeout, this, [this] { ActualizaFechaHora(); });
  reloj_->start(1000);
  // Called once by hand, as the timer first fires after a second and the panels would be blank
  // until then.
  ActualizaFechaHora();
}

void MDIFormGeneral::ActualizaFechaHora() {
  const QDateTime ahora = QDateTime::currentDateTime();
  const QLocale l;
  paneles_[5]->setText(l.toString(ahora.date(), QLocale::ShortFormat));
  paneles_[6]->setText(l.toString(ahora.time(), QLocale::ShortFormat));
}

void MDIFormGeneral::Carga() {
  for (int i = 2; i <= 4; ++i) PonTextoPanel(i, QString());
  Servicios::CentrarFormulario(this);
  // With no province name yet, the actions in conmutados_ start disabled.
  Habilitar(!Globales::NombreProvincia.isEmpty());
  // The export is offered whenever the workbook can be written; a spreadsheet program is needed
  // only to open it, and without one the user saves it where he chooses.
  Globales::ExcelDisponible = sheet::canWriteWorkbooks();
  // The user's regional settings give both separators (the default locale is the system's).
  const QLocale regional;
  // Only the first character is kept, so both separators are at most one character long.
  Globales::SeparadorDecimal = regional.decimalPoint().left(1);
  Globales::SeparadorMiles = regional.groupSeparator().left(1);
  // The decimal separator is settled first because the fallback for thousands depends on it: a
  // decimal comma gives a point, anything else a comma, so the fallback never makes the two equal.
  if (Globales::SeparadorDecimal.isEmpty()) Globales::SeparadorDecimal = QStringLiteral(".");
  if (Globales::SeparadorMiles.isEmpty())
    Globales::SeparadorMiles =
        Globales::SeparadorDecimal == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
}

QString MDIFormGeneral::TextoPanel(int panel) const {
  // Numbers outside 1 to 6 give an empty text, and PonTextoPanel ignores them in the same way.
  return panel >= 1 && panel <= 6 ? paneles_[panel]->text() : QString();
}

void MDIFormGeneral::PonTextoPanel(int panel, const QString& texto) {
  if (panel >= 1 && panel <= 6) paneles_[panel]->setText(texto);
}

void MDIFormGeneral::PonImagenPanel(int panel, const QIcon& imagen) {
  // Only panel 1 has a picture label; a picture for another panel is ignored.
  if (panel == 1) bandera_->setPixmap(imagen.pixmap(16, 16));
}

// Gives the window inside the MDI frame, not the frame, and null when no child is current.
QWidget* MDIFormGeneral::HijaActiva() const {
  QMdiSubWindow* s = area_->currentSubWindow();
  return s ? s->widget() : nullptr;
}

void MDIFormGeneral::Habilitar(bool onOff) {
  for (QAction* a : conmutados_) a->setEnabled(onOff);
}

QIcon MDIFormGeneral::Imagen(int indice) const { return Iconos::ImagenBarra(indice); }

QWidget* MDIFormGeneral::AnadeHija(QWidget* ventana) {
  QMdiSubWindow* marco = area_->addSubWindow(ventana);
  // Closing the frame deletes it together with the window inside. The destroyed connection below
  // covers the opposite direction, so neither outlives the other.
  marco->setAttribute(Qt::WA_DeleteOnClose);
  // The frame's name derives from its window's: Internet gives InternetMarco.
  marco->setObjectName(ventana->objectName() + QStringLiteral("Marco"));
  if (ventana->windowIcon().isNull()) marco->setWindowIcon(windowIcon());
  // A window that closes itself takes its frame with it.
  // (deleteLater only posts an event, so it is safe also while the frame itself is going.)
  connect(ventana, &QObject::destroyed, marco, &QObject::deleteLater);
  marco->showMaximized();
  return marco;
}

void MDIFormGeneral::ActivaHija(QWidget* ventana) {
  // Callers know the inner window, so its frame has to be searched for. A window that is not a
  // child of the area changes nothing.
  for (QMdiSubWindow* s : area_->subWindowList()) {
    if (s->widget() != ventana) continue;
    // A minimized child comes back maximized, the state in which AnadeHija first showed it.
    if (s->isMinimized()) s->showMaximized();
    if (!s->isVisible()) s->show();
    area_->setActiveSubWindow(s);
    s->raise();
    return;
  }
}

// An unknown key gives null.
QAction* MDIFormGeneral::Boton(const QString& clave) const { return botones_.value(clave); }

// Four keys have an action of their own; the rest are looked up in the catalogue, and a key it
// does not know does nothing.
void MDIFormGeneral::ButtonClick(const QString& clave) {
  if (clave == QLatin1String("vxa3")) return AbrePagina(kPaginaVxa3, QStringLiteral("VXA3"), true);
  if (clave == QLatin1String("Inventario"))
    return AbrePagina(kPaginaDiseno, QStringLiteral("Inventario"), true);
  if (clave == QLatin1String("Biodiversidad")) return AbreBiodiversidad();
  if (clave == QLatin1String("Salir")) return Servicios::SalirAplicacion();
  if (const CatalogoVentanas::Ventana* v = CatalogoVentanas::PorBoton(clave))
    RegistroVentanas::AlFrente(QString::fromUtf8(v->nombre));
}

void MDIFormGeneral::AbrePagina(const QString& ruta, const QString& titulo, bool desdeBarra) {
  // The old browser must go before the path is stored: its close handler clears PaginaInternet,
  // and the new window reads it while being built. Swapping these lines would lose the path.
  RegistroVentanas::Descarga(QStringLiteral("Internet"));
  Globales::PaginaInternet = ArbolDatos::Ruta(Globales::RutaDatos, ruta);
  QWidget* navegador = RegistroVentanas::Muestra(QStringLiteral("Internet"));
  // Only the toolbar sets a title and brings the browser to the front; the menu items leave both
  // as Muestra gives them.
  if (navegador && desdeBarra) {
    navegador->setWindowTitle(titulo);
    RegistroVentanas::AlFrente(QStringLiteral("Internet"));
  }
}

// The file name follows the current province: a code of 33 would give 33Bio.pdf.
void MDIFormGeneral::AbreBiodiversidad() {
  const QString ruta =
      QStringLiteral("vxainternet/Biodiversidad/") + Globales::CodigoProvincia + QStringLiteral("Bio.pdf");
  AbreDocumento(ArbolDatos::Ruta(Globales::RutaDatos, ruta));
}

void MDIFormGeneral::MuestraTecnico(int opcion) {
  QWidget* w = RegistroVentanas::Carga(QString::fromUtf8(CatalogoVentanas::Ambitotecnico));
  // Without a window there is nothing to call. The call below goes by name at run time, so the
  // method must be invokable, have exactly that name and take one int; if none matches, it returns
  // false and the window is just shown.
  if (!w) return;
  // The technical window offers MuestraAmbitoTecnico(int); a stand-in only shows itself.
  if (!QMetaObject::invokeMethod(w, "MuestraAmbitoTecnico", Q_ARG(int, opcion)))
    RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::Ambitotecnico));
}

void MDIFormGeneral::AbreAyuda() {
  Servicios::AbreAyuda(this, aplicacion_->CarpetaPrograma() + QStringLiteral("/Ayuda/AyudaRodarodoz.chm"));
}

void MDIFormGeneral::closeEvent(QCloseEvent* evento) {
  // A close that arrives while one is already running is accepted at once, so the unloading below
  // is not started twice.
  if (cerrando_) return evento->accept();
  cerrando_ = true;
  // Children unload first, each through its own close; top-level windows of the program too.
  area_->closeAllSubWindows();
  const auto quedan = area_->subWindowList();
  // Closed frames are deleted later and may still be in the list, so visibility is what tells a
  // child that refused to close from one on its way out.
  if (std::any_of(quedan.begin(), quedan.end(), [](QMdiSubWindow* s) { return s->isVisible(); })) {
    // The flag is cleared so that the next attempt runs the whole sequence again.
    cerrando_ = false;
    return evento->ignore();
  }
  for (const QString& nombre : RegistroVentanas::Cargadas()) RegistroVentanas::Descarga(nombre);
  // Released only after the windows are unloaded, so they can still use the database while
  // closing.
  Globales::ConexionBD.reset();
  evento->accept();
  aplicacion_->Termina();
}
