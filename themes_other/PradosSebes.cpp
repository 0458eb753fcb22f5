/*
 * Builds a window of option buttons on three tabs and loads the chosen result table into one or
 * two grids beside them. A single constant list of rows drives both ends: the constructor makes
 * the indicator buttons from it, and IndicadorClick reads the same row to decide what to load and
 * which controls to show. Control runs from tab to category to indicator, and each level hides the
 * grids and clears the choices below it before it shows its own. The stock-by-species indicator
 * goes another way: it fills the species combo, and the table waits for the data button.
 */
#include "themes_other/PradosSebes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Procedimientos.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/wrapping_button.h"
#include "platform/grid/TablaVXA3.h"
#include "themes_physical/CasillasColumnas.h"

namespace {

// Ninguno leaves the frame as it is, which is not the same as Oculto: the technical rows use it
// because their tab has no data frame.
enum class Marco { Ninguno, Oculto, Visible };    // the tab's data frame
// Nada leaves the boxes untouched; the other two pass false or true to EstadoControlArray.
enum class Casillas { Nada, Apagadas, Activas };  // the category boxes

}  // namespace

// A row holds only pointers to string literals, so copying it is cheap and the texts live as long
// as the program. Captions are read as UTF-8 because of their accents, the other names as Latin-1.
struct PradosSebes::Indicador {
  const char* arreglo;  // the option array ("optErosion" is a single option)
  int indice;
  const char* caption;
  const char* tabla;
  int ajuste;
  Marco datos;
  Casillas casillas = Casillas::Nada;
  bool suelo = false;             // soil tables get no EstiloTabla
  const char* segunda = nullptr;  // the table of grdDatosPor
};

// The list is built on the first call and then shared by reference. The click handlers keep
// references to its rows, so it must stay static and must not be changed once the window exists.
const QList<PradosSebes::Indicador>& PradosSebes::Indicadores() {
  using M = Marco;
  using C = Casillas;
  // Rows of one array must stay together in index order from 0: the buttons are appended as the
  // rows are met, and later code finds them by position, as in optRegeneracion[2]. A row inserted
  // out of order would give a button whose position differs from its index.
  static const QList<Indicador> l = {
      {"optExistencias", 0, "Existencias por clase diamétrica y especie", "T201s", 9, M::Visible},
      {"optExistencias", 1, "Densidad de masa. Existencias por hectárea de cada especie", "T301s", 18,
       M::Oculto},
      {"optExistencias", 2, "Matorral por especie", "T502s", 17, M::Oculto},
      {"optRegeneracion", 0, "Cantidad de pies mayores (categoría de desarrollo 4)", "T210s", 17, M::Oculto,
       C::Apagadas},
      {"optRegeneracion", 1, "Tipo de regeneración. Porcentaje (%)", "T501sa", 17, M::Oculto, C::Apagadas},
      {"optRegeneracion", 2, "Categoría de desarrollo. Porcentaje (%)", "T501sb", 17, M::Oculto, C::Activas},
      {"optRegeneracion", 3,
       "Densidad de la regeneración en las categorías de desarrollo 1,2 y 3. Porcentaje (%)", "T501sc", 17,
       M::Oculto, C::Apagadas},
      {"optFisiografia", 0, "Presencia de las especies vegetales por altitud (m). Porcentaje (%)", "T108s",
       18, M::Oculto},
      {"optFisiografia", 1, "Presencia de las especies vegetales por pendiente. Porcentaje (%)", "T109s", 18,
       M::Oculto},
      {"optFisiografia", 2, "Presencia de las especies vegetales por orientación. Porcentaje (%)", "T113s",
       18, M::Oculto},
      {"optSuelo", 0, "Clase de suelo. Porcentaje (%)", "T503s", 6, M::Oculto, C::Nada, true},
      {"optSuelo", 1, "Tipo y reacción del suelo. Porcentaje (%)", "T514sa", 7, M::Oculto, C::Nada, true,
       "T514sb"},
      {"optSuelo", 2, "Contenido en materia orgánica. Porcentaje (%)", "T515s", 6, M::Oculto, C::Nada, true},
      {"optErosion", 0, "Manifestaciones erosivas. Porcentaje (%)", "T507s", 8, M::Oculto},
      {"optIncendios", 0, "Modelo de combustible. Porcentaje (%)", "T516s", 15, M::Visible},
      {"optIncendios", 1, "Espesor de la capa protectora. Porcentaje (%)", "T504s", 10, M::Oculto},
      {"optIncendios", 2, "Dinámica de la vegetación", "T517s", 10, M::Oculto},
      {"optTecnico", 0, "Cortas de regeneración. Porcentaje (%)", "T512s", 8, M::Ninguno},
      {"optTecnico", 1, "Trabajos de preparación del suelo. Porcentaje (%)", "T510s", 10, M::Ninguno},
      {"optTecnico", 2, "Tratamientos culturales del vuelo. Porcentaje (%)", "T511s", 8, M::Ninguno},
  };
  return l;
}

namespace {

// An option of the theme look whose long caption wraps within the frame.
QRadioButton* Opcion(const QString& nombre, const QString& caption, QWidget* padre) {
  auto* o = new WrappingRadioButton(caption, padre);
  o->setObjectName(nombre);
  o->setFont(fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true));
  QPalette pal = o->palette();
  pal.setColor(QPalette::Window, Colores::VerdeOscuro);
  pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::HighlightedText));
  o->setPalette(pal);
  // Without the fill, the Window colour of the palette would not be painted behind the button.
  o->setAutoFillBackground(true);
  o->setCursor(Qt::WhatsThisCursor);
  return o;
}

QVBoxLayout* Columna(QGroupBox* marco) {
  auto* l = new QVBoxLayout(marco);
  // Frames take their margins from here, with more at the top than at the bottom because the
  // indicator frames carry a title there.
  l->setContentsMargins(12, 18, 8, 6);
  l->setSpacing(6);
  return l;
}

}  // namespace

PradosSebes::PradosSebes(QWidget* parent) : FormularioAmbito(CatalogoVentanas::PradosSebes, parent) {
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("PRADOS CON SEBES"), 9.75);
  Coloca(Titulo1, 60, 30, 5175, 375);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  Coloca(SSTab1, 60, 420, 5160, 6465);
  QWidget* fisico = AnadePestana(SSTab1, QStringLiteral("Físico"));
  QWidget* riesgos = AnadePestana(SSTab1, QStringLiteral("Riesgos"));
  QWidget* tecnico = AnadePestana(SSTab1, QStringLiteral("Técnico"));

  // The indicator options, made from their rows, each in its array by index.
  auto crea = [this](QGroupBox* marco, const char* arreglo, QList<QRadioButton*>& lista) {
    // The whole list is scanned for each frame and only the rows of its array are taken, so the
    // list passed in ends up with one button per matching row.
    for (const Indicador& ind : Indicadores()) {
      if (qstrcmp(ind.arreglo, arreglo) != 0) continue;
      // A single option keeps its plain name, and members of an array get their index, as in
      // "optSuelo(1)".
      const QString nombre = qstrcmp(arreglo, "optErosion") == 0
                                 ? QString::fromLatin1(arreglo)
                                 : QStringLiteral("%1(%2)").arg(QString::fromLatin1(arreglo)).arg(ind.indice);
      lista << Opcion(nombre, QString::fromUtf8(ind.caption), marco);
      // The lambda holds a reference to the row in the static list, not to the loop variable's own
      // storage, so it is still valid when the button is clicked long after this loop.
      ConectaOpcion(lista.last(), [this, &ind] { IndicadorClick(ind); });
    }
  };
  auto tipos = [this](QWidget* pestana, const char* nombre, const char* arreglo, const QStringList& captions,
                      int alto, QList<QRadioButton*>& lista) {
    auto* g = CreaMarco(QString::fromLatin1(nombre), QString(), pestana);
    Coloca(g, 120, 60, 4860, alto);
    for (int i = 0; i < captions.size(); ++i) {
      lista << CreaOpcion(QStringLiteral("%1(%2)").arg(QString::fromLatin1(arreglo)).arg(i), captions[i], g);
      // Two columns, filled row by row: button 3 goes to column 1 and row 1, so left is 240 + 2400
      // = 2640 and top is 120 + 300 = 420.
      Coloca(lista.last(), 240 + (i % 2) * 2400, 120 + (i / 2) * 300, 2200, 255);
      AjustaAlTexto(lista.last());
    }
    return g;
  };
  auto indicador = [this](QWidget* pestana, const char* nombre, int top, int alto) {
    auto* g = CreaMarco(QString::fromLatin1(nombre), QStringLiteral("Indicador"), pestana);
    Coloca(g, 120, top, 4860, alto);
    return g;
  };

  // Físico.
  fraTiposFisico = tipos(fisico, "fraTiposFisico", "optFisico",
                         {QStringLiteral("Existencias"), QStringLiteral("Regeneración"),
                          QStringLiteral("Fisiografía"), QStringLiteral("Suelo")},
                         720, optFisico);
  // The four indicator frames of this tab share one position, so only one of them may be visible
  // at a time; optFisicoClick sees to that.
  fraExistencias = indicador(fisico, "fraExistencias", 840, 3180);
  crea(fraExistencias, "optExistencias", optExistencias);
  fraRegeneracion = indicador(fisico, "fraRegeneracion", 840, 3900);
  crea(fraRegeneracion, "optRegeneracion", optRegeneracion);
  // The boxes' frame is a child of the regeneration frame, so it appears and disappears with it
  // and needs no hiding of its own.
  fraCategoria = CreaMarco(QStringLiteral("fraCategoria"), QString(), fraRegeneracion);
  chkcate = CreaCasillas(fraCategoria, QStringLiteral("chkcate"),
                         {"CATEGORÍA 1 (Altura<30cm)", "CATEGORÍA 2 (30cm<=Altura<130cm)",
                          "CATEGORÍA 3 (Altura>=130cm D.n.<2,5cm)", "CATEGORÍA 4 (Altura>=130cm D.n.<7,5cm)"},
                         true, 120, 60, 255, 4200);
  // One tip for each box, in the same order as the captions above; the loop runs over the boxes,
  // so a fifth box would need a fifth tip.
  const char* consejos[] = {"h<30cm", "30<=h<130cm", "h>=130cm D.n.<2,5cm", "h>=130cm D.n.<7,5cm"};
  for (int i = 0; i < chkcate.size(); ++i) {
    chkcate[i]->setFont(fonts::font(QStringLiteral("Small Fonts"), 6.75, true));
    chkcate[i]->setToolTip(QString::fromUtf8(consejos[i]));
    AjustaAlTexto(chkcate[i]);
  }
  // Four boxes at a step of 255 twips take 1020 twips, which is 68 pixels at 15 twips to the
  // pixel; the 10 extra pixels leave a margin. The height is fixed so that the layout cannot
  // squeeze the boxes.
  fraCategoria->setFixedHeight(twips::toPixels(4 * 255) + 10);
  {
    // On screen: 1, 2 with the boxes under it, 3, 0.
    QVBoxLayout* l = Columna(fraRegeneracion);
    for (QWidget* w : std::initializer_list<QWidget*>{optRegeneracion[1], optRegeneracion[2], fraCategoria,
                                                      optRegeneracion[3], optRegeneracion[0]})
      l->addWidget(w);
    l->addStretch(1);
  }
  fraFisiografia = indicador(fisico, "fraFisiografia", 840, 3180);
  crea(fraFisiografia, "optFisiografia", optFisiografia);
  fraSuelo = indicador(fisico, "fraSuelo", 840, 3180);
  crea(fraSuelo, "optSuelo", optSuelo);
  // The regeneration frame is not in this list because it already has its layout: a widget can
  // hold only one.
  for (auto [marco, lista] : {std::pair{fraExistencias, &optExistencias},
                              std::pair{fraFisiografia, &optFisiografia}, std::pair{fraSuelo, &optSuelo}}) {
    QVBoxLayout* l = Columna(marco);
    for (QRadioButton* o : *lista) l->addWidget(o);
    // The stretch takes the spare height, so the options stay together at the top.
    l->addStretch(1);
  }
  fraDatosFisico = CreaMarco(QStringLiteral("fraDatosFisico"), QString(), fisico);
  Coloca(fraDatosFisico, 120, 4860, 4860, 1020);
  lblEspecie = new QLabel(QStringLiteral("Especie"), fraDatosFisico);
  lblEspecie->setObjectName(QStringLiteral("lblEspecie"));
  lblEspecie->setStyleSheet(QStringLiteral("color: white;"));
  Coloca(lblEspecie, 240, 180, 2640, 255);
  cboEspecie = new ComboBox(fraDatosFisico);
  cboEspecie->setObjectName(QStringLiteral("cboEspecie"));
  cboEspecie->setEditable(true);
  QFont cursiva = cboEspecie->font();
  cursiva.setItalic(true);
  cboEspecie->setFont(cursiva);
  Coloca(cboEspecie, 240, 480, 3000, 315);
  cmdDatosFisico =
      CreaBotonTabla(QStringLiteral("cmdDatosFisico"), QStringLiteral("&Ver datos"), fraDatosFisico);
  Coloca(cmdDatosFisico, 3420, 360, 1200, 495);

  // Riesgos.
  fraTiposRiesgos = tipos(riesgos, "fraTiposRiesgos", "optRiesgos",
                          {QStringLiteral("Erosión"), QStringLiteral("Incendios")}, 480, optRiesgos);
  fraErosion = indicador(riesgos, "fraErosion", 600, 1200);
  // The erosion option is single, but it is made through the same list-filling helper; the local
  // list serves that call and the layout, and the member keeps its only button.
  QList<QRadioButton*> erosion;
  crea(fraErosion, "optErosion", erosion);
  optErosion = erosion[0];
  fraIncendios = indicador(riesgos, "fraIncendios", 600, 1800);
  crea(fraIncendios, "optIncendios", optIncendios);
  for (auto [marco, lista] : {std::pair{fraErosion, &erosion}, std::pair{fraIncendios, &optIncendios}}) {
    QVBoxLayout* l = Columna(marco);
    for (QRadioButton* o : *lista) l->addWidget(o);
    l->addStretch(1);
  }
  fraDatosRiesgos = CreaMarco(QStringLiteral("fraDatosRiesgos"), QString(), riesgos);
  Coloca(fraDatosRiesgos, 120, 2520, 4860, 900);
  cmdModelos = CreaBotonTabla(QStringLiteral("cmdModelos"), QStringLiteral("&Modelos de combustible"),
                              fraDatosRiesgos);
  cmdModelos->setToolTip(QStringLiteral("Visualiza los modelos de combustible"));
  Coloca(cmdModelos, 1200, 180, 2400, 555);

  // Técnico.
  Frame1 = indicador(tecnico, "Frame1", 60, 2100);
  crea(Frame1, "optTecnico", optTecnico);
  {
    QVBoxLayout* l = Columna(Frame1);
    for (QRadioButton* o : optTecnico) l->addWidget(o);
    l->addStretch(1);
  }

  grdDatos = CreaRejilla(QStringLiteral("grdDatos"));
  grdDatosPor = CreaRejilla(QStringLiteral("grdDatosPor"));
  Coloca(grdDatos, 5280, 30, 6525, 3375);
  Coloca(grdDatosPor, 5280, 3435, 6525, 3420);
  // The category boxes act on the columns of the upper grid only.
  ConectaColumnas(chkcate, grdDatos);

  for (int i = 0; i < optFisico.size(); ++i)
    ConectaOpcion(optFisico[i], [this, i] { Protegido([this, i] { optFisicoClick(i); }); });
  for (int i = 0; i < optRiesgos.size(); ++i)
    ConectaOpcion(optRiesgos[i], [this, i] { Protegido([this, i] { optRiesgosClick(i); }); });
  // Connected only after the tabs and all the option lists are built: a tab widget also reports a
  // change of current tab when its first tab is added, and the handler uses those lists.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { Protegido([this] { SSTab1Click(); }); });
  connect(cmdDatosFisico, &QPushButton::clicked, this,
          [this] { Protegido([this] { cmdDatosFisicoClick(); }); });
  connect(cmdModelos, &QPushButton::clicked, this,
          [] { RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::ModCombustible)); });
  connect(cboEspecie, &ComboBox::KeyPress, this,
          [this](int& tecla) { AutoCompletaCombo(cboEspecie, tecla); });
}

// A handler stops at the statement that raised the error, and whatever it had already hidden or
// shown stays that way. Only RunTimeError is caught; any other exception passes through.
void PradosSebes::Protegido(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

// Checking a button that is already checked changes nothing, so Qt sends no signal and the handler
// would not run; in that case it is called directly. Otherwise it runs once, through the
// connection made in the constructor.
void PradosSebes::Elige(QRadioButton* opcion, const std::function<void()>& click) {
  if (opcion->isChecked())
    click();
  else
    SeleccionaOpcion(opcion);
}

void PradosSebes::InicializaAmbito() {
  // Hiding the control with the focus would hand it to an option, which would select it.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  Globales::ConsultaActual.clear();
  BarraEstado::PonTexto(2, QStringLiteral("Prados con sebes"));
  BarraEstado::PonTexto(3, SSTab1->tabText(SSTab1->currentIndex()));
  BarraEstado::PonTexto(4, QString());
  // The grids get the address of the flag rather than its present value.
  grdDatos->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatosPor->setExportacionActiva(&Globales::ExcelDisponible);
  OcultaRejillas();
  {
    // With signals on, a move back to the first tab would run SSTab1Click, which picks the first
    // category, and the last line here would then run that category a second time.
    const QSignalBlocker bloqueo(SSTab1);
    SSTab1->setCurrentIndex(0);
  }
  // The tab, the category and what is shown agree whatever was chosen before.
  OcultaMarcosRiesgos();
  // The technical options are cleared here because the blocked signal keeps the tab handler from
  // doing it. The risk options need no clearing: entering their tab picks the first category
  // again, which clears its indicators.
  DesmarcaOpciones(optTecnico);
  Elige(optFisico[0], [this] { Protegido([this] { optFisicoClick(0); }); });
}

void PradosSebes::OcultaRejillas() {
  grdDatos->setVisible(false);
  grdDatosPor->setVisible(false);
  // Pending events are handled here so that the hiding can reach the screen before a load that may
  // take time.
  DoEvents();
}

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// for each button while it is cleared and then restored. Otherwise the last choice would stay
// marked although its table is gone.
void PradosSebes::DesmarcaOpciones(const QList<QRadioButton*>& opciones) {
  for (QRadioButton* o : opciones) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
}

// The species frame goes too, so an indicator that needs it has to show it again. The frame with
// the category options stays.
void PradosSebes::OcultaMarcosFisico() {
  for (QWidget* w : std::initializer_list<QWidget*>{fraExistencias, fraRegeneracion, fraFisiografia, fraSuelo,
                                                    fraDatosFisico})
    w->setVisible(false);
}

void PradosSebes::OcultaMarcosRiesgos() {
  for (QWidget* w : std::initializer_list<QWidget*>{fraErosion, fraIncendios, fraDatosRiesgos})
    w->setVisible(false);
}

// Fills the combo with the distinct values of one column in order, for example SELECT DISTINCT
// EspecieVXA3 FROM T201s ORDER BY EspecieVXA3. The table and column names go into the SQL text as
// they are, so they must be constants of the program and not user input. An error is reported here
// and does not reach the caller, which goes on with whatever the combo holds.
void PradosSebes::RellenaComboDistintos(ComboBox* combo, const QString& tabla, const QString& campo) {
  try {
    combo->Clear();
    RellenaCombo(combo, Globales::ConexionBD,
                 QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(campo, tabla), campo);
    // An empty result has no first entry to select.
    if (combo->ListCount() > 0) combo->setListIndex(0);
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

// The tab is recognised by its label, so the texts compared here must be the same as those given
// to AnadePestana; any other label is handled as the technical tab, which has no categories and
// starts with nothing chosen.
void PradosSebes::SSTab1Click() {
  const QString pestana = SSTab1->tabText(SSTab1->currentIndex());
  BarraEstado::PonTexto(3, pestana);
  BarraEstado::PonTexto(4, QString());
  OcultaRejillas();
  if (pestana == QStringLiteral("Físico"))
    Elige(optFisico[0], [this] { optFisicoClick(0); });
  else if (pestana == QStringLiteral("Riesgos"))
    Elige(optRiesgos[0], [this] { optRiesgosClick(0); });
  else
    DesmarcaOpciones(optTecnico);
}

void PradosSebes::optFisicoClick(int indice) {
  OcultaRejillas();
  OcultaMarcosFisico();
  // The boxes are off on entering a category; only the development-category indicator turns them
  // on.
  EstadoControlArray(chkcate, false);
  BarraEstado::PonTexto(
      3, SSTab1->tabText(SSTab1->currentIndex()) + QStringLiteral(" - ") + optFisico[indice]->text());
  // The position in this table is the index of the category button, so its order must follow the
  // captions passed for optFisico: 0 stock, 1 regeneration, 2 physiography, 3 soil.
  const std::pair<QGroupBox*, QList<QRadioButton*>*> categorias[] = {{fraExistencias, &optExistencias},
                                                                     {fraRegeneracion, &optRegeneracion},
                                                                     {fraFisiografia, &optFisiografia},
                                                                     {fraSuelo, &optSuelo}};
  categorias[indice].first->setVisible(true);
  // The grids were just hidden, so no indicator of the category may look chosen.
  DesmarcaOpciones(*categorias[indice].second);
}

void PradosSebes::optRiesgosClick(int indice) {
  OcultaRejillas();
  OcultaMarcosRiesgos();
  BarraEstado::PonTexto(
      3, SSTab1->tabText(SSTab1->currentIndex()) + QStringLiteral(" - ") + optRiesgos[indice]->text());
  // Index 0 is erosion and any other index is fires; a third risk category would need its own
  // branch.
  if (indice == 0) {
    fraErosion->setVisible(true);
    DesmarcaOpciones({optErosion});
  } else {
    fraIncendios->setVisible(true);
    DesmarcaOpciones(optIncendios);
  }
}

void PradosSebes::IndicadorClick(const Indicador& ind) {
  Protegido([this, &ind] {
    // This row only supplies the button and its caption. Its table and adjustment are not read
    // here but written again in cmdDatosFisicoClick, so a change to T201s or to the 9 has to be
    // made in both places.
    if (qstrcmp(ind.arreglo, "optExistencias") == 0 && ind.indice == 0) {
      optExistencias0Click();
      return;
    }
    OcultaRejillas();
    // The row names its option array, and that tells which tab's data frame it governs. For the
    // technical rows the answer would be the physical frame, but they carry Ninguno and the next
    // test skips them.
    const bool riesgos = qstrcmp(ind.arreglo, "optErosion") == 0 || qstrcmp(ind.arreglo, "optIncendios") == 0;
    // The frame is set both ways: the fuel-model indicator shows the risk frame with its button,
    // and moving on to the next fire indicator hides it again.
    if (ind.datos != Marco::Ninguno)
      (riesgos ? fraDatosRiesgos : fraDatosFisico)->setVisible(ind.datos == Marco::Visible);
    if (ind.casillas != Casillas::Nada) EstadoControlArray(chkcate, ind.casillas == Casillas::Activas);
    FilaTabla fila;
    fila.caption = fila.titulo = QString::fromUtf8(ind.caption);
    fila.codigo = QString::fromLatin1(ind.tabla);
    fila.ajuste = ind.ajuste;
    fila.conservaTop = true;
    fila.sinAviso = true;
    // When the load fails, the styling and centring are skipped, and OcultaRejillas has already
    // taken away the earlier table.
    if (CargaFila(fila, grdDatos)) {
      if (!ind.suelo) grdDatos->setEstiloTabla(3);
      float alto = 0;
      CentraControles(SSTab1, grdDatos, nullptr, alto);
      // The boxes may have been changed before this table was loaded, so their state is applied to
      // the new columns.
      if (ind.casillas == Casillas::Activas) AplicaColumnasVisibles(chkcate);
    }
    if (!ind.segunda) return;
    // The second table is loaded even when the first was not.
    if (CargaTabla(grdDatosPor, QString::fromLatin1(ind.segunda)) != 0) return;
    grdDatosPor->setOpcionCarga(false);
    // The upper grid is moved first because the position of the lower one is worked out from its
    // new Top.
    grdDatos->setTop(1500);
    const float top = static_cast<float>(grdDatos->Top()) + static_cast<float>(grdDatos->Height()) -
                      grdDatos->AnchoPrimeraColumna() - grdDatosPor->AnchoColumnas() + 100.0f;
    grdDatosPor->setTop(static_cast<int>(top));
    grdDatosPor->setAjusteTabla(7);
    grdDatosPor->setVisible(true);
  });
}

// Chooses no table yet: it offers the species found in T201s and shows the frame with the data
// button. The combo is filled again at each call, so a species picked earlier gives way to the
// first of the list.
void PradosSebes::optExistencias0Click() {
  OcultaRejillas();
  BarraEstado::PonTexto(4, optExistencias[0]->text());
  RellenaComboDistintos(cboEspecie, QStringLiteral("T201s"), QStringLiteral("EspecieVXA3"));
  fraDatosFisico->setVisible(true);
}

// Loads the stock table for one species. The text of the combo is used rather than its selected
// entry, because the combo is editable and the user may have typed the name.
void PradosSebes::cmdDatosFisicoClick() {
  if (!optFisico[0]->isChecked()) return;
  const QString especie = cboEspecie->currentText();
  if (especie.isEmpty()) {
    msg::show(QStringLiteral("Debe seleccionar una especie"), msg::Icon::Critical, windowTitle());
    return;
  }
  // A species with no rows leaves no earlier table under the request.
  OcultaRejillas();
  // The species the user may have typed reaches the filter only as a bound value.
  if (CargaTabla(grdDatos, QStringLiteral("T201s"), QStringLiteral("WHERE EspecieVXA3=?"), {especie}) != 0)
    return;
  // The species is added after the load, because it extends the title of the table just loaded:
  // the title gets a full stop and the species goes on a line of its own.
  grdDatos->setTituloCaption(grdDatos->TituloCaption() + QStringLiteral(".\r\n") + especie);
  grdDatos->setAjusteTabla(9);
  grdDatos->setEstiloTabla(3);
  float alto = 0;
  CentraControles(SSTab1, grdDatos, nullptr, alto);
  // Shown last, so that the grid appears already adjusted and centred.
  grdDatos->setVisible(true);
}
