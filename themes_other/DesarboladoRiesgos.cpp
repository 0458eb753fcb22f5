/*
 * Shows tables on the risks of treeless land in one grid, with a chart for one of them. The
 * constructor builds both tabs and the indicadores_ list; choosing a fire option only relabels the
 * buttons from that list, and a table is read when a button is pressed. Both tabs share grdDatos1
 * and MSChart1, so changing tab or option hides them first. Loads run inside EjecutaCarga, and a
 * RunTimeError hides the results before it is passed on.
 */
#include "themes_other/DesarboladoRiesgos.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/chart/chart.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_other/SerieAnual.h"
#include "themes_physical/CasillasColumnas.h"

namespace {

// The design places a tab's controls from the top of the tab control, strip included.
constexpr int kBanda = 390;
// Shared by the title and the grid, so their upper edges line up; the load handlers put the grid
// back at this height.
constexpr int kTopTitulo = 120;

QLabel* Etiqueta(const QString& nombre, const QString& texto, QWidget* padre) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(nombre);
  l->setWordWrap(true);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Builds names in control array style: "frmIndicador" with 1 gives "frmIndicador(1)".
QString Nombre(const char* arreglo, int i) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(i);
}

}  // namespace

DesarboladoRiesgos::DesarboladoRiesgos(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::DesarboladoRiesgos, parent) {
  PonErrorCompacto(true);
  // Design units are divided by 15 to get pixels, in whole numbers: 12255 / 15 = 817 and 7590 / 15
  // = 506.
  resize(12255 / 15, 7590 / 15);
  lblTitulo = CreaTitulo(QStringLiteral("lblTitulo"),
                         QStringLiteral("ÁMBITO DE RIESGOS DEL MONTE DESARBOLADO"), 8.25);
  lblTitulo->setWordWrap(true);
  Coloca(lblTitulo, 120, kTopTitulo, 4455, 690);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->tabBar()->setExpanding(true);
  Coloca(SSTab1, 105, 825, 4455, 5595);
  QWidget* pestanas[2];
  const char* captions[] = {"Erosión", "Incendios"};
  for (int i = 0; i < 2; ++i) {
    pestanas[i] = AnadePestana(SSTab1, QString::fromUtf8(captions[i]));
  }

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  Coloca(grdDatos1, 4695, kTopTitulo, 7065, 3015);
  grdDatos1->setVisible(false);
  MSChart1 = new Chart(this);
  MSChart1->setObjectName(QStringLiteral("MSChart1"));
  MSChart1->setChartType(Chart::kBar2d);
  // Designed with one series whose name the window never changes.
  MSChart1->setColumnLabel(QStringLiteral("Sup. no arbolada"));
  Coloca(MSChart1, 4560, 3180, 7575, 4335);
  MSChart1->setVisible(false);

  // Tab "Erosión".
  QGroupBox* frmErosion = CreaMarco(Nombre("frmIndicador", 0), QStringLiteral("Indicador"), pestanas[0]);
  // Taking the strip off turns a design position into one inside the page: 840 - 390 = 450.
  Coloca(frmErosion, 240, 840 - kBanda, 3972, 1932);
  QLabel* manif =
      Etiqueta(QStringLiteral("lblManifErosivas"), QStringLiteral("Manifestaciones erosivas"), frmErosion);
  Coloca(manif, 120, 600, 3732, 255);
  cmdDatosErosion = CreaBotonTabla(
      QStringLiteral("cmdDatosErosion"),
      QStringLiteral("507d. Manifestaciones erosivas en monte desarbolado. Porcentaje (%)"), frmErosion);
  Coloca(cmdDatosErosion, 120, 900, 3732, 672);

  // Tab "Incendios".
  Frame1 = new QGroupBox(pestanas[1]);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFlat(true);
  Frame1->setStyleSheet(QStringLiteral("#Frame1 { border: none; }"));
  Coloca(Frame1, 240, 780 - kBanda, 3972, 1512);
  const char* apartados[] = {"Reacción al fuego", "Evolución de los incendios",
                             "Dinámica de la vegetación tras el incendio"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* o = CreaOpcion(Nombre("OptIncApartados", i), QString::fromUtf8(apartados[i]), Frame1);
    o->setProperty("Index", i);
    Coloca(o, 60, 240 + i * 420, 3900, 255);
    AjustaAlTexto(o);
    o->setToolTip(o->text());
    OptIncApartados << o;
  }
  QGroupBox* frmIncendio = CreaMarco(Nombre("frmIndicador", 1), QStringLiteral("Indicador"), pestanas[1]);
  Coloca(frmIncendio, 240, 2415 - kBanda, 3972, 3000);
  for (int i = 0; i < 2; ++i) {
    lblIncIndicador << Etiqueta(Nombre("lblIncIndicador", i), QString(), frmIncendio);
    cmdDatosIncendio << CreaBotonTabla(Nombre("cmdDatosIncendio", i), QString(), frmIncendio);
    cmdDatosIncendio[i]->setProperty("Index", i);
  }
  // The indexes run against the layout: number 1 is the upper label and button, number 0 the lower
  // pair. DatosIncendio and the Indicador fields follow the same numbering, so swapping them here
  // would show one table under the other's caption.
  Coloca(lblIncIndicador[1], 120, 330, 3675, 285);
  Coloca(cmdDatosIncendio[1], 120, 705, 3732, 672);
  Coloca(lblIncIndicador[0], 120, 1605, 3675, 495);
  Coloca(cmdDatosIncendio[0], 120, 2205, 3732, 672);
  cmdModelos = CreaBotonEstratos(QStringLiteral("cmdModelos"), QStringLiteral("&Modelos de combustible"));
  // The strata look of the button, but it opens the fuel models.
  cmdModelos->disconnect(this);
  cmdModelos->setParent(frmIncendio);
  cmdModelos->setToolTip(QStringLiteral("Visualiza los modelos de combustible"));
  Coloca(cmdModelos, 2760, 600, 1035, 975);

  // Each row gives the option, then the upper button's label, caption, width, table, grid
  // adjustment and chart flag, then the lower button's table and adjustment. Only the first row
  // names a lower table, T504d, so only that option shows the lower button and the fuel models;
  // only the second row, T250d, asks for the chart.
  indicadores_ = {
      {OptIncApartados[0], QStringLiteral("Combustibilidad"),
       QStringLiteral("516d. Combustibilidad en monte desarbolado. Porcentaje (%)"), 2535,
       QStringLiteral("T516d"), 0, false, QStringLiteral("T504d"), 0},
      {OptIncApartados[1],
       QStringLiteral("Superficie quemada no arbolada"),
       QStringLiteral("250d. Superficie quemada de monte desarbolado"),
       3732,
       QStringLiteral("T250d"),
       7,
       true,
       {},
       0},
      {OptIncApartados[2],
       QStringLiteral("Presencia y efectividad de la regeneración"),
       QStringLiteral("517d. Dinámica de la vegetación de monte desarbolado"),
       3732,
       QStringLiteral("T517d"),
       6,
       false,
       {},
       0},
  };

  QWidget* orden[] = {SSTab1,
                      cmdDatosErosion,
                      OptIncApartados[0],
                      OptIncApartados[1],
                      OptIncApartados[2],
                      cmdDatosIncendio[1],
                      cmdModelos,
                      cmdDatosIncendio[0],
                      grdDatos1};
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

  // Connected after the pages, options and grid exist. Adding the first page to a QTabWidget
  // already emits currentChanged, and the handler uses controls that are created later in this
  // constructor.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1Click(); });
  // The lambdas keep references to elements of indicadores_, so the list has to be complete by now
  // and must not be grown, reassigned or reordered afterwards, or the references would dangle.
  for (const Indicador& ind : indicadores_) ConectaOpcion(ind.opcion, [this, &ind] { IndicadorClick(ind); });
  connect(cmdDatosErosion, &QPushButton::clicked, this, [this] { DatosErosion(); });
  for (int i = 0; i < 2; ++i)
    connect(cmdDatosIncendio[i], &QPushButton::clicked, this, [this, i] { DatosIncendio(i); });
  connect(cmdModelos, &QToolButton::clicked, this,
          [] { RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::ModCombustible)); });
}

void DesarboladoRiesgos::InicializaAmbito() {
  // ConsultaActual is left as another window left it.
  BarraEstado::PonTexto(2, QStringLiteral("Ámbito de riesgo de los montes desarbolados"));
  BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()));
  BarraEstado::PonTexto(4, QString());
  lblTitulo->setText(QStringLiteral("ÁMBITO DE RIESGOS.\nUSO FORESTAL MONTE DESARBOLADO"));
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  OcultaTablaGrafico();
  // Emits currentChanged only if the other tab was showing. When the first tab is already current
  // SSTab1Click does not run, which is why the status texts and the hiding are done directly
  // above.
  SSTab1->setCurrentIndex(0);
}

void DesarboladoRiesgos::OcultaTablaGrafico() {
  grdDatos1->setVisible(false);
  MSChart1->setVisible(false);
}

// Clears the fourth status text and hides grid and chart, because what they hold belongs to the
// tab being left.
void DesarboladoRiesgos::SSTab1Click() {
  EjecutaCarga([this] {
    BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()));
    BarraEstado::PonTexto(4, QString());
    OcultaTablaGrafico();
    // The fire tab always opens on "Reacción al fuego".
    if (SSTab1->currentIndex() == 1) SeleccionaOpcion(OptIncApartados[0]);
  });
}

// Prepares the fire tab for an option without reading any table. The old results are hidden so
// that they do not stand beside captions of another indicator.
void DesarboladoRiesgos::IndicadorClick(const Indicador& ind) {
  if (SSTab1->currentIndex() != 1) return;
  OcultaTablaGrafico();
  BarraEstado::PonTexto(4, QString());
  lblIncIndicador[1]->setText(ind.etiqueta1);
  cmdDatosIncendio[1]->setText(ind.boton1);
  // Only the width changes with the indicator: 2535 / 15 = 169 pixels for the first option, 3732 /
  // 15 = 248 for the others.
  cmdDatosIncendio[1]->resize(ind.ancho1 / 15, cmdDatosIncendio[1]->height());
  const bool dos = !ind.tabla0.isEmpty();
  // The list type is spelled out because the three pointers have different classes and no common
  // type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{lblIncIndicador[0], cmdDatosIncendio[0], cmdModelos})
    w->setVisible(dos);
  if (dos) {
    lblIncIndicador[0]->setText(QStringLiteral("Espesor de la capa muerta, césped, musgo y líquenes"));
    cmdDatosIncendio[0]->setText(
        QStringLiteral("504d. Espesor de la capa protectora en monte desarbolado. Porcentaje (%)"));
  }
}

// The result points into indicadores_ and is not owned by the caller. It is null when no option is
// checked, which DatosIncendio tests before use.
const DesarboladoRiesgos::Indicador* DesarboladoRiesgos::IndicadorElegido() const {
  for (const Indicador& ind : indicadores_)
    if (ind.opcion->isChecked()) return &ind;
  return nullptr;
}

void DesarboladoRiesgos::DatosErosion() {
  EjecutaCarga([this] {
    try {
      // CargaTabla returns 0 when the table was loaded; any other value takes the message branch.
      if (CargaTabla(grdDatos1, QStringLiteral("T507d")) != 0) {
        // The grid does not stay on the previous table under this button.
        grdDatos1->setVisible(false);
        msg::show(QStringLiteral("No se localiza nada. "), msg::Icon::Critical, QStringLiteral("VXA3"));
      } else {
        grdDatos1->setAjusteTabla(6);
        grdDatos1->setTop(kTopTitulo);
        // The caption is read after the load, and only when it succeeded.
        BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
        grdDatos1->setVisible(true);
      }
      // Erosion has no chart, so one left by the fire tab is hidden whether or not the table
      // loaded.
      MSChart1->setVisible(false);
      update();
    } catch (const RunTimeError&) {
      OcultaTablaGrafico();
      throw;
    }
  });
}

// Combines the pressed button with the checked option to find the table. With the first option,
// index 1 loads T516d and index 0 loads T504d; with the second, index 1 loads T250d with
// adjustment 7 and then draws the chart.
void DesarboladoRiesgos::DatosIncendio(int index) {
  EjecutaCarga([this, index] {
    try {
      BarraEstado::PonTexto(4, lblIncIndicador[index]->text());
      grdDatos1->setTop(kTopTitulo);
      const Indicador* ind = IndicadorElegido();
      if (!ind) return;
      const QString tabla = index == 1 ? ind->tabla1 : ind->tabla0;
      // An option without a lower table leaves here, before the grid is touched.
      if (tabla.isEmpty()) return;
      const bool cargada = CargaTabla(grdDatos1, tabla) == 0;
      if (cargada) {
        grdDatos1->setAjusteTabla(index == 1 ? ind->ajuste1 : ind->ajuste0);
        grdDatos1->setVisible(true);
      } else {
        grdDatos1->setVisible(false);
        msg::show(QStringLiteral("No se localiza nada."), msg::Icon::Critical, QStringLiteral("VXA3"));
      }
      update();
      // The chart goes with its table: not drawn under a table that did not load.
      if (index == 1 && ind->grafico && cargada) DibujaGrafico();
    } catch (const RunTimeError&) {
      OcultaTablaGrafico();
      throw;
    }
  });
}

// Draws the burnt area by year from the same table the grid shows, T250d. With no rows it returns
// before changing the chart or making it visible.
void DesarboladoRiesgos::DibujaGrafico() {
  const QList<FilaAnual> filas = LeeSerieAnual(QStringLiteral("SELECT Año, SupNoArboladaQuemada FROM T250d"));
  if (filas.isEmpty()) return;
  MSChart1->setRowCount(static_cast<int>(filas.size()));
  // The query asks for a single value besides the year, hence one column and valores[0] below.
  MSChart1->setColumnCount(1);
  MSChart1->setTitleText(QStringLiteral("Superficie no arbolada quemada (ha)"));
  MSChart1->setShowLegend(true);
  MSChart1->setColumn(1);
  for (int i = 0; i < filas.size(); ++i) {
    // Chart rows count from 1 and the list from 0, so filas[0] goes to row 1. The row has to be
    // set first, because the label and the value go to the current row.
    MSChart1->setRow(i + 1);
    MSChart1->setRowLabel(QString::number(filas[i].anio));
    MSChart1->setData(DatoRedondeado(filas[i].valores[0]));
  }
  MSChart1->setVisible(true);
}
