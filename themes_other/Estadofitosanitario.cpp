/*
 * Lets the user pick an indicator and a species, then shows that species' rows from the
 * indicator's two tables in two grids. An option click runs OpcionClick, which hides the grids and
 * has rellena_especie refill the species list; the data button runs CmddatoscortasClick, which
 * checks the choice and calls Consulta to load both tables. The list returned by Indicadores
 * drives the whole form: an indicator's position there is also its position in Opciones and in
 * kOpciones, so the three must keep the same order and length. The checked option, read through
 * Seleccionado, is the only record of the current indicator.
 */
#include "themes_other/Estadofitosanitario.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/Procedimientos.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/wrapping_button.h"
#include "platform/grid/TablaVXA3.h"

namespace {

const QColor kVerdeOscuro(0, 64, 0);
const QColor kVerde(0, 128, 0);

// Auto-fill is switched on because a child widget does not otherwise paint its own Window colour,
// and the white text would stand on the parent's background.
void Colorea(QWidget* w, const QColor& fondo) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, fondo);
  p.setColor(QPalette::WindowText, Qt::white);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

struct Lugar {
  int left, top, width, height;
};
// Entry i places option i. The constructor indexes this array up to Indicadores().size(), so a new
// indicator needs a new entry here as well.
constexpr Lugar kOpciones[] = {
    {120, 240, 4575, 552}, {120, 780, 4455, 492}, {120, 1260, 4575, 492}, {120, 1740, 4815, 492}};
constexpr int kTopBotones = 2400;

}  // namespace

const QList<Estadofitosanitario::Indicador>& Estadofitosanitario::Indicadores() {
  // Built once on the first call and never changed, so the references handed out stay valid for as
  // long as the program runs.
  static const QList<Indicador> l = {
      {"Option1", "Cantidad de pies mayores afectados según el agente causante del daño", "214a. ",
       "SELECT DISTINCT Especie FROM T214a ORDER BY Especie", "T214a", "T214ap", ".\r\n"},
      {"Option2", "Cantidad de pies mayores afectados según la importancia del daño", "214b. ",
       "SELECT DISTINCT Especie FROM T214b ORDER BY Especie", "T214b", "T214bp", ". "},
      {"Option3", "Volumen maderable con corteza afectado según el agente causante del daño", "215a. ",
       "SELECT DISTINCT Especie FROM T215a ORDER BY Especie", "T215a", "T215ap", ". "},
      {"Option4", "Volumen maderable con corteza afectado según la importancia del daño", "215b. ",
       "SELECT DISTINCT Especie FROM T215b ORDER BY Especie", "T215b", "T215bp", ". "},
  };
  return l;
}

Estadofitosanitario::Estadofitosanitario(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::Estadofitosanitario, parent) {
  Label1 = CreaTitulo(QStringLiteral("Label1"), QStringLiteral("ESTADO FITOSANITARIO"));
  Coloca(Label1, 90, 90, 5055, 495);

  Frame1 = CreaMarco(QStringLiteral("Frame1"), QStringLiteral("Indicadores"));
  Coloca(Frame1, 90, 570, 5055, 2352);
  for (int i = 0; i < Indicadores().size(); ++i) {
    // The long captions wrap inside the design's width.
    auto* o = new WrappingRadioButton(QString::fromUtf8(Indicadores()[i].caption), Frame1);
    o->setObjectName(QString::fromLatin1(Indicadores()[i].opcion));
    o->setFont(Frame1->font());
    Colorea(o, kVerdeOscuro);
    o->setCursor(Qt::WhatsThisCursor);
    o->installEventFilter(this);
    Coloca(o, kOpciones[i].left, kOpciones[i].top, kOpciones[i].width, kOpciones[i].height);
    // The index is captured by value, so each option keeps its own position in Indicadores after
    // the loop has ended.
    ConectaOpcion(o, [this, i] { OpcionClick(i); });
    Opciones << o;
  }

  Frame4 = CreaMarco(QStringLiteral("Frame4"), QString());
  Coloca(Frame4, 90, 2970, 5055, 3870);
  Frame4->setVisible(false);
  Lblframe = new QLabel(Opciones[0]->text(), Frame4);
  Lblframe->setObjectName(QStringLiteral("Lblframe"));
  Lblframe->setWordWrap(true);
  Colorea(Lblframe, kVerdeOscuro);
  Coloca(Lblframe, 120, 0, 4695, 375);
  Label2 = new QLabel(QStringLiteral("Especie"), Frame4);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);
  Colorea(Label2, kVerde);
  Coloca(Label2, 585, 1080, 3855, 255);
  Cmbespecie = new ComboBox(Frame4);
  Cmbespecie->setObjectName(QStringLiteral("Cmbespecie"));
  QFont cursiva = Cmbespecie->font();
  cursiva.setBold(false);
  cursiva.setItalic(true);
  Cmbespecie->setFont(cursiva);
  // A lone blank passes the empty-text test of CmddatoscortasClick but is turned away there before
  // any load, so this entry means that no species is chosen.
  Cmbespecie->AddItem(QStringLiteral(" "));
  Coloca(Cmbespecie, 585, 1320, 3855, 315);
  Cmddatoscortas = CreaBotonMapa(QStringLiteral("Cmddatoscortas"), QStringLiteral("&Ver datos"));
  Cmddatoscortas->setParent(Frame4);
  Coloca(Cmddatoscortas, 960, kTopBotones, 1095, 975);
  Botonestratos = CreaBotonEstratos(QStringLiteral("Botonestratos"));
  Botonestratos->setParent(Frame4);
  Coloca(Botonestratos, 2760, kTopBotones, 1110, 960);

  grdDatos1 = CreaRejilla(QStringLiteral("grdDatos1"));
  grdDatos2 = CreaRejilla(QStringLiteral("grdDatos2"));
  Coloca(grdDatos1, 5355, 90, 6315, 3285);
  Coloca(grdDatos2, 5355, 3420, 6315, 3405);

  QList<QWidget*> orden = {Frame1};
  for (QRadioButton* o : Opciones) orden << o;
  orden << Cmbespecie << Cmddatoscortas << Frame4 << Label1 << Botonestratos << grdDatos1 << grdDatos2;
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  connect(Cmddatoscortas, &QToolButton::clicked, this, [this] { CmddatoscortasClick(); });
  // The key arrives by reference, which lets the completion change it before the list handles it.
  connect(Cmbespecie, &ComboBox::KeyPress, this,
          [this](int& tecla) { AutoCompletaCombo(Cmbespecie, tecla); });
}

// Gives the position of the checked option, or -1 when none is checked, as after InicializaAmbito.
// Callers must test for -1 before indexing Indicadores.
int Estadofitosanitario::Seleccionado() const {
  for (int i = 0; i < Opciones.size(); ++i)
    if (Opciones[i]->isChecked()) return i;
  return -1;
}

void Estadofitosanitario::InicializaAmbito() {
  // Hiding the control that has the focus would hand it to an option, which would select it.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  BarraEstado::PonTexto(2, QStringLiteral("Estado Fitosanitario"));
  BarraEstado::PonTexto(3, QString());
  BarraEstado::PonTexto(4, QString());
  // No indicator chosen, and none of them runs its handling.
  for (QRadioButton* o : Opciones) {
    if (!o->isChecked()) continue;
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // lifted just for the change.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
  grdDatos1->setVisible(false);
  grdDatos1->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos2->setExportacionActiva(&Globales::ExcelDisponible);
  grdDatos2->setVisible(false);
  Cmbespecie->setVisible(true);
  Globales::ConsultaActual.clear();
}

void Estadofitosanitario::OpcionClick(int indicador) {
  const Indicador& ind = Indicadores()[indicador];
  Botonestratos->setVisible(false);
  EjecutaCarga([&] {
    Frame4->setVisible(true);
    // With the strata button hidden the data button stands near the middle of the frame.
    // CmddatoscortasClick moves it back to 960, where it ends at 960 + 1095 = 2055, clear of the
    // strata button at 2760.
    Coloca(Cmddatoscortas, 1900, kTopBotones, 1095, 975);
    grdDatos1->setVisible(false);
    grdDatos2->setVisible(false);
    Lblframe->setText(Opciones[indicador]->text());
    DoEvents();
    // This reads the checked option and not the argument, so the option must already be checked
    // when its click is handled.
    rellena_especie();
    BarraEstado::PonTexto(3, QString::fromUtf8(ind.prefijo) + Opciones[indicador]->text().toUpper());
    // Filling the list leaves its last species selected; the user has to start with none.
    Cmbespecie->setListIndex(-1);
  });
}

void Estadofitosanitario::rellena_especie() {
  Cmbespecie->Clear();
  Cmbespecie->setEditText(QString());
  // With no option checked the previous SqlEspecies is kept, so the list is refilled from the
  // query used last.
  if (const int i = Seleccionado(); i >= 0)
    Globales::SqlEspecies = QString::fromUtf8(Indicadores()[i].sqlEspecies);
  if (!Globales::SqlEspecies.isEmpty()) {
    ado::Recordset rs;
    try {
      AbreRecordset(Globales::ConexionBD, rs, Globales::SqlEspecies);
      // A disabled list also tells CmddatoscortasClick that filling is under way, so both ways out
      // of this method must enable it again.
      Cmbespecie->setEnabled(false);
      for (; !rs.eof(); rs.moveNext()) {
        const QString especie = rs.value(QStringLiteral("Especie")).toString();
        // The edit text holds the species added last, so a repeated neighbour is skipped: A, A, B
        // gives A, B. The text starts empty, so an empty name in the first row is skipped too.
        // This relies on the query's ORDER BY to bring equal names together.
        if (especie == Cmbespecie->currentText()) continue;
        Cmbespecie->AddItem(especie);
        Cmbespecie->setListIndex(Cmbespecie->ListCount() - 1);
        Cmbespecie->setEditText(especie);
      }
    } catch (const RunTimeError& e) {
      // The recordset is closed and the list enabled before the error goes on to the caller;
      // otherwise the data button would go on ignoring clicks.
      rs.close();
      Cmbespecie->setEnabled(true);
      DoEvents();
      throw e.reraised();
    }
    rs.close();
  }
  Cmbespecie->setEnabled(true);
  DoEvents();
}

void Estadofitosanitario::CmddatoscortasClick() {
  const QString especie = Cmbespecie->currentText();
  if (especie.isEmpty()) return;
  Coloca(Cmddatoscortas, 960, kTopBotones, 1095, 975);
  Botonestratos->setVisible(true);
  // The list is disabled while rellena_especie fills it, and its text is then just the latest row
  // read, not a choice.
  if (!Cmbespecie->isEnabled()) return;
  EjecutaCarga([&] {
    // A grid is shown only with its table for this species, never with an earlier one.
    if (QWidget* foco = focusWidget();
        foco && (grdDatos1->isAncestorOf(foco) || grdDatos2->isAncestorOf(foco)))
      foco->clearFocus();
    grdDatos1->setVisible(false);
    grdDatos2->setVisible(false);
    const int i = Seleccionado();
    if (i < 0 || especie == QStringLiteral(" ")) return;
    if (!Consulta(Indicadores()[i], especie))
      msg::show(QStringLiteral("No se localiza nada. "), msg::Icon::Critical, QStringLiteral("VXA3"));
  });
}

bool Estadofitosanitario::Consulta(const Indicador& indicador, const QString& especie) {
  Hourglass reloj;
  if (especie.isEmpty()) return true;
  // The species, typed or chosen, reaches the filter only as a bound value.
  const QString filtro = QStringLiteral("WHERE Especie=?");
  // Set when a load fails and no message was shown for it, in which case the caller has to speak.
  bool callado = false;
  const auto carga = [&](TablaVXA3* rejilla, const char* tabla, const char* junta) {
    // Comparing the message count before and after tells whether the loader already informed the
    // user: 3 then 3 means silence, 3 then 4 means it spoke. A second message for the same failure
    // is avoided this way.
    const int antes = msg::shownCount();
    // A failed load leaves its grid hidden, as the caller set it, and does not stop the other
    // table from being loaded.
    if (CargaTabla(rejilla, QString::fromLatin1(tabla), filtro, {especie}) != 0) {
      if (msg::shownCount() == antes) callado = true;
      return;
    }
    rejilla->setAnchoColumnas(780);
    // The species is appended to the title that the load has just set, so a title X with ". " and
    // Pinus becomes "X. Pinus".
    rejilla->setTituloCaption(rejilla->TituloCaption() + QString::fromLatin1(junta) + especie);
    rejilla->setAjusteTabla(8);
    rejilla->setVisible(true);
  };
  carga(grdDatos1, indicador.tabla, ". ");
  carga(grdDatos2, indicador.gemela, indicador.juntaGemela);
  DoEvents();
  // One flag serves both loads, so two silent failures still lead to a single message.
  return !callado;
}
