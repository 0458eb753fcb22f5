/*
 * Shows maps of roads on one tab and, on the other two, a table per option with a picture and a
 * search by field, operator and value. OpcionIndicador loads the table and fills the field list
 * from it; choosing a field runs PreparaOperadorYValor, and cmdBuscarClick then reloads the same
 * table with a filter, while cmdTodosClick reloads it without one. Picture, search frame and grid
 * are shared by the tabs, so SSTab1Click resets them on each change. The searches take the table's
 * name from the grid, so they depend on what was loaded last.
 */
#include "themes_other/Infraestructura.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

#include "core/BusquedaCampo.h"
#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/Validacion.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/caseless_path.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_physical/CasillasColumnas.h"

namespace {

// One option of the forest or recreation tab. Its position in the array is also the index of its
// button, so the arrays and the button lists must stay in the same order.
struct Indicador {
  const char* caption;
  const char* tabla;
  const char* imagen;
  const char* nombre;  // in the recreation message
};

// The order matters beyond the buttons: OpcionIndicador gives index 1 its own message about forest
// houses. The last member is empty because the messages for these entries do not use it.
const Indicador kForestales[] = {
    {"Viveros forestales", "Viveros", "\\Imagenes\\Vivero.jpg", ""},
    {"Casas forestales", "CasasForest", "\\Imagenes\\Casaforestal.jpg", ""},
    {"Bases de medios aéreos", "BasesAereas", "\\Imagenes\\Basesmediosaereos.jpg", ""},
};
const Indicador kRecreo[] = {
    {"Áreas recreativas", "Areasrecreat", "\\Imagenes\\Areasrecreativas.jpg", "Áreas Recreativas"},
    {"Casas refugio", "Refugios", "\\Imagenes\\Refugio.jpg", "Refugios"},
    {"Estaciones de invierno", "EstacInvierno", "\\Imagenes\\Estacioninvierno.jpg", "Estaciones de Invierno"},
    {"Centros de interpretación", "CentrosInterp", "\\Imagenes\\Centrointerpretacion.jpg",
     "Centros de Interpretación"},
};
const char* const kViales[] = {"Densidad de viales", "Vías pecuarias"};
// Runs parallel to kViales: the first option opens map 511 and the second map 512.
const int kMapasViales[] = {511, 512};
const char* const kLogo = "\\Imagenes\\LogoVXA3.jpg";

// Clears an option of an exclusive group without running its Click.
void Desmarca(QRadioButton* o) {
  // Qt ignores a request to uncheck the checked button while its group is exclusive, so the
  // property is dropped and then restored.
  o->setAutoExclusive(false);
  o->setChecked(false);
  o->setAutoExclusive(true);
}

void Informa(const QString& texto, const QString& titulo) {
  msg::show(texto, msg::Icon::Information, titulo);
}

}  // namespace

Infraestructura::Infraestructura(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::Infraestructura, parent) {
  resize(twips::size(12000, 7500));
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("INFRAESTRUCTURA"));
  Coloca(Titulo1, 240, 0, 3735, 495);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  Coloca(SSTab1, 225, 555, 3765, 6375);
  QFont fuenteTabs = fonts::font(QStringLiteral("MS Sans Serif"), 8.25, false);
  SSTab1->tabBar()->setFont(fuenteTabs);
  SSTab1->tabBar()->setUsesScrollButtons(false);
  SSTab1->tabBar()->setExpanding(true);
  SSTab1->tabBar()->setElideMode(Qt::ElideRight);
  const char* const pestanas[] = {"Infraestructura viaria", "Infraestructura forestal",
                                  "Equipamientos de recreo"};
  QList<QWidget*> paginas;
  for (const char* p : pestanas) {
    auto* pagina = new QWidget;
    // Without auto-fill the page would not paint the dark green set in its palette.
    pagina->setAutoFillBackground(true);
    QPalette pal = pagina->palette();
    pal.setColor(QPalette::Window, Colores::VerdeOscuro);
    pagina->setPalette(pal);
    SSTab1->addTab(pagina, QString::fromUtf8(p));
    // The strip may cut the captions short, so the tip carries the whole text.
    SSTab1->setTabToolTip(SSTab1->count() - 1, QString::fromUtf8(p));
    paginas << pagina;
  }
  // The design places the frames from the top of the control, the strip included.
  const int strip = twips::fromPixels(SSTab1->tabBar()->sizeHint().height());

  // Creates one option per caption, 420 apart, and appends it to the list in order. With four
  // captions the tops are 360, 780, 1200 and 1620, so the last one ends at 1875 within a frame
  // 1995 high; a fifth would need a taller frame.
  auto opciones = [&](QGroupBox* marco, const char* nombre, QList<QRadioButton*>& lista, auto&& captions) {
    int i = 0;
    for (const auto& c : captions) {
      const char* texto = c;
      QRadioButton* o = CreaOpcion(QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i),
                                   QString::fromUtf8(texto), marco);
      Coloca(o, 240, 360 + i * 420, 3015, 255);
      AjustaAlTexto(o);
      lista << o;
      ++i;
    }
  };
  MarcoViales = CreaMarco(QStringLiteral("Infraestructura"), QStringLiteral("Indicador"), paginas[0]);
  Coloca(MarcoViales, 120, 480 - strip, 3495, 1215);
  opciones(MarcoViales, "OptViales", OptViales, kViales);

  Frameforestal = CreaMarco(QStringLiteral("Frameforestal"), QStringLiteral("Indicador"), paginas[1]);
  Coloca(Frameforestal, 120, 480 - strip, 3495, 1575);
  opciones(Frameforestal, "optForestal", optForestal,
           QList<const char*>{kForestales[0].caption, kForestales[1].caption, kForestales[2].caption});

  FrameEquipamientorecreo =
      CreaMarco(QStringLiteral("FrameEquipamientorecreo"), QStringLiteral("Indicadores"), paginas[2]);
  Coloca(FrameEquipamientorecreo, 120, 480 - strip, 3495, 1995);
  opciones(
      FrameEquipamientorecreo, "OptRecreo", OptRecreo,
      QList<const char*>{kRecreo[0].caption, kRecreo[1].caption, kRecreo[2].caption, kRecreo[3].caption});

  // The map and data buttons of a tab share one place, inside a decorative box.
  auto botones = [&](QWidget* pagina, int top, const char* mapa, const char* textoMapa, const char* datos,
                     QToolButton*& bMapa, QToolButton*& bDatos) {
    // Created before the buttons so that they are stacked above it. It leaves equal margins of 120
    // above and below: the box is 1095 high and the button 855.
    auto* caja = new QFrame(pagina);
    caja->setObjectName(QStringLiteral("Shape") + QLatin1String(mapa));
    // The rule names the box by its object name, so the border applies to it alone.
    caja->setStyleSheet(
        QStringLiteral("#%1 { border: 1px solid white; background: transparent; }").arg(caja->objectName()));
    Coloca(caja, 840, top - 120 - strip, 2055, 1095);
    bMapa = CreaBotonMapa(QLatin1String(mapa), QString::fromUtf8(textoMapa));
    bDatos = CreaBotonMapa(QLatin1String(datos), QStringLiteral("V&er datos"));
    bDatos->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (QToolButton* b : {bMapa, bDatos}) {
      b->setParent(pagina);
      Coloca(b, 1200, top - strip, 1335, 855);
      // Changing the parent hides a widget in Qt, so it has to be shown again.
      b->show();
    }
    // The data button waits until a map has been opened; the two occupy the same place and only
    // one of them may be seen.
    bDatos->setVisible(false);
  };
  botones(paginas[1], 2520, "cmdMapaInfraestructura", "Ver Mapa", "cmdDatosInfraestructura",
          cmdMapaInfraestructura, cmdDatosInfraestructura);
  botones(paginas[2], 2940, "cmdMapaRecreo", "&Ver Mapa", "cmdDatosRecreo", cmdMapaRecreo, cmdDatosRecreo);

  picImagen = new QLabel(this);
  picImagen->setObjectName(QStringLiteral("picImagen"));
  picImagen->setScaledContents(true);
  Coloca(picImagen, 4260, 120, 7575, 2775);

  FrameInfraestructura = CreaMarco(QStringLiteral("FrameInfraestructura"), QString());
  Coloca(FrameInfraestructura, 4200, 2880, 7575, 1215);
  auto rotulo = [&](const char* texto, int left, int top, int width) {
    auto* l = new QLabel(QString::fromUtf8(texto), FrameInfraestructura);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(fonts::font(QStringLiteral("MS Sans Serif"), 8.25, false));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    Coloca(l, left, top, width, 240);
  };
  rotulo("CAMPO", 120, 360, 1605);
  rotulo("OPERADOR", 1800, 360, 960);  // wider than its list: the word fits
  rotulo("CONDICIÓN BUSQUEDA", 2760, 345, 3045);
  // Fields and values are sorted, while the operators keep the order in which BusquedaCampo offers
  // them.
  auto lista = [&](const char* nombre, int left, int top, int width, bool ordenada) {
    auto* c = new ComboBox(FrameInfraestructura);
    c->setObjectName(QLatin1String(nombre));
    c->setSorted(ordenada);
    c->setFont(fonts::font(QStringLiteral("MS Sans Serif"), 8.25, false));
    Coloca(c, left, top, width, 315);
    return c;
  };
  CboInfraestructura = lista("CboInfraestructura", 120, 600, 1605, true);
  cboOperador = lista("cboOperador", 1800, 600, 885, false);
  // Only the operators offered: the list is not typed into.
  cboOperador->setEditable(false);
  cboDatos = lista("cboDatos", 2760, 615, 3045, true);
  // Occupies exactly the place of cboDatos. PreparaOperadorYValor shows one and hides the other
  // according to the field's type, and cmdBuscarClick reads the value from the one not hidden.
  txtDatosNum = new QLineEdit(FrameInfraestructura);
  txtDatosNum->setObjectName(QStringLiteral("txtDatosNum"));
  Coloca(txtDatosNum, 2760, 615, 3045, 315);
  // Before a field is chosen the value list is the one on show.
  txtDatosNum->setVisible(false);
  auto boton = [&](const char* nombre, const char* texto, QStyle::StandardPixmap imagen, int left) {
    QToolButton* b = CreaBotonMapa(QLatin1String(nombre), QString::fromUtf8(texto));
    b->setParent(FrameInfraestructura);
    b->setIcon(style()->standardIcon(imagen));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(QStringLiteral("Buscar"));
    Coloca(b, left, 300, 795, 735);
    b->show();
    return b;
  };
  cmdBuscar = boton("cmdBuscar", "&Buscar", QStyle::SP_FileDialogContentsView, 5865);
  cmdTodos = boton("cmdTodos", "&Todos", QStyle::SP_BrowserReload, 6705);

  grdDatos = CreaRejilla(QStringLiteral("grdDatos"));
  // Right under the search frame (the design's 3585 would cover the frame's lower part).
  Coloca(grdDatos, 4260, 4140, 7575, 3300);

  QList<QWidget*> orden = {SSTab1};
  for (QRadioButton* o : OptViales) orden << o;
  for (QRadioButton* o : optForestal) orden << o;
  orden << cmdMapaInfraestructura << cmdDatosInfraestructura;
  for (QRadioButton* o : OptRecreo) orden << o;
  orden << cmdMapaRecreo << cmdDatosRecreo << CboInfraestructura << cboOperador << cboDatos << txtDatosNum
        << cmdBuscar << cmdTodos << grdDatos;
  // Links each control to the next one, so the order of the list is the order of the Tab key. A
  // control added to the form has to be inserted here as well.
  for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  // A click on the strip takes the focus, as the tab control does: were the focus left in the page
  // going away, Qt would hand it to the new page's first option, and that option would be chosen.
  connect(SSTab1->tabBar(), &QTabBar::tabBarClicked, this, [this] {
    if (QWidget* f = QApplication::focusWidget(); f && SSTab1->isAncestorOf(f) && f != SSTab1->tabBar())
      SSTab1->tabBar()->setFocus(Qt::MouseFocusReason);
  });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1Click(); });
  for (int i = 0; i < OptViales.size(); ++i) ConectaOpcion(OptViales[i], [this, i] { OptVialesClick(i); });
  for (int i = 0; i < optForestal.size(); ++i)
    ConectaOpcion(optForestal[i], [this, i] { OpcionIndicador(false, i); });
  // The flag tells OpcionIndicador which pair of lists the index belongs to, since both tabs share
  // the method.
  for (int i = 0; i < OptRecreo.size(); ++i)
    ConectaOpcion(OptRecreo[i], [this, i] { OpcionIndicador(true, i); });
  connect(cmdMapaInfraestructura, &QToolButton::clicked, this, [this] { cmdMapaInfraestructuraClick(); });
  connect(cmdMapaRecreo, &QToolButton::clicked, this, [this] { cmdMapaRecreoClick(); });
  connect(cmdDatosInfraestructura, &QToolButton::clicked, this, [this] { cmdDatosClick(false); });
  connect(cmdDatosRecreo, &QToolButton::clicked, this, [this] { cmdDatosClick(true); });

  // A choice in the field list, by the mouse or by typing, prepares the operators at once.
  connect(CboInfraestructura, &QComboBox::activated, this, [this] { CboInfraestructuraClick(); });
  for (ComboBox* c : {CboInfraestructura, cboOperador, cboDatos}) {
    connect(c, &ComboBox::KeyPress, this, [this, c](int& tecla) {
      // Completion selects an entry from code, which does not raise the list's activated signal,
      // so a change of field is detected by comparing the index. Going from 2 to 5 prepares the
      // new field; staying at 2 keeps the operator already chosen; falling to -1 is left for the
      // loss of focus.
      const int antes = c->ListIndex();
      AutoCompletaCombo(c, tecla);
      if (c == CboInfraestructura && c->ListIndex() != antes && c->ListIndex() >= 0)
        CboInfraestructuraClick();
    });
  }
  CboInfraestructura->installEventFilter(this);
  connect(cmdBuscar, &QToolButton::clicked, this, [this] { cmdBuscarClick(); });
  connect(cmdTodos, &QToolButton::clicked, this, [this] { cmdTodosClick(); });
}

bool Infraestructura::eventFilter(QObject* watched, QEvent* e) {
  // The Validate of the field list: the focus leaves it (not for its own drop-down).
  if (watched == CboInfraestructura && e->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
    // Three cases: with no valid field the operators and values are emptied; with a field but no
    // operators they are prepared now; with both present nothing is touched, so an operator
    // already chosen survives the change of focus.
    if (CboInfraestructura->ListIndex() < 0) {
      cboOperador->Clear();
      cboDatos->Clear();
    } else if (cboOperador->ListCount() == 0) {
      PreparaOperadorYValor();
    }
  }
  // The event is passed on in every case, so the list still handles its own loss of focus.
  return FormularioAmbito::eventFilter(watched, e);
}

void Infraestructura::InicializaAmbito() {
  {
    // The inner braces end the hourglass before the pending events are processed below. The other
    // handlers of this form that end in DoEvents are built in the same way.
    Hourglass reloj;
    try {
      Globales::ConsultaActual.clear();
      BarraEstado::PonTexto(2, QStringLiteral("Infraestructura"));
      BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()));
      BarraEstado::PonTexto(4, QString());
      try {
        CargaImagen(Globales::RutaDatos + QLatin1String(kLogo));
      } catch (const RunTimeError&) {
        // Without the logo the picture stays empty and the tabs are still set up; the tab change
        // below tells the user of the missing file.
        picImagen->clear();
      }
      cmdMapaRecreo->setVisible(false);
      // Called directly, because opening the form does not change the tab and so sends no signal.
      // It also means that the tab left open last is the one that gets reset.
      SSTab1Click();
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
  // After the pending events: the focus that the opening gives, or moves on when the main window maximises
  // the child, must not land on an option (which would choose it and open a map): the options take it from
  // the keyboard again once the opening is over.
  QList<QRadioButton*> opciones = OptViales + optForestal + OptRecreo;
  for (QRadioButton* o : opciones) o->setFocusPolicy(Qt::ClickFocus);
  // Queued, so it runs when control returns to the event loop. With the form as its context, it is
  // dropped if the form is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [opciones] {
        for (QRadioButton* o : opciones) o->setFocusPolicy(Qt::StrongFocus);
      },
      Qt::QueuedConnection);
}

// Puts a picture on show or raises an error: 53 when the file does not exist, 481 when it cannot
// be read as an image. Both are raised before the label is touched, so the previous picture stays
// until a caller clears it.
void Infraestructura::CargaImagen(const QString& ruta) {
  const QString archivo = caseless::resolve(ruta);
  if (!QFileInfo(archivo).isFile())
    throw RunTimeError(53, objectName(), QStringLiteral("No se encuentra el archivo"));
  QImageReader lector(archivo);
  const QImage imagen = lector.read();
  if (imagen.isNull()) throw RunTimeError(481, objectName(), QStringLiteral("Imagen no válida"));
  picImagen->setPixmap(QPixmap::fromImage(imagen));
  // Records the name of the file on show, which the pixmap itself does not keep.
  picImagen->setProperty("vxaImagen", QFileInfo(archivo).fileName());
}

// Chooses the picture from the current tab and the checked option, and falls back to the logo on
// the first tab or when nothing is checked. Errors are reported here and go no further, so a
// missing picture does not stop the caller from loading its table.
void Infraestructura::MuestraImagenIndicador() {
  try {
    QString imagen = QLatin1String(kLogo);
    const QList<QRadioButton*>* opciones = nullptr;
    const Indicador* indicadores = nullptr;
    if (SSTab1->currentIndex() == 1) opciones = &optForestal, indicadores = kForestales;
    if (SSTab1->currentIndex() == 2) opciones = &OptRecreo, indicadores = kRecreo;
    if (opciones)
      for (int i = 0; i < opciones->size(); ++i)
        if ((*opciones)[i]->isChecked()) imagen = QString::fromUtf8(indicadores[i].imagen);
    CargaImagen(Globales::RutaDatos + imagen);
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

void Infraestructura::VaciaListas() {
  cboDatos->Clear();
  cboOperador->Clear();
  CboInfraestructura->Clear();
}

// Acts on the picture, the search frame and the grid together. They are hidden while a map is the
// subject, and the grid keeps its table meanwhile, so showing it again needs no load.
void Infraestructura::MuestraDerecha(bool visible) {
  picImagen->setVisible(visible);
  FrameInfraestructura->setVisible(visible);
  grdDatos->setVisible(visible);
}

void Infraestructura::OcultaBotones() {
  for (QToolButton* b : {cmdMapaInfraestructura, cmdDatosInfraestructura, cmdMapaRecreo, cmdDatosRecreo})
    b->setVisible(false);
}

void Infraestructura::HabilitaBusqueda(bool habilitada) {
  for (QWidget* w : QList<QWidget*>{CboInfraestructura, cboOperador, cboDatos, cmdBuscar, cmdTodos})
    w->setEnabled(habilitada);
}

void Infraestructura::SSTab1Click() {
  {
    Hourglass reloj;
    try {
      grdDatos->setVisible(true);
      grdDatos->Refresca();
      // The lists describe the columns and values of the table of the tab just left, so they
      // cannot serve the new one.
      VaciaListas();
      // Must come before MuestraImagenIndicador, which looks for a checked option: with all of
      // them cleared, the new tab starts with the logo.
      for (const QList<QRadioButton*>* l : {&OptRecreo, &OptViales, &optForestal})
        for (QRadioButton* o : *l) Desmarca(o);
      BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()));
      BarraEstado::PonTexto(4, QString());
      OcultaBotones();
      const int tab = SSTab1->currentIndex();
      // The road tab only opens maps, so the right side stays hidden there, including the grid
      // shown a few lines earlier.
      MuestraDerecha(tab != 0);
      if (tab == 1) cmdMapaInfraestructura->setVisible(true);
      if (tab == 2) cmdMapaRecreo->setVisible(true);
      MuestraImagenIndicador();
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

void Infraestructura::OptVialesClick(int index) {
  {
    Hourglass reloj;
    try {
      // A road option acts only while its own tab is current; otherwise a change of state would
      // open a map over another tab.
      if (SSTab1->currentIndex() != 0) return;
      cmdDatosRecreo->setVisible(false);
      cmdMapaRecreo->setVisible(false);
      BarraEstado::PonTexto(4, OptViales[index]->text());
      AbreMapa(kMapasViales[index]);
      MuestraDerecha(false);
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

void Infraestructura::OpcionIndicador(bool recreo, int index) {
  const Indicador& ind = recreo ? kRecreo[index] : kForestales[index];
  QRadioButton* opcion = recreo ? OptRecreo[index] : optForestal[index];
  {
    // Held in an optional so that it can end early: the messages below then appear with the normal
    // pointer instead of the hourglass.
    std::optional<Hourglass> reloj(std::in_place);
    try {
      picImagen->setVisible(true);
      // Emptied before the load, so that if the load fails no fields of the previous table are
      // left to choose from.
      VaciaListas();
      FrameInfraestructura->setTitle(QString());
      // Reads which option is checked, so it relies on the clicked option being marked already.
      MuestraImagenIndicador();
      BarraEstado::PonTexto(4, opcion->text());
      cmdMapaInfraestructura->setVisible(!recreo);
      cmdMapaRecreo->setVisible(true);
      cmdDatosInfraestructura->setVisible(false);
      cmdDatosRecreo->setVisible(false);
      // Undoes the disabling left by an earlier option whose table had no data.
      HabilitaBusqueda(true);
      // Any result other than zero is treated as no data for this province, and the user is told
      // so instead of being shown the grid's earlier rows as current.
      if (CargaTabla(grdDatos, QString::fromLatin1(ind.tabla)) != 0) {
        reloj.reset();
        // Also for a recreation table: the grid still holds the previous table, which "&Todos"
        // would reload under this option's title.
        HabilitaBusqueda(false);
        // The grid's own title would be that of another table, so the option's text is used.
        FrameInfraestructura->setTitle(opcion->text());
        // The province is the one of the data on show (panel 1), in both messages.
        const QString provincia = BarraEstado::Texto(1);
        if (recreo) {
          Informa(QStringLiteral("En ") + provincia + QStringLiteral(" no existe información sobre ") +
                      QString::fromUtf8(ind.nombre),
                  QStringLiteral("VXA3"));
        } else if (index == 1) {
          Informa(QStringLiteral("En ") + provincia +
                      QStringLiteral(" no existe información de casas forestales"),
                  windowTitle());
        } else {
          Informa(QStringLiteral("En esta provincia no existe la información solicitada"), windowTitle());
        }
      } else {
        FrameInfraestructura->setTitle(grdDatos->TituloCaption());
        MuestraCargada(false);
        grdDatos->Refresca();
        // Has to follow the load, since the searchable fields are taken from the table now in the
        // grid. Each entry carries its type, which PreparaOperadorYValor and cmdBuscarClick read
        // back as item data.
        RellenaCamposConsulta(grdDatos, CboInfraestructura);
        FrameInfraestructura->setVisible(true);
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

void Infraestructura::MuestraCargada(bool completa) {
  grdDatos->setAjusteTabla(6);
  grdDatos->setOpcionCarga(false);
  grdDatos->setCargaCompleta(completa);
  grdDatos->OcultaColumna(0);
  grdDatos->OcultaColumna(1);
  grdDatos->setVisible(true);
}

void Infraestructura::cmdMapaInfraestructuraClick() {
  {
    Hourglass reloj;
    try {
      // The map is opened before the buttons are swapped: if this raises an error, the map button
      // is still there and the table stays in view.
      AbreMapa(521);
      cmdDatosInfraestructura->setVisible(true);
      cmdMapaInfraestructura->setVisible(false);
      MuestraDerecha(false);
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

void Infraestructura::cmdMapaRecreoClick() {
  {
    Hourglass reloj;
    try {
      cmdDatosRecreo->setVisible(true);
      cmdMapaRecreo->setVisible(false);
      AbreMapa(531);
      MuestraDerecha(false);
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
}

void Infraestructura::cmdDatosClick(bool recreo) {
  {
    Hourglass reloj;
    try {
      (recreo ? cmdDatosRecreo : cmdDatosInfraestructura)->setVisible(false);
      (recreo ? cmdMapaRecreo : cmdMapaInfraestructura)->setVisible(true);
      // Nothing is loaded again: the grid kept its rows while the map was being looked at and only
      // has to be shown.
      FrameInfraestructura->setVisible(true);
      grdDatos->setVisible(true);
      MuestraImagenIndicador();
      picImagen->setVisible(true);
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

void Infraestructura::CboInfraestructuraClick() {
  // The operator and value chosen so far belong to the previous field, so all of them go before
  // the new field is prepared.
  cboOperador->Clear();
  cboDatos->Clear();
  txtDatosNum->clear();
  PreparaOperadorYValor();
}

// Fits the operator list and the value control to the chosen field. It is reached from a choice in
// the list and also from the loss of focus, so it checks by itself that a field is selected.
void Infraestructura::PreparaOperadorYValor() {
  {
    Hourglass reloj;
    try {
      if (CboInfraestructura->ListIndex() < 0) {
        cboOperador->Clear();
        cboDatos->Clear();
        return;
      }
      const int tipo = CboInfraestructura->ItemData(CboInfraestructura->ListIndex());
      QString cabecera = CboInfraestructura->List(CboInfraestructura->ListIndex());
      cboOperador->Clear();
      for (const QString& o : BusquedaCampo::Operadores(tipo)) cboOperador->AddItem(o);
      const bool numero = tipo == BusquedaCampo::kNumero;
      // A number is typed freely in the text box; for any other type the list offers values taken
      // from that column of the loaded table.
      cboDatos->setVisible(!numero);
      txtDatosNum->setVisible(numero);
      if (!numero) RellenaValoresCampo(grdDatos, cboDatos, cabecera, static_cast<int16_t>(tipo));
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

void Infraestructura::cmdBuscarClick() {
  // isHidden looks at the control's own state, whereas isVisible would also be false when the
  // frame around it is hidden and would then pick the wrong value.
  const bool numero = !txtDatosNum->isHidden();
  const QString valor = numero ? txtDatosNum->text() : cboDatos->currentText();
  // A search needs all three parts. When one is missing the click does nothing, and the grid keeps
  // its rows.
  if (CboInfraestructura->ListIndex() < 0 || cboOperador->ListIndex() < 0 || valor.isEmpty()) return;
  // A text that is not a number is refused before anything is loaded.
  if (numero && ValidaDato(4, 0, txtDatosNum) != std::optional<bool>(true)) return;
  {
    std::optional<Hourglass> reloj(std::in_place);
    try {
      const int tipo = CboInfraestructura->ItemData(CboInfraestructura->ListIndex());
      // The operators on offer are handed over together with the chosen one, so the filter is
      // built against the list the user really saw.
      QStringList ofrecidos;
      for (int i = 0; i < cboOperador->ListCount(); ++i) ofrecidos << cboOperador->List(i);
      const BusquedaCampo::Filtro f = BusquedaCampo::Construye(
          grdDatos, CboInfraestructura->currentText(), tipo, cboOperador->currentText(), valor, ofrecidos);
      if (f.fallo == BusquedaCampo::Fallo::Campo)
        throw RunTimeError(3265, objectName(),
                           QStringLiteral("No se encuentra el campo '") + CboInfraestructura->currentText() +
                               QStringLiteral("' en la tabla"));
      // Any other failure to build the filter ends here without a message, before the grid is
      // touched.
      if (f.fallo != BusquedaCampo::Fallo::Ninguno) return;
      // The condition and its values travel separately. The whole table is queried again, so
      // searches do not add up: after a search for A, one for B gives all the rows of B, not those
      // that match both.
      if (CargaTabla(grdDatos, grdDatos->NomTabla(), f.condicion, f.valores) != 0) {
        reloj.reset();
        MuestraErrorNoLocalizadoBusqueda();
      } else {
        // The same settings as MuestraCargada except for the complete-load flag, which a filtered
        // load leaves as it was.
        grdDatos->setOpcionCarga(false);
        grdDatos->setAjusteTabla(6);
        grdDatos->OcultaColumna(0);
        grdDatos->OcultaColumna(1);
        grdDatos->setVisible(true);
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}

void Infraestructura::cmdTodosClick() {
  const QString tabla = grdDatos->NomTabla();
  // An empty name means that no table has been loaded yet, so there is nothing to reload.
  if (tabla.isEmpty()) return;
  {
    std::optional<Hourglass> reloj(std::in_place);
    try {
      if (CargaTabla(grdDatos, tabla) != 0) {
        reloj.reset();
        MuestraErrorNoLocalizadoBusqueda();
      } else {
        // Without a filter the grid holds the table in full, hence the true.
        MuestraCargada(true);
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
  }
  DoEvents();
}
