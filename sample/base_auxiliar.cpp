/*
 * Writes a database of three lookup tables: comparison operators, plot criteria and morphological
 * criteria. The rows come from the shared lists in the criteria module, and one row buffer is
 * reused from table to table.
 */
#include "sample/base_datos.h"
#include "sample/bases.h"
#include "sample/criterios.h"

namespace muestra {

void escribeBaseAuxiliar(const QString& ruta) {
  BaseDatos bd(ruta);
  bd.creaTabla("Comparacion", {{"Abreviatura", "TEXT(2)"}, {"Descripcion", "TEXT(50)"}});
  const QStringList descripciones = {"igual a",   "mayor que",         "mayor o igual que",
                                     "menor que", "menor o igual que", "distinto de"};
  QVector<QVariantList> filas;
  // Pairs by position: descripciones must follow the order of operadores() and have an entry for
  // each operator.
  for (int i = 0; i < operadores().size(); ++i) filas.append({operadores()[i], descripciones[i]});
  bd.inserta("Comparacion", filas);

  bd.creaTabla("Criterio", {{"Criterio", "TEXT(100)"}, {"Abreviatura", "TEXT(100)"}});
  filas.clear();
  for (const CriterioParcela& c : criteriosParcela()) filas.append({c.criterio, c.abreviatura});
  bd.inserta("Criterio", filas);

  bd.creaTabla("CriterioMorf", {{"Valor", "TEXT(100)"}, {"Abreviatura", "TEXT(100)"}, {"Tabla", "TEXT(3)"}});
  filas.clear();
  // The prefix makes a qualified name of a column that escribeConsultas creates in Parcela from
  // this same list.
  for (const CriterioMorfologico& c : criteriosMorfologicos())
    filas.append({c.valor, "Parcela." + c.columna, QString::number(c.tabla)});
  bd.inserta("CriterioMorf", filas);
  bd.cierra();
}

}  // namespace muestra
