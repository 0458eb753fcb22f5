#pragma once

// The search by one field of the infrastructure tables, shared by the infrastructure window's
// search frame and the other-information query: which operators a field offers, which grid column
// a heading names, and the condition with its value bound as a parameter. The field list and the
// value list come from RellenaCamposConsulta and RellenaValoresCampo (core/CargaTabla.h); their
// item data is the field kind below.
//
// What the callers rely on:
// - An operator reaches the SQL only when it is one of the entries the list offered (Operadores);
//   the list is not typed into, and anything else builds no condition.
// - The value never becomes SQL text: a text is bound as typed (apostrophes included), a number is
//   read with the user's separators (Globales::SeparadorDecimal, SeparadorMiles) and bound as a
//   double, so "12,5" compares as 12.5.
// - Table codes are matched ignoring letter case ("Areasrecreat" is the table "AreasRecreat"):
//   SQL names do so, the metadata columns compare with the JET collation, and ExisteTabla below.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class TablaVXA3;
class cColumna;

namespace BusquedaCampo {

// Item data of the field list.
inline constexpr int kTexto = 0;
inline constexpr int kNumero = 1;

// "=" and "<>" for a text field; for a number field the column Abreviatura of the table
// Comparacion of Globales::ConexionAuxiliar, in the query's order, Nulls left out. Errors raised
// again (RunTimeError).
QStringList Operadores(int tipo);

// The grid column the heading names, or nullptr: for a number field the first with that heading
// and NumCabecera -1 (the raw field beside the formatted column), else the first with that heading
// whatever its NumCabecera; for a text field the first with that heading.
const cColumna* Columna(const TablaVXA3* rejilla, const QString& cabecera, int tipo);

// A typed number under the user's regional separators (blanks around allowed); none when the text
// is not a number.
std::optional<double> LeeNumero(const QString& texto);

enum class Fallo {
  Ninguno,
  Campo,     // no column has the heading
  Operador,  // not one of the operators offered
  Valor,     // empty, or a number field's text that is not a number
};

struct Filtro {
  QString condicion;     // "WHERE [Superficie] >= ?"; the field qualified by the table when asked
  QVariantList valores;  // the one value, bound to the "?"
  Fallo fallo = Fallo::Ninguno;
};

// The condition on the field of the heading. ofrecidos: the operators the list holds (Operadores);
// tabla non-empty qualifies the field ("[Viveros].[Superficie]") for a query over a join.
Filtro Construye(const TablaVXA3* rejilla, const QString& cabecera, int tipo, const QString& operador,
                 const QString& valor, const QStringList& ofrecidos, const QString& tabla = {});

// Whether the province database (Globales::ConexionBD) holds the table, letter case ignored.
bool ExisteTabla(const QString& codTabla);

}  // namespace BusquedaCampo
