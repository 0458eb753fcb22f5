#pragma once

// The criteria of the polygon selection as the user has them in force, the readable sentence they
// make and the query they run. Values reach the SQL only as bound parameters; an operator that is
// not one of the six of the lists makes no condition.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

struct CriteriosRecintos {
  std::optional<QString> estrato;  // the stratum text ("01")
  std::optional<QString> especie;  // scientific name, for the sentence
  int codigoEspecie = 0;           // DescEspecie.Especie as a number (21 for "021")
  QString operOcupacion;           // selected operator, empty when none
  QString ocupacion;               // as typed, tenths
  std::optional<int> estado;       // code of list 17
  QString operFcc;
  QString fcc;  // as typed, percent
};

// "=", ">", ">=", "<", "<=", "<>", the order of both operator lists.
const QStringList& OperadoresRecintos();

// "Consulta: Recintos " and one piece per criterion joined by " y "; "Consulta: " with none.
QString FraseConsulta(const CriteriosRecintos& c);

struct SqlRecintos {
  QString sql;
  QVariantList valores;
  int condiciones = 0;
};
// The search: the fixed SELECT with the conditions in force; without any condition every polygon.
SqlRecintos ConsultaRecintosSql(const CriteriosRecintos& c);

// The polygon code of a grid cell ("12.345", "12,345", "12 345"), read from its digits alone so
// that no regional separator changes it; empty when the cell holds no digit.
QString CodigoDeCelda(const QString& celda);

// The area line's figure: square metres rounded to whole metres (halves to even), in hectares with
// two decimals, thousands grouped, and a 0 before the separator under one hectare ("0,45").
QString TextoHectareas(double metrosCuadrados);
