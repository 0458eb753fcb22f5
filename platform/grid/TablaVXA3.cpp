/*
 * Loads a table described by three recordsets into a QTableView and fits its own size to the
 * content and to the room its parent leaves. CargaDatos fills the model and the given widths; then
 * ajusta, which many setters also end in, widens text columns, measures the headings and chooses
 * how many rows to show. ajustando_ stops the resizes made on the way from starting ajusta again.
 * eventFilter brings in the parent's size changes, the mouse and the keys. Rows in the public
 * calls count the heading as 0, so the model's row is one less.
 */
#include "platform/grid/TablaVXA3.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/base/mouse_codes.h"
#include "platform/base/twips.h"
#include "platform/grid/ModeloTabla.h"
#include "platform/grid/legible.h"
#include "platform/grid/ole_color.h"

namespace {

// Rows sampled for a default column width; a longer text further down does not count.
constexpr int kFilasMuestra = 50;
constexpr int kLineasCabecera = 4;
// Rows measured for the width a label column needs.
constexpr int kFilasTexto = 500;
const QString kFuente = QStringLiteral("TablaVXA3");

// Being noreturn, it can end a check without a return statement after it.
[[noreturn]] void falla(int32_t numero, const QString& descripcion) {
  throw RunTimeError(numero, kFuente, descripcion);
}

// A missing field or row gives an empty QVariant, whose isNull is true, so callers treat it just
// like a null value.
QVariant valorDe(const ado::Recordset& rs, int fila, const char* campo) {
  const int i = rs.fieldIndex(QLatin1String(campo));
  if (i < 0 || fila < 0 || fila >= rs.rows().size()) return {};
  return rs.rows()[fila][i];
}

}  // namespace

TablaVXA3::TablaVXA3(QWidget* parent) : QWidget(parent) {
  QFont f = font();
  f.setPointSize(8);
  setFont(f);

  etiquetaTitulo_ = new QLabel(this);
  etiquetaTitulo_->setObjectName(QStringLiteral("titulo"));
  etiquetaTitulo_->setAlignment(Qt::AlignCenter);
  etiquetaTitulo_->setWordWrap(true);
  // The title is a band of the table itself, whatever colours the window around it has.
  etiquetaTitulo_->setAutoFillBackground(true);
  {
    const QPalette app = QApplication::palette();
    QPalette p = etiquetaTitulo_->palette();
    p.setColor(QPalette::Window, app.color(QPalette::Base));
    p.setColor(QPalette::WindowText, app.color(QPalette::Text));
    etiquetaTitulo_->setPalette(p);
    etiquetaTitulo_->setFrameShape(QFrame::Box);
  }
  QFont ft = f;
  ft.setBold(true);
  etiquetaTitulo_->setFont(ft);
  etiquetaTitulo_->setContentsMargins(2, 2, 2, 2);
  etiquetaTitulo_->hide();

  modelo_ = new ModeloTabla(this);
  vista_ = new QTableView(this);
  vista_->setObjectName(QStringLiteral("vista"));
  vista_->setModel(modelo_);
  vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista_->setSelectionMode(QAbstractItemView::SingleSelection);
  vista_->setWordWrap(false);
  vista_->setCornerButtonEnabled(false);
  // One stop in the window's tab order: Tab leaves the grid instead of walking its cells.
  vista_->setTabKeyNavigation(false);
  QHeaderView* vh = vista_->verticalHeader();
  vh->hide();
  vh->setSectionResizeMode(QHeaderView::Fixed);
  vh->setMinimumSectionSize(1);
  // ajusta divides by this height, so it must stay above 0.
  vh->setDefaultSectionSize(std::max(16, QFontMetrics(f).height() + 3));
  QHeaderView* hh = vista_->horizontalHeader();
  hh->setSectionsClickable(false);
  hh->setHighlightSections(false);
  hh->setTextElideMode(Qt::ElideNone);
  hh->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  hh->setSectionResizeMode(QHeaderView::Interactive);
  // Without this the style's own minimum would widen columns that are given fewer pixels.
  hh->setMinimumSectionSize(1);
  hh->setStretchLastSection(false);
  connect(hh, &QHeaderView::sectionResized, this, [this](int columna, int, int ancho) {
    // A width the user drags is the column's own from then on.
    if (!ajustando_ && columna < anchoDado_.size()) anchoDado_[columna] = ancho;
    // Does nothing while ajustando_ is set, that is, when the resize comes from ajusta,
    // aplicaAncho or a load.
    ajusta();
  });

  vista_->viewport()->installEventFilter(this);
  hh->viewport()->installEventFilter(this);
  // Key presses go to the view itself, mouse presses to the two viewports.
  vista_->installEventFilter(this);
  connect(vista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& actual) {
            // Only a row change that follows a key press is reported here. A mouse press reports
            // its row from eventFilter, so it is not announced twice.
            if (porTeclado_ && actual.isValid()) seleccionaFila(actual.row() + 1);
            porTeclado_ = false;
          });

  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->setSpacing(0);
  capa->addWidget(etiquetaTitulo_);
  capa->addWidget(vista_);
  resize(200, 80);
  // ajusta repeats this call, because the grid can be given another parent later.
  vigilaPadre();
}

// The grid owns these objects: a pointer obtained from columna ends with the next successful
// CargaDatos or with the grid.
TablaVXA3::~TablaVXA3() { qDeleteAll(columnas_); }

void TablaVXA3::CargaDatos(const QString& codTabla) {
  if (!rsTabla_ || !rsCampos_ || !rsDatos_)
    falla(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
  if (!rsTabla_->isOpen() || !rsCampos_->isOpen() || !rsDatos_->isOpen())
    falla(3704, QStringLiteral("No se permite realizar la operación si el objeto está cerrado."));

  // Everything is built aside first, so an error leaves the table on show untouched.
  const QString titulo = valorDe(*rsTabla_, 0, "Titulo").toString();
  const QVariant colorTitulo = valorDe(*rsTabla_, 0, "ColorTitulo");
  const QVariant colorCabecera = valorDe(*rsTabla_, 0, "ColorCabecera");
  const QVariant conMarco = valorDe(*rsTabla_, 0, "ConMarco");

  QList<cColumna*> columnas;
  QVector<ModeloTabla::Columna> columnasModelo;
  QStringList cabeceras;
  try {
    const ado::Recordset& rc = *rsCampos_;
    for (int f = 0; f < rc.rows().size(); ++f) {
      auto* c = new cColumna;
      // Appended before it is filled, so the catch block frees it too if a later step throws.
      columnas.append(c);
      c->NomCampo = valorDe(rc, f, "NomCampo").toString();
      const QVariant num = valorDe(rc, f, "NumCabecera");
      // Only the sign of NumCabecera counts: negative keeps the field out of the grid, null or
      // anything else puts it in. Columns follow the order of the recordset's rows, not this
      // number.
      const bool enRejilla = num.isNull() || num.toInt() >= 0;
      const QVariant cabecera = valorDe(rc, f, "TituloCabecera");
      // Null falls back to the field name; an empty title stays empty.
      c->TituloCabecera = cabecera.isNull() ? c->NomCampo : cabecera.toString();
      const QVariant alin = valorDe(rc, f, "Alineacion");
      c->Alineacion = alin.isNull() ? 1 : alin.toInt();
      c->Ancho = valorDe(rc, f, "Ancho").toDouble();
      const QVariant aExcel = valorDe(rc, f, "AExcel");
      c->Formato = valorDe(rc, f, "Formato").toString();
      if (!enRejilla) {
        // The field keeps its entry in columnas_, so columna still finds it, with -1 for its place
        // in the grid. It skips the check below and need not exist in the data.
        c->NumCabecera = -1;
        c->AExcel = false;
        continue;
      }
      c->AExcel = aExcel.isNull() || aExcel.toInt() != 0;
      const int campo = rsDatos_->fieldIndex(c->NomCampo);
      if (campo < 0)
        falla(3265, QStringLiteral("El campo '%1' de NombresCampos no existe en la tabla '%2'.")
                        .arg(c->NomCampo, codTabla));
      // From here on NumCabecera is the model's column, no longer the number read: rows with 5, -1
      // and 9 end up as 0, -1 and 1.
      c->NumCabecera = static_cast<int>(columnasModelo.size());
      ModeloTabla::Columna mc;
      mc.campo = campo;
      mc.tipo = rsDatos_->fieldType(campo);
      mc.formato = c->Formato;
      mc.alineacion = c->Alineacion;
      columnasModelo.append(mc);
      cabeceras.append(c->TituloCabecera);
    }
  } catch (...) {
    qDeleteAll(columnas);
    throw;
  }

  qDeleteAll(columnas_);
  columnas_ = columnas;
  titulo_ = titulo;
  nomTabla_ = codTabla;
  excelColorTitulo_ = colorTitulo.toInt();
  excelColorCabecera_ = colorCabecera.toInt();
  excelConMarco_ = conMarco.toInt() != 0;
  // Row 0 is the heading, so setColorCelda changes nothing until a data row becomes current.
  filaSeleccionada_ = filaActual_ = colActual_ = 0;
  porTeclado_ = false;

  // Joining belongs to the table it was set for: windows set it again after each load.
  combinaCeldas_ = 0;
  columnasClave_.clear();
  setEstiloTabla(0);
  // Held during the load so that sectionResized neither records these widths as dragged ones nor
  // runs ajusta on arrays that are half filled.
  ajustando_ = true;
  // Spans are tied to row numbers of the table that is leaving.
  vista_->clearSpans();
  modelo_->carga(rsDatos_->rows(), columnasModelo, cabeceras);
  // A column hidden for the previous table must not stay hidden for this one.
  for (int c = 0; c < modelo_->columnCount(); ++c) vista_->setColumnHidden(c, false);
  anchoDado_.fill(0, modelo_->columnCount());
  // -1 marks a column whose texts have not been measured; anchoTexto does that when it is first
  // asked.
  anchoTexto_.fill(-1, modelo_->columnCount());
  for (const cColumna* c : std::as_const(columnas_)) {
    if (c->NumCabecera < 0) continue;
    // A null or missing Ancho reads as 0 and gets the default, which is measured on the model's
    // texts and therefore needs carga to have run.
    const int px = c->Ancho > 0 ? twips::toPixels(c->Ancho) : anchoPorDefecto(c->NumCabecera);
    anchoDado_[c->NumCabecera] = std::max(1, px);
    vista_->setColumnWidth(c->NumCabecera, anchoDado_[c->NumCabecera]);
  }
  // Released before the final ajusta, which would otherwise return at once. The title is set in
  // between because its height is part of the total.
  ajustando_ = false;
  etiquetaTitulo_->setText(titulo_);
  etiquetaTitulo_->setVisible(!titulo_.isEmpty());
  vista_->scrollToTop();
  ajusta();
}

void TablaVXA3::setTituloCaption(const QString& titulo) {
  titulo_ = titulo;
  etiquetaTitulo_->setText(titulo);
  etiquetaTitulo_->setVisible(!titulo.isEmpty());
  ajusta();
}

// Includes the heading: 10 records give 11.
int TablaVXA3::filas() const { return modelo_->rowCount() + 1; }
int TablaVXA3::Cols() const { return modelo_->columnCount(); }
int TablaVXA3::NumRegistros() const { return modelo_->rowCount(); }

int TablaVXA3::CabVisibles() const {
  int n = 0;
  for (int c = 0; c < Cols(); ++c)
    if (!vista_->isColumnHidden(c)) ++n;
  return n;
}

QString TablaVXA3::TextMatrix(int fila, int columna) const {
  if (fila < 0 || fila >= filas() || columna < 0 || columna >= Cols())
    falla(381, QStringLiteral("Subíndice fuera del intervalo"));
  return fila == 0 ? modelo_->cabecera(columna) : modelo_->texto(fila - 1, columna);
}

QVariant TablaVXA3::Valor(int fila, int columna) const {
  // Unlike TextMatrix, this answers a bad position, or the heading row, with an empty value
  // instead of an error.
  if (fila < 1 || fila >= filas() || columna < 0 || columna >= Cols()) return {};
  return modelo_->valor(fila - 1, columna);
}

void TablaVXA3::setTextMatrix(int fila, int columna, const QString& texto) {
  if (fila < 0 || fila >= filas() || columna < 0 || columna >= Cols())
    falla(381, QStringLiteral("Subíndice fuera del intervalo"));
  if (fila == 0) {
    modelo_->setCabecera(columna, texto);
    // A new heading may wrap onto another number of lines, which changes the header's height.
    ajusta();
  } else {
    modelo_->setTexto(fila - 1, columna, texto);
    // Only forgets the measured width; the column is fitted again at the next ajusta.
    if (columna < anchoTexto_.size()) anchoTexto_[columna] = -1;
  }
}

cColumna* TablaVXA3::columna(int posicion) const {
  // Positions count from 1 and include fields kept out of the grid, so they can differ from grid
  // columns.
  if (posicion < 1 || posicion > columnas_.size()) return nullptr;
  return columnas_[posicion - 1];
}

cColumna* TablaVXA3::columna(const QString& nomCampo) const {
  for (cColumna* c : columnas_)
    if (c->NomCampo.compare(nomCampo, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

int TablaVXA3::AlineacionColumna(int n) const {
  if (n < 0 || n >= Cols()) return 1;
  return modelo_->alineacion(n);
}

double TablaVXA3::AnchoCol(int n) const {
  if (n < 0 || n >= Cols()) falla(381, QStringLiteral("Subíndice fuera del intervalo"));
  return twips::fromPixels(vista_->columnWidth(n));
}

void TablaVXA3::setColorCelda(int32_t color) {
  if (filaActual_ < 1 || filaActual_ >= filas() || colActual_ < 0 || colActual_ >= Cols()) return;
  modelo_->setColorCelda(filaActual_ - 1, colActual_, olecolor::toQColor(color));
}

int32_t TablaVXA3::ColorCelda() const {
  if (filaActual_ >= 1 && filaActual_ < filas() && colActual_ >= 0 && colActual_ < Cols()) {
    const QColor c = modelo_->colorCelda(filaActual_ - 1, colActual_);
    if (c.isValid()) return olecolor::fromQColor(c);
  }
  // A cell without a colour of its own reports the table's.
  return colorFondo_;
}

void TablaVXA3::setColorFondoTabla(int32_t color) {
  colorFondo_ = color;
  const QColor c = olecolor::toQColor(color);
  QPalette p = vista_->palette();
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::AlternateBase, c.darker(105));
  // Only a background is given: the text takes a colour that reads on it.
  p.setColor(QPalette::Text, legible::keepOrFix(p.color(QPalette::Text), c));
  vista_->setPalette(p);
  QPalette pt = etiquetaTitulo_->palette();
  pt.setColor(QPalette::Window, c);
  pt.setColor(QPalette::WindowText, legible::keepOrFix(pt.color(QPalette::WindowText), c));
  etiquetaTitulo_->setPalette(pt);
  modelo_->setFondo(c);
}

void TablaVXA3::setCombinaCeldas(int modo) {
  combinaCeldas_ = modo;
  aplicaCombinacion();
}

void TablaVXA3::setCombinaColumna(int col, bool clave) {
  // Removing first keeps a column from being listed twice, and the sort lets aplicaCombinacion go
  // from left to right.
  columnasClave_.removeAll(col);
  if (clave) columnasClave_.append(col);
  std::sort(columnasClave_.begin(), columnasClave_.end());
  aplicaCombinacion();
}

void TablaVXA3::aplicaCombinacion() {
  // Spans are built from nothing each time, so turning the mode off or dropping a key column needs
  // no undoing.
  vista_->clearSpans();
  const int n = NumRegistros();
  if (combinaCeldas_ == 0 || n < 2) return;
  // A break in a key column breaks the runs of every key column to its right.
  std::vector<char> corte(n, 0);
  corte[0] = 1;
  // corte gathers the breaks of the columns done so far. With A, A, A, B in the first key column,
  // rows 0 to 2 join and row 3 is a break; with 1, 1, 2, 2 in the second, row 2 is added, so only
  // rows 0 and 1 join there.
  for (int col : std::as_const(columnasClave_)) {
    if (col < 0 || col >= Cols()) continue;
    QString anterior = modelo_->texto(0, col);
    for (int f = 1; f < n; ++f) {
      QString t = modelo_->texto(f, col);
      if (t != anterior) corte[f] = 1;
      anterior = std::move(t);
    }
    int inicio = 0;
    // The loop runs one step past the last row to close the final run; testing f == n first keeps
    // corte[n] from being read.
    for (int f = 1; f <= n; ++f)
      if (f == n || corte[f]) {
        if (f - inicio > 1) vista_->setSpan(inicio, col, f - inicio, 1);
        inicio = f;
      }
  }
}

void TablaVXA3::OcultaColumna(int n) {
  if (n < 0 || n >= Cols()) return;
  vista_->setColumnHidden(n, true);
  ajusta();
}

void TablaVXA3::MuestraColumna(int n) {
  if (n < 0 || n >= Cols()) return;
  vista_->setColumnHidden(n, false);
  // The header normally gives back the width the column had before it was hidden; the default is
  // for one that comes back with none.
  if (vista_->columnWidth(n) <= 0) {
    if (n < anchoDado_.size()) anchoDado_[n] = anchoPorDefecto(n);
    vista_->setColumnWidth(n, anchoPorDefecto(n));
  }
  ajusta();
}

void TablaVXA3::setAjusteTabla(int32_t ajuste) {
  // Negative values count as 0.
  ajuste_ = std::max<int32_t>(0, ajuste);
  ajusta();
}

void TablaVXA3::setAnchoColumnas(float twips) {
  anchoColumnas_ = twips;
  // Starts at column 1; the first column is left to setAnchoPrimeraColumna.
  aplicaAncho(1, Cols(), twips);
}

void TablaVXA3::setAnchoPrimeraColumna(float twips) {
  anchoPrimeraColumna_ = twips;
  aplicaAncho(0, std::min(1, Cols()), twips);
}

void TablaVXA3::aplicaAncho(int desde, int hasta, float twips) {
  // Zero or less leaves the present widths alone.
  if (twips <= 0) return;
  // Held over the loop so the grid is fitted once at the end, not after each column.
  ajustando_ = true;
  for (int c = desde; c < hasta; ++c) {
    // Before :: the name twips means the namespace, although the parameter has the same name. The
    // width is recorded as given, because anchosDeTexto starts from anchoDado_ on each fit.
    if (c < anchoDado_.size()) anchoDado_[c] = std::max(1, twips::toPixels(twips));
    vista_->setColumnWidth(c, std::max(1, twips::toPixels(twips)));
  }
  ajustando_ = false;
  ajusta();
}

void TablaVXA3::setEstiloTabla(int estilo) {
  estilo_ = estilo;
  // Only style 3 changes the look here; the number itself is just kept.
  vista_->setAlternatingRowColors(estilo == 3);
}

void TablaVXA3::Refresca() {
  ajusta();
  vista_->viewport()->update();
}

int TablaVXA3::anchoPorDefecto(int col) const {
  const QFontMetrics fm(vista_->font());
  const QFontMetrics fmc(vista_->horizontalHeader()->font());
  const QString cab = modelo_->cabecera(col);
  int palabra = 0;
  for (const QString& p : cab.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    palabra = std::max(palabra, fmc.horizontalAdvance(p));
  // Short headings stay on one line; long ones may take two.
  const int entera = fmc.horizontalAdvance(cab);
  // A heading of 100 pixels keeps 100. One of 200 whose longest word takes 70 gets 100, and one
  // whose longest word takes 130 gets 130, so no word is cut.
  int ancho = entera <= 110 ? entera : std::max(palabra, entera / 2);
  const int n = std::min(NumRegistros(), kFilasMuestra);
  for (int f = 0; f < n; ++f) ancho = std::max(ancho, fm.horizontalAdvance(modelo_->texto(f, col)));
  // With 12 pixels of margin, a text of 20 gives 32 and is raised to 48, and one of 400 is held at
  // 320.
  return std::clamp(ancho + 12, 48, 320);
}

int TablaVXA3::Top() const { return twips::fromPixels(y()); }
void TablaVXA3::setTop(int twips) { move(x(), twips::toPixels(twips)); }
int TablaVXA3::Left() const { return twips::fromPixels(x()); }
void TablaVXA3::setLeft(int twips) {
  move(twips::toPixels(twips), y());
  // The free width is counted from x, so moving sideways changes what fits.
  ajusta();
}
int TablaVXA3::Width() const { return twips::fromPixels(width()); }
// This size, like the one from setHeight, lasts until the next ajusta, which works out both again.
void TablaVXA3::setWidth(int twips) { resize(std::max(1, twips::toPixels(twips)), height()); }
int TablaVXA3::Height() const { return twips::fromPixels(height()); }
void TablaVXA3::setHeight(int twips) { resize(width(), std::max(1, twips::toPixels(twips))); }

void TablaVXA3::setVisible(bool visible) {
  // isHidden is the grid's own state, whether or not its window is on screen yet, so the
  // neighbours are told only when that state really changes.
  const bool antes = !isHidden();
  QWidget::setVisible(visible);
  if (visible) ajusta();
  if (antes != visible) avisaVecinas();
}

void TablaVXA3::vigilaPadre() {
  QWidget* padre = parentWidget();
  if (padre == padreVigilado_) return;
  // The old parent is released first, so a grid moved elsewhere stops reacting to it.
  if (padreVigilado_) padreVigilado_->removeEventFilter(this);
  padreVigilado_ = padre;
  if (padre) padre->installEventFilter(this);
}

void TablaVXA3::cabeceraLegible() {
  // The headings are drawn on the button colour the window around gives (the theme windows'
  // dark green): their text takes a colour that reads on it. Only that role is set, so the
  // background still follows the window.
  QHeaderView* hh = vista_->horizontalHeader();
  const QPalette actual = hh->palette();
  const QColor texto = legible::keepOrFix(actual.color(QPalette::ButtonText), actual.color(QPalette::Button));
  // Leaving a readable colour alone also spares the header a palette change on each fit.
  if (texto == actual.color(QPalette::ButtonText)) return;
  QPalette solo;
  solo.setColor(QPalette::ButtonText, texto);
  hh->setPalette(solo);
}

int TablaVXA3::limiteInferior(QWidget* padre, int ancho) const {
  // The next control below this grid (one that shares some of its width) ends its room; else the
  // window's bottom.
  int limite = padre->height();
  for (QObject* o : padre->children()) {
    auto* otro = qobject_cast<QWidget*>(o);
    if (!otro || otro == this || otro->isWindow() || otro->isHidden()) continue;
    // A control that starts at or above this top, or lies wholly to one side, sets no limit: for a
    // grid at x 10 and ancho 200, one at x 210 is ignored. ancho is the width being worked out,
    // which the grid may not have yet.
    if (otro->y() <= y() || otro->x() >= x() + ancho || otro->x() + otro->width() <= x()) continue;
    limite = std::min(limite, otro->y());
  }
  return limite;
}

bool TablaVXA3::columnaDeTexto(int c) const {
  // The first column counts as labels whatever its type.
  if (c == 0) return true;
  for (const cColumna* col : columnas_)
    if (col->NumCabecera == c) return modelo_->esTexto(c);
  return false;
}

int TablaVXA3::anchoTexto(int c) const {
  // The cached widths hold for one font and one set of columns; a change of either empties them.
  // setTextMatrix and CargaDatos clear entries as well.
  if (vista_->font() != fuenteTexto_ || anchoTexto_.size() != Cols()) {
    fuenteTexto_ = vista_->font();
    anchoTexto_.fill(-1, Cols());
  }
  if (anchoTexto_[c] >= 0) return anchoTexto_[c];
  const QFontMetrics fm(fuenteTexto_);
  const int n = std::min(NumRegistros(), kFilasTexto);
  int ancho = 0;
  for (int f = 0; f < n; ++f) ancho = std::max(ancho, fm.horizontalAdvance(modelo_->texto(f, c)));
  anchoTexto_[c] = ancho + 12;
  return anchoTexto_[c];
}

void TablaVXA3::anchosDeTexto(int sobrante) {
  // Columns of labels whose texts are cut take the width they need, left to right, as far as the
  // room right of the grid allows (sobrante < 0: no limit known).
  for (int c = 0; c < Cols(); ++c) {
    if (vista_->isColumnHidden(c) || !columnaDeTexto(c)) continue;
    // Each fit starts from the given width, not the current one, so a column widened earlier
    // shrinks back when the room does. With 50 pixels spare, a column lacking 30 gets them all and
    // the next, lacking 40, gets 20.
    const int dado = anchoDado_.value(c, vista_->columnWidth(c));
    int ancho = dado;
    const int falta = anchoTexto(c) - dado;
    if (falta > 0) ancho += sobrante < 0 ? falta : std::min(falta, sobrante);
    if (sobrante >= 0) sobrante -= ancho - dado;
    if (vista_->columnWidth(c) != ancho) vista_->setColumnWidth(c, ancho);
  }
}

void TablaVXA3::ajusta() {
  // The resizes below come back here through sectionResized; without this guard they would
  // recurse.
  if (ajustando_) return;
  ajustando_ = true;
  vigilaPadre();
  cabeceraLegible();
  QHeaderView* hh = vista_->horizontalHeader();
  const int registros = NumRegistros();
  const int altoFila = vista_->verticalHeader()->defaultSectionSize();
  const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int marco = vista_->frameWidth() * 2;
  QWidget* padre = parentWidget();
  // Until the parent is visible and wider than 50 pixels, its size is not used as a limit.
  const bool padreListo = padre && padre->isVisible() && padre->width() > 50;

  // The fewest rows on show: n (all of them when fewer); 0 asks for every row.
  const int minimo = ajuste_ > 0 ? std::min<int>(ajuste_, registros) : std::min(1, registros);
  int libreAncho = -1;
  if (padreListo && padre->width() - x() > 50) libreAncho = padre->width() - x();

  // Widths first (with the vertical bar that the fewest rows would need), then the rows.
  const int dados = [&] {
    int suma = 0;
    for (int c = 0; c < Cols(); ++c)
      if (!vista_->isColumnHidden(c)) suma += anchoDado_.value(c, vista_->columnWidth(c));
    return suma;
  }();
  const int barraMinima = minimo < registros ? barra : 0;
  anchosDeTexto(libreAncho < 0 ? -1 : std::max(0, libreAncho - dados - marco - barraMinima));

  // Headings wrap on up to four lines within their column.
  const QFontMetrics fm(hh->font());
  int altoCab = fm.height();
  for (int c = 0; c < Cols(); ++c) {
    if (vista_->isColumnHidden(c)) continue;
    const int w = std::max(1, vista_->columnWidth(c) - 6);
    const QRect r =
        fm.boundingRect(QRect(0, 0, w, 10000), Qt::AlignCenter | Qt::TextWordWrap, modelo_->cabecera(c));
    altoCab = std::max(altoCab, std::min(r.height(), fm.lineSpacing() * kLineasCabecera));
  }
  altoCab += 8;
  hh->setFixedHeight(altoCab);

  // Every row while the room down to the next grid (or the window's bottom) allows; the minimum
  // always. Without a window to measure, the minimum (every row for 0).
  int visibles = ajuste_ > 0 && !padreListo ? minimo : registros;
  int ancho = 0;
  bool barraH = false;
  int altoTitulo = 0;
  // Rows and width depend on each other: fewer rows bring the vertical bar, which widens the grid
  // and may bring the horizontal bar or change the title's height, and that alters the rows that
  // fit. The second pass repeats the sum with the first one's row count.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    const bool barraV = visibles < registros;
    ancho = hh->length() + marco + (barraV ? barra : 0);
    barraH = libreAncho > 0 && ancho > libreAncho;
    if (barraH) ancho = libreAncho;
    ancho = std::max(ancho, 40);
    altoTitulo = etiquetaTitulo_->isVisibleTo(this) ? etiquetaTitulo_->heightForWidth(ancho) : 0;
    if (!padreListo) break;
    const int fijo = altoTitulo + altoCab + marco + (barraH ? barra : 0);
    // With the limit at 500, y at 100, 60 fixed pixels and rows of 20, 17 rows fit: 100 records
    // show 17, and 10 records show all 10.
    const int caben = (limiteInferior(padre, ancho) - y() - fijo) / altoFila;
    visibles = std::clamp(caben, minimo, registros);
  }
  // An empty table keeps the height of one row.
  const int alto = altoTitulo + altoCab + std::max(visibles, 1) * altoFila + marco + (barraH ? barra : 0);
  vista_->setHorizontalScrollBarPolicy(barraH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  resize(ancho, alto);
  ajustando_ = false;
}

void TablaVXA3::avisaVecinas() {
  // A grid shown, hidden or moved changes the room of the grids above it at once (other controls
  // tell through the window's LayoutRequest).
  QWidget* padre = parentWidget();
  if (!padre) return;
  for (QObject* o : padre->children())
    if (auto* otra = qobject_cast<TablaVXA3*>(o); otra && otra != this && !otra->isHidden()) otra->ajusta();
}

void TablaVXA3::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  avisaVecinas();
}

void TablaVXA3::seleccionaFila(int filaGrid) {
  // Stored before the signal, so a handler can read the selected row.
  filaSeleccionada_ = filaGrid;
  emit SeleccionaFila();
}

bool TablaVXA3::eventFilter(QObject* watched, QEvent* event) {
  // The parent's events are only watched; returning false lets them go on to it.
  if (watched == padreVigilado_) {
    // LayoutRequest: a control of the window was shown or hidden.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
        event->type() == QEvent::LayoutRequest)
      ajusta();
    return false;
  }
  if (watched == vista_ && event->type() == QEvent::KeyPress) {
    // Set before the view handles the key, so it is in place when currentRowChanged follows.
    porTeclado_ = true;
    return false;
  }
  const bool enCeldas = watched == vista_->viewport();
  const bool enCabecera = watched == vista_->horizontalHeader()->viewport();
  if ((enCeldas || enCabecera) && event->type() == QEvent::MouseButtonPress) {
    // Cancels a key press that changed no row, so the row change this click causes is not taken
    // for one made by keyboard.
    porTeclado_ = false;
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint p = static_cast<QWidget*>(watched)->mapTo(this, me->position().toPoint());
    int boton = mouseButtonCode(me->button());
    int mayus = shiftStateCode(me->modifiers());
    float x = static_cast<float>(twips::fromPixels(p.x()));
    float y = static_cast<float>(twips::fromPixels(p.y()));
    // 0 stands for the heading and -1 for the empty space around the cells, which selects nothing.
    int fila = 0;
    if (enCeldas) {
      const QModelIndex i = vista_->indexAt(me->position().toPoint());
      fila = i.isValid() ? i.row() + 1 : -1;
    }
    // A handler may delete the grid. The QPointer then turns null, and returning true keeps the
    // event from going on to a viewport that no longer exists.
    QPointer<TablaVXA3> yo(this);
    emit PulsaRaton(boton, mayus, x, y);
    if (!yo) return true;
    // PulsaRaton goes out first, for any button; the left one then selects, also on the heading,
    // which reports row 0. The press still reaches the view, which moves its own highlight.
    if (me->button() == Qt::LeftButton && fila >= 0) seleccionaFila(fila);
    return false;
  }
  return QWidget::eventFilter(watched, event);
}
