/*
 * Shows the T502 rows of one species in a grid whose columns are switched on and off by three
 * check boxes. The constructor only builds and wires the controls; the base class calls
 * InicializaAmbito at each activation, which hides the grid, refills the species list and ticks
 * the boxes again. CmdDatosClick then filters T502 by the text in cmbespecie, and after a
 * successful load shows the grid, the strata button and the ticked columns. Coming back from
 * another window therefore starts the form afresh.
 */
#include "themes_physical/ExistenciasCubiertaarbustiva.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/run_time_error.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_physical/CasillasColumnas.h"

// The banner lives in a resource of this static library.
static void CargaImagenesArbustivo() { Q_INIT_RESOURCE(ImagenesArbustivo); }

ExistenciasCubiertaarbustiva::ExistenciasCubiertaarbustiva(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::ExistenciasCubiertaarbustiva, parent) {
  // Must run before the QPixmap below: a resource in a static library is not registered until its
  // initialiser is called, and the banner path would then give a null pixmap.
  CargaImagenesArbustivo();
  Label1 =
      CreaTitulo(QStringLiteral("Label1"), QStringLiteral("CUBIERTA ARBUSTIVA, FRUTESCENTE Y SUFRUTICOSA"));
  Coloca(Label1, 480, 150, 11250, 600);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Image1->setScaledContents(true);
  Image1->setPixmap(QPixmap(QStringLiteral(":/themes_physical/imagenes/CubiertaArbustiva.jpg")));
  Coloca(Image1, 480, 810, 11280, 2505);

  Frame1 = CreaMarco(QStringLiteral("Frame1"), QString());
  Coloca(Frame1, 480, 3435, 4425, 3195);
  Label8 = new QLabel(QStringLiteral("Especie"), Frame1);
  Label8->setObjectName(QStringLiteral("Label8"));
  Label8->setStyleSheet(QStringLiteral("color: white;"));
  Coloca(Label8, 240, 240, 2640, 255);
  cmbespecie = new ComboBox(Frame1);
  cmbespecie->setObjectName(QStringLiteral("cmbespecie"));
  QFont cursiva = cmbespecie->font();
  cursiva.setItalic(true);
  cmbespecie->setFont(cursiva);
  Coloca(cmbespecie, 240, 510, 2640, 315);
  CmdDatos = CreaBotonTabla(QStringLiteral("CmdDatos"), QStringLiteral("&Ver datos"), Frame1);
  Coloca(CmdDatos, 3060, 420, 1200, 495);
  Botonestratos = CreaBotonEstratos(QStringLiteral("Botonestratos"));
  // CreaBotonEstratos makes the button a child of the form; the new parent makes the coordinates
  // below relative to Frame1, like those of its neighbours.
  Botonestratos->setParent(Frame1);
  Coloca(Botonestratos, 3060, 1500, 1200, 975);
  Label2 = new QLabel(QStringLiteral("Seleccione columna a visualizar"), Frame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setStyleSheet(QStringLiteral("color: white;"));
  Coloca(Label2, 240, 1080, 4000, 255);
  auto* Shape1 = new QFrame(Frame1);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 1px solid white; background: transparent; }"));
  Coloca(Shape1, 240, 1380, 2640, 1215);
  Check = CreaCasillas(Frame1, QStringLiteral("Check"), {"Presencia %", "F.c.c. %", "Altura media dm"}, true,
                       480, 1500, 360, 2280);

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  Coloca(grdDatos1, 5025, 3525, 6720, 3255);
  // Boxes and columns are matched by position, so the order of the captions above must follow the
  // order of the table's columns.
  ConectaColumnas(Check, grdDatos1);

  QWidget* orden[] = {cmbespecie, CmdDatos, Botonestratos, Check[0], Check[1], Check[2], grdDatos1};
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

  connect(CmdDatos, &QPushButton::clicked, this, [this] { CmdDatosClick(); });
  connect(cmbespecie, &ComboBox::KeyPress, this,
          [this](int& tecla) { AutoCompletaCombo(cmbespecie, tecla); });
}

void ExistenciasCubiertaarbustiva::InicializaAmbito() {
  Botonestratos->setVisible(false);
  BarraEstado::PonTexto(2, QStringLiteral("Existencia Cubierta Arbustiva"));
  BarraEstado::PonTexto(3, QString());
  BarraEstado::PonTexto(4, QString());
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos1->setVisible(false);
  // A database that cannot give the species is told in the window's box; the window stays usable.
  try {
    rellena_especie();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
  // The grid is already hidden here, so the column handlers ignore the toggles this sets off; the
  // ticks take effect at the next load.
  EstadoControlArray(Check, true, true);
  Globales::ConsultaActual.clear();
}

void ExistenciasCubiertaarbustiva::rellena_especie() {
  cmbespecie->Clear();
  ado::Recordset rs;
  AbreRecordset(Globales::ConexionBD, rs,
                QStringLiteral("SELECT DISTINCT Especie FROM T502 ORDER BY Especie"));
  for (; !rs.eof(); rs.moveNext()) {
    const QString especie = rs.value(QStringLiteral("Especie")).toString();
    // The combo's text holds the species added last, because setEditText writes it on each pass;
    // with sorted rows, comparing with it is enough to drop a repeat.
    if (especie == cmbespecie->currentText()) continue;
    cmbespecie->AddItem(especie);
    cmbespecie->setListIndex(cmbespecie->ListCount() - 1);
    cmbespecie->setEditText(especie);
  }
  rs.close();
  // An empty table leaves no selection, which CmdDatosClick meets as a negative ListIndex.
  if (cmbespecie->ListCount() > 0) cmbespecie->setListIndex(0);
}

void ExistenciasCubiertaarbustiva::CmdDatosClick() {
  EjecutaCarga([this] {
    if (cmbespecie->ListIndex() < 0) {
      grdDatos1->setVisible(false);
      return;
    }
    // The species the user may have edited reaches the filter only as a bound value.
    const QString especie = cmbespecie->currentText();
    if (CargaTabla(grdDatos1, QStringLiteral("T502"), QStringLiteral("WHERE Especie=?"), {especie}) != 0)
      return;
    // The caption is copied before the species is appended to it, so panel 3 keeps the bare table
    // title and panel 4 the species.
    BarraEstado::PonTexto(3, grdDatos1->TituloCaption());
    BarraEstado::PonTexto(4, especie);
    grdDatos1->setAjusteTabla(8);
    grdDatos1->setTituloCaption(grdDatos1->TituloCaption() + QStringLiteral(".\r\n") + especie);
    grdDatos1->setVisible(true);
    // Boxes changed while the grid was hidden had no effect, so their state is applied now.
    AplicaColumnasVisibles(Check);
    // The strata legend is offered beside a table, not before one was loaded.
    Botonestratos->setVisible(true);
  });
}
