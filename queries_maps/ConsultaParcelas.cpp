/*
 * Turns a sentence of drop-down lists and text boxes into a plot query, shows its rows in a grid
 * and draws them as circles on a map or a printed page. criterios() reads the controls,
 * ConstruyeCondicion checks them against the lists loaded at the start, ConstruyeConsulta makes
 * the SQL and EjecutaConsulta fills the grid. Once rows have come back, aceptaConsulta stores the
 * SQL, its values and its conditions, which must change together because "Añadir" extends them.
 * Screen, print and highlight take their coordinates from the grid's text, columns 6 and 7, so the
 * column order of ConsultaBase matters to all of them.
 */
#include "queries_maps/ConsultaParcelas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <cmath>

#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/PopUp2.h"
#include "core/Procedimientos.h"
#include "core/RegistroVentanas.h"
#include "core/Validacion.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/controls/combo_box.h"
#include "platform/flexgrid/FlexGrid.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/ImpresionMapa.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/claseVistas.h"

using namespace CriteriosParcelas;

namespace {

const QString kCaption = QStringLiteral("Selección de Parcelas");
// EjecutaConsulta appends this to its caller's copy. The stored query stays without it, so another
// OR can still be added at its end, and the counting there relies on this order.
const QString kOrden = QStringLiteral(" ORDER BY Parcela.Estadillo, Parcela.Cla, Parcela.Subclase");
const QString kSinParcelas = QStringLiteral("No hay parcelas con las condiciones indicadas.");

// Twips to a widget's geometry.
void coloca(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twips::rect(left, top, width, height));
}

// A colour of the design notation &H00BBGGRR&.
QColor bgr(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

QFont fuente(const QString& nombre, double puntos, bool negrita) {
  return fonts::font(nombre, puntos, negrita);
}

QString estilo(const QString& selector, const QColor& texto, const QColor& fondo) {
  return QStringLiteral("%1 { color: %2; background-color: %3; }").arg(selector, texto.name(), fondo.name());
}

// The sentence's labels: white bold text on the frame's green.
QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, int l, int t, int w, int h) {
  auto* e = new QLabel(texto, padre);
  e->setObjectName(QLatin1String(nombre));
  e->setFont(fuente(QStringLiteral("MS Sans Serif"), 8.25, true));
  e->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  coloca(e, l, t, w, h);
  return e;
}

ComboBox* combo(QWidget* padre, const char* nombre, int l, int t, int w, int h) {
  auto* c = new ComboBox(padre);
  c->setObjectName(QLatin1String(nombre));
  coloca(c, l, t, w, h);
  return c;
}

QToolButton* boton(QWidget* padre, const char* nombre, const QString& texto, QStyle::StandardPixmap icono,
                   int l, int t, int w, int h) {
  auto* b = new QToolButton(padre);
  b->setObjectName(QLatin1String(nombre));
  b->setText(texto);
  b->setIcon(padre->style()->standardIcon(icono));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(false);
  b->setStyleSheet(estilo(QStringLiteral("QToolButton"), Qt::white, bgr(0x008000)));
  coloca(b, l, t, w, h);
  // The caption must show whole under the picture in the fonts found here.
  QFont letra = b->font();
  // The & marks the shortcut letter and is not drawn, so it must not count in the width.
  const QString sinAtajo = QString(texto).remove(u'&');
  // Shrinks by quarter points until the caption leaves 6 pixels free or the size reaches 5. A
  // button 661 twips wide is about 44 pixels at 15 twips a pixel, so its caption has to fit in 38.
  while (letra.pointSizeF() > 5 && QFontMetrics(letra).horizontalAdvance(sinAtajo) > b->width() - 6)
    letra.setPointSizeF(letra.pointSizeF() - 0.25);
  b->setFont(letra);
  return b;
}

QLabel* contador(QWidget* padre, const char* nombre, int l, int t, int w, int h, bool derecha) {
  auto* e = new QLabel(padre);
  e->setObjectName(QLatin1String(nombre));
  e->setFont(fuente(QStringLiteral("Small Fonts"), 6.75, true));
  e->setStyleSheet(estilo(QStringLiteral("QLabel"), Qt::white, bgr(0x004000)));
  e->setAlignment((derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  coloca(e, l, t, w, h);
  return e;
}

// A cell written by the grid fill read back as a number (the user's decimal separator).
std::optional<double> numeroCelda(const QString& texto) {
  // An empty cell is "no number", not zero; otherwise a plot without coordinates would be drawn at
  // the map's origin.
  if (texto.isEmpty()) return std::nullopt;
  return formato::LeeNumero(texto, SeparadoresRegionales());
}

QString textoCelda(const QVariant& v) { return TextoDeValor(v); }

}  // namespace

ConsultaParcelas::ConsultaParcelas(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromUtf8(CatalogoVentanas::ConsultaParcelas));
  setWindowTitle(CatalogoVentanas::Caption(objectName()));
  setAttribute(Qt::WA_DeleteOnClose);
  creaControles();
  // Installed on the application, so eventFilter sees the events of other windows too and has to
  // check whose they are. It must come off again in the destructor.
  qApp->installEventFilter(this);
  Load();
}

ConsultaParcelas::~ConsultaParcelas() {
  qApp->removeEventFilter(this);
  // Hiding the children on the way out moves the focus out of a combo's text, which would run its
  // handler on a window already half destroyed.
  for (QObject* hijo : findChildren<QObject*>()) hijo->blockSignals(true);
}

// One row per plot and species present: a plot with three species gives three rows, and one
// without species gives none, because the joins are inner. Callers append WHERE and ORDER BY, so
// it must end without either. The positions are fixed for the rest of the class: 1 to 3 identify
// the plot, 6 and 7 are X and Y.
QString ConsultaParcelas::ConsultaBase() {
  return QStringLiteral(
      "select DescEspecie.NOMBREVXA3 as Nombre,"
      " Parcela.Estadillo as Parcela,Parcela.Cla as Clase, Parcela.Subclase as Subclase, FccTot as FccTotal,"
      " FccArb as FccArborea, CX as X, CY as Y"
      " FROM DescEspecie INNER JOIN"
      " (Parcela INNER JOIN EspecieParcela"
      " ON (Parcela.Subclase = EspecieParcela.Subclase)"
      " AND (Parcela.Cla = EspecieParcela.Cla)"
      " AND (Parcela.Estadillo = EspecieParcela.Estadillo))"
      " ON DescEspecie.Especie = EspecieParcela.Especie");
}

// Builds the controls first and connects them at the end, so filling the lists here starts no
// handler. Each control must exist before Load, which uses nearly all of them.
void ConsultaParcelas::creaControles() {
  resize(twips::size(11910, 6930));
  setMinimumSize(twips::size(11910, 6930));
  setAutoFillBackground(true);

  auto* titulo = new QLabel(QStringLiteral("CONSULTA PARCELAS"), this);
  titulo->setObjectName(QStringLiteral("Titulo1"));
  titulo->setFont(fuente(QStringLiteral("MS Sans Serif"), 13.5, true));
  titulo->setAlignment(Qt::AlignCenter);
  titulo->setFrameShape(QFrame::Box);
  titulo->setStyleSheet(estilo(QStringLiteral("QLabel"), Qt::white, bgr(0x008000)));
  coloca(titulo, 30, 0, 4575, 495);

  auto* marco = new QFrame(this);
  marco->setObjectName(QStringLiteral("Frame1"));
  marco->setStyleSheet(QStringLiteral("QFrame#Frame1 { background-color: %1; }").arg(bgr(0x004000).name()));
  coloca(marco, 30, 480, 4575, 2895);

  etiqueta(marco, "Label1", QStringLiteral("Parcelas con presencia de"), 120, 360, 2445, 255);
  auto* fraNombre = new QGroupBox(QStringLiteral("Nombre"), marco);
  fraNombre->setObjectName(QStringLiteral("fraNombre"));
  fraNombre->setFont(fuente(QStringLiteral("MS Sans Serif"), 8.25, true));
  fraNombre->setStyleSheet(QStringLiteral("QGroupBox, QRadioButton { color: white; }"));
  coloca(fraNombre, 3000, 150, 1455, 855);
  optCientifico_ = new QRadioButton(QStringLiteral("Científico"), fraNombre);
  optCientifico_->setObjectName(QStringLiteral("optCientifico"));
  coloca(optCientifico_, 120, 240, 1215, 195);
  optCientifico_->setChecked(true);
  optVulgar_ = new QRadioButton(QStringLiteral("Vulgar"), fraNombre);
  optVulgar_->setObjectName(QStringLiteral("optVulgar"));
  coloca(optVulgar_, 120, 480, 975, 255);
  cboEspecies_ = combo(marco, "cboEspecies", 120, 660, 2805, 315);
  etiqueta(marco, "Label9", QStringLiteral("y su "), 120, 1080, 495, 255);
  cboCriterio_ = combo(marco, "cboCriterio", 600, 1080, 3855, 315);
  etiqueta(marco, "Label10", QStringLiteral("es"), 120, 1440, 255, 255);
  cboComparacion1_ = combo(marco, "cboComparacion1", 480, 1440, 855, 315);
  etiqueta(marco, "Label11", QStringLiteral("que"), 1440, 1440, 375, 255);
  txtValor_ = new QLineEdit(marco);
  txtValor_->setObjectName(QStringLiteral("txtValor"));
  coloca(txtValor_, 1920, 1440, 2535, 285);
  etiqueta(marco, "Label3", QStringLiteral("y tienen  una"), 120, 1800, 1455, 255);
  txtCritMorf_ = new QLineEdit(marco);
  txtCritMorf_->setObjectName(QStringLiteral("txtCritMorf"));
  txtCritMorf_->setStyleSheet(estilo(QStringLiteral("QLineEdit"), Qt::red, bgr(0x80C0FF)));
  // Never shown: it keeps the code of the table behind the chosen soil criterion, "0" when the
  // value is typed.
  coloca(txtCritMorf_, 1680, 1800, 735, 285);
  txtCritMorf_->hide();
  cboCriterioMorf_ = combo(marco, "cboCriterioMorf", 120, 2160, 4335, 315);
  cboComparacion2_ = combo(marco, "cboComparacion2", 120, 2520, 975, 315);
  cboValor_ = combo(marco, "cboValor", 1320, 2520, 3135, 315);
  for (const char* v : {"arenoso", "franco", "arcilloso"}) cboValor_->AddItem(QString::fromUtf8(v));
  cboValor_->setListIndex(-1);
  txtValor2_ = new QLineEdit(marco);
  txtValor2_->setObjectName(QStringLiteral("txtValor2"));
  // Takes the same place as cboValor_; one of the two is shown, and which one also tells
  // criterios() how to read the value.
  coloca(txtValor2_, 1320, 2520, 3135, 285);
  txtValor2_->hide();

  // The SQL box lies under the sentence, as designed.
  txtConsulta_ = new QPlainTextEdit(this);
  txtConsulta_->setObjectName(QStringLiteral("txtConsulta"));
  txtConsulta_->setReadOnly(true);
  txtConsulta_->setFont(fuente(QStringLiteral("MS Serif"), 6.75, true));
  txtConsulta_->setStyleSheet(estilo(QStringLiteral("QPlainTextEdit"), Qt::black, bgr(0x00C000)));
  coloca(txtConsulta_, 4800, 0, 3015, 735);
  txtVerConsulta_ = new QPlainTextEdit(this);
  txtVerConsulta_->setObjectName(QStringLiteral("txtVerConsulta"));
  txtVerConsulta_->setReadOnly(true);
  txtVerConsulta_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtVerConsulta_->setFont(fuente(QStringLiteral("Arial"), 9.75, true));
  txtVerConsulta_->setStyleSheet(estilo(QStringLiteral("QPlainTextEdit"), bgr(0x004000), bgr(0xE6F2EB)));
  txtVerConsulta_->setPlainText(QStringLiteral("Consulta:\n"));
  coloca(txtVerConsulta_, 4815, 0, 7095, 735);

  cmdVerDatos_ = boton(this, "cmdVerDatos", QStringLiteral("&Ver datos"), QStyle::SP_FileDialogContentsView,
                       45, 3465, 661, 855);
  cmdSuprimir_ = boton(this, "cmdSuprimir", QStringLiteral("&Suprimir"), QStyle::SP_DialogResetButton, 746,
                       3465, 661, 855);
  cmdAnadir_ = boton(this, "cmdAñadir", QStringLiteral("&Añadir"), QStyle::SP_FileDialogNewFolder, 1447, 3465,
                     661, 855);
  cmdImprimir_ = boton(this, "cmd_Imprimir", QStringLiteral("&Imprimir"), QStyle::SP_DialogSaveButton, 2148,
                       3465, 661, 855);
  auto* info = boton(this, "cmdObservaciones", QStringLiteral("&Info"), QStyle::SP_MessageBoxInformation,
                     2850, 3465, 705, 855);
  info->setToolTip(QStringLiteral("Observaciones al método de búsqueda"));

  auto* lblImagen = new QLabel(QStringLiteral("Imagen de fondo:"), this);
  lblImagen->setObjectName(QStringLiteral("lblImagen"));
  lblImagen->setFont(fuente(QStringLiteral("MS Serif"), 6.75, false));
  lblImagen->setWordWrap(true);
  coloca(lblImagen, 3660, 3555, 1080, 435);
  cboImagen_ = combo(this, "cboImagen", 3660, 4020, 1110, 315);
  for (const char* v : {"Relieve", "Fcc", "C. específica", "D. espacial"})
    cboImagen_->AddItem(QString::fromUtf8(v));
  // Chosen here because Load passes this list's text to AbreMapa as the backdrop.
  cboImagen_->setListIndex(0);

  grdDatos_ = new FlexGrid(this);
  grdDatos_->setObjectName(QStringLiteral("grdDatos"));
  grdDatos_->setToolTip(QStringLiteral("Haga Click en una fila para resaltar una parcela"));
  coloca(grdDatos_, 0, 4380, 4575, 2040);

  lblTotalParcelas_ = contador(this, "lblTotalParcelas", 75, 6450, 2130, 195, false);
  lblTotalObtenido_ = contador(this, "lblTotalObtenido", 2310, 6435, 2280, 195, true);
  lblParcelasVis_ = contador(this, "lblParcelasVis", 2430, 6645, 2175, 195, true);
  lblParcelasObt_ = contador(this, "lblParcelasObt", 90, 6660, 2280, 195, false);

  Canvas_ = new LienzoMapa(TipoLienzo::Parcelas, this);
  Canvas_->setObjectName(QStringLiteral("Canvas"));
  coloca(Canvas_, 4800, 720, 7080, 6195);
  Canvas_->Superposicion = [this](int index, claseVistas& v) { pintaParcelas(index, v); };

  // Events.
  const auto click = [](ComboBox* c, auto manejador) {
    QObject::connect(c, &QComboBox::activated, c, manejador);
    // Typing picks an entry, which is a click on it too.
    QObject::connect(c, &ComboBox::KeyPress, c, [c, manejador](int& tecla) {
      // The key handler may move the selection. The handler runs when it lands on a different real
      // entry, say from 2 to 5; staying on 2 or falling to -1 starts nothing.
      const int antes = c->ListIndex();
      AutoCompletaCombo(c, tecla);
      if (c->ListIndex() != antes && c->ListIndex() >= 0) manejador();
    });
  };
  const auto describe = [this] { DescribeConsulta(); };
  for (ComboBox* c : {cboEspecies_, cboComparacion1_, cboComparacion2_, cboValor_}) click(c, describe);
  // Takes part for the completion while typing; choosing a criterion on its own does not rewrite
  // the description.
  click(cboCriterio_, [] {});
  click(cboCriterioMorf_, [this] { cboCriterioMorf_Click(); });
  connect(cboImagen_, &QComboBox::activated, this, [this] { cboImagen_Click(); });
  for (QLineEdit* t : {txtValor_, txtValor2_}) {
    // textChanged fires for changes made by code as well, so clearing these boxes also rewrites
    // the description. cmdSuprimir_Click depends on its order for that reason.
    connect(t, &QLineEdit::textChanged, this, describe);
    connect(t, &QLineEdit::editingFinished, this, describe);
  }
  connect(optCientifico_, &QRadioButton::clicked, this, [this] { optNombre_Click(); });
  connect(optVulgar_, &QRadioButton::clicked, this, [this] { optNombre_Click(); });
  connect(cmdVerDatos_, &QToolButton::clicked, this, [this] { cmdVerDatos_Click(); });
  connect(cmdAnadir_, &QToolButton::clicked, this, [this] { cmdAnadir_Click(); });
  connect(cmdSuprimir_, &QToolButton::clicked, this, [this] { cmdSuprimir_Click(); });
  connect(cmdImprimir_, &QToolButton::clicked, this, [this] { cmd_Imprimir_Click(); });
  connect(info, &QToolButton::clicked, this,
          [] { RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::frmObservaciones)); });
  PopUp2::Conecta(grdDatos_);
  connect(grdDatos_, &FlexGrid::MouseDown, this,
          [this](int& b, int&, float&, float&) { grdDatos_MouseDown(b); });
}

// Wraps a plain text as a run-time error, so that failures of other kinds get the same box as the
// rest.
void ConsultaParcelas::errorVentana(const QString& descripcion) {
  MuestraErrorVentana(kCaption, RunTimeError(RunTimeError::kObjectError1, kCaption, descripcion));
}

// Everything runs under one try, so the first failure is reported and the later steps are left
// out: without the map, the lists stay unfilled. The window remains open in either case.
void ConsultaParcelas::Load() {
  resaltada_.reset();
  try {
    Canvas_->AbreMapa(Globales::RutaDatos + QStringLiteral("/Mapas/Mapas/Muni") + Globales::CodigoProvincia +
                          QStringLiteral(".DDM"),
                      cboImagen_->currentText());
    Globales::ConsultaActual.clear();
    txtValor2_->hide();
    cboValor_->show();
    lblTotalObtenido_->hide();
    lblParcelasVis_->hide();
    lblParcelasObt_->hide();
    {
      // The condition comes down to Estrato other than '00' and Tipo other than '2': a plot with
      // '01' and '1' is counted, one with '01' and '2' is not. The block ends the recordset before
      // the lists open their own.
      ado::Recordset rs;
      AbreRecordset(
          Globales::ConexionBD, rs,
          QStringLiteral("SELECT Estadillo From Parcela WHERE estrato<>'00' and not (Estrato<>'00' and "
                         "Tipo='2')"));
      lblTotalParcelas_->setText(QStringLiteral("Total Parcelas = ") +
                                 FormatoMiles(QString::number(rs.recordCount())));
      rs.close();
    }
    Activa();
    rellenaEspecies();
    RellenaCombo(cboCriterio_, Globales::ConexionAuxiliar,
                 QStringLiteral("select Criterio from Criterio order by 1"), QStringLiteral("Criterio"));
    RellenaCombo(cboComparacion1_, Globales::ConexionAuxiliar,
                 QStringLiteral("select Abreviatura from Comparacion"), QStringLiteral("Abreviatura"));
    RellenaCombo(cboCriterioMorf_, Globales::ConexionAuxiliar,
                 QStringLiteral("select Valor from CriterioMorf order by 1"), QStringLiteral("Valor"));
    cboComparacion2_->Clear();
    cboComparacion2_->AddItem(QStringLiteral("="));
    cboComparacion2_->AddItem(QStringLiteral("<>"));
    cargaListas();
    // Done after the filling, so that the sentence starts with nothing chosen whatever entry the
    // filling left selected.
    for (ComboBox* c : {cboEspecies_, cboCriterio_, cboComparacion1_, cboCriterioMorf_, cboComparacion2_})
      c->setListIndex(-1);
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(kCaption, e);
  } catch (const std::exception& e) {
    errorVentana(QString::fromLocal8Bit(e.what()));
  }
  DoEvents();
}

// Loads the tables that translate the words shown in the lists into the codes the query uses. The
// result is built in a local object and moved into listas_ at the end, so an error halfway leaves
// the earlier lists whole.
void ConsultaParcelas::cargaListas() {
  Listas l;
  ado::Recordset rs;
  AbreRecordset(Globales::ConexionBD, rs,
                QStringLiteral("select Especie, NOMBREVXA3, NOMBREVXA from DescEspecie"));
  for (const auto& f : rs.rows()) {
    // Names can repeat; the first species read keeps the name, and rows without a name are
    // skipped. The common names below follow the same rule.
    if (!f[1].isNull() && !l.especiesCientifico.contains(f[1].toString()))
      l.especiesCientifico.insert(f[1].toString(), f[0].toString());
    if (!f[2].isNull() && !l.especiesVulgar.contains(f[2].toString()))
      l.especiesVulgar.insert(f[2].toString(), f[0].toString());
  }
  AbreRecordset(Globales::ConexionAuxiliar, rs, QStringLiteral("select Criterio, Abreviatura from Criterio"));
  for (const auto& f : rs.rows())
    if (!f[0].isNull() && !f[1].isNull()) l.criterios.insert(f[0].toString(), f[1].toString());
  AbreRecordset(Globales::ConexionAuxiliar, rs, QStringLiteral("select Abreviatura from Comparacion"));
  for (const auto& f : rs.rows())
    if (!f[0].isNull()) l.comparaciones.append(f[0].toString());
  AbreRecordset(Globales::ConexionAuxiliar, rs,
                QStringLiteral("select Valor, Abreviatura, Tabla from CriterioMorf"));
  for (const auto& f : rs.rows())
    if (!f[0].isNull() && !f[1].isNull())
      l.criteriosMorf.insert(f[0].toString(), {f[1].toString(), f[2].toString().trimmed()});
  AbreRecordset(Globales::ConexionBD, rs, QStringLiteral("select CodTabla, Valor, DenValor from PCDetTabla"));
  for (const auto& f : rs.rows()) {
    // One inner table per code table, from the wording to the stored value: a row (7, 2, "franco")
    // gives codigos["7"]["franco"] = "2". For repeated wordings the first row wins.
    QHash<QString, QString>& t = l.codigos[TextoDeValor(f[0])];
    if (!f[2].isNull() && !t.contains(f[2].toString())) t.insert(f[2].toString(), f[1].toString());
  }
  rs.close();
  listas_ = std::move(l);
}

// Both name lists come from the same table. The stored criteria carry the name's kind along
// (cientifico), because the chosen text alone does not tell which of the two maps in listas_ to
// search.
void ConsultaParcelas::rellenaEspecies() {
  if (optCientifico_->isChecked())
    RellenaCombo(cboEspecies_, Globales::ConexionBD,
                 QStringLiteral("select NOMBREVXA3 from DescEspecie order by NOMBREVXA3 asc"),
                 QStringLiteral("NOMBREVXA3"));
  else
    RellenaCombo(cboEspecies_, Globales::ConexionBD,
                 QStringLiteral("select NOMBREVXA from DescEspecie order by NOMBREVXA asc"),
                 QStringLiteral("NOMBREVXA"));
}

void ConsultaParcelas::optNombre_Click() {
  try {
    rellenaEspecies();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(kCaption, e);
  }
  // The species chosen before is gone: the sentence must say so.
  DescribeConsulta();
}

void ConsultaParcelas::Activa() {
  BarraEstado::PonTexto(2, QStringLiteral("Consultas VXA3"));
  BarraEstado::PonTexto(3, kCaption);
  BarraEstado::PonTexto(4, QString());
}

void ConsultaParcelas::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
  // The enclosing frame is looked up on show, when the window has been placed in it. Show events
  // repeat, so the property makes sure the connection is made once; a second one would run Activa
  // twice.
  if (marco && marco->mdiArea() && !property("vxaVigilada").toBool()) {
    setProperty("vxaVigilada", true);
    connect(marco->mdiArea(), &QMdiArea::subWindowActivated, this, [this, marco](QMdiSubWindow* s) {
      // A frame can still be activated while it is closing; without the flag the panels emptied by
      // closeEvent would be filled again.
      if (s == marco && !descargada_) Activa();
    });
  }
}

void ConsultaParcelas::closeEvent(QCloseEvent* e) {
  // Runs the clean-up once even if the window gets several close events, so that a later one does
  // not clear a query another window has made current.
  if (!descargada_) {
    descargada_ = true;
    for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, QString());
    Globales::ConsultaActual.clear();
  }
  e->accept();
}

// Makes Enter move to the next control as Tab does, for this window and its children. The original
// key is swallowed, and the Tab is posted, not sent, so it is handled after this event is
// finished. It passes through this filter again but is no longer an Enter, so it does not loop.
bool ConsultaParcelas::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    auto* k = static_cast<QKeyEvent*>(e);
    if (w && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (w == this || isAncestorOf(w))) {
      QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

Criterios ConsultaParcelas::criterios() const {
  Criterios c;
  c.especie = cboEspecies_->currentText();
  c.cientifico = optCientifico_->isChecked();
  c.criterio = cboCriterio_->currentText();
  c.comparacion1 = cboComparacion1_->currentText();
  c.valor = txtValor_->text();
  c.criterioMorf = cboCriterioMorf_->currentText();
  c.comparacion2 = cboComparacion2_->currentText();
  // isHidden tells whether the box itself was hidden. isVisible would also be false while the
  // window or its frame is not on screen, and the value would then be read from the wrong control.
  c.morfNumerica = !txtValor2_->isHidden();
  c.valorMorf = c.morfNumerica ? txtValor2_->text() : cboValor_->currentText();
  return c;
}

void ConsultaParcelas::LimpiaCriterios() {
  // A single blank is written instead of an empty text, so criterios() hands on " " for these
  // lists after a reset. Only the shown text is replaced; the entries stay.
  for (ComboBox* c : {cboEspecies_, cboCriterio_, cboComparacion1_}) c->setEditText(QStringLiteral(" "));
  txtValor_->clear();
  cboValor_->setEditText(QStringLiteral(" "));
  txtValor2_->clear();
  for (ComboBox* c : {cboCriterioMorf_, cboComparacion2_}) c->setEditText(QStringLiteral(" "));
}

void ConsultaParcelas::DescribeConsulta() {
  Hourglass reloj;
  txtVerConsulta_->setPlainText(CriteriosParcelas::DescribeConsulta(criterios(), listas_));
}

// Adapts the end of the sentence to the soil criterion. CriterioMorf gives a table code: "0" means
// a typed number, compared with all operators; any other code means a list of named values from
// PCDetTabla. As the visible control tells criterios() how to read the value, this must have run
// before a query is built.
void ConsultaParcelas::cboCriterioMorf_Click() {
  const QString criterio = cboCriterioMorf_->currentText();
  if (criterio.isEmpty()) return;
  try {
    const auto todas = [this] {
      RellenaCombo(cboComparacion2_, Globales::ConexionAuxiliar,
                   QStringLiteral("select Abreviatura from Comparacion"), QStringLiteral("Abreviatura"));
    };
    if (criterio == QStringLiteral("Reacción del suelo. pH")) {
      todas();
    } else {
      // Named values have no order, so they can be equal or different and nothing else.
      cboComparacion2_->Clear();
      cboComparacion2_->AddItem(QStringLiteral("="));
      cboComparacion2_->AddItem(QStringLiteral("<>"));
    }
    ado::Recordset rs;
    AbreRecordset(Globales::ConexionAuxiliar, rs,
                  QStringLiteral("select Tabla from CriterioMorf where Valor=?"), 3, {criterio});
    // Text typed in the list may match no criterion. The error goes to the catch below, and the
    // value controls stay as they were for the previous one.
    if (rs.eof())
      throw RunTimeError(3021, kCaption, QStringLiteral("El criterio morfológico no está en la lista."));
    const QString tabla = rs.value(0).toString().trimmed();
    rs.close();
    if (tabla != QLatin1String("0")) {
      cboValor_->show();
      txtValor2_->hide();
      RellenaCombo(cboValor_, Globales::ConexionBD,
                   QStringLiteral("select DenValor from PCDetTabla where CodTabla=?"),
                   QStringLiteral("DenValor"), {tabla.toInt()});
      txtCritMorf_->setText(tabla);
    } else {
      cboValor_->hide();
      txtValor2_->show();
      txtCritMorf_->setText(QStringLiteral("0"));
      // Replaces the two operators set above, since a typed number can also be greater or smaller.
      todas();
    }
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(kCaption, e);
  }
  DoEvents();
}

// Says whether the query can go on; when it cannot, the user has already been told, so callers
// just stop.
bool ConsultaParcelas::aceptaCriterios(const Resultado& r) {
  if (r.fallo == Fallo::Ninguno) return true;
  if (r.fallo == Fallo::Valor || r.fallo == Fallo::NumeroMorf) {
    // The number check's own box, with the focus back in the box.
    msg::show(r.mensaje, msg::Icon::Critical, QStringLiteral("ERROR"));
    (r.fallo == Fallo::Valor ? txtValor_ : txtValor2_)->setFocus();
  } else {
    msg::show(r.mensaje, msg::Icon::Exclamation, kCaption);
  }
  return false;
}

// Runs the query and fills the grid. It returns the number of rows, 0 when there are none, or -1
// after an error it has shown itself. The ORDER BY is added to the caller's string, so callers
// pass a copy and keep the bare query for later additions.
long ConsultaParcelas::EjecutaConsulta(QString& sql, const QVariantList& valores) {
  sql += kOrden;
  ado::Recordset rs;
  try {
    AbreRecordset(Globales::ConexionBD, rs, sql, 3, valores);
    const long filas = rs.recordCount();
    // Leaves before the grid is touched; what an empty result means for the earlier selection is
    // up to the caller.
    if (filas == 0) {
      rs.close();
      return 0;
    }
    // Painting is held back while rows are added one by one. Both ways out have to turn it on
    // again: the success path below and the common end after the handlers.
    grdDatos_->setRedraw(false);
    const int columnas = rs.fieldCount();
    grdDatos_->setRows(1);
    grdDatos_->setCols(columnas);
    // The longest text of each column by number of characters, collected on the way so that one
    // text per column is measured afterwards, not one per cell.
    QVector<QString> largos(columnas);
    for (int c = 0; c < columnas; ++c) grdDatos_->setTextMatrix(0, c, rs.fieldName(c));
    long puntos = 0, parcelas = 0;
    QVariant ultimaParcela, ultimaClase, ultimaSubclase;
    bool primera = true;
    QString item;
    for (const auto& f : rs.rows()) {
      item.clear();
      for (int c = 0; c < columnas; ++c) {
        const QString t = textoCelda(f[c]);
        item += t;
        item += u'\t';
        if (!f[c].isNull() && t.size() > largos[c].size()) largos[c] = t;
      }
      grdDatos_->AddItem(item);
      // Counts by comparing with the row before, which works because kOrden puts equal plots
      // together. Rows (5,A,1), (5,A,1), (5,B,1), (6,A,1) give 2 points, for Parcela 5 and 6, and
      // 3 plots, since the second row repeats the first. In any other order the same plot would be
      // counted again.
      if (primera || f[1] != ultimaParcela) ++puntos;
      if (primera || f[1] != ultimaParcela || f[2] != ultimaClase || f[3] != ultimaSubclase) ++parcelas;
      primera = false;
      ultimaParcela = f[1];
      ultimaClase = f[2];
      ultimaSubclase = f[3];
    }
    grdDatos_->setRow(grdDatos_->Rows() - 1);
    const QFont letra = grdDatos_->font();
    for (int c = 0; c < columnas; ++c) {
      const QString cabecera = grdDatos_->TextMatrix(0, c);
      const QString medido = cabecera.size() > largos[c].size() ? cabecera : largos[c];
      int ancho = AnchoTexto(letra, this, medido);
      // A column that would fill the grid is cut to half its width, so the next one can be seen:
      // with a width of 4575, a text of 5000 gets 2288.
      if (ancho >= grdDatos_->Width()) ancho = static_cast<int>(std::lround(grdDatos_->Width() / 2.0));
      grdDatos_->setColWidth(c, ancho);
    }
    grdDatos_->setRedraw(true);
    rs.close();
    // Set once the grid is complete, and with the ORDER BY included. cmdAnadir_Click takes a
    // non-empty value as the sign that some query has succeeded.
    Globales::ConsultaActual = sql;
    lblTotalObtenido_->setText(QStringLiteral("Datos obtenidos=") + FormatoMiles(QString::number(filas)));
    lblParcelasVis_->setText(QStringLiteral("Puntos visualizados= ") + FormatoMiles(QString::number(puntos)));
    lblParcelasObt_->setText(QStringLiteral("Parcelas obtenidas= ") +
                             FormatoMiles(QString::number(parcelas)));
    for (QLabel* l : {lblTotalObtenido_, lblParcelasVis_, lblParcelasObt_}) l->show();
    DoEvents();
    return filas;
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(kCaption, e);
  } catch (const std::exception& e) {
    errorVentana(QString::fromLocal8Bit(e.what()));
  }
  // Both handlers end up here. Redraw may still be off and the recordset open, depending on where
  // the error came, so each is tested first.
  if (!grdDatos_->Redraw()) grdDatos_->setRedraw(true);
  if (rs.isOpen()) rs.close();
  DoEvents();
  return -1;
}

// Only puts the query together and changes no state, so a query that fails or finds nothing can
// simply be dropped. ModoAnnadir decides between a new selection and a wider one and must be set
// before the call.
ConsultaParcelas::Consulta ConsultaParcelas::ConstruyeConsulta(const Condicion& nueva) const {
  Consulta q;
  if (!ModoAnnadir) {
    q.sql = ConsultaBase();
    if (!nueva.vacia()) {
      q.sql += QStringLiteral(" WHERE ") + nueva.texto;
      q.valores = nueva.valores;
      q.condiciones.push_back(nueva);
    }
    return q;
  }
  // Starts from the accepted query and joins the new condition with OR. A stored "... WHERE A"
  // with values [1] and a new B with [2, 3] becomes "... WHERE A OR B" with [1, 2, 3]. The values
  // must be appended in the order of the texts, because they are matched by position.
  q = {sqlActual_, valoresActuales_, CondicionesActuales};
  // A selection without WHERE holds every plot already: the union is that same query.
  if (!q.condiciones.empty() && !nueva.vacia()) {
    q.sql += QStringLiteral(" OR ") + nueva.texto;
    q.valores += nueva.valores;
    q.condiciones.push_back(nueva);
  }
  return q;
}

// Makes a query that returned rows the current one. The grid already holds its rows, so the
// repaint at the end draws the new plots; the highlight is dropped because its pixel belonged to a
// row of the old result.
void ConsultaParcelas::aceptaConsulta(const Consulta& q) {
  CondicionesActuales = q.condiciones;
  sqlActual_ = q.sql;
  valoresActuales_ = q.valores;
  txtConsulta_->setPlainText(q.sql);
  resaltada_.reset();
  Canvas_->Refresh();
}

void ConsultaParcelas::sinParcelas() {
  DescripcionAcumulada.clear();
  txtVerConsulta_->clear();
  txtConsulta_->clear();
  msg::show(kSinParcelas, msg::Icon::Exclamation, QStringLiteral("VXA3"));
  // Resets the criteria and the stored query too, so after an empty result "Añadir" has nothing to
  // extend until another query succeeds.
  cmdSuprimir_Click();
}

void ConsultaParcelas::cmdVerDatos_Click() {
  cmdVerDatos_->setEnabled(false);
  const Resultado r = ConstruyeCondicion(criterios(), listas_);
  if (aceptaCriterios(r)) {
    Hourglass reloj;
    // Set before ConstruyeConsulta, which reads it: the new selection replaces the old one and
    // takes none of its conditions.
    ModoAnnadir = false;
    const Consulta q = ConstruyeConsulta(r.condicion);
    DescribeConsulta();
    // EjecutaConsulta adds the ORDER BY to this copy; q.sql goes to aceptaConsulta without it.
    QString sql = q.sql;
    const long filas = EjecutaConsulta(sql, q.valores);
    // An error (-1) takes neither branch: the message has been shown and the stored query stays as
    // it was.
    if (filas > 0) {
      // Reads back the text DescribeConsulta wrote above, which becomes the start of the
      // description that "Añadir" lengthens.
      DescripcionAcumulada = txtVerConsulta_->toPlainText();
      aceptaConsulta(q);
    } else if (filas == 0) {
      sinParcelas();
    }
  }
  cmdVerDatos_->setEnabled(true);
  DoEvents();
}

// Widens the current selection with the plots of another condition. It needs an accepted query and
// a condition that is neither empty nor among those already joined, because repeating one would
// lengthen the SQL and the description without adding a plot.
void ConsultaParcelas::cmdAnadir_Click() {
  cmdAnadir_->setEnabled(false);
  // Each way out goes through this, so the button cannot stay disabled after a refusal.
  const auto fin = [this] {
    cmdAnadir_->setEnabled(true);
    DoEvents();
  };
  if (Globales::ConsultaActual.isEmpty() || sqlActual_.isEmpty()) {
    msg::show(QStringLiteral("Debe haberse ejecutado previamente alguna consulta."), msg::Icon::Exclamation,
              QStringLiteral("VXA3"));
    return fin();
  }
  const Criterios c = criterios();
  const Resultado r = ConstruyeCondicion(c, listas_);
  if (!aceptaCriterios(r)) return fin();
  if (r.condicion.vacia() || std::find(CondicionesActuales.begin(), CondicionesActuales.end(), r.condicion) !=
                                 CondicionesActuales.end()) {
    msg::show(QStringLiteral("Introduzca nuevas condiciones."), msg::Icon::Exclamation,
              QStringLiteral("VXA3"));
    return fin();
  }
  Hourglass reloj;
  ModoAnnadir = true;
  const Consulta q = ConstruyeConsulta(r.condicion);
  // Built aside and not through the member of the same name, which would overwrite the box; the
  // box gets the whole accumulated text once rows have come back.
  const QString descripcion = CriteriosParcelas::DescribeConsulta(c, listas_);
  QString sql = q.sql;
  const long filas = EjecutaConsulta(sql, q.valores);
  if (filas > 0) {
    DescripcionAcumulada += QStringLiteral("\r\nY ADEMÁS:\r\n") + descripcion;
    txtVerConsulta_->setPlainText(DescripcionAcumulada);
    aceptaConsulta(q);
  } else if (filas == 0) {
    sinParcelas();
  }
  fin();
}

void ConsultaParcelas::cmdSuprimir_Click() {
  // First of all, because clearing the text boxes fires their textChanged, which writes a new
  // description. Clearing txtVerConsulta_ before this would leave that text in the box.
  LimpiaCriterios();
  Globales::ConsultaActual.clear();
  grdDatos_->Clear();
  txtVerConsulta_->clear();
  txtConsulta_->clear();
  DescripcionAcumulada.clear();
  // These three describe one query and are emptied together; an empty sqlActual_ makes "Añadir"
  // refuse.
  CondicionesActuales.clear();
  sqlActual_.clear();
  valoresActuales_.clear();
  for (QLabel* l : {lblParcelasVis_, lblTotalObtenido_, lblParcelasObt_}) l->clear();
  resaltada_.reset();
  // Comes after the grid is cleared, since pintaParcelas takes its circles from it and stops when
  // the first X cell is empty.
  Canvas_->Refresh();
}

void ConsultaParcelas::cboImagen_Click() {
  try {
    claseVistas* v = Canvas_->vistaPantalla();
    if (!v) return;
    const QString ruta = Canvas_->RutaRaster(cboImagen_->currentText());
    // Without a raster for the chosen backdrop no image is added, but the view is still scaled and
    // painted again.
    if (!ruta.isEmpty()) v->AnadeImagen(ruta);
    v->Escala(Canvas_->hWnd(), Canvas_->hDC());
    Canvas_->Refresh();
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(kCaption, e);
  }
}

void ConsultaParcelas::cmd_Imprimir_Click() {
  ImpresionMapa::PulsaImprimir(*Canvas_, kCaption, TextoLibre,
                               [this] { ImprimeMapa(QStringLiteral("Rerazer")); });
}

void ConsultaParcelas::ImprimeMapa(const QString& vista) {
  ImpresionMapa::Imprime(*Canvas_, vista,
                         {QStringLiteral("Consulta de Parcelas"), TextoLibre, std::nullopt,
                          [this](claseVistas& impresion) { return marcasImpresion(impresion); }});
}

// Every plot of the grid as a black ring; a cell that is not a number stops the print.
QVector<ImpresionMapa::Marca> ConsultaParcelas::marcasImpresion(claseVistas& impresion) {
  QVector<ImpresionMapa::Marca> marcas;
  // X is column 6 and Y column 7, so fewer than eight columns means that no query has filled the
  // grid.
  if (grdDatos_->Rows() < 2 || grdDatos_->Cols() < 8) return marcas;
  grdDatos_->setRow(1);
  grdDatos_->setCol(6);
  // A cleared grid may still have rows; an empty X in the first one means there is nothing to
  // print. This is tested ahead of the loop, where an empty cell would raise the type error.
  if (grdDatos_->TextMatrix(1, 6).isEmpty()) return marcas;
  const int filas = grdDatos_->Rows();
  for (int f = 1; f < filas; ++f) {
    const auto x = numeroCelda(grdDatos_->TextMatrix(f, 6)), y = numeroCelda(grdDatos_->TextMatrix(f, 7));
    if (!x || !y) throw RunTimeError(13, kCaption, QStringLiteral("No coinciden los tipos"));
    marcas.append({ImpresionMapa::Marca::Forma::Circulo,
                   QPointF(impresion.Vista->TrfXMapa(*x), impresion.Vista->TrfYMapa(*y)), 40, 20});
  }
  grdDatos_->setRow(filas - 1);
  grdDatos_->setCol(7);
  return marcas;
}

// Draws a circle of radius 3 for each grid row that has both coordinates, on the view with index
// 0. A row that cannot be read is skipped here, where marcasImpresion raises an error, so that one
// bad cell does not stop the screen from painting.
void ConsultaParcelas::pintaParcelas(int index, claseVistas& vista) {
  if (grdDatos_->Rows() < 2 || grdDatos_->Cols() < 8) return;
  grdDatos_->setRow(1);
  grdDatos_->setCol(6);
  if (index != 0 || grdDatos_->TextMatrix(1, 6).isEmpty()) return;
  const int filas = grdDatos_->Rows();
  Canvas_->FillStyle = 0;
  Canvas_->DrawWidth = 1;
  // Rows are one per species, so a plot with several gets its circle drawn again on the same spot,
  // which does not show.
  for (int f = 1; f < filas; ++f) {
    const auto x = numeroCelda(grdDatos_->TextMatrix(f, 6)), y = numeroCelda(grdDatos_->TextMatrix(f, 7));
    if (!x || !y) continue;
    Canvas_->Circle(vista.Vista->TrfXMapa(*x), vista.Vista->TrfYMapa(*y), 3, Qt::black);
  }
  grdDatos_->setRow(filas - 1);
  grdDatos_->setCol(7);
}

// Highlights the plot of the row clicked with the left button. The order matters: cover the old
// highlight, find the new pixel, repaint the map, and draw the new circle last.
void ConsultaParcelas::grdDatos_MouseDown(int boton) {
  if (boton != 1) return;
  try {
    if (resaltada_) {
      Canvas_->FillStyle = 0;
      Canvas_->FillColor = QColor(0, 0, 0);
      Canvas_->Circle(resaltada_->x(), resaltada_->y(), 3, QColor(0, 0, 0));
    }
    const int fila = grdDatos_->RowSel();
    grdDatos_->setCol(6);
    grdDatos_->setRow(fila);
    const auto x = numeroCelda(grdDatos_->TextMatrix(fila, 6));
    // Row 0 is the heading, and a plot without X has no place on the map; the click then ends
    // without a new highlight.
    if (fila < 1 || !x) return;
    grdDatos_->setCol(7);
    const auto y = numeroCelda(grdDatos_->TextMatrix(fila, 7));
    claseVistas* v = Canvas_->vistaPantalla();
    if (!y || !v || !v->Vista) return;
    // nearbyint rounds halves to the even number in the default mode, so 102.5 becomes 102, where
    // lround would give 103.
    const QPointF punto(std::nearbyint(v->Vista->TrfXMapa(*x)), std::nearbyint(v->Vista->TrfYMapa(*y)));
    resaltada_ = punto;
    // The repaint has to come before the circle, because pintaParcelas draws the plots and knows
    // nothing of resaltada_. The highlight is therefore gone after any later repaint; its radius
    // of 6 surrounds the plot's own circle of 3.
    Canvas_->Refresh();
    Canvas_->FillStyle = 0;
    Canvas_->FillColor = QColor(100, 100, 0);
    Canvas_->Circle(punto.x(), punto.y(), 6, QColor(0, 255, 0));
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(kCaption, e);
  }
}
