/*
 * Lets the user pick one of three indicators and loads the tables or the map that belong to it.
 * The selected radio button is the shared state: OpcionClick writes the button captions for it,
 * while the table and map handlers read it again to choose their table code or map number, so
 * captions and codes must be changed together. A twin table has the code of the main one plus "p"
 * and goes to grdDatos2. Each table handler starts by hiding both grids, and a grid appears only
 * once its own table has loaded.
 */
#include "themes_physical/Fisiografia.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/hourglass.h"
#include "platform/grid/TablaVXA3.h"

Fisiografia::Fisiografia(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Fisiografia, parent) {
  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 1px solid white; background: transparent; }"));
  Coloca(Shape1, 225, 5400, 3990, 1485);

  Label1 = CreaTitulo(QStringLiteral("Label1"), QStringLiteral("FISIOGRAFÍA"));
  Coloca(Label1, 240, 120, 3975, 495);

  fraIndicador = CreaMarco(QStringLiteral("fraIndicador"), QStringLiteral("Indicador"));
  Coloca(fraIndicador, 240, 600, 3975, 1695);
  OptAltitud = CreaOpcion(QStringLiteral("OptAltitud"), QStringLiteral("Altitud"), fraIndicador);
  OptPendiente = CreaOpcion(QStringLiteral("OptPendiente"), QStringLiteral("Pendiente"), fraIndicador);
  OptOrientacion = CreaOpcion(QStringLiteral("OptOrientacion"), QStringLiteral("Orientación"), fraIndicador);
  Coloca(OptAltitud, 960, 360, 1575, 252);
  Coloca(OptPendiente, 960, 840, 1575, 252);
  Coloca(OptOrientacion, 960, 1320, 1575, 252);

  fraDatos = CreaMarco(QStringLiteral("fraDatos"), QStringLiteral("Mostrar datos de : "));
  Coloca(fraDatos, 240, 2400, 3975, 2895);
  // The three texts are placeholders; selecting an indicator writes the real captions through
  // OpcionClick.
  cmd1 = CreaBotonTabla(QStringLiteral("cmd1"), QStringLiteral("Boton1"), fraDatos);
  cmd2 = CreaBotonTabla(QStringLiteral("cmd2"), QStringLiteral("Boton2"), fraDatos);
  cmd3 = CreaBotonTabla(QStringLiteral("cmd3"), QStringLiteral("Boton3"), fraDatos);
  Coloca(cmd1, 360, 480, 3255, 615);
  Coloca(cmd2, 360, 1200, 3255, 615);
  Coloca(cmd3, 360, 1920, 3255, 615);

  cmdMapa = CreaBotonMapa(QStringLiteral("cmdMapa"), QStringLiteral("&Ver Mapa"));
  cmdMapa->setToolTip(QStringLiteral("Muestra el Mapa del Indicador escogido"));
  Coloca(cmdMapa, 840, 5640, 1215, 1020);
  Command1 = CreaBotonEstratos(QStringLiteral("Command1"));
  Coloca(Command1, 2400, 5640, 1140, 990);

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  Coloca(grdDatos1, 4455, 0, 7335, 3225);
  Coloca(grdDatos2, 4440, 2700, 7335, 3420);

  // Tab order follows this array, not the order of creation. OptAltitud is the first entry that
  // takes the focus, which makes it the indicator selected when the window opens.
  QWidget* orden[] = {fraIndicador, OptAltitud, cmdMapa, OptPendiente, OptOrientacion, fraDatos, cmd1,
                      cmd2,         cmd3,       Label1,  Command1,     grdDatos1,      grdDatos2};
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

  // The pointer is captured by value, so each button passes itself on. ConectaOpcion also runs the
  // handler when the selected button is pressed again, which brings back a hidden map button.
  for (QRadioButton* o : {OptAltitud, OptPendiente, OptOrientacion})
    ConectaOpcion(o, [this, o] { OpcionClick(o); });
  connect(cmd1, &QPushButton::clicked, this, [this] { cmd1Click(); });
  connect(cmd2, &QPushButton::clicked, this, [this] { cmd2Click(); });
  connect(cmd3, &QPushButton::clicked, this, [this] { cmd3Click(); });
  connect(cmdMapa, &QToolButton::clicked, this, [this] { cmdMapaClick(); });
}

// The selected option and the captions survive a new activation; the grids, the status panels and
// the current query are reset. Panel 3 stays empty until the next OpcionClick.
void Fisiografia::InicializaAmbito() {
  BarraEstado::PonTexto(2, QStringLiteral("Fisiografia"));
  BarraEstado::PonTexto(3, QString());
  BarraEstado::PonTexto(4, QString());
  Globales::ConsultaActual.clear();
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos2->setExportacionActiva(&Globales::ExcelDisponible);
  Limpiar();
}

void Fisiografia::Limpiar() {
  grdDatos1->setVisible(false);
  grdDatos2->setVisible(false);
}

// Prepares the buttons for one indicator without loading anything. Altitude has three tables,
// slope and orientation two, so cmd3 disappears for those. The last branch takes whatever is
// neither altitude nor slope, so a fourth option would need its own test before it.
void Fisiografia::OpcionClick(QRadioButton* opcion) {
  Command1->setVisible(false);
  if (opcion == OptAltitud) {
    cmd1->setText(QStringLiteral("105. Superficie por uso y altitud"));
    cmd2->setText(
        QStringLiteral("108. Superficie forestal arbolada por formación forestal dominante y altitud"));
    cmd3->setText(QStringLiteral("119. Superficie forestal arbolada (ha) por estrato y altitud"));
    cmd3->setVisible(true);
  } else if (opcion == OptPendiente) {
    cmd1->setText(
        QStringLiteral("109. Superficie forestal arbolada por formación forestal dominante y pendiente"));
    cmd2->setText(QStringLiteral("120. Superficie forestal arbolada (ha) por estrato y pendiente "));
    cmd3->setVisible(false);
  } else {
    cmd1->setText(
        QStringLiteral("113. Superficie forestal arbolada por formación forestal dominante y orientación"));
    cmd2->setText(QStringLiteral("124. Superficie forestal arbolada (ha) por estrato y orientación "));
    cmd3->setVisible(false);
  }
  BarraEstado::PonTexto(3, opcion->text());
  BarraEstado::PonTexto(4, QString());
  cmdMapa->setVisible(true);
  Limpiar();
}

void Fisiografia::cmd1Click() {
  EjecutaCarga([this] {
    Command1->setVisible(false);
    cmdMapa->setVisible(true);
    Limpiar();
    // The other two table buttons may have left this grid at 1620, so it goes back to the top to
    // make room for the twin below.
    grdDatos1->setTop(50);
    QString codigo;
    if (OptAltitud->isChecked()) {
      codigo = QStringLiteral("T105");
      TituloActual = QStringLiteral("105. SUPERFICIE POR USO Y ALTITUD.");
    } else if (OptPendiente->isChecked()) {
      codigo = QStringLiteral("T109");
      TituloActual =
          QStringLiteral("109. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y PENDIENTE.");
    } else if (OptOrientacion->isChecked()) {
      codigo = QStringLiteral("T113");
      TituloActual =
          QStringLiteral("113. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ORIENTACIÓN.");
    }
    BarraEstado::PonTexto(4, TituloActual);
    // The code is still empty only when no option is selected, and then nothing is loaded.
    if (codigo.isEmpty()) return;
    if (CargaRejilla(grdDatos1, codigo)) {
      grdDatos1->setAjusteTabla(7);
      grdDatos1->setVisible(true);
    }
    // The twin is tried even if the main table failed: T105 is followed by T105p, and CargaRejilla
    // reports each failure by itself.
    if (CargaRejilla(grdDatos2, codigo + QLatin1Char('p'))) {
      grdDatos2->setTop(2900);
      grdDatos2->setAjusteTabla(5);
      grdDatos2->setVisible(true);
      grdDatos2->setAnchoPrimeraColumna(1750);
    }
  });
}

// Only altitude has a twin here: T108 sits at 50 and T108p at 2650. The lone grids of slope (T120)
// and orientation (T124) are placed lower, at 1620.
void Fisiografia::cmd2Click() {
  EjecutaCarga([this] {
    Command1->setVisible(false);
    cmdMapa->setVisible(true);
    Limpiar();
    QString codigo;
    bool conGemela = false;
    int top = 1620;
    if (OptAltitud->isChecked()) {
      codigo = QStringLiteral("T108");
      conGemela = true;
      top = 50;
      TituloActual =
          QStringLiteral("108. SUPERFICIE FORESTAL ARBOLADA POR FORMACIÓN FORESTAL DOMINANTE Y ALTITUD.");
    } else if (OptPendiente->isChecked()) {
      codigo = QStringLiteral("T120");
      TituloActual = QStringLiteral("120. SUPERFICIE FORESTAL ARBOLADA (ha) POR ESTRATO Y PENDIENTE.");
    } else if (OptOrientacion->isChecked()) {
      codigo = QStringLiteral("T124");
      TituloActual = QStringLiteral("124. SUPERFICIE FORESTAL ARBOLADA POR (ha) POR ESTRATO Y ORIENTACION.");
    }
    BarraEstado::PonTexto(4, TituloActual);
    if (codigo.isEmpty()) return;
    grdDatos1->setTop(top);
    if (CargaRejilla(grdDatos1, codigo)) {
      grdDatos1->setAjusteTabla(6);
      grdDatos1->setVisible(true);
    }
    if (!conGemela) return;
    grdDatos2->setAnchoPrimeraColumna(1500);
    if (CargaRejilla(grdDatos2, codigo + QLatin1Char('p'))) {
      grdDatos2->setTop(2650);
      grdDatos2->setAjusteTabla(5);
      grdDatos2->setVisible(true);
      grdDatos2->setAnchoPrimeraColumna(2000);
    }
  });
}

// The option is tested although cmd3 is hidden for slope and orientation. The title comes from the
// loaded grid and not from TituloActual, so panel 4 changes only after a successful load.
void Fisiografia::cmd3Click() {
  EjecutaCarga([this] {
    cmdMapa->setVisible(true);
    Limpiar();
    if (!OptAltitud->isChecked()) return;
    if (CargaRejilla(grdDatos1, QStringLiteral("T119"))) {
      BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
      grdDatos1->setTop(1620);
      grdDatos1->setAjusteTabla(8);
      grdDatos1->setVisible(true);
    }
  });
}

void Fisiografia::cmdMapaClick() {
  Command1->setVisible(false);
  mapas();
}

// Afterwards the grids and the map button are hidden; the button returns with the next option or
// table button. The inner block ends the hourglass before DoEvents handles the waiting events.
void Fisiografia::mapas() {
  {
    Hourglass reloj;
    if (OptAltitud->isChecked()) {
      // The number becomes part of the file name: 151 opens mapa151.pdf in the pdf folder of the
      // data path.
      AbreMapa(151);
    } else if (OptOrientacion->isChecked()) {
      AbreMapa(153);
    } else if (OptPendiente->isChecked()) {
      AbreMapa(152);
    }
    Limpiar();
    cmdMapa->setVisible(false);
  }
  DoEvents();
}
