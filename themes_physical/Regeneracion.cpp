/*
 * Lets the user pick one of three regeneration indicators and see its tables or charts in two
 * shared grids. An option click only prepares the window: it swaps the visible frame, hides the
 * grids and refills the species list from that indicator's table. The load comes later, when
 * CmdDatosClick sends the chosen species to ConsultaEspecie, or at once for the density button
 * cmdrege2, whose two tables take no species. tablaActualDensidad_ remembers which density button
 * was pressed last, so that CmdDatosClick knows what to bring back after a chart has hidden the
 * grids.
 */
#include "themes_physical/Regeneracion.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/AbreDocumento.h"
#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/caseless_path.h"
#include "platform/base/hourglass.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_physical/CasillasColumnas.h"

namespace {

const QString kSeleccione = QStringLiteral("Seleccione columna a visualizar");

QLabel* Rotulo(const QString& nombre, const QString& texto, QWidget* padre) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(nombre);
  l->setStyleSheet(QStringLiteral("color: white;"));
  return l;
}

void NadaQueMostrar() { MuestraErrorNoLocalizado(); }

// The charts of the development categories: list item and file in the data root after the
// province code.
struct Grafico {
  // The combo text chosen by the user is compared with item to find the chart, so the lists must
  // be filled from this same field.
  const char* item;
  const char* archivo;
};
// The order matters: cmdrege1Click offers entries 0 to 2, while cmdrege2Click and cboGraficosClick
// address the fourth chart as entry 3.
const Grafico kGraficos[] = {{"Categoría 1", "GraRe1.pdf"},
                             {"Categoría 2", "GraRe2.pdf"},
                             {"Categoría 3", "GraRe3.pdf"},
                             {"Categoría 4", "GraRe4.pdf"}};

}  // namespace

// Builds all the controls once, with positions in twips relative to their parent. The handlers
// afterwards only show, hide, move or refill them, and InicializaAmbito sets the starting
// visibility.
Regeneracion::Regeneracion(QWidget* parent) : FormularioAmbito(CatalogoVentanas::Regeneracion, parent) {
  Label1 = CreaTitulo(QStringLiteral("Label1"), QStringLiteral("REGENERACIÓN"));
  Coloca(Label1, 240, 45, 4080, 495);

  fraIndicador = CreaMarco(QStringLiteral("fraIndicador"), QStringLiteral("Indicador"));
  Coloca(fraIndicador, 240, 615, 4080, 1365);
  Option1 = CreaOpcion(QStringLiteral("Option1"), QStringLiteral("Tipos de regeneración"), fraIndicador);
  Option2 = CreaOpcion(QStringLiteral("Option2"), QStringLiteral("Categoría de desarrollo"), fraIndicador);
  Option3 = CreaOpcion(QStringLiteral("Option3"), QStringLiteral("Densidad de regeneración"), fraIndicador);
  // Stacks the options 330 twips apart, at 300, 630 and 960; the last one ends at 1260, inside the
  // 1365 of the frame.
  int top = 300;
  for (QRadioButton* o : {Option1, Option2, Option3}) {
    Coloca(o, 480, top, 3360, 300);
    AjustaAlTexto(o);
    top += 330;
  }

  // Frame1, Frame3 and Frame4 occupy practically the same rectangle, so just one of them may be
  // visible at a time. MuestraIndicador and Option3Click keep that rule.
  Frame1 = CreaMarco(QStringLiteral("Frame1"), QStringLiteral("Tipo de regeneración"));
  Coloca(Frame1, 240, 2040, 4080, 2835);
  Coloca(Rotulo(QStringLiteral("Label2"), kSeleccione, Frame1), 240, 300, 3600, 255);
  ChkRege = CreaCasillas(
      Frame1, QStringLiteral("ChkRege"),
      {"Siembra o semilla", "Plantación", "Brote de cepa o raíz", "Desconocido", "Dudoso", "Mixto"}, true,
      360, 660, 330, 3480);

  Frame3 = CreaMarco(QStringLiteral("Frame3"), QStringLiteral("Categoría de desarrollo"));
  Coloca(Frame3, 240, 2040, 4080, 2835);
  Coloca(Rotulo(QStringLiteral("Label3"), kSeleccione, Frame3), 240, 300, 3600, 255);
  chkcate = CreaCasillas(Frame3, QStringLiteral("chkcate"),
                         {"CATEGORÍA 1 (Altura<30cm)", "CATEGORÍA 2 (30cm<=Altura<130cm)",
                          "CATEGORÍA 3 (Altura>=130cm D.n.<2,5cm)",
                          QStringLiteral("CATEGORÍA 4 (Altura>=130cm") + QString(50, QLatin1Char(' ')) +
                              QStringLiteral("2,5cm<=D.n<7,5cm)")},
                         false, 360, 660, 480, 3600);
  const char* consejosCate[] = {"h<30cm", "30<=h<130cm", "h>=130cm D.n.<2,5cm",
                                "h>=130cm 2,5cm<= D.n.<7,5cm"};
  // The loop is bounded by the number of boxes, so a new category box also needs its own entry in
  // consejosCate.
  for (int i = 0; i < chkcate.size(); ++i) chkcate[i]->setToolTip(QString::fromUtf8(consejosCate[i]));

  Frame4 = CreaMarco(QStringLiteral("Frame4"), QStringLiteral("Densidad de regeneración"));
  Coloca(Frame4, 240, 2070, 4080, 2835);
  cmdrege1 = CreaBotonTabla(
      QStringLiteral("cmdrege1"),
      QStringLiteral(
          "501c. Densidad de la regeneración en las categorías de desarrollo 1,2 y 3. Porcentaje (%)"),
      Frame4);
  cmdrege2 =
      CreaBotonTabla(QStringLiteral("cmdrege2"),
                     QStringLiteral("210. Cantidad de pies menores. (Categoría de desarrollo 4)"), Frame4);
  Coloca(cmdrege1, 120, 270, 3840, 615);
  Coloca(cmdrege2, 120, 945, 3840, 495);
  // Being a child of Frame4, this frame disappears with it. Its own visibility separates the two
  // density buttons: shown for cmdrege1, whose columns can be chosen, and hidden for cmdrege2.
  Frame5 = CreaMarco(QStringLiteral("Frame5"), QString(), Frame4);
  Coloca(Frame5, 120, 1440, 3840, 1335);
  Coloca(Rotulo(QStringLiteral("Label4"), kSeleccione, Frame5), 120, 120, 3600, 255);
  chkden = CreaCasillas(Frame5, QStringLiteral("chkden"), {"Nula", "Escasa", "Normal", "Abundante"}, false,
                        240, 405, 225, 3480);
  const char* consejosDen[] = {"Nula", "Escaso", "Normal", "Abundante"};
  for (int i = 0; i < chkden.size(); ++i) chkden[i]->setToolTip(QString::fromUtf8(consejosDen[i]));

  Frameabajo = CreaMarco(QStringLiteral("Frameabajo"), QString());
  Coloca(Frameabajo, 240, 4920, 4080, 1965);
  LabelEspecie = Rotulo(QStringLiteral("LabelEspecie"), QStringLiteral("Especie"), Frameabajo);
  Coloca(LabelEspecie, 120, 150, 2640, 255);
  CmbEspecie = new ComboBox(Frameabajo);
  CmbEspecie->setObjectName(QStringLiteral("CmbEspecie"));
  QFont cursiva = CmbEspecie->font();
  cursiva.setItalic(true);
  CmbEspecie->setFont(cursiva);
  Coloca(CmbEspecie, 120, 420, 2640, 315);
  lblGraficos = Rotulo(QStringLiteral("lblGraficos"), QStringLiteral("Gráficos"), Frameabajo);
  Coloca(lblGraficos, 120, 900, 2640, 255);
  cboGraficos = new ComboBox(Frameabajo);
  cboGraficos->setObjectName(QStringLiteral("cboGraficos"));
  Coloca(cboGraficos, 120, 1170, 2640, 315);
  CmdDatos = CreaBotonTabla(QStringLiteral("CmdDatos"), QStringLiteral("&Ver datos"), Frameabajo);
  Coloca(CmdDatos, 2880, 300, 1080, 435);
  // Stays hidden until there is something to ask for: a species list on show, or the category 4
  // tables to return to after their chart.
  CmdDatos->setVisible(false);
  Botonestratos = CreaBotonEstratos(QStringLiteral("Botonestratos"));
  // The helper takes no parent, so the button is moved into the frame first and placed afterwards,
  // with coordinates that count from the frame's corner.
  Botonestratos->setParent(Frameabajo);
  Coloca(Botonestratos, 2880, 840, 1080, 975);

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  grdDatosPor = CreaRejilla(QStringLiteral("grdDatosPor"));
  Coloca(grdDatos1, 4515, 75, 7200, 3405);
  Coloca(grdDatosPor, 4515, 3495, 7200, 3375);

  // Three sets of boxes act on the same grid, because each indicator loads a different table into
  // it. Box i stands for column i + 1, so ChkRege[2] governs column 3 and column 0 has no box.
  // After a load, only the set of the current indicator is applied.
  ConectaColumnas(ChkRege, grdDatos1);
  ConectaColumnas(chkcate, grdDatos1);
  ConectaColumnas(chkden, grdDatos1);

  // The category boxes come first, in a frame the activation hides: the focus goes to Option1.
  QList<QWidget*> orden;
  for (QCheckBox* c : chkcate) orden << c;
  orden << Option1 << Option2 << Option3;
  for (QCheckBox* c : ChkRege) orden << c;
  orden << cmdrege1 << cmdrege2;
  for (QCheckBox* c : chkden) orden << c;
  orden << CmbEspecie << cboGraficos << CmdDatos << Botonestratos << grdDatos1 << grdDatosPor;
  // setTabOrder links one pair at a time, so the whole chain has to be walked from front to back.
  for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  ConectaOpcion(Option1, [this] { Option1Click(); });
  ConectaOpcion(Option2, [this] { Option2Click(); });
  ConectaOpcion(Option3, [this] { Option3Click(); });
  connect(cmdrege1, &QPushButton::clicked, this, [this] { cmdrege1Click(); });
  connect(cmdrege2, &QPushButton::clicked, this, [this] { cmdrege2Click(); });
  connect(CmdDatos, &QPushButton::clicked, this, [this] { CmdDatosClick(); });
  // textActivated is emitted when the user picks an item, not when code fills the list, so
  // refilling cboGraficos opens no chart. Picking the same item again opens it again.
  connect(cboGraficos, &QComboBox::textActivated, this, [this](const QString& t) { cboGraficosClick(t); });
  connect(CmbEspecie, &ComboBox::KeyPress, this,
          [this](int& tecla) { AutoCompletaCombo(CmbEspecie, tecla); });
}

// Returns the window to its blank state on each activation: no option chosen, no frame but the
// indicator's, both grids hidden and the current query emptied.
void Regeneracion::InicializaAmbito() {
  // Hiding the control that has the focus would hand it to an option, which would select it.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  BarraEstado::PonTexto(2, QStringLiteral("Físico Natural"));
  BarraEstado::PonTexto(3, QStringLiteral("Regeneración"));
  BarraEstado::PonTexto(4, QString());
  Globales::ConsultaActual.clear();
  for (QRadioButton* o : {Option1, Option2, Option3}) {
    // Qt refuses to uncheck the selected button of an exclusive group, so exclusivity is lifted
    // for the moment of the change and put back at once.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{Frame1, Frame3, Frame4, Frameabajo, grdDatos1, grdDatosPor,
                                       LabelEspecie, CmbEspecie, lblGraficos, cboGraficos})
    w->setVisible(false);
}

void Regeneracion::OcultaRejillas() {
  grdDatos1->setVisible(false);
  grdDatosPor->setVisible(false);
}

// Common start of the two indicators that go straight to a species list. It shows marco and hides
// its rivals, and hides the strata button until CmdDatosClick brings it back. The grids are hidden
// too, so no table of the previous indicator remains beside the new boxes.
void Regeneracion::MuestraIndicador(QGroupBox* marco) {
  marco->setVisible(true);
  Frameabajo->setVisible(true);
  Botonestratos->setVisible(false);
  LabelEspecie->setVisible(true);
  CmbEspecie->setVisible(true);
  CmdDatos->setVisible(true);
  OcultaRejillas();
  grdDatos1->setTop(1620);
  for (QGroupBox* otro : {Frame1, Frame3, Frame4})
    if (otro != marco) otro->setVisible(false);
  // Lets the new layout be painted before the caller goes on to the species query.
  DoEvents();
}

void Regeneracion::Option1Click() {
  EjecutaCarga([this] {
    DoEvents();
    MuestraIndicador(Frame1);
    rellena_especie();
    BarraEstado::PonTexto(4, QString());
    lblGraficos->setVisible(false);
    cboGraficos->setVisible(false);
  });
}

void Regeneracion::Option2Click() {
  EjecutaCarga([this] {
    MuestraIndicador(Frame3);
    rellena_especie();
    // Every category box is checked again on entering this indicator; Option1Click, in contrast,
    // leaves the ChkRege boxes as the user had them.
    EstadoControlArray(chkcate, true, true);
    BarraEstado::PonTexto(4, QString());
    lblGraficos->setVisible(false);
    cboGraficos->setVisible(false);
  });
}

// Density has a further choice to make, so just the two table buttons appear here. The species
// list is filled while still hidden, ready for cmdrege1Click to show it.
void Regeneracion::Option3Click() {
  EjecutaCarga([this] {
    Frame4->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Frameabajo, Botonestratos, Frame1, Frame3, LabelEspecie,
                                                      CmbEspecie, CmdDatos, grdDatos1, grdDatosPor})
      w->setVisible(false);
    cmdrege1->setVisible(true);
    cmdrege2->setVisible(true);
    Frame5->setVisible(false);
    DoEvents();
    rellena_especie();
    lblGraficos->setVisible(false);
    cboGraficos->setVisible(false);
    BarraEstado::PonTexto(4, QString());
  });
}

// Chooses the query from the checked option, so the selection must already have changed when this
// is called. With no option checked, the previous query is run again, or nothing happens if there
// has been none.
void Regeneracion::rellena_especie() {
  if (Option1->isChecked())
    consultaEspecie_ = QStringLiteral("SELECT DISTINCT Especie FROM T501a ORDER BY Especie");
  else if (Option2->isChecked())
    consultaEspecie_ = QStringLiteral("SELECT DISTINCT Especie FROM T501b ORDER BY Especie");
  else if (Option3->isChecked())
    consultaEspecie_ = QStringLiteral("SELECT DISTINCT Especie FROM T501c ORDER BY Especie");
  if (!consultaEspecie_.isEmpty()) {
    ado::Recordset rs;
    AbreRecordset(Globales::ConexionBD, rs, consultaEspecie_);
    CmbEspecie->Clear();
    for (; !rs.eof(); rs.moveNext()) {
      const QString especie = rs.value(QStringLiteral("Especie")).toString();
      // The edit text always holds the species added last, so this skips a repeat that follows its
      // equal; it relies on the ORDER BY of the query. As each addition is also selected, the list
      // ends on its last species: with rows A, B and C, C is the one CmdDatos would load.
      if (especie == CmbEspecie->currentText()) continue;
      CmbEspecie->AddItem(especie);
      CmbEspecie->setListIndex(CmbEspecie->ListCount() - 1);
      CmbEspecie->setEditText(especie);
    }
    rs.close();
  }
  DoEvents();
}

// Prepares the density table by species without loading it; CmdDatosClick does that. The choice is
// noted before EjecutaCarga, so it holds even if the handler fails.
void Regeneracion::cmdrege1Click() {
  tablaActualDensidad_ = QStringLiteral("501");
  EjecutaCarga([this] {
    Frameabajo->setVisible(true);
    BarraEstado::PonTexto(4, cmdrege1->text());
    grdDatos1->setVisible(false);
    grdDatos1->setTop(1620);
    grdDatosPor->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CmdDatos, LabelEspecie, CmbEspecie})
      w->setVisible(true);
    EstadoControlArray(chkden, true, true);
    Frame5->setVisible(true);
    cboGraficos->Clear();
    // Stops at 3 because the fourth chart belongs to the category 4 tables of cmdrege2Click.
    for (int i = 0; i < 3; ++i) cboGraficos->AddItem(QString::fromUtf8(kGraficos[i].item));
    lblGraficos->setVisible(true);
    cboGraficos->setVisible(true);
  });
}

// Loads the category 4 tables directly, which is why the species controls and CmdDatos are hidden.
// CmdDatosClick also calls it to restore these tables after their chart.
void Regeneracion::cmdrege2Click() {
  tablaActualDensidad_ = QStringLiteral("210");
  EjecutaCarga([this] {
    Botonestratos->setVisible(true);
    Frameabajo->setVisible(true);
    LabelEspecie->setVisible(false);
    CmbEspecie->setVisible(false);
    grdDatos1->setVisible(false);
    grdDatos1->setTop(240);
    CmdDatos->setVisible(false);
    DoEvents();
    BarraEstado::PonTexto(4, cmdrege2->text());
    consulta_210();
    Frame5->setVisible(false);
    cboGraficos->Clear();
    cboGraficos->AddItem(QString::fromUtf8(kGraficos[3].item));
    lblGraficos->setVisible(true);
    cboGraficos->setVisible(true);
  });
}

void Regeneracion::consulta_210() {
  // The second table is tried only when the first has loaded, and the first grid is already on
  // show by then. If T210 loads and T210p does not, the counts stay visible and the message
  // appears once.
  const bool hay = CargaTabla(grdDatos1, QStringLiteral("T210")) == 0 && [this] {
    grdDatos1->setAnchoColumnas(520);
    grdDatos1->setAjusteTabla(8);
    grdDatos1->setVisible(true);
    return CargaTabla(grdDatosPor, QStringLiteral("T210p")) == 0;
  }();
  if (hay) {
    grdDatosPor->setAnchoColumnas(520);
    grdDatosPor->setAjusteTabla(8);
    grdDatosPor->setVisible(true);
  } else {
    NadaQueMostrar();
  }
  DoEvents();
}

// Shared load of the three tables by species. The species travels as a parameter of the filter, so
// quotes in a name need no escaping. An anchoColumnas of 0 leaves the column widths alone, as
// consulta_501a asks.
void Regeneracion::ConsultaEspecie(const QString& codigo, const QString& especie,
                                   const QList<QCheckBox*>& casillas, float anchoColumnas) {
  if (especie.isEmpty()) return;
  if (CargaTabla(grdDatos1, codigo, QStringLiteral("WHERE Especie=?"), {especie}) != 0) {
    NadaQueMostrar();
  } else {
    // Panel 4 takes the title before the species is appended to it below, so the bar shows the
    // plain table title and only the grid carries the species on a second line.
    BarraEstado::PonTexto(4, grdDatos1->TituloCaption());
    grdDatos1->setAjusteTabla(10);
    if (anchoColumnas > 0) grdDatos1->setAnchoColumnas(anchoColumnas);
    grdDatos1->setTituloCaption(grdDatos1->TituloCaption() + QStringLiteral(".\r\n") + especie);
    grdDatos1->setVisible(true);
    // Done after the load so that boxes unchecked beforehand also count for the table now on show.
    AplicaColumnasVisibles(casillas);
  }
  DoEvents();
}

void Regeneracion::consulta_501a(const QString& especie) {
  ConsultaEspecie(QStringLiteral("T501a"), especie, ChkRege, 0);
}

void Regeneracion::consulta_501b(const QString& especie) {
  ConsultaEspecie(QStringLiteral("T501b"), especie, chkcate, 520);
}

void Regeneracion::consulta_501c(const QString& especie) {
  ConsultaEspecie(QStringLiteral("T501c"), especie, chkden, 780);
}

void Regeneracion::CmdDatosClick() {
  Botonestratos->setVisible(true);
  // The category 4 tables need no species: after their chart they come back whatever the list holds.
  if (Option3->isChecked() && tablaActualDensidad_ == QStringLiteral("210")) {
    // Called outside EjecutaCarga because cmdrege2Click has its own. It hides CmdDatos again and
    // refills the chart list.
    cmdrege2Click();
    return;
  }
  EjecutaCarga([this] {
    const QString especie = CmbEspecie->currentText();
    // A typed text that matches no selected item has index -1 and is ignored without a message.
    if (CmbEspecie->ListIndex() < 0 || especie == QStringLiteral(" ")) return;
    if (Option1->isChecked()) {
      consulta_501a(especie);
    } else if (Option2->isChecked()) {
      consulta_501b(especie);
    } else if (Option3->isChecked()) {
      consulta_501c(especie);
      Frame4->setVisible(true);
    }
  });
}

// Hides the tables and opens the chart whose item equals texto. For example, "Categoría 2" with
// province code 28 gives the file 28GraRe2.pdf directly under RutaDatos.
void Regeneracion::cboGraficosClick(const QString& texto) {
  {
    Hourglass reloj;
    OcultaRejillas();
    for (const Grafico& g : kGraficos) {
      if (texto != QString::fromUtf8(g.item)) continue;
      // cmdrege2Click had hidden this button, and with the grids now hidden it is the way back to
      // the category 4 tables. The other charts come from cmdrege1Click, which leaves it visible.
      if (&g == &kGraficos[3]) CmdDatos->setVisible(true);
      const QString ruta = Globales::RutaDatos + QLatin1Char('\\') + Globales::CodigoProvincia +
                           QString::fromLatin1(g.archivo);
      AbreDocumento(caseless::resolve(ruta));
    }
  }
}
