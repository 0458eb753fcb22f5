/*
 * Builds six tabs of options, column boxes and buttons that open maps or fill two grids shared by
 * all the tabs. A tab change runs PasosPestana, which goes to the click methods of the options,
 * mostly through Elige so that they run even if the option was already marked. The option methods
 * hide the old grids and bring up the controls of their choice; the load methods then fill a grid,
 * and where the tab has column boxes they apply them last. As the grids are shared, their position
 * and visibility carry over from one tab to the next unless a method sets them again.
 */
#include "themes_physical/EstructuraVegetacion.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_physical/CasillasColumnas.h"

namespace {

// The design places the controls of a tab from the top of the tab control, strip included; a page
// starts below its one-row strip.
constexpr int kBanda = 900;

// Moves a control into another parent. setParent hides the widget, hence the final show, and the
// placing comes after it because the coordinates count from the new parent.
void Pon(QWidget* control, QWidget* padre, int left, int top, int width, int height) {
  control->setParent(padre);
  FormularioAmbito::Coloca(control, left, top, width, height);
  control->show();
}

// Qt does not let the marked button of an auto-exclusive group be unmarked, so the exclusivity is
// lifted for the change and then restored.
void Deselecciona(QRadioButton* opcion) {
  opcion->setAutoExclusive(false);
  opcion->setChecked(false);
  opcion->setAutoExclusive(true);
}

// A handler that traps its errors but leaves the pointer alone.
void Atrapa(const QString& caption, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(caption, e);
  }
}

const char* const kCaptionCmd1 =
    " 111. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y FRACCIÓN DE CABIDA CUBIERTA";
const char* const kCaptionCmd2 =
    " 122. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y FRACCIÓN DE CABIDA CUBIERTA";

}  // namespace

EstructuraVegetacion::EstructuraVegetacion(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::EstructuraVegetacion, parent) {
  Label1 = CreaTitulo(QStringLiteral("Label1"),
                      QStringLiteral("CARACTERIZACIÓN ESTRUCTURAL DE LAS POBLACIONES"), 9.75);
  Label1->setWordWrap(true);
  Coloca(Label1, 315, 30, 4155, 480);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->tabBar()->setElideMode(Qt::ElideRight);
  SSTab1->tabBar()->setUsesScrollButtons(false);
  SSTab1->tabBar()->setExpanding(true);
  Coloca(SSTab1, 210, 510, 4275, 6375);

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  Coloca(grdDatos1, 4755, 105, 6990, 3270);
  Coloca(grdDatos2, 4755, 3360, 6990, 3270);

  // 1. Spatial structure.
  QWidget* t0 = CreaPestana(QStringLiteral("1.Estructura espacial"));
  QGroupBox* ind0 = CreaIndicador(t0, 1155);
  OptFcc = CreaOpcion(QStringLiteral("OptFcc"), QStringLiteral("F.c.c."), ind0);
  OptDistribucionespacial =
      CreaOpcion(QStringLiteral("OptDistribucionespacial"), QStringLiteral("Distribución espacial"), ind0);
  Coloca(OptFcc, 240, 300, 3255, 300);
  Coloca(OptDistribucionespacial, 240, 720, 3255, 300);
  FrameEEspacial = new QWidget;
  FrameEEspacial->setObjectName(QStringLiteral("FrameEEspacial"));
  // The design's top of 2475 counts from the tab control, so within the page the frame starts at
  // 2475 - 900 = 1575.
  Pon(FrameEEspacial, t0, 225, 2475 - kBanda, 3645, 1695);
  frmporcentaje = CreaMarco(QStringLiteral("frmporcentaje"), QString(), FrameEEspacial);
  Coloca(frmporcentaje, 0, 0, 1335, 1695);
  // Six boxes 240 apart: the last one starts at 150 + 5 * 240 = 1350 and ends at 1590, just inside
  // the frame's 1695.
  ChkPor =
      CreaCasillas(frmporcentaje, QStringLiteral("ChkPor"),
                   {"5-9%", "10-19%", "20-39%", "40-69%", "70-100%", "Total"}, true, 120, 150, 240, 1150);
  cmddatos1 = CreaBotonMapa(QStringLiteral("cmddatos1"), QStringLiteral("Ver &datos"));
  cmdDatos2 = CreaBotonMapa(QStringLiteral("cmdDatos2"), QStringLiteral("&Ver mapa"));
  // Both buttons fill the same spot, so the click methods must never leave the two on show
  // together: whenever one appears, the other is hidden.
  Pon(cmddatos1, FrameEEspacial, 1440, 480, 1095, 1095);
  Pon(cmdDatos2, FrameEEspacial, 1440, 480, 1095, 1095);
  Cmdestratos = CreaBotonEstratos(QStringLiteral("Cmdestratos"));
  Pon(Cmdestratos, FrameEEspacial, 2580, 480, 1005, 1095);
  frmdatos = CreaMarco(QStringLiteral("frmdatos"), QStringLiteral(" F. C. C. "), t0);
  Coloca(frmdatos, 225, 4125 - kBanda, 3645, 2055);
  // These captions are provisional; OptFccClick replaces them with the titles of the two tables.
  cmd1 = CreaBotonTabla(QStringLiteral("cmd1"), QStringLiteral("Boton1"), frmdatos);
  cmd2 = CreaBotonTabla(QStringLiteral("cmd2"), QStringLiteral("Boton2"), frmdatos);
  Coloca(cmd1, 120, 300, 3405, 795);
  Coloca(cmd2, 120, 1155, 3405, 795);

  // 2. Specific structure.
  QWidget* t1 = CreaPestana(QStringLiteral("2.Estructura específica"));
  QGroupBox* ind1 = CreaIndicador(t1, 795);
  OptComposicionespecifica =
      CreaOpcion(QStringLiteral("OptComposicionespecifica"), QStringLiteral("Composición específica"), ind1);
  Coloca(OptComposicionespecifica, 240, 300, 3255, 300);

  // 3. Age structure.
  QWidget* t2 = CreaPestana(QStringLiteral("3.Estructura de edades"));
  QGroupBox* ind2 = CreaIndicador(t2, 1395);
  OptFormaprincipal =
      CreaOpcion(QStringLiteral("OptFormaprincipal"),
                 QStringLiteral("Forma principal de masa y edad en masas coetáneas o regulares"), ind2);
  OptEstadomasa = CreaOpcion(QStringLiteral("OptEstadomasa"), QStringLiteral("Estado de masa"), ind2);
  Coloca(OptFormaprincipal, 240, 300, 3285, 495);
  Coloca(OptEstadomasa, 240, 900, 3285, 300);
  cmdDatos = CreaBotonMapa(QStringLiteral("cmdDatos"), QStringLiteral("Ver &datos"));
  Pon(cmdDatos, t2, 1440, 3720 - kBanda, 1095, 1095);

  // 4. Structure by origin.
  QWidget* t3 = CreaPestana(QStringLiteral("4.Estructura según nacimiento"));
  QGroupBox* ind3 = CreaIndicador(t3, 1395);
  OptProcedencia = CreaOpcion(QStringLiteral("OptProcedencia"),
                              QStringLiteral("Procedencia geográfica de las especies vegetales"), ind3);
  Coloca(OptProcedencia, 240, 300, 3285, 495);
  Frmtipo = CreaMarco(QStringLiteral("Frmtipo"), QString(), t3);
  Coloca(Frmtipo, 240, 3120 - kBanda, 1695, 2415);
  Optarboreo = CreaOpcion(QStringLiteral("Optarboreo"), QStringLiteral("Tipo arbóreo"), Frmtipo);
  optarbustivo = CreaOpcion(QStringLiteral("optarbustivo"), QStringLiteral("Tipo arbustivo"), Frmtipo);
  Coloca(Optarboreo, 120, 300, 1455, 300);
  Coloca(optarbustivo, 120, 720, 1455, 300);
  cmddatosEstructuraNacimiento =
      CreaBotonMapa(QStringLiteral("cmddatosEstructuraNacimiento"), QStringLiteral("Ver &datos"));
  Pon(cmddatosEstructuraNacimiento, Frmtipo, 300, 1200, 1095, 1095);
  LblArboreas = new QLabel(t3);
  LblArboreas->setObjectName(QStringLiteral("LblArboreas"));
  LblArboreas->setFrameStyle(QFrame::Box | QFrame::Plain);
  LblArboreas->setWordWrap(true);
  LblArboreas->setStyleSheet(QStringLiteral("color: white;"));
  Coloca(LblArboreas, 2040, 3165 - kBanda, 1845, 615);
  frmarboreas = CreaMarco(QStringLiteral("frmarboreas"), QString(), t3);
  Coloca(frmarboreas, 2040, 3840 - kBanda, 1845, 1695);
  ChkProcedencia = CreaCasillas(frmarboreas, QStringLiteral("ChkProcedencia"),
                                {"Autóctono", "Alóctono", "Asilvestrado"}, true, 120, 300, 420, 1650);

  // 5. Origin of the stand; 6. stand forms.
  struct Especie {
    const char* pestana;
    const char* opcion;
    const char* texto;
    const char* etiqueta;
    const char* rotulo;
    const char* marco;
    const char* arreglo;
    QStringList casillas;
    // The last four pointers are the addresses of this window's members. The loop below stores in
    // them what it creates, so a new entry needs members of its own.
    QRadioButton** opcionCreada;
    QLabel** etiquetaCreada;
    QGroupBox** marcoCreado;
    QList<QCheckBox*>* casillasCreadas;
  };
  const Especie porEspecie[] = {
      {"5.Origen de la masa por especie",
       "OptOrigenmasa",
       "Origen de la masa por especie",
       "LblOrigenmasa",
       "153. Origen de la masa por especie",
       "frmorigenmasa",
       "Chkorigenmasa",
       {"Semilla", "Plantación", "Brote de cepa o raíz", "Mixto semilla y brote de cepa",
        "Mixto semilla y plantación", "Mixto plantación y brote de cepa"},
       &OptOrigenmasa,
       &LblOrigenmasa,
       &frmorigenmasa,
       &Chkorigenmasa},
      {"6.Formas fundamentales de masa/especie",
       "OptFormasfundamentales",
       "Formas fundamentales de masa por especie",
       "LblForma",
       "154. Formas fundamentales de masa por especie",
       "frmforma",
       "Chkforma",
       {"Monte Alto", "Monte Medio", "Monte Bajo"},
       &OptFormasfundamentales,
       &LblForma,
       &frmforma,
       &Chkforma}};
  for (const Especie& e : porEspecie) {
    QWidget* t = CreaPestana(QString::fromUtf8(e.pestana));
    QGroupBox* ind = CreaIndicador(t, 795);
    *e.opcionCreada = CreaOpcion(QString::fromLatin1(e.opcion), QString::fromUtf8(e.texto), ind);
    Coloca(*e.opcionCreada, 240, 300, 3285, 300);
    auto* l = new QLabel(QString::fromUtf8(e.rotulo), t);
    l->setObjectName(QString::fromLatin1(e.etiqueta));
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: white;"));
    Coloca(l, 240, 2160 - kBanda, 3645, 495);
    *e.etiquetaCreada = l;
    *e.marcoCreado = CreaMarco(QString::fromLatin1(e.marco), QString(), t);
    Coloca(*e.marcoCreado, 240, 2760 - kBanda, 3645, 2055);
    *e.casillasCreadas =
        CreaCasillas(*e.marcoCreado, QString::fromLatin1(e.arreglo), e.casillas, true, 120, 240, 300, 3405);
  }

  // ChkPor governs both grids because cmd1Click fills the two at once; the other lists belong to
  // tabs that load grdDatos1 alone.
  ConectaColumnas(ChkPor, grdDatos1);
  ConectaColumnas(ChkPor, grdDatos2);
  ConectaColumnas(ChkProcedencia, grdDatos1);
  ConectaColumnas(Chkorigenmasa, grdDatos1);
  ConectaColumnas(Chkforma, grdDatos1);

  // The chain names the boxes by index, so it depends on the caption lists above having six,
  // three, six and three entries. A box added there must be added here, and one taken away would
  // leave an index out of range.
  QWidget* orden[] = {SSTab1,
                      OptFcc,
                      OptDistribucionespacial,
                      ChkPor[0],
                      ChkPor[1],
                      ChkPor[2],
                      ChkPor[3],
                      ChkPor[4],
                      ChkPor[5],
                      cmddatos1,
                      cmdDatos2,
                      Cmdestratos,
                      cmd1,
                      cmd2,
                      OptComposicionespecifica,
                      OptFormaprincipal,
                      OptEstadomasa,
                      cmdDatos,
                      OptProcedencia,
                      Optarboreo,
                      optarbustivo,
                      cmddatosEstructuraNacimiento,
                      ChkProcedencia[0],
                      ChkProcedencia[1],
                      ChkProcedencia[2],
                      OptOrigenmasa,
                      Chkorigenmasa[0],
                      Chkorigenmasa[1],
                      Chkorigenmasa[2],
                      Chkorigenmasa[3],
                      Chkorigenmasa[4],
                      Chkorigenmasa[5],
                      OptFormasfundamentales,
                      Chkforma[0],
                      Chkforma[1],
                      Chkforma[2],
                      grdDatos1,
                      grdDatos2};
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

  // Both type options share OptTipoClick, which finds out for itself which of them is marked.
  const std::pair<QRadioButton*, void (EstructuraVegetacion::*)()> opciones[] = {
      {OptFcc, &EstructuraVegetacion::OptFccClick},
      {OptDistribucionespacial, &EstructuraVegetacion::OptDistribucionespacialClick},
      {OptComposicionespecifica, &EstructuraVegetacion::OptComposicionespecificaClick},
      {OptFormaprincipal, &EstructuraVegetacion::OptFormaprincipalClick},
      {OptEstadomasa, &EstructuraVegetacion::OptEstadomasaClick},
      {OptProcedencia, &EstructuraVegetacion::OptProcedenciaClick},
      {Optarboreo, &EstructuraVegetacion::OptTipoClick},
      {optarbustivo, &EstructuraVegetacion::OptTipoClick},
      {OptOrigenmasa, &EstructuraVegetacion::OptOrigenmasaClick},
      {OptFormasfundamentales, &EstructuraVegetacion::OptFormasfundamentalesClick}};
  for (const auto& [opcion, click] : opciones) {
    // This can only narrow an option, so it has to follow Coloca: one placed 217 pixels wide whose
    // text needs 90 ends up 90 wide, and the empty space to its right no longer takes clicks.
    AjustaAlTexto(opcion);
    ConectaOpcion(opcion, [this, click] { (this->*click)(); });
  }
  const std::pair<QAbstractButton*, void (EstructuraVegetacion::*)()> botones[] = {
      {cmddatos1, &EstructuraVegetacion::cmddatos1Click},
      {cmdDatos2, &EstructuraVegetacion::cmdDatos2Click},
      {cmd1, &EstructuraVegetacion::cmd1Click},
      {cmd2, &EstructuraVegetacion::cmd2Click},
      {cmdDatos, &EstructuraVegetacion::cmdDatosClick},
      {cmddatosEstructuraNacimiento, &EstructuraVegetacion::cmddatosEstructuraNacimientoClick}};
  for (const auto& [boton, click] : botones)
    connect(boton, &QAbstractButton::clicked, this, [this, click] { (this->*click)(); });
  // Connected last, since the first page added already makes the tab control signal a change, and
  // SSTab1Click touches controls from several tabs.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1Click(); });
}

QWidget* EstructuraVegetacion::CreaPestana(const QString& caption) {
  QWidget* p = AnadePestana(SSTab1, caption);
  // The strip elides the caption; its tip gives it whole.
  SSTab1->setTabToolTip(SSTab1->indexOf(p), caption);
  return p;
}

QGroupBox* EstructuraVegetacion::CreaIndicador(QWidget* pestana, int alto) {
  // The number is that of the newest tab, so this must be called right after CreaPestana and
  // before the next one: with one tab present the name is "Indicador0".
  QGroupBox* g =
      CreaMarco(QStringLiteral("Indicador%1").arg(SSTab1->count() - 1), QStringLiteral("Indicador"), pestana);
  Coloca(g, 240, 1200 - kBanda, 3645, alto);
  return g;
}

void EstructuraVegetacion::InicializaAmbito() {
  // Hiding the control that has the focus would hand it to an option, which would select it.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos2->setExportacionActiva(&Globales::ExcelDisponible);
  Cmdestratos->setVisible(false);
  BarraEstado::PonTexto(2, QStringLiteral("Estructura de Vegetación"));
  // mid(2) drops the digit and the point, so "1.Estructura espacial" reads "Estructura espacial".
  // It relies on captions that start with a single digit and a point.
  BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()).mid(2));
  BarraEstado::PonTexto(4, QString());
  ocultar();
  for (QWidget* w : std::initializer_list<QWidget*>{FrameEEspacial, frmdatos, LblArboreas, frmarboreas,
                                                    LblOrigenmasa, frmorigenmasa, LblForma, frmforma})
    w->setVisible(false);
  Globales::ConsultaActual.clear();
  cmdDatos->setVisible(false);
  Coloca(cmdDatos, 1440, 3720 - kBanda, 1095, 1095);
  {
    // The control signals only when the index really changes. With its signal blocked and
    // SSTab1Click called by hand below, the tab's steps run once whichever tab was current.
    const QSignalBlocker bloqueo(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
  // Unmarked first, so that Elige in PasosPestana selects it anew instead of finding it already
  // marked.
  Deselecciona(OptFcc);
  SSTab1Click();
  // Repeated after the tab's steps, so that activation ends with the F.c.c. text in panel 4 and
  // cmddatos1 as the only control showing in FrameEEspacial.
  OptFccClick();
}

void EstructuraVegetacion::ocultar() {
  grdDatos1->setVisible(false);
  grdDatos2->setVisible(false);
}

// The option's text stays in panel 4 until a load replaces it with a table title. Hiding the grids
// keeps a table of the previous choice from standing beside the new one.
void EstructuraVegetacion::ParteComun(QRadioButton* opcion) {
  BarraEstado::PonTexto(4, opcion->text());
  if (grdDatos1->Visible() || grdDatos2->Visible()) ocultar();
}

// Selecting an unmarked option already sets off its connected handler, so calling it here too
// would run it twice. Selecting a marked one changes nothing, and then the handler has to be
// called directly.
void EstructuraVegetacion::Elige(QRadioButton* opcion, const std::function<void()>& handler) {
  if (opcion->isChecked())
    handler();
  else
    SeleccionaOpcion(opcion);
}

void EstructuraVegetacion::OptFccClick() {
  Cmdestratos->setVisible(false);
  EjecutaCarga([this] {
    DoEvents();
    ParteComun(OptFcc);
    cmddatos1->setVisible(true);
    cmdDatos2->setVisible(false);
    FrameEEspacial->setVisible(true);
    frmporcentaje->setVisible(false);
    frmdatos->setTitle(QStringLiteral(" F. C. C. "));
    // cmd1Click and cmd2Click copy these captions to panel 4, so they serve as button text and as
    // status text.
    cmd1->setText(QString::fromUtf8(kCaptionCmd1));
    cmd2->setText(QString::fromUtf8(kCaptionCmd2));
  });
}

void EstructuraVegetacion::OptDistribucionespacialClick() {
  Cmdestratos->setVisible(false);
  EjecutaCarga([this] {
    ParteComun(OptDistribucionespacial);
    AbreMapa(122);
    // The frame stays on show with nothing in it: Cmdestratos was hidden above and its other three
    // children are hidden next, while frmdatos lies directly on the page.
    FrameEEspacial->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{frmporcentaje, cmddatos1, cmdDatos2, frmdatos})
      w->setVisible(false);
  });
}

// PasosPestana calls this directly on entering the second tab, without a click on the option. That
// is why it marks the option itself, and why entering the tab opens the map.
void EstructuraVegetacion::OptComposicionespecificaClick() {
  Cmdestratos->setVisible(false);
  EjecutaCarga([this] {
    {
      // Selecting it here must not run this handler a second time.
      const QSignalBlocker bloqueo(OptComposicionespecifica);
      OptComposicionespecifica->setChecked(true);
    }
    ParteComun(OptComposicionespecifica);
    AbreMapa(123);
  });
}

void EstructuraVegetacion::OptFormaprincipalClick() {
  EjecutaCarga([this] {
    ParteComun(OptFormaprincipal);
    AbreMapa(124);
    cmdDatos->setVisible(false);
  });
}

// Unlike OptFormaprincipal, which opens a map and hides cmdDatos, this option opens nothing: it
// only offers the button, and the table waits for cmdDatosClick.
void EstructuraVegetacion::OptEstadomasaClick() {
  ParteComun(OptEstadomasa);
  cmdDatos->setVisible(true);
}

void EstructuraVegetacion::OptProcedenciaClick() {
  // Also when "Tipo arbóreo" was already selected, so its label and boxes come back after an
  // activation hid them.
  Elige(Optarboreo, [this] { OptTipoClick(); });
  ParteComun(OptProcedencia);
  Frmtipo->setVisible(true);
}

// Changes only the title and brings up the boxes. The load button reads the marked type again when
// pressed; while neither type is marked the title is that of the tree species.
void EstructuraVegetacion::OptTipoClick() {
  LblArboreas->setText(
      optarbustivo->isChecked()
          ? QStringLiteral("152. Procedencia geográfica de las especies vegetales arbustivas")
          : QStringLiteral("152. Procedencia geográfica de las especies vegetales arbóreas"));
  LblArboreas->setVisible(true);
  frmarboreas->setVisible(true);
}

void EstructuraVegetacion::OptOrigenmasaClick() {
  ParteComun(OptOrigenmasa);
  // CargaOrigenMasa does not place the grid, so the top is set here; otherwise it would keep the
  // 30 left by cmd1Click or the 780 of the origin table.
  grdDatos1->setTop(1980);
  LblOrigenmasa->setVisible(true);
  frmorigenmasa->setVisible(true);
}

void EstructuraVegetacion::OptFormasfundamentalesClick() {
  ParteComun(OptFormasfundamentales);
  // Set here for the same reason: CargaFormasFundamentales shows the grid wherever it stands.
  grdDatos1->setTop(1980);
  LblForma->setVisible(true);
  frmforma->setVisible(true);
}

void EstructuraVegetacion::cmddatos1Click() {
  cmddatos1->setVisible(false);
  // cmd1 and cmd2 are listed besides their frame because the opposite steps hide them one by one,
  // and showing frmdatos alone would not bring them back.
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDatos2, frmporcentaje, frmdatos, cmd1, cmd2})
    w->setVisible(true);
  DoEvents();
}

// Undoes cmddatos1Click, leaving the same controls on show as LimpiaEstructuraEspacial, and then
// opens the map of this option.
void EstructuraVegetacion::cmdDatos2Click() {
  Cmdestratos->setVisible(false);
  cmddatos1->setVisible(true);
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDatos2, frmporcentaje, frmdatos, cmd1, cmd2})
    w->setVisible(false);
  ocultar();
  AbreMapa(121);
}

void EstructuraVegetacion::cmd1Click() {
  EjecutaCarga([this] {
    BarraEstado::PonTexto(4, cmd1->text());
    Cmdestratos->setVisible(false);
    // An empty table shows no message; its grid goes, so no other table stays under this title.
    if (CargaTabla(grdDatos1, QStringLiteral("T111")) == 0) {
      grdDatos1->setTop(30);
      grdDatos1->setAjusteTabla(8);
      grdDatos1->setVisible(true);
    } else {
      grdDatos1->setVisible(false);
    }
    // Tried whatever came of the first table, so either grid can stand alone: the upper at 30, the
    // lower at 3360.
    if (CargaTabla(grdDatos2, QStringLiteral("T111p")) == 0) {
      grdDatos2->setTop(3360);
      grdDatos2->setAjusteTabla(5);
      grdDatos2->setVisible(true);
      grdDatos2->setAnchoPrimeraColumna(1350);
    } else {
      grdDatos2->setVisible(false);
    }
    // Applied after both loads, so that the marks as they stand now decide the columns of the
    // tables just loaded.
    AplicaColumnasVisibles(ChkPor);
  });
}

void EstructuraVegetacion::cmd2Click() {
  EjecutaCarga([this] {
    BarraEstado::PonTexto(4, cmd2->text());
    // The one place that shows Cmdestratos, as this table is broken down by stratum; the other
    // paths of the first tab hide it again.
    Cmdestratos->setVisible(true);
    grdDatos1->setTop(1980);
    grdDatos2->setVisible(false);
    // The boxes go away during the load and return only if T122 has a table, so they are not
    // offered beside a hidden grid.
    frmporcentaje->setVisible(false);
    if (CargaTabla(grdDatos1, QStringLiteral("T122")) == 0) {
      grdDatos1->setAjusteTabla(8);
      grdDatos1->setVisible(true);
      frmporcentaje->setVisible(true);
    } else {
      grdDatos1->setVisible(false);
    }
    AplicaColumnasVisibles(ChkPor);
  });
}

// Panel 4 takes the table's title only after a successful load; on false it keeps the option's
// text from ParteComun, and the caller must not show the grid.
bool EstructuraVegetacion::CargaPestana(const QString& codigo) {
  if (!CargaRejilla(grdDatos1, codigo)) return false;
  BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
  return true;
}

void EstructuraVegetacion::cmdDatosClick() {
  Atrapa(windowTitle(), [this] {
    // Leaving here keeps the grid and panel 4 as they were. There is no column step afterwards,
    // since this tab has no boxes.
    if (!CargaRejilla(grdDatos1, QStringLiteral("T151"))) return;
    grdDatos1->setTop(1980);
    grdDatos1->setAjusteTabla(5);
    grdDatos1->setVisible(true);
    BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
  });
}

void EstructuraVegetacion::cmddatosEstructuraNacimientoClick() {
  EjecutaCarga([this] {
    // Nothing is loaded unless a type is marked and OptProcedencia is too. Past these checks at
    // least one type is marked, so testing Optarboreo is enough: if it is not, the table is the
    // shrub one, T152Mat.
    if (!Optarboreo->isChecked() && !optarbustivo->isChecked()) return;
    if (!OptProcedencia->isChecked()) return;
    const QString codigo = Optarboreo->isChecked() ? QStringLiteral("T152Arb") : QStringLiteral("T152Mat");
    if (CargaRejilla(grdDatos1, codigo)) {
      grdDatos1->setAjusteTabla(8);
      grdDatos1->setAnchoPrimeraColumna(2800);
      grdDatos1->setTop(780);
      grdDatos1->setVisible(true);
      BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
    }
    AplicaColumnasVisibles(ChkProcedencia);
  });
}

// Loads without a button, as part of entering the tab. It expects OptOrigenmasaClick to have run,
// which places the grid and shows the boxes read here.
void EstructuraVegetacion::CargaOrigenMasa() {
  Atrapa(windowTitle(), [this] {
    if (CargaPestana(QStringLiteral("T153"))) {
      grdDatos1->setAjusteTabla(8);
      grdDatos1->setVisible(true);
    }
    AplicaColumnasVisibles(Chkorigenmasa);
    DoEvents();
  });
}

// Follows the steps of CargaOrigenMasa with table T154 and the three boxes of Chkforma, after
// OptFormasfundamentalesClick.
void EstructuraVegetacion::CargaFormasFundamentales() {
  Atrapa(windowTitle(), [this] {
    if (CargaPestana(QStringLiteral("T154"))) {
      grdDatos1->setAjusteTabla(8);
      grdDatos1->setVisible(true);
    }
    AplicaColumnasVisibles(Chkforma);
    DoEvents();
  });
}

// Reached from the tab control's signal and, with that signal blocked, directly from
// InicializaAmbito.
void EstructuraVegetacion::SSTab1Click() {
  Cmdestratos->setVisible(false);
  EjecutaCarga([this] { PasosPestana(); });
}

// Runs inside an EjecutaCarga, and several handlers called below start another of their own, so
// the two nest. The panels are cleared first because those handlers write panel 4 again.
void EstructuraVegetacion::PasosPestana() {
  BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()).mid(2));
  BarraEstado::PonTexto(4, QString());
  cmdDatos->setVisible(false);
  DoEvents();
  switch (SSTab1->currentIndex()) {
    case 0:
      Elige(OptFcc, [this] { OptFccClick(); });
      // The map state: only "Ver datos" on show, as after the other ways into it.
      LimpiaEstructuraEspacial();
      break;
    case 1: OptComposicionespecificaClick(); break;
    case 2:
      // This tab has no default: with both options unmarked, entering it opens no map and loads no
      // table, and a click on either one counts as a fresh selection.
      Deselecciona(OptFormaprincipal);
      Deselecciona(OptEstadomasa);
      cmdDatos->setVisible(false);
      ocultar();
      break;
    case 3: Elige(OptProcedencia, [this] { OptProcedenciaClick(); }); break;
    case 4:
      // The option comes before the load: its handler hides the grids through ParteComun, so in
      // the reverse order it would hide the table just shown.
      Elige(OptOrigenmasa, [this] { OptOrigenmasaClick(); });
      CargaOrigenMasa();
      break;
    case 5:
      // The same order holds here, so that the title of T154 replaces the option's text in panel 4
      // and not the other way round.
      Elige(OptFormasfundamentales, [this] { OptFormasfundamentalesClick(); });
      CargaFormasFundamentales();
      break;
    default: break;
  }
}

// Leaves FrameEEspacial itself alone, since OptFccClick is what shows it; here only its contents,
// the table buttons and the grids go back to their starting state.
void EstructuraVegetacion::LimpiaEstructuraEspacial() {
  Cmdestratos->setVisible(false);
  cmddatos1->setVisible(true);
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDatos2, frmporcentaje, frmdatos, cmd1, cmd2})
    w->setVisible(false);
  ocultar();
}
