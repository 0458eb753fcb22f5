/*
 * Lets the user pick a kind of infrastructure, search its table by one field and see the rows as
 * boxes on a map. OpcionClick loads the table into the grid and fills the field list,
 * CboInfraestructuraValidate makes the operators and values for the field, and both search buttons
 * end in Busca, which reloads the grid and repaints. The grid is the one source of the marks: the
 * canvas calls back Preambulo and Superposicion, which read the coordinates from its first two
 * columns through Punto. Preambulo leaves the picked row and its pixel in filaMarcada_ and
 * pixelMarcado_, so it has to run before Superposicion.
 */
#include "queries_maps/ConsultaInfraestructura.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "core/BusquedaCampo.h"
#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/PopUp.h"
#include "core/Procedimientos.h"
#include "core/RegistroVentanas.h"
#include "core/Validacion.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/grid/formato_numero.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/CriteriosInfraestructura.h"
#include "queries_maps/DisenoConsulta.h"
#include "queries_maps/ImpresionMapa.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/claseVistas.h"

namespace {

using diseno::Coloca;
using diseno::Negrita;

// The item chosen in the list; a typed text that matches no item is no choice.
int Elegido(const ComboBox* c) {
  const int i = c->ListIndex();
  return i >= 0 && c->currentText() == c->List(i) ? i : -1;
}

QStringList Entradas(const ComboBox* c) {
  QStringList s;
  for (int i = 0; i < c->ListCount(); ++i) s << c->List(i);
  return s;
}

}  // namespace

// Load comes last because it disables, hides and fills widgets made above it, and opens the map on
// the canvas that already has its two paint hooks.
ConsultaInfraestructura::ConsultaInfraestructura(QWidget* parent) : QWidget(parent) {
  diseno::PreparaVentana(this, CatalogoVentanas::ConsultaInfraestructura);
  Titulo1_ = diseno::Titulo(this, "Titulo1", QStringLiteral("CONSULTA OTRA INFORMACIÓN"), 13.5);

  FrameInfraestructura_ = new QGroupBox(this);
  FrameInfraestructura_->setObjectName(QStringLiteral("FrameInfraestructura"));
  FrameInfraestructura_->setFont(Negrita(8.25));
  Colores::Pinta(FrameInfraestructura_, Colores::VerdeOscuro, Qt::white);
  Coloca(FrameInfraestructura_, 120, 600, 5160, 3300);

  int n = 0;
  for (const ClaseInfraestructura& clase : ClasesInfraestructura()) {
    auto* o = new QRadioButton(QString::fromUtf8(clase.caption), FrameInfraestructura_);
    o->setObjectName(QLatin1String(clase.opcion));
    o->setFont(fonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    Colores::Pinta(o, Colores::VerdeOscuro, Qt::white);
    // The options fill two columns row by row: the fourth one (n = 3) goes to column 1, row 1, so
    // left is 120 + 2520 = 2640 and top is 300 + 255 = 555.
    Coloca(o, 120 + (n % 2) * 2520, 300 + (n / 2) * 255, 2460, 255);
    // The handler keeps a reference to the entry, not a copy, so the list behind
    // ClasesInfraestructura() must outlive the window.
    connect(o, &QRadioButton::clicked, this, [this, &clase] { OpcionClick(clase); });
    ++n;
  }
  auto etiqueta = [this](const char* nombreEtiqueta, const char* texto, int left, int width) {
    auto* l = new QLabel(QString::fromUtf8(texto), FrameInfraestructura_);
    l->setObjectName(QLatin1String(nombreEtiqueta));
    l->setFont(Negrita(8.25));
    Colores::Pinta(l, Colores::VerdeOscuro, Qt::white);
    Coloca(l, left, 1620, width, 255);
  };
  etiqueta("LabelCampo", "CAMPO", 120, 1620);
  etiqueta("LabelOperador", "OPERADOR", 1800, 1020);
  etiqueta("Labelbusqueda", "CONDICCION BUSQUEDA", 2880, 2160);
  auto lista = [this](const char* nombreLista, int left, int width) {
    auto* c = new ComboBox(FrameInfraestructura_);
    c->setObjectName(QLatin1String(nombreLista));
    Coloca(c, left, 1890, width, 315);
    return c;
  };
  CboInfraestructura_ = lista("CboInfraestructura", 120, 1620);
  cboOperador_ = lista("cboOperador", 1800, 1020);
  cboDatos_ = lista("cboDatos", 2880, 2160);
  txtDatosNum_ = new QLineEdit(FrameInfraestructura_);
  txtDatosNum_->setObjectName(QStringLiteral("txtDatosNum"));
  // Same place and size as cboDatos_: the two are alternatives, and CboInfraestructuraValidate
  // shows the one that suits the field's type and hides the other.
  Coloca(txtDatosNum_, 2880, 1890, 2160, 315);

  auto boton = [this](const char* nombreBoton, const char* texto, QStyle::StandardPixmap imagen, int left) {
    auto* b = new QToolButton(FrameInfraestructura_);
    b->setObjectName(QLatin1String(nombreBoton));
    b->setText(QString::fromUtf8(texto));
    b->setIcon(style()->standardIcon(imagen));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::StrongFocus);
    Colores::Pinta(b, Colores::Verde, Qt::black);
    Coloca(b, left, 2340, 960, 780);
    return b;
  };
  cmdBuscar_ = boton("cmdBuscar", "&Buscar", QStyle::SP_FileDialogContentsView, 120);
  cmdBuscar_->setToolTip(QStringLiteral("Buscar"));
  cmdTodos_ = boton("cmdTodos", "&Todos", QStyle::SP_FileDialogListView, 1170);
  cmdTodos_->setToolTip(QStringLiteral("Buscar"));
  cmdImprimir_ = boton("cmdImprimir", "&Imprimir", QStyle::SP_DialogSaveButton, 2220);
  // Printing stays off until a search has returned rows; Busca is the one place that turns it on.
  cmdImprimir_->setEnabled(false);

  auto contador = [this](const char* nombreContador, const char* texto, int top) {
    auto* l = new QLabel(QString::fromUtf8(texto), FrameInfraestructura_);
    l->setObjectName(QLatin1String(nombreContador));
    l->setFont(Negrita(8.25));
    Colores::Pinta(l, Colores::VerdeOscuro, Qt::white);
    Coloca(l, 3300, top, 1740, 285);
    return l;
  };
  lblTotalParcelas_ = contador("lblTotalParcelas", "Total = ", 2400);
  lblTotal_ = contador("lblTotal", "Obtenidas = ", 2760);
  lblTotal_->hide();

  // The grid sizes itself to its columns within its parent: the left column holds it.
  auto* columna = new QWidget(this);
  columna->setObjectName(QStringLiteral("ColumnaDatos"));
  Coloca(columna, 120, 4020, 5160, 3000);
  grdDatos_ = new TablaVXA3(columna);
  grdDatos_->setObjectName(QStringLiteral("grdDatos"));
  grdDatos_->move(0, 0);

  Ventana_ = new LienzoMapa(TipoLienzo::OtraInformacion, this);
  Ventana_->setObjectName(QStringLiteral("Ventana"));
  Coloca(Ventana_, 5400, 120, 6675, 6660);
  // The hooks are set before Load opens the map, so a paint that follows the opening already finds
  // them.
  Ventana_->Preambulo = [this](int) { Preambulo(); };
  Ventana_->Superposicion = [this](int index, claseVistas& vista) { Superposicion(index, vista); };

  for (ComboBox* c : {CboInfraestructura_, cboDatos_})
    connect(c, &ComboBox::KeyPress, this, [c](int& tecla) { AutoCompletaCombo(c, tecla); });
  // Qt emits activated for a choice made by the user, not for changes made by code, so filling the
  // list in OpcionClick does not start these handlers.
  connect(CboInfraestructura_, &QComboBox::activated, this, [this] {
    CboInfraestructuraClick();
    // The operators belong to the field chosen: made now, not only when the focus leaves the list.
    CboInfraestructuraValidate();
  });
  // A field reached by typing may come without activated; the filter catches it when the focus
  // leaves the list.
  CboInfraestructura_->installEventFilter(this);
  connect(cmdBuscar_, &QToolButton::clicked, this, [this] { cmdBuscarClick(); });
  connect(cmdTodos_, &QToolButton::clicked, this, [this] { cmdTodosClick(); });
  connect(cmdImprimir_, &QToolButton::clicked, this, [this] { cmdImprimirClick(); });
  PopUp::Conecta(grdDatos_);
  connect(grdDatos_, &TablaVXA3::SeleccionaFila, this, [this] { grdDatosSeleccionaFila(); });

  Load();
}

ConsultaInfraestructura::~ConsultaInfraestructura() = default;

// Covers the search controls but not cmdImprimir_, whose state depends on the results and is set
// apart.
void ConsultaInfraestructura::HabilitaBusqueda(bool habilitada) {
  for (QWidget* w : std::initializer_list<QWidget*>{CboInfraestructura_, cboOperador_, cboDatos_,
                                                    txtDatosNum_, cmdBuscar_, cmdTodos_})
    w->setEnabled(habilitada);
}

// Starts with no kind chosen, so the search stays disabled until OpcionClick finds a table. A map
// that cannot be opened is reported and the window stays open without it.
void ConsultaInfraestructura::Load() {
  HabilitaBusqueda(false);
  cmdImprimir_->setEnabled(false);
  lblTotal_->hide();
  lblTotalParcelas_->hide();
  Ventana_->lblNombre()->hide();
  Globales::ConsultaActual.clear();
  BarraEstado::PonTexto(2, QStringLiteral("Consultas VXA3"));
  BarraEstado::PonTexto(3, QStringLiteral("Selección otra información"));
  BarraEstado::PonTexto(4, QString());
  try {
    Ventana_->AbreMapa(
        Globales::RutaDatos + QStringLiteral("\\Mapas\\Mapas\\Muni") + Globales::CodigoProvincia + ".DDM",
        QStringLiteral("Relieve"));
  } catch (const std::exception& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
  DoEvents();
}

bool ConsultaInfraestructura::ExisteTabla(const QString& nombre) {
  return BusquedaCampo::ExisteTabla(nombre);
}

// Tries the chosen kind's table in two steps, first whether it exists and then whether it loads,
// and resets the search controls only after both. The captions, lists and counters therefore
// change just when the grid really holds the new kind.
void ConsultaInfraestructura::OpcionClick(const ClaseInfraestructura& clase) {
  const QString caption = QString::fromUtf8(clase.caption);
  try {
    Hourglass reloj;
    TablaActual = QString::fromUtf8(clase.tabla);
    // One wording for a kind the province lacks, whether its table is missing or empty.
    auto sinInformacion = [&clase] {
      // Qt's override cursors form a stack: one is taken off so the message shows the normal
      // pointer, and one is put back so the nesting is again as reloj expects when it ends.
      QApplication::restoreOverrideCursor();
      MuestraSinInformacion(BarraEstado::Texto(1), QString::fromUtf8(clase.mensaje));
      QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    if (!ExisteTabla(TablaActual)) {
      sinInformacion();
      HabilitaBusqueda(false);
      cmdImprimir_->setEnabled(false);
      return;
    }
    HabilitaBusqueda(true);
    // Any result other than 0 counts as nothing to show; the frame then takes the kind's own
    // caption, since the grid has no title to give.
    if (CargaTabla(grdDatos_, TablaActual) != 0) {
      FrameInfraestructura_->setTitle(caption);
      sinInformacion();
      return;
    }
    FrameInfraestructura_->setTitle(grdDatos_->TituloCaption());
    grdDatos_->setAjusteTabla(7);
    grdDatos_->setOpcionCarga(false);
    grdDatos_->setCargaCompleta(false);
    grdDatos_->Refresca();
    grdDatos_->setVisible(true);
    for (ComboBox* c : {CboInfraestructura_, cboOperador_, cboDatos_}) c->Clear();
    txtDatosNum_->clear();
    // The lists are empty now, so no field is validated: leaving the field list without a choice
    // gives -1 again and starts no work.
    campoValidado_ = -1;
    RellenaCamposConsulta(grdDatos_, CboInfraestructura_);
    Ventana_->lblNombre()->hide();
    lblTotal_->hide();
    lblTotalParcelas_->setText(QStringLiteral("Total = ") + QString::number(grdDatos_->NumRegistros()));
    lblTotalParcelas_->show();
  } catch (const std::exception& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
  // Reached after an error too, since the catch does not return; the two exits without information
  // skip it.
  Ventana_->Refresh();
}

// Operator and value belong to the field chosen before, so they must not survive into a search on
// another one.
void ConsultaInfraestructura::CboInfraestructuraClick() {
  cboOperador_->Clear();
  cboDatos_->Clear();
  txtDatosNum_->clear();
}

// Makes the operators for the chosen field and decides how its value is entered: a text field gets
// a list filled from the grid's table, a number field the plain text box. A type that is neither
// gets no operators, and cmdBuscarClick then stops for want of one.
void ConsultaInfraestructura::CboInfraestructuraValidate() {
  try {
    Hourglass reloj;
    const int i = Elegido(CboInfraestructura_);
    // Noted before the early return, so that "no field" is remembered as well and the focus filter
    // does not repeat the work on the next exit.
    campoValidado_ = i;
    if (i < 0) {
      cboOperador_->Clear();
      cboDatos_->Clear();
      return;
    }
    const int tipo = CboInfraestructura_->ItemData(i);
    QString campo = CboInfraestructura_->List(i);
    cboOperador_->Clear();
    if (tipo == BusquedaCampo::kTexto || tipo == BusquedaCampo::kNumero)
      for (const QString& op : BusquedaCampo::Operadores(tipo)) cboOperador_->AddItem(op);
    if (tipo == BusquedaCampo::kTexto) {
      cboDatos_->show();
      txtDatosNum_->hide();
      RellenaValoresCampo(grdDatos_, cboDatos_, campo, static_cast<int16_t>(tipo));
    } else if (tipo == BusquedaCampo::kNumero) {
      cboDatos_->hide();
      txtDatosNum_->show();
    }
  } catch (const std::exception& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
  DoEvents();
}

// Shared by both buttons; an empty condition lists everything the base SQL gives. The values
// travel apart from the condition's text, so the two must match in number and order. Errors are
// not caught here: the callers hide the counter and show them.
void ConsultaInfraestructura::Busca(const QString& condicion, const QVariantList& valores) {
  // The table is the one the grid holds, not TablaActual, which already names the last kind
  // clicked even if its table was missing.
  const QString tabla = grdDatos_->NomTabla();
  QString sql = ConsultaInfraestructuraSql(tabla, ListaCamposTabla(grdDatos_));
  if (CargaTablaSQL(grdDatos_, tabla, sql, condicion, valores) != 0) {
    // The counter tells this search, not the one before.
    lblTotal_->setText(QStringLiteral("Obtenidas = 0"));
    lblTotal_->show();
    QApplication::restoreOverrideCursor();
    MuestraErrorNoLocalizadoBusqueda();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  lblTotal_->setText(QStringLiteral("Obtenidas = ") + QString::number(grdDatos_->NumRegistros()));
  lblTotal_->show();
  grdDatos_->setOpcionCarga(false);
  grdDatos_->setAjusteTabla(7);
  // Columns 0 and 1 are the coordinates: hidden from the user, but they must stay in the grid
  // because Punto reads them there.
  grdDatos_->OcultaColumna(0);
  grdDatos_->OcultaColumna(1);
  grdDatos_->setVisible(true);
  cmdImprimir_->setEnabled(true);
  Ventana_->Refresh();
}

// The button is off while the search runs, so events handled in between cannot start a second one.
// Each path out has to enable it again, the early return included.
void ConsultaInfraestructura::cmdBuscarClick() {
  cmdBuscar_->setEnabled(false);
  const int i = Elegido(CboInfraestructura_);
  // The test of i comes first, so ItemData is not asked for index -1.
  const bool numerico = i >= 0 && CboInfraestructura_->ItemData(i) == 1;
  const QString valor = numerico ? txtDatosNum_->text() : cboDatos_->currentText();
  // The operator only as one of the list's entries.
  if (i < 0 || Elegido(cboOperador_) < 0 || valor.isEmpty()) {
    cmdBuscar_->setEnabled(true);
    return;
  }
  {
    // The inner block ends the hourglass before the button comes back and waiting events are
    // handled.
    Hourglass reloj;
    try {
      const QString cabecera = CboInfraestructura_->List(i);
      const QString tabla = grdDatos_->NomTabla();
      const BusquedaCampo::Filtro filtro =
          BusquedaCampo::Construye(grdDatos_, cabecera, CboInfraestructura_->ItemData(i),
                                   cboOperador_->currentText(), valor, Entradas(cboOperador_), tabla);
      // A rejected filter is thrown, so that it shares the handler below with database errors: the
      // counter is hidden and the message shown in one place.
      if (filtro.fallo == BusquedaCampo::Fallo::Campo)
        throw RunTimeError(RunTimeError::kObjectError1, windowTitle(),
                           QStringLiteral("La tabla '") + tabla + QStringLiteral("' no tiene el campo '") +
                               cabecera + QStringLiteral("'"));
      if (filtro.fallo != BusquedaCampo::Fallo::Ninguno)
        throw RunTimeError(13, windowTitle(), QStringLiteral("No coinciden los tipos"));
      Busca(filtro.condicion, filtro.valores);
    } catch (const std::exception& e) {
      // A count left from an earlier search would otherwise read as the result of the failed one.
      lblTotal_->hide();
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  cmdBuscar_->setEnabled(true);
  DoEvents();
}

void ConsultaInfraestructura::cmdTodosClick() {
  cmdTodos_->setEnabled(false);
  {
    Hourglass reloj;
    try {
      Busca(QString(), {});
    } catch (const std::exception& e) {
      lblTotal_->hide();
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  cmdTodos_->setEnabled(true);
  DoEvents();
}

void ConsultaInfraestructura::cmdImprimirClick() {
  // ImprimeMapa is passed as a callback, so the page is made once the dialog agrees and reads
  // TextoLibre as it stands then.
  ImpresionMapa::PulsaImprimir(*Ventana_, windowTitle(), TextoLibre, [this] { ImprimeMapa(); });
}

std::optional<QPointF> ConsultaInfraestructura::Punto(int fila) const {
  // Row 0 is the heading: with filas() = 3 the valid rows are 1 and 2. The selected row can be
  // passed in unchecked, because anything outside gives no point.
  if (fila < 1 || fila >= grdDatos_->filas() || grdDatos_->Cols() < 2) return std::nullopt;
  // The stored value, in double precision: a rounded text or a single loses metres.
  const formato::Separadores sep = SeparadoresRegionales();
  const std::optional<double> x = formato::ValorNumerico(grdDatos_->Valor(fila, 0), sep);
  const std::optional<double> y = formato::ValorNumerico(grdDatos_->Valor(fila, 1), sep);
  if (!x || !y) return std::nullopt;
  return QPointF(*x, *y);
}

// The view is centred before the repaint, since Preambulo works out the marked pixel from the
// view's transformation and it must be that of the moved map. A row without coordinates does not
// move the map, but the repaint still updates the mark.
void ConsultaInfraestructura::grdDatosSeleccionaFila() {
  try {
    if (const std::optional<QPointF> p = Punto(grdDatos_->FilaSeleccionada())) {
      claseVistas* v = Ventana_->vistaPantalla();
      if (v && v->Vista) v->Vista->Centro(p->x(), p->y());
    }
    Ventana_->Refresh();
  } catch (const std::exception& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
  DoEvents();
}

void ConsultaInfraestructura::Preambulo() {
  // Cleared first, so that each early exit below means "no marked row" and Superposicion draws no
  // red box from an earlier paint.
  filaMarcada_ = 0;
  grdDatos_->setColActual(0);
  const int r = grdDatos_->FilaSeleccionada();
  grdDatos_->setFilaActual(r);
  const std::optional<QPointF> p = Punto(r);
  claseVistas* v = Ventana_->vistaPantalla();
  if (!p || !v || !v->Vista) return;
  const QString nombre = grdDatos_->Cols() > 2 ? grdDatos_->TextMatrix(r, 2) : QString();
  pixelMarcado_ = QPointF(std::lround(v->Vista->TrfXMapa(p->x())), std::lround(v->Vista->TrfYMapa(p->y())));
  filaMarcada_ = r;
  v->PonExtensionImagen(Ventana_->hWnd());
  QLabel* etiqueta = Ventana_->lblNombre();
  etiqueta->setText(nombre);
  etiqueta->adjustSize();
  // The name starts 15 pixels right of the mark's corner: for pixel (200, 120) it goes to (215,
  // 120), which clears the 10-pixel box by 5.
  etiqueta->move(static_cast<int>(pixelMarcado_.x()) + 15, static_cast<int>(pixelMarcado_.y()));
  etiqueta->show();
}

void ConsultaInfraestructura::Superposicion(int index, claseVistas& vista) {
  // Before a kind is chosen there is no table to take a colour from.
  if (TablaActual.isEmpty()) return;
  const QColor color = ColorInfraestructura(TablaActual);
  if (index == 0) {
    // Every row with coordinates is marked; one without is skipped, not the end of the marks.
    for (int i = 1; i < grdDatos_->filas(); ++i) {
      const std::optional<QPointF> p = Punto(i);
      if (!p) continue;
      // The transformed point is rounded to whole pixels and becomes the box's top left corner:
      // 100.6, 50.2 gives a box from (101, 50) to (105, 54).
      const double px = std::lround(vista.Vista->TrfXMapa(p->x()));
      const double py = std::lround(vista.Vista->TrfYMapa(p->y()));
      Ventana_->FillStyle = 0;
      Ventana_->FillColor = color;
      Ventana_->ForeColor = color;
      Ventana_->Box(px, py, px + 4, py + 4, color);
    }
  }
  // Drawn after the rows, so the red box lies over the small one of the same row; unlike those, it
  // does not depend on index.
  if (filaMarcada_ > 0) {
    Ventana_->FillStyle = 0;
    Ventana_->FillColor = QColor(255, 0, 0);
    Ventana_->Box(pixelMarcado_.x(), pixelMarcado_.y(), pixelMarcado_.x() + 10, pixelMarcado_.y() + 10,
                  Ventana_->ForeColor);
  }
  grdDatos_->setColActual(0);
  grdDatos_->setFilaActual(filaMarcada_);
}

bool ConsultaInfraestructura::eventFilter(QObject* watched, QEvent* e) {
  if (watched == CboInfraestructura_ && e->type() == QEvent::FocusOut) {
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
    // Leaving the list with another field than the one the operators were made for.
    if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason &&
        Elegido(CboInfraestructura_) != campoValidado_)
      CboInfraestructuraValidate();
  }
  return QWidget::eventFilter(watched, e);
}

void ConsultaInfraestructura::closeEvent(QCloseEvent* e) {
  // Close events can arrive more than once; the flag keeps a later one from wiping status texts
  // that another window has written since.
  if (!descargada_) {
    descargada_ = true;
    for (int panel = 2; panel <= 4; ++panel) BarraEstado::PonTexto(panel, QString());
    Globales::ConsultaActual.clear();
  }
  e->accept();
}
