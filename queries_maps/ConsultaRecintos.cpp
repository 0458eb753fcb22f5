#include "queries_maps/ConsultaRecintos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <cmath>

#include "core/CatalogoVentanas.h"
#include "core/Colores.h"
#include "core/Globales.h"
#include "core/LlenaRejilla.h"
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
#include "queries_maps/DisenoConsulta.h"
#include "queries_maps/ImpresionMapa.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/claseVistas.h"

namespace {

const QColor kAzul(0, 0, 255);
const QString kTema = QStringLiteral("MAPA");

using diseno::Coloca;
using diseno::Negrita;

// One list the load fills: its query, the field shown, the field kept as item data, and what the
// province lacks when the query gives no row.
struct Lista {
  ComboBox* combo;
  QString sql;
  QString campo;
  QString dato;   // empty: no item data
  QString salta;  // a value not listed
  QString falta;
};

}  // namespace

ConsultaRecintos::ConsultaRecintos(QWidget* parent) : QWidget(parent) {
  diseno::PreparaVentana(this, CatalogoVentanas::ConsultaRecintos);
  lblTitulo_ = diseno::Titulo(this, "lblTitulo", QStringLiteral("CONSULTA DE RECINTOS"), 12);

  fraCriterios_ = new QGroupBox(this);
  fraCriterios_->setObjectName(QStringLiteral("fraCriterios"));
  Colores::Pinta(fraCriterios_, Colores::VerdeOscuro, Qt::white);
  Coloca(fraCriterios_, 120, 600, 5160, 2760);

  auto etiqueta = [this](const char* texto, int top) {
    auto* l = new QLabel(QString::fromUtf8(texto), fraCriterios_);
    l->setFont(Negrita(8.25));
    Colores::Pinta(l, Colores::VerdeOscuro, Qt::white);
    Coloca(l, 120, top + 30, 2640, 285);
    return l;
  };
  auto lista = [this](const char* nombreLista, int left, int top, int width) {
    auto* c = new ComboBox(fraCriterios_);
    c->setObjectName(QLatin1String(nombreLista));
    Coloca(c, left, top, width, 330);
    connect(c, &ComboBox::KeyPress, this, [c](int& tecla) { AutoCompletaCombo(c, tecla); });
    return c;
  };
  auto caja = [this](const char* nombreCaja, int left, int top, int largo) {
    auto* t = new QLineEdit(fraCriterios_);
    t->setObjectName(QLatin1String(nombreCaja));
    t->setAlignment(Qt::AlignRight);
    t->setMaxLength(largo);
    Coloca(t, left, top, 600, 330);
    return t;
  };
  etiqueta("Recintos cuyo estrato es :", 240);
  cboEstrato_ = lista("cboEstrato", 2820, 240, 1200);
  etiqueta("y su Especie es ", 720);
  cbEspecie_ = lista("cbEspecie", 2820, 720, 2220);
  QFont cursiva = cbEspecie_->font();
  cursiva.setItalic(true);
  cbEspecie_->setFont(cursiva);
  etiqueta("con una ocupación ", 1200);
  cbOperOcupacion_ = lista("cbOperOcupacion", 2820, 1200, 780);
  txtOcupacion_ = caja("txtOcupacion", 3720, 1200, 2);
  etiqueta("perteneciendo al estado de ", 1680);
  cbEstado_ = lista("cbEstado", 2820, 1680, 2220);
  etiqueta("y su  Fcc es ", 2160);
  cboOperador_ = lista("cboOperador", 2820, 2160, 780);
  txtFcc_ = caja("txtFcc", 3720, 2160, 3);

  auto boton = [this](const char* nombreBoton, const char* texto, QStyle::StandardPixmap imagen, int left,
                      const QColor& color) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(nombreBoton));
    b->setText(QString::fromUtf8(texto));
    b->setIcon(style()->standardIcon(imagen));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::StrongFocus);
    Colores::Pinta(b, color, Qt::black);
    Coloca(b, left, 3480, 960, 780);
    return b;
  };
  cmdBuscar_ = boton("cmdBuscar", "&Buscar", QStyle::SP_FileDialogContentsView, 120, Colores::Verde);
  cmdBuscar_->setToolTip(QStringLiteral("Buscar"));
  cmdTodos_ = boton("cmdTodos", "&Todos", QStyle::SP_FileDialogListView, 1170, Colores::Verde);
  cmdTodos_->setToolTip(QStringLiteral("Buscar"));
  cmdSuprimir_ = boton("cmdSuprimir", "&Suprimir", QStyle::SP_DialogResetButton, 2220, Colores::Verde);
  cmdImprimir_ = boton("cmdImprimir", "&Imprimir", QStyle::SP_DialogSaveButton, 3270, Colores::Verde);
  cmdEstratos_ = boton("cmdEstratos", "&Estratos", QStyle::SP_FileDialogDetailedView, 4320,
                       QApplication::palette().color(QPalette::ToolTipBase));

  grdDatos_ = new FlexGrid(this);
  grdDatos_->setObjectName(QStringLiteral("grdDatos"));
  grdDatos_->setToolTip(QStringLiteral("Haga doble Click para resaltar el elemento"));
  Coloca(grdDatos_, 120, 4380, 5160, 2100);
  lblTotal_ = new QLabel(QStringLiteral("Obtenidas = "), this);
  lblTotal_->setObjectName(QStringLiteral("lblTotal"));
  lblTotal_->setFont(Negrita(8.25));
  Colores::Pinta(lblTotal_, Colores::VerdeOscuro, Qt::white);
  Coloca(lblTotal_, 120, 6540, 5160, 285);

  txtVerConsulta_ = new QPlainTextEdit(this);
  txtVerConsulta_->setObjectName(QStringLiteral("txtVerConsulta"));
  txtVerConsulta_->setReadOnly(true);
  txtVerConsulta_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtVerConsulta_->setFont(fonts::font(QStringLiteral("Arial"), 9.75, true));
  txtVerConsulta_->setPlainText(QStringLiteral("Consulta:\n"));
  Coloca(txtVerConsulta_, 5400, 60, 6495, 570);

  Ventana_ = new LienzoMapa(TipoLienzo::Recintos, this);
  Ventana_->setObjectName(QStringLiteral("Ventana"));
  Coloca(Ventana_, 5400, 684, 6495, 6135);
  // The marked set outlined, or the picked polygon alone filled.
  Ventana_->Superposicion = [this](int, claseVistas& vista) {
    if (RecintoResaltado)
      vista.PintaRecinto(RecintoResaltado);
    else
      vista.DibujaRecintos();
  };

  connect(cboEstrato_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    cmdBuscar_->setEnabled(true);
    DescribeConsulta();
  });
  connect(cbEspecie_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    cmdBuscar_->setEnabled(true);
    cbOperOcupacion_->setEnabled(true);
    cbEstado_->setEnabled(true);
    DescribeConsulta();
  });
  connect(cbEstado_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) DescribeConsulta();
  });
  connect(cbOperOcupacion_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) txtOcupacion_->setEnabled(true);
  });
  connect(cboOperador_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) txtFcc_->setEnabled(true);
  });
  connect(cmdBuscar_, &QToolButton::clicked, this, [this] { cmdBuscarClick(); });
  connect(cmdSuprimir_, &QToolButton::clicked, this, [this] { cmdSuprimirClick(); });
  connect(cmdImprimir_, &QToolButton::clicked, this, [this] { cmdImprimirClick(); });
  connect(cmdEstratos_, &QToolButton::clicked, this,
          [] { RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::Estratos)); });
  PopUp2::Conecta(grdDatos_);
  connect(grdDatos_, &FlexGrid::MouseDown, this,
          [this](int& b, int&, float&, float&) { grdDatosMouseDown(b); });
  qApp->installEventFilter(this);

  Carga();
}

ConsultaRecintos::~ConsultaRecintos() = default;

void ConsultaRecintos::Carga() {
  Hourglass reloj;
  RecintoResaltado.reset();
  for (QWidget* w : std::initializer_list<QWidget*>{cbOperOcupacion_, txtOcupacion_, cbEstado_, txtFcc_,
                                                    cmdBuscar_, grdDatos_, cmdTodos_, cmdImprimir_})
    w->setEnabled(false);
  lblTotal_->hide();
  Ventana_->lblNombre()->hide();
  Globales::ConsultaActual.clear();
  BarraEstado::PonTexto(2, QStringLiteral("Consultas VXA3"));
  BarraEstado::PonTexto(3, QStringLiteral("Selección Recintos"));
  BarraEstado::PonTexto(4, QString());
  try {
    Ventana_->AbreMapa(
        Globales::RutaDatos + QStringLiteral("\\Mapas\\Mapas\\Mapa") + Globales::CodigoProvincia + ".DDM",
        QStringLiteral("Relieve"));
    if (CargaListas()) {
      for (ComboBox* c : {cbOperOcupacion_, cboOperador_}) {
        c->Clear();
        for (const QString& op : OperadoresRecintos()) c->AddItem(op);
      }
    }
  } catch (const RunTimeError& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
  DoEvents();
}

bool ConsultaRecintos::CargaListas() {
  const Lista listas[] = {
      {cboEstrato_,
       QStringLiteral("select * from estratos"),
       QStringLiteral("Estrato"),
       {},
       QStringLiteral("Todos"),
       QStringLiteral("estratos")},
      {cbEspecie_,
       QStringLiteral("select NOMBREVXA3, Especie from DescEspecie order by NOMBREVXA3 asc"),
       QStringLiteral("NOMBREVXA3"),
       QStringLiteral("Especie"),
       {},
       QStringLiteral("especies")},
      {cbEstado_,
       QStringLiteral("select * ") + QStringLiteral("from PcDetTabla ") +
           QStringLiteral("where CodTabla = 17 ") + QStringLiteral("order by Valor"),
       QStringLiteral("DenValor"),
       QStringLiteral("Valor"),
       {},
       QStringLiteral("estados")},
  };
  for (const Lista& l : listas) {
    ado::Recordset rs;
    AbreRecordset(Globales::ConexionBD, rs, l.sql);
    if (rs.recordCount() == 0) {
      rs.close();
      QApplication::restoreOverrideCursor();
      msg::show(QStringLiteral("En ") + BarraEstado::Texto(1) +
                    QStringLiteral(" no existe información sobre ") + l.falta + QStringLiteral("."),
                msg::Icon::Information, QStringLiteral("VXA3"));
      QApplication::setOverrideCursor(Qt::WaitCursor);
      return false;
    }
    for (; !rs.eof(); rs.moveNext()) {
      const QString texto = rs.value(l.campo).toString();
      if (!l.salta.isEmpty() && texto == l.salta) continue;
      l.combo->AddItem(texto);
      if (!l.dato.isEmpty()) l.combo->setItemData(l.combo->NewIndex(), rs.value(l.dato).toString().toInt());
    }
    rs.close();
  }
  return true;
}

bool ConsultaRecintos::Seleccionado(const ComboBox* lista) const {
  // A typed text that matches no item is no choice.
  const int i = lista->ListIndex();
  return i >= 0 && lista->currentText() == lista->List(i);
}

CriteriosRecintos ConsultaRecintos::Criterios() const {
  CriteriosRecintos c;
  if (Seleccionado(cboEstrato_)) c.estrato = cboEstrato_->List(cboEstrato_->ListIndex());
  if (Seleccionado(cbEspecie_)) {
    c.especie = cbEspecie_->List(cbEspecie_->ListIndex());
    c.codigoEspecie = cbEspecie_->ItemData(cbEspecie_->ListIndex());
  }
  if (Seleccionado(cbOperOcupacion_)) c.operOcupacion = cbOperOcupacion_->List(cbOperOcupacion_->ListIndex());
  c.ocupacion = txtOcupacion_->text();
  if (Seleccionado(cbEstado_)) c.estado = cbEstado_->ItemData(cbEstado_->ListIndex());
  if (Seleccionado(cboOperador_)) c.operFcc = cboOperador_->List(cboOperador_->ListIndex());
  c.fcc = txtFcc_->text();
  return c;
}

void ConsultaRecintos::DescribeConsulta() {
  Hourglass reloj;
  txtVerConsulta_->setPlainText(FraseConsulta(Criterios()));
}

bool ConsultaRecintos::ValidaCaja(QLineEdit* caja) {
  if (validando_) return true;
  validando_ = true;
  const std::optional<bool> valido = ValidaDato(2, 2, caja);
  validando_ = false;
  if (!valido) return true;
  if (!*valido) return false;
  if (caja == txtFcc_) cmdBuscar_->setEnabled(true);
  DescribeConsulta();
  return true;
}

void ConsultaRecintos::cmdBuscarClick() {
  // A box whose value is refused keeps the focus and the search does not run.
  if (!ValidaCaja(txtOcupacion_) || !ValidaCaja(txtFcc_)) return;
  {
    Hourglass reloj;
    RecintoResaltado.reset();
    cmdBuscar_->setEnabled(false);
    ado::Recordset rs;
    try {
      const SqlRecintos consulta = ConsultaRecintosSql(Criterios());
      Globales::ConsultaActual = consulta.sql;
      AbreRecordset(Globales::ConexionBD, rs, consulta.sql, 3, consulta.valores);
      if (rs.recordCount() == 0) {
        msg::show(QStringLiteral("No se localiza nada."), msg::Icon::Critical, QStringLiteral("VXA3"));
      } else {
        lblTotal_->setText(QStringLiteral("Obtenidas = ") + QString::number(rs.recordCount()));
        lblTotal_->show();
        grdDatos_->setEnabled(true);
        LlenaRejilla(rs, grdDatos_, 0, false, 0);
        grdDatos_->setColWidth(0, 1000);
        const double total = MarcaRecintos();
        cmdImprimir_->setEnabled(true);
        lblTotal_->setText(lblTotal_->text() + QStringLiteral("   Superficie = ") + TextoHectareas(total) +
                           QStringLiteral(" Ha."));
      }
    } catch (const RunTimeError& e) {
      MuestraErrorVentana(windowTitle(), e);
    }
    cmdBuscar_->setEnabled(true);
    if (rs.isOpen()) rs.close();
  }
  DoEvents();
}

double ConsultaRecintos::MarcaRecintos() {
  claseVistas* v = Ventana_->vistaPantalla();
  ClaseMapa* mapa = Ventana_->claseMapa();
  if (!v || !v->Vista || !mapa || !mapa->Mapa) return 0;
  long capa = 0;
  if (v->Vista->IdCapa(QStringLiteral("Teselas"), capa)) v->Vista->CapaVisible(capa, false);
  long idM = 0;
  if (!v->Vista->IdTema(kTema, idM)) return 0;
  ZoomTotal();
  v->QuitaTodosRecintos();
  Ventana_->Refresh();
  v->Vista->EstiloLinea(0, 1, kAzul);
  // Marked in one go: letting events run (and the canvas show itself) after each of tens of
  // thousands of polygons would cost seconds; the outlines are on the canvas image all the same.
  QStringList codigos;
  codigos.reserve(grdDatos_->Rows());
  for (int fila = 1; fila < grdDatos_->Rows(); ++fila) {
    const QString codigo = CodigoDeCelda(grdDatos_->TextMatrix(fila, 0));
    if (!codigo.isEmpty()) codigos << codigo;
  }
  v->AnnadeRecintosEtiq(*mapa, idM, codigos);
  return std::nearbyint(v->SupRecintos());
}

void ConsultaRecintos::ZoomTotal() {
  try {
    claseVistas* v = Ventana_->vistaPantalla();
    ClaseMapa* mapa = Ventana_->claseMapa();
    if (!v || !v->Vista || !mapa || !mapa->Mapa) return;
    double x1, y1, x2, y2;
    mapa->Mapa->ExtensionMapa(x1, y1, x2, y2);
    v->Vista->Extension(x1, y1, x2, y2);
    v->Escala(Ventana_->hWnd(), Ventana_->hDC());
  } catch (const RunTimeError& e) {
    MuestraErrorMapa(windowTitle(), e);
    DoEvents();
  }
}

void ConsultaRecintos::ResaltaRecinto(const QString& texto) {
  Hourglass reloj;
  try {
    claseVistas* v = Ventana_->vistaPantalla();
    ClaseMapa* mapa = Ventana_->claseMapa();
    long idM = 0;
    if (v && v->Vista && mapa && mapa->Mapa && v->Vista->IdTema(kTema, idM)) {
      const xgeo::FeaturePtr f = mapa->Mapa->BuscaEtiqueta(idM, FormatoRecinto(CodigoDeCelda(texto)));
      if (f) {
        double x1, y1, x2, y2;
        f->Envolvente(x1, y1, x2, y2);
        v->Vista->Extension(x1 - 1000, y1 - 1000, x2 + 1000, y2 + 1000);
        RecintoResaltado = f;
        v->Escala(Ventana_->hWnd(), Ventana_->hDC());
        v->PonExtensionImagen(Ventana_->hWnd());
        Ventana_->Refresh();
      }
    }
  } catch (const RunTimeError& e) {
    MuestraErrorMapa(windowTitle(), e);
    DoEvents();
  }
}

void ConsultaRecintos::grdDatosMouseDown(int boton) {
  if (boton != 1) return;
  grdDatos_->setCol(0);
  grdDatos_->setRow(grdDatos_->RowSel());
  const QString texto = grdDatos_->Text();
  if (!texto.isEmpty()) ResaltaRecinto(texto);
}

void ConsultaRecintos::grdDatosClick() {
  grdDatos_->setCol(0);
  grdDatos_->setRow(grdDatos_->RowSel());
  const QString texto = grdDatos_->Text();
  if (texto.isEmpty()) return;
  claseVistas* v = Ventana_->vistaPantalla();
  ClaseMapa* mapa = Ventana_->claseMapa();
  long idM = 0;
  if (v && v->Vista && mapa && mapa->Mapa && v->Vista->IdTema(kTema, idM))
    RecintoResaltado = mapa->Mapa->BuscaEtiqueta(idM, FormatoRecinto(CodigoDeCelda(texto)));
  Ventana_->Refresh();
  DoEvents();
}

void ConsultaRecintos::cmdSuprimirClick() {
  txtOcupacion_->clear();
  txtFcc_->clear();
  txtVerConsulta_->setPlainText(QStringLiteral("Consulta: "));
  for (ComboBox* c : {cboEstrato_, cbEspecie_, cbOperOcupacion_, cbEstado_, cboOperador_}) {
    c->setListIndex(-1);
    c->setEditText(QString());
    c->setTag(QString());
  }
  cmdBuscar_->setEnabled(false);
  grdDatos_->setEnabled(false);
  grdDatos_->Clear();
  lblTotal_->hide();
  Ventana_->lblNombre()->hide();
  Globales::ConsultaActual.clear();
  // Nothing of the cleared search stays on the map or on a printed page.
  RecintoResaltado.reset();
  cmdImprimir_->setEnabled(false);
  if (claseVistas* v = Ventana_->vistaPantalla()) v->QuitaTodosRecintos();
  Ventana_->Refresh();
}

void ConsultaRecintos::cmdImprimirClick() {
  ImpresionMapa::PulsaImprimir(*Ventana_, windowTitle(), TextoLibre, [this] { ImprimeMapa(); });
}

bool ConsultaRecintos::eventFilter(QObject* watched, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(watched);
  switch (e->type()) {
    case QEvent::KeyPress: {
      // Enter moves on as Tab anywhere in the window.
      auto* k = static_cast<QKeyEvent*>(e);
      if (w && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (w == this || isAncestorOf(w))) {
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return true;
      }
      break;
    }
    case QEvent::FocusOut: {
      const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
      if ((watched == txtFcc_ || watched == txtOcupacion_) && razon != Qt::PopupFocusReason &&
          razon != Qt::ActiveWindowFocusReason)
        ValidaCaja(static_cast<QLineEdit*>(watched));
      break;
    }
    case QEvent::MouseButtonRelease:
      if (watched == grdDatos_->vista()->viewport() &&
          static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && grdDatos_->isEnabled())
        grdDatosClick();
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == grdDatos_->vista()->viewport()) {
        Ventana_->Refresh();
        DoEvents();
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, e);
}

void ConsultaRecintos::closeEvent(QCloseEvent* e) {
  // The status panels go with the window; the last query stays in ConsultaActual.
  if (!descargada_) {
    descargada_ = true;
    for (int panel = 2; panel <= 4; ++panel) BarraEstado::PonTexto(panel, QString());
  }
  e->accept();
}
