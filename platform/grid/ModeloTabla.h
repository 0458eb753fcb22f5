#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QVector>

#include "platform/ado/ado.h"
#include "platform/grid/formato_numero.h"

// The rows of a TablaVXA3 grid. It holds the data rows as the recordset read them (shared, not
// copied) and turns a value into its text only when the cell is drawn or read, so a load costs no
// more than the columns it maps.
class ModeloTabla : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Columna {
    int campo = -1;  // index of the field in the data rows
    ado::DataType tipo = ado::adVarWChar;
    QString formato;
    int alineacion = 1;
    // Set by carga: the mask read once, and whether the column's numbers go through it.
    formato::Mascara mascara;
    bool conMascara = false;
  };

  using QAbstractTableModel::QAbstractTableModel;

  void carga(const QVector<QVector<QVariant>>& filas, QVector<Columna> columnas, QStringList cabeceras);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Text of a data row (0 = first data row) as shown.
  QString texto(int fila, int col) const;
  void setTexto(int fila, int col, const QString& texto);
  // The value of a data row's cell as the recordset read it.
  QVariant valor(int fila, int col) const { return filas_[fila][columnas_[col].campo]; }
  QString cabecera(int col) const { return cabeceras_.value(col); }
  void setCabecera(int col, const QString& texto);
  int alineacion(int col) const { return columnas_.value(col).alineacion; }
  bool esTexto(int col) const {
    const ado::DataType t = columnas_.value(col).tipo;
    return t == ado::adVarWChar || t == ado::adLongVarWChar;
  }

  void setColorCelda(int fila, int col, const QColor& color);
  QColor colorCelda(int fila, int col) const;
  void setFondo(const QColor& fondo);

 private:
  static qint64 clave(int fila, int col) { return (static_cast<qint64>(fila) << 20) | col; }

  QVector<QVector<QVariant>> filas_;
  QVector<Columna> columnas_;
  QStringList cabeceras_;
  QHash<qint64, QString> textos_;
  QHash<qint64, QColor> colores_;
  QColor fondo_;
  QColor fondoPrimera_;
  formato::Separadores sep_;
};
