/*
 * Serves a recordset's rows to a table view through a list of columns, each pointing at the data
 * field it shows. carga replaces rows, columns and headings in one reset. Texts and colours set
 * afterwards go into hashes keyed by row and column and win over the data; they belong to the
 * loaded rows, so the next carga drops them, while the background colour stays.
 */
#include "platform/grid/ModeloTabla.h"

namespace {

// Decides which columns may use a mask and which show a dash for null.
bool esNumerico(ado::DataType t) {
  switch (t) {
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adTinyInt:
    case ado::adUnsignedTinyInt:
    case ado::adBigInt:
    case ado::adNumeric: return true;
    default: return false;
  }
}

Qt::Alignment alineacionQt(int codigo) {
  switch (codigo) {
    case 4: return Qt::AlignCenter;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

void ModeloTabla::carga(const QVector<QVector<QVariant>>& filas, QVector<Columna> columnas,
                        QStringList cabeceras) {
  beginResetModel();
  filas_ = filas;
  columnas_ = std::move(columnas);
  for (Columna& c : columnas_) {
    // A text column with a format, or a numeric one with "@", skips the mask and goes through
    // ComoTexto.
    c.conMascara = esNumerico(c.tipo) && !c.formato.isEmpty() && c.formato != QLatin1String("@");
    if (c.conMascara) c.mascara = formato::Mascara::lee(c.formato);
  }
  cabeceras_ = std::move(cabeceras);
  textos_.clear();
  colores_.clear();
  // Taken once per load, so cells drawn at different moments use the same separators.
  sep_ = formato::Separadores::actuales();
  endResetModel();
}

int ModeloTabla::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloTabla::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columnas_.size());
}

QString ModeloTabla::texto(int fila, int col) const {
  if (!textos_.isEmpty()) {
    // A text that was set wins even when it is empty.
    auto it = textos_.constFind(clave(fila, col));
    if (it != textos_.constEnd()) return *it;
  }
  const Columna& c = columnas_[col];
  const QVariant& v = filas_[fila][c.campo];
  // Null is tested before the type, since toInt would turn a null boolean into 0 and show it as
  // "No".
  if (v.isNull()) return esNumerico(c.tipo) ? QStringLiteral("-") : QString();
  if (c.tipo == ado::adBoolean) return v.toInt() != 0 ? QStringLiteral("Sí") : QStringLiteral("No");
  if (c.conMascara) return formato::Numero(v.toDouble(), c.mascara, sep_);
  return formato::ComoTexto(v, sep_, c.tipo == ado::adSingle ? 7 : 15);
}

void ModeloTabla::setTexto(int fila, int col, const QString& texto) {
  // The key packs both numbers, with the column in the low 20 bits: row 3, column 2 gives 3145730.
  // The data itself is not changed, so valor still returns what the recordset read.
  textos_.insert(clave(fila, col), texto);
  const QModelIndex i = index(fila, col);
  emit dataChanged(i, i, {Qt::DisplayRole});
}

void ModeloTabla::setCabecera(int col, const QString& texto) {
  cabeceras_[col] = texto;
  emit headerDataChanged(Qt::Horizontal, col, col);
}

void ModeloTabla::setColorCelda(int fila, int col, const QColor& color) {
  colores_.insert(clave(fila, col), color);
  const QModelIndex i = index(fila, col);
  emit dataChanged(i, i, {Qt::BackgroundRole});
}

QColor ModeloTabla::colorCelda(int fila, int col) const { return colores_.value(clave(fila, col)); }

void ModeloTabla::setFondo(const QColor& fondo) {
  fondo_ = fondo;
  // The first column is a shade darker than the rest. data returns only that shade; the other
  // cells take their background from the view's palette, so the caller has to set the colour there
  // too.
  fondoPrimera_ = fondo.isValid() ? fondo.darker(110) : QColor();
  // Without rows there is no valid index to announce.
  if (!filas_.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant ModeloTabla::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return texto(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alineacionQt(columnas_[index.column()].alineacion));
    case Qt::BackgroundRole: {
      if (!colores_.isEmpty()) {
        // A cell's own colour goes before the first column's shade.
        auto it = colores_.constFind(clave(index.row(), index.column()));
        if (it != colores_.constEnd()) return *it;
      }
      if (index.column() == 0 && fondoPrimera_.isValid()) return fondoPrimera_;
      return {};
    }
    default: return {};
  }
}

QVariant ModeloTabla::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return cabeceras_.value(section);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter | Qt::TextWordWrap);
  return {};
}
