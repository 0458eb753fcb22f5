/*
 * Keeps a grid of texts in a FlexModelo and shows it through a QTableView, whose header draws row
 * 0 when there are fixed rows. Changes of shape go into the model's public fields and then through
 * refresh, which resets the model and reapplies the widths, or just marks the grid dirty while
 * redraw is off. Turning redraw on does the postponed reset. Row numbers here include the heading
 * row while the view's rows start after it, so headerRows is the offset between the two.
 */
#include "platform/flexgrid/FlexGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/base/mouse_codes.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/flexgrid/FlexModelo.h"

namespace {

// Reported and applied for a column whose stored width is -1; 960 twips are two thirds of an inch.
constexpr int kDefaultWidthTwips = 960;

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent) {
  modelo_ = new FlexModelo(this);
  vista_ = new QTableView(this);
  vista_->setObjectName(QStringLiteral("vista"));
  vista_->setModel(modelo_);
  vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista_->setSelectionMode(QAbstractItemView::SingleSelection);
  vista_->verticalHeader()->hide();
  vista_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  vista_->verticalHeader()->setDefaultSectionSize(16);
  vista_->horizontalHeader()->setSectionsClickable(false);
  vista_->horizontalHeader()->setHighlightSections(false);
  vista_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
  // Mouse presses arrive at the viewports, not at this widget, so both need the filter for
  // MouseDown to cover cells and headings.
  vista_->viewport()->installEventFilter(this);
  vista_->horizontalHeader()->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(vista_);
  // Both calls reach the model and the view through refresh, so they must come after the two
  // exist.
  setCols(2);
  setRows(2);
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const { return static_cast<int>(modelo_->cells.size()); }

void FlexGrid::setRows(int rows) {
  if (rows < 0)
    throw RunTimeError(30009, QStringLiteral("FlexGrid"), QStringLiteral("Valor de fila no válido"));
  // There can't be more fixed rows than rows: setRows(0) takes the heading away, and growing again
  // later does not bring it back.
  if (rows < fixedRows_) fixedRows_ = rows;
  modelo_->cells.resize(rows);
  // Rows added by resize have no cells yet. Each row must hold exactly cols texts, because
  // TextMatrix indexes it after checking against Cols alone.
  for (auto& r : modelo_->cells) r.resize(modelo_->cols);
  // The current row falls back to the last one left. With no rows it is 0, and Text then throws
  // 381.
  if (row_ >= rows) row_ = std::max(0, rows - 1);
  modelo_->fixedRows = fixedRows_;
  modelo_->headerRows = fixedRows_ > 0 ? 1 : 0;
  refresh();
}

int FlexGrid::Cols() const { return modelo_->cols; }

void FlexGrid::setCols(int cols) {
  if (cols < 0)
    throw RunTimeError(30010, QStringLiteral("FlexGrid"), QStringLiteral("Valor de columna no válido"));
  if (cols < fixedCols_) fixedCols_ = cols;
  modelo_->cols = cols;
  for (auto& r : modelo_->cells) r.resize(cols);
  // New columns start with the default width and general alignment; the others keep theirs.
  widths_.resize(cols, -1);
  alignments_.resize(cols, flexAlignGeneral);
  // The model has its own list of alignments, so each change has to be handed over.
  modelo_->alignments = alignments_;
  modelo_->fixedCols = fixedCols_;
  if (col_ >= cols) col_ = std::max(0, cols - 1);
  refresh();
}

void FlexGrid::setFixedRows(int n) {
  if (n < 0 || n > Rows())
    throw RunTimeError(30009, QStringLiteral("FlexGrid"), QStringLiteral("Valor de fila no válido"));
  fixedRows_ = n;
  modelo_->fixedRows = n;
  // The header takes one row at most. With n = 3, rows 1 and 2 stay among the scrolling rows and
  // get the heading background from the model.
  modelo_->headerRows = n > 0 ? 1 : 0;
  vista_->horizontalHeader()->setVisible(n > 0);
  refresh();
}

void FlexGrid::setFixedCols(int n) {
  if (n < 0 || n > Cols())
    throw RunTimeError(30010, QStringLiteral("FlexGrid"), QStringLiteral("Valor de columna no válido"));
  fixedCols_ = n;
  modelo_->fixedCols = n;
  refresh();
}

void FlexGrid::checkCell(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
    throw RunTimeError(381, QStringLiteral("FlexGrid"), QStringLiteral("Subíndice fuera del intervalo"));
}

QString FlexGrid::TextMatrix(int row, int col) const {
  checkCell(row, col);
  return modelo_->cells[row][col];
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  checkCell(row, col);
  modelo_->cells[row][col] = text;
  // A text changes neither counts nor widths, so announcing one cell is enough and no reset is
  // needed.
  if (redraw_)
    modelo_->cellChanged(row, col);
  else
    dirty_ = true;
}

void FlexGrid::AddItem(const QString& item) {
  QVector<QString> row(modelo_->cols);
  const QStringList parts = item.split(QLatin1Char('\t'));
  // Surplus texts are dropped and missing ones leave empty cells: three texts in a two-column grid
  // keep the first two.
  for (int c = 0; c < modelo_->cols && c < parts.size(); ++c) row[c] = parts[c];
  // appendRow announces a single new row, so the view keeps its selection and scroll position. It
  // counts the row among those below the header, which holds only once the header's own row
  // exists; otherwise the model is reset.
  if (redraw_ && Rows() >= modelo_->headerRows) {
    modelo_->appendRow(std::move(row));
  } else {
    modelo_->cells.append(std::move(row));
    refresh();
  }
}

void FlexGrid::Clear() {
  for (auto& r : modelo_->cells)
    for (auto& c : r) c.clear();
  refresh();
}

void FlexGrid::setRow(int row) {
  if (row < 0 || row >= Rows())
    throw RunTimeError(30009, QStringLiteral("FlexGrid"), QStringLiteral("Valor de fila no válido"));
  row_ = row;
  rowSel_ = row;
}

void FlexGrid::setCol(int col) {
  if (col < 0 || col >= Cols())
    throw RunTimeError(30010, QStringLiteral("FlexGrid"), QStringLiteral("Valor de columna no válido"));
  col_ = col;
}

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= Cols())
    throw RunTimeError(381, QStringLiteral("FlexGrid"), QStringLiteral("Subíndice fuera del intervalo"));
  return widths_[col] < 0 ? kDefaultWidthTwips : widths_[col];
}

void FlexGrid::setColWidth(int col, int twips) {
  if (col < 0 || col >= Cols())
    throw RunTimeError(381, QStringLiteral("FlexGrid"), QStringLiteral("Subíndice fuera del intervalo"));
  // Every negative width is stored as -1. With redraw off nothing more is needed, as
  // setRedraw(true) runs applyWidths even when the grid is not dirty.
  widths_[col] = twips < 0 ? -1 : twips;
  if (redraw_) applyWidths();
}

int FlexGrid::ColAlignment(int col) const {
  if (col < 0 || col >= Cols())
    throw RunTimeError(381, QStringLiteral("FlexGrid"), QStringLiteral("Subíndice fuera del intervalo"));
  return alignments_[col];
}

void FlexGrid::setColAlignment(int col, int alignment) {
  if (col < 0 || col >= Cols())
    throw RunTimeError(381, QStringLiteral("FlexGrid"), QStringLiteral("Subíndice fuera del intervalo"));
  alignments_[col] = alignment;
  modelo_->alignments = alignments_;
  refresh();
}

void FlexGrid::setRedraw(bool on) {
  redraw_ = on;
  if (on) {
    // The reset goes before the widths, because the header has sections for new columns only after
    // the model has announced them.
    if (dirty_) modelo_->reset();
    dirty_ = false;
    applyWidths();
  }
}

void FlexGrid::refresh() {
  if (redraw_) {
    modelo_->reset();
    applyWidths();
  } else {
    dirty_ = true;
  }
}

void FlexGrid::applyWidths() {
  QHeaderView* h = vista_->horizontalHeader();
  for (int c = 0; c < Cols(); ++c) {
    const int twips = ColWidth(c);
    vista_->setColumnHidden(c, twips == 0);
    // A hidden column is not resized, and a positive width below one pixel still gets one, so it
    // stays visible.
    if (twips > 0) h->resizeSection(c, std::max(1, twips::toPixels(twips)));
  }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == vista_->viewport() || watched == vista_->horizontalHeader()->viewport())) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (watched == vista_->viewport()) {
      const QModelIndex i = vista_->indexAt(me->position().toPoint());
      if (i.isValid()) {
        // With a heading, view row 0 is grid row 1. The position is stored before the signal, so a
        // MouseDown handler can already read the pressed cell; a press on the heading or on empty
        // space leaves it as it was.
        row_ = rowSel_ = i.row() + modelo_->headerRows;
        col_ = i.column();
      }
    }
    const QPoint p = static_cast<QWidget*>(watched)->mapTo(this, me->position().toPoint());
    // The signal passes its arguments by reference, so they need variables; what a handler writes
    // into them is not used.
    int button = mouseButtonCode(me->button());
    int shift = shiftStateCode(me->modifiers());
    float x = static_cast<float>(twips::fromPixels(p.x()));
    float y = static_cast<float>(twips::fromPixels(p.y()));
    emit MouseDown(button, shift, x, y);
  }
  return QWidget::eventFilter(watched, event);
}
