#pragma once

// The criteria of the plot selection as one Spanish sentence and as one SQL condition. Both come
// from the same reading of the chosen criteria (Lee), so a part the condition leaves out is left
// out of the sentence too. Values typed or chosen by the user reach the SQL only as bound "?"
// parameters; expressions, comparisons and stored codes come only from the auxiliary and code
// lists given here.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace CriteriosParcelas {

// What the criteria controls hold; a combo text that is empty or a single blank is not chosen.
struct Criterios {
  QString especie;
  bool cientifico = true;  // species named by the scientific name, else by the common one
  QString criterio, comparacion1, valor;
  QString criterioMorf, comparacion2;
  bool morfNumerica = false;  // the number box of the morphological value is the visible one
  QString valorMorf;          // the chosen label, or the typed number
};

struct CriterioMorfologico {
  QString abreviatura;  // the SQL expression compared
  QString tabla;        // code table in PCDetTabla; "0" for a numeric criterion
};

// The lists the criteria are checked against, read once from the databases.
struct Listas {
  QHash<QString, QString> especiesCientifico;  // name -> species code
  QHash<QString, QString> especiesVulgar;
  QHash<QString, QString> criterios;                  // Criterio -> Abreviatura
  QStringList comparaciones;                          // Comparacion.Abreviatura
  QHash<QString, CriterioMorfologico> criteriosMorf;  // Valor -> expression and code table
  QHash<QString, QHash<QString, QString>> codigos;    // code table -> label -> stored code
};

// An SQL condition with its parameters, in the order of their "?".
struct Condicion {
  QString texto;
  QVariantList valores;
  bool vacia() const { return texto.isEmpty(); }
  bool operator==(const Condicion& o) const { return texto == o.texto && valores == o.valores; }
};

// Why the criteria cannot be turned into a query; Ninguno when they can.
enum class Fallo {
  Ninguno,
  Especie,
  Criterio,
  Comparacion1,
  Valor,
  CriterioMorf,
  Comparacion2,
  ValorMorf,
  NumeroMorf
};

struct Resultado {
  Condicion condicion;
  Fallo fallo = Fallo::Ninguno;
  QString mensaje;  // the text shown to the user for a refusal
};

// True when a combo text counts as chosen.
bool Elegido(const QString& texto);

// The condition of the criteria: empty, or "(" parts joined by " AND " ")" in the order species,
// criterion, morphological criterion. A part is written when all its pieces are given; a given
// part that does not match its lists (a name, comparison or label that is not an entry, a value
// that is not a number in the user's format) refuses the whole query.
Resultado ConstruyeCondicion(const Criterios& c, const Listas& l);

// "PARCELAS con ESPECIE = " the species or "TODAS", then " y " criterion, comparison and value for
// each of the two criteria that the condition would write.
QString DescribeConsulta(const Criterios& c, const Listas& l);

}  // namespace CriteriosParcelas
