#pragma once

// The plot criteria of the auxiliary database and the plot columns and code lists behind them.
// The morphological criteria are listed in ascending order of their names, because the plot
// query finds the code list of a coded criterion by its position in that order.

#include <QString>
#include <QStringList>
#include <QVector>

namespace muestra {

struct CriterioMorfologico {
  QString valor;               // shown name (CriterioMorf.Valor)
  QString columna;             // field of Parcela (CriterioMorf.Abreviatura is "Parcela." + columna)
  int tabla = 0;               // code list of PCDetTabla; 0: a numeric criterion
  QStringList valores;         // the list's names, codes "1", "2", ...
  int minimo = 0, maximo = 0;  // range of a numeric criterion
};

struct CriterioParcela {
  QString criterio;     // shown name (Criterio.Criterio)
  QString abreviatura;  // SQL expression on the plot query's tables
};

const QVector<CriterioMorfologico>& criteriosMorfologicos();
const QVector<CriterioParcela>& criteriosParcela();
// Comparison operators of Comparacion, in table order.
const QStringList& operadores();

}  // namespace muestra
