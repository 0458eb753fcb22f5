/*
 * Builds three tabs of buttons that load fixed tables into the two grids beside them. The buttons
 * of the second and third tabs come from constant rows, and a row's index is also the button's
 * index and the argument of its click method. The loads run inside CargaDatos, which hides both
 * grids on an error and passes it on, whereas a load without a table is reported by Vacia and
 * hides just the grid concerned. Changing tab hides the grids and clears panel 4, and activation
 * goes back to the first tab.
 */
#include "themes_physical/DesarboladoFisico.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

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
#include "platform/grid/TablaVXA3.h"

namespace {

const char* const kVacia = "No se localiza nada. ";
// The soil buttons word it without the final blank.
const char* const kVaciaSuelo = "No se localiza nada.";

void Vacia(const char* texto) {
  msg::show(QString::fromUtf8(texto), msg::Icon::Critical, QStringLiteral("VXA3"));
}

// Labels and frames: white bold text on dark green.
void Rotulo(QWidget* w) {
  w->setFont(fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true));
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Colores::VerdeOscuro);
  pal.setColor(QPalette::WindowText, Qt::white);
  w->setPalette(pal);
  // Without this a child widget lets its parent's background show through, and the Window colour
  // set above would not be painted.
  w->setAutoFillBackground(true);
}

// The two captions hold accented UTF-8 text and are read with fromUtf8; the object name and the
// table code are plain ASCII and go through fromLatin1.
struct BotonFila {
  const char* etiqueta;
  const char* textoEtiqueta;
  const char* boton;
  const char* tabla;
};

// Per row of a tab: the label above the button (also the panel-4 text), the button and its table.
const BotonFila kFisiografia[] = {
    {"lblFisAltitud", "Altitud",
     "108d. Presencia de las especies vegetales por altitud en monte desarbolado. Porcentaje (%)", "T108d"},
    {"lblFisPendiente", "Pendiente",
     "109d. Presencia de las especies vegetales por pendiente en monte desarbolado. Porcentaje (%)", "T109d"},
    {"lblFisOrientacion", "Orientación",
     "113d. Presencia de las especies vegetales por orientación en monte desarbolado. Porcentaje (%)",
     "T113d"},
};
// Row 1 is the one with two tables: T514dTipo from here fills grdDatos1, and cmdDatosSueloClick
// itself names T514dReaccion for grdDatos2.
const BotonFila kSuelo[] = {
    {"lblSueClase", "Clase de suelo. Textura", "503d. Clase de suelo en monte desarbolado. Porcentaje (%)",
     "T503d"},
    {"lblSueTipo", "Tipo y reacción del suelo",
     "514d. Tipo y reacción del suelo en monte desarbolado Porcentaje (%)", "T514dTipo"},
    {"lblSueMO", "Contenido de materia orgánica",
     "515d. Contenido de materia orgánica en monte desarbolado. Porcentaje (%)", "T515d"},
};
// Rows are 1140 twips apart. A button starts 300 below its row's top and is 672 high, so the last
// one ends at 2700 + 300 + 672 = 3672, inside the frame's 3912.
const int kTops[] = {420, 1560, 2700};

}  // namespace

DesarboladoFisico::DesarboladoFisico(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::DesarboladoFisico, parent) {
  PonErrorCompacto(true);
  lblTitulo = CreaTitulo(QStringLiteral("lblTitulo"),
                         QStringLiteral("ÁMBITO FÍSICO NATURAL. USO FORESTAL MONTE DESARBOLADO"), 8.25);
  Coloca(lblTitulo, 300, 120, 4455, 615);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  Coloca(SSTab1, 285, 765, 4455, 5295);
  // The three captions share the width of the control, as on the tab strip of the design.
  QFont fuenteTabs = SSTab1->font();
  fuenteTabs.setPointSizeF(8.25);
  SSTab1->tabBar()->setFont(fuenteTabs);
  SSTab1->tabBar()->setUsesScrollButtons(false);
  SSTab1->tabBar()->setExpanding(true);
  SSTab1->tabBar()->setElideMode(Qt::ElideNone);
  const char* const pestanas[] = {"Existencias Arbustivas", "Fisiografía", "Suelo"};
  const int altos[] = {1932, 3912, 3912};
  for (int i = 0; i < 3; ++i) {
    auto* pagina = new QWidget;
    Rotulo(pagina);
    SSTab1->addTab(pagina, QString::fromUtf8(pestanas[i]));
    QGroupBox* marco =
        CreaMarco(QStringLiteral("frmIndicador(%1)").arg(i), QStringLiteral("Indicadores"), pagina);
    frmIndicador << marco;
  }
  // The design places the frames from the top of the control, the strip included.
  const int altoTabs = twips::fromPixels(SSTab1->tabBar()->sizeHint().height());
  // The page begins below the strip, so the strip's height is taken off: one of 360 twips, say,
  // puts the frame at 840 - 360 = 480 within its page.
  for (int i = 0; i < 3; ++i) Coloca(frmIndicador[i], 240, 840 - altoTabs, 3972, altos[i]);

  auto etiqueta = [](const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setWordWrap(true);
    Rotulo(l);
    return l;
  };

  lblArbCubierta = etiqueta("lblArbCubierta", QStringLiteral("Cubierta arbustiva, frutescente y sufruticosa"),
                            frmIndicador[0]);
  Coloca(lblArbCubierta, 120, 420, 3735, 375);
  cmdDatosArbustivas =
      CreaBotonTabla(QStringLiteral("cmdDatosArbustivas"),
                     QStringLiteral("502d. Matorral por especie en monte desarbolado"), frmIndicador[0]);
  Coloca(cmdDatosArbustivas, 120, 900, 3732, 672);

  QList<QLabel*> etiquetas;
  // The index sets the object name and the height, and the order of the calls sets the place in
  // both lists: the last soil row becomes "cmdDatosSuelo(2)" at 2700 + 300 = 3000.
  auto fila = [&](const BotonFila& f, int i, QGroupBox* marco, QList<QPushButton*>& botones,
                  const char* nombre) {
    QLabel* l = etiqueta(f.etiqueta, QString::fromUtf8(f.textoEtiqueta), marco);
    Coloca(l, 120, kTops[i], 3732, 372);
    etiquetas << l;
    QPushButton* b = CreaBotonTabla(QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i),
                                    QString::fromUtf8(f.boton), marco);
    Coloca(b, 120, kTops[i] + 300, 3732, 672);
    botones << b;
  };
  for (int i = 0; i < 3; ++i)
    fila(kFisiografia[i], i, frmIndicador[1], cmdDatosFisiografia, "cmdDatosFisiografia");
  for (int i = 0; i < 3; ++i) fila(kSuelo[i], i, frmIndicador[2], cmdDatosSuelo, "cmdDatosSuelo");
  // These positions rely on the two loops above: the physiography rows filled 0 to 2 and the soil
  // rows 3 to 5. Swapping the loops would swap the labels.
  lblFisAltitud = etiquetas[0];
  lblFisPendiente = etiquetas[1];
  lblFisOrientacion = etiquetas[2];
  lblSueClase = etiquetas[3];
  lblSueTipo = etiquetas[4];
  lblSueMO = etiquetas[5];

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  Coloca(grdDatos1, 4935, 120, 6795, 3015);
  Coloca(grdDatos2, 4935, 3195, 6795, 3015);

  // Connected after the tabs are added, because adding the first page already emits
  // currentChanged, and SSTab1Click needs both grids to exist.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1Click(); });
  connect(cmdDatosArbustivas, &QPushButton::clicked, this, [this] { cmdDatosArbustivasClick(); });
  for (int i = 0; i < 3; ++i) {
    connect(cmdDatosFisiografia[i], &QPushButton::clicked, this, [this, i] { cmdDatosFisiografiaClick(i); });
    connect(cmdDatosSuelo[i], &QPushButton::clicked, this, [this, i] { cmdDatosSueloClick(i); });
  }
}

void DesarboladoFisico::InicializaAmbito() {
  BarraEstado::PonTexto(2, QStringLiteral("Ámbito físico de los montes desarbolados"));
  BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()));
  BarraEstado::PonTexto(4, QString());
  lblTitulo->setText(QStringLiteral("ÁMBITO FÍSICO-NATURAL.\nUSO FORESTAL MONTE DESARBOLADO"));
  OcultaRejillas();
  // This signals only if another tab was current; SSTab1Click then rewrites panel 3, which was
  // filled above from the old tab.
  SSTab1->setCurrentIndex(0);
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos2->setExportacionActiva(&Globales::ExcelDisponible);
}

void DesarboladoFisico::OcultaRejillas() {
  grdDatos1->setVisible(false);
  grdDatos2->setVisible(false);
}

void DesarboladoFisico::SSTab1Click() {
  {
    Hourglass reloj;
    try {
      BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()));
      BarraEstado::PonTexto(4, QString());
      OcultaRejillas();
      DoEvents();
    } catch (const RunTimeError& e) {
      MuestraErrorVentanaCompacto(windowTitle(), e);
    }
  }
}

void DesarboladoFisico::CentraEnPestanas() {
  float alto = 0;
  // Only grdDatos1 is handed over, as the callers show a single table with grdDatos2 hidden; the
  // value left in alto is not used.
  CentraControles(SSTab1, grdDatos1, nullptr, alto);
}

void DesarboladoFisico::CargaDatos(const std::function<void()>& carga) {
  EjecutaCarga([this, &carga] {
    try {
      carga();
      repaint();
    } catch (const RunTimeError&) {
      OcultaRejillas();
      // Rethrown so that EjecutaCarga still sees the error; ending it here would leave the user
      // with no grids and no message.
      throw;
    }
  });
}

void DesarboladoFisico::cmdDatosArbustivasClick() {
  CargaDatos([this] {
    if (CargaTabla(grdDatos1, QStringLiteral("T502d")) != 0) {
      Vacia(kVacia);
      grdDatos1->setVisible(false);
      return;
    }
    BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
    grdDatos1->setAjusteTabla(10);
    grdDatos1->setVisible(true);
    grdDatos2->setVisible(false);
    CentraEnPestanas();
  });
}

void DesarboladoFisico::cmdDatosFisiografiaClick(int index) {
  CargaDatos([this, index] {
    grdDatos2->setVisible(false);
    // Written before the load, so panel 4 names the chosen row even if no table comes back. The
    // shrub button instead takes the title from the loaded grid.
    BarraEstado::PonTexto(4, QString::fromUtf8(kFisiografia[index].textoEtiqueta));
    if (CargaTabla(grdDatos1, QString::fromLatin1(kFisiografia[index].tabla)) != 0) {
      Vacia(kVacia);
      grdDatos1->setVisible(false);
      return;
    }
    grdDatos1->setAjusteTabla(10);
    CentraEnPestanas();
    grdDatos1->setVisible(true);
  });
}

void DesarboladoFisico::cmdDatosSueloClick(int index) {
  CargaDatos([this, index] {
    BarraEstado::PonTexto(4, QString::fromUtf8(kSuelo[index].textoEtiqueta));
    // Only the type and reaction row needs both grids, stacked at 1300 and 3300. The other rows
    // use grdDatos1 at 1905 and hide grdDatos2, which could still hold the reaction table of an
    // earlier click.
    const bool dos = index == 1;
    if (dos) {
      grdDatos1->setTop(1300);
      grdDatos2->setTop(3300);
    } else {
      grdDatos1->setTop(1905);
      grdDatos2->setVisible(false);
    }
    repaint();
    // A first load without a table does not end the click: in the two-table row the second is
    // still tried, and each grid is shown or hidden by its own result.
    if (CargaTabla(grdDatos1, QString::fromLatin1(kSuelo[index].tabla)) != 0) {
      Vacia(kVaciaSuelo);
      grdDatos1->setVisible(false);
    } else {
      grdDatos1->setAjusteTabla(0);
      grdDatos1->setVisible(true);
    }
    if (!dos) return;
    if (CargaTabla(grdDatos2, QStringLiteral("T514dReaccion")) != 0) {
      Vacia(kVaciaSuelo);
      grdDatos2->setVisible(false);
      return;
    }
    grdDatos2->setAjusteTabla(0);
    // Set after the load, so that the reaction table stands under the same title as the type table
    // above it.
    grdDatos2->setTituloCaption(grdDatos1->TituloCaption());
    grdDatos2->setVisible(true);
  });
}
