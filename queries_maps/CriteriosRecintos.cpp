/*
 * Turns the polygon criteria into the sentence for the user and into a SELECT with bound values,
 * and converts grid cells and areas to text. Sentence and query test the same criteria in the same
 * order and share one rule for the value boxes, so a box that lacks a value or a listed operator
 * is absent from both. Operators are the only criteria text joined into the SQL.
 */
#include "queries_maps/CriteriosRecintos.h"

#include <cmath>

#include "core/Validacion.h"
#include "platform/grid/formato_numero.h"

namespace {

bool operadorValido(const QString& op) { return OperadoresRecintos().contains(op); }

// A value box counts only with a value and an operator of the list.
bool comparacion(const QString& op, const QString& valor) { return !valor.isEmpty() && operadorValido(op); }

}  // namespace

const QStringList& OperadoresRecintos() {
  static const QStringList o = {QStringLiteral("="), QStringLiteral(">"),  QStringLiteral(">="),
                                QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("<>")};
  return o;
}

QString FraseConsulta(const CriteriosRecintos& c) {
  QStringList piezas;
  if (c.estrato) piezas << QStringLiteral(" con ESTRATO = ") + *c.estrato;
  if (c.especie) piezas << QStringLiteral(" con ESPECIE = ") + *c.especie;
  if (comparacion(c.operOcupacion, c.ocupacion))
    piezas << QStringLiteral(" con OCUPACIÓN ") + c.operOcupacion + c.ocupacion;
  if (c.estado)
    piezas << QStringLiteral(" con ESTADO = '") + QString::number(*c.estado) + QStringLiteral("'");
  if (comparacion(c.operFcc, c.fcc)) piezas << QStringLiteral(" con FCC ") + c.operFcc + c.fcc;
  // With no criterion in force only the prefix remains, without "Recintos".
  if (piezas.isEmpty()) return QStringLiteral("Consulta: ");
  return QStringLiteral("Consulta: Recintos ") + piezas.join(QStringLiteral(" y "));
}

SqlRecintos ConsultaRecintosSql(const CriteriosRecintos& c) {
  SqlRecintos r;
  QStringList condiciones;
  if (c.estrato) {
    condiciones << QStringLiteral("Estrato = ?");
    r.valores << *c.estrato;
  }
  if (c.especie) {
    condiciones << QStringLiteral("Esp1 = ?");
    // Padded with zeros to three digits, so 7 is bound as "007".
    r.valores << QStringLiteral("%1").arg(c.codigoEspecie, 3, 10, QLatin1Char('0'));
  }
  if (comparacion(c.operOcupacion, c.ocupacion)) {
    // Tenths, as O1 holds them, whatever the value.
    condiciones << QStringLiteral("O1 ") + c.operOcupacion + QStringLiteral(" ?");
    // toInt gives 0 for text that is not a whole number.
    r.valores << c.ocupacion.toInt();
  }
  if (c.estado) {
    condiciones << QStringLiteral("E1 = ?");
    // Bound as text, unlike occupancy and canopy cover, which are bound as integers.
    r.valores << QString::number(*c.estado);
  }
  if (comparacion(c.operFcc, c.fcc)) {
    condiciones << QStringLiteral("Fcc ") + c.operFcc + QStringLiteral(" ?");
    r.valores << c.fcc.toInt();
  }
  r.condiciones = static_cast<int>(condiciones.size());
  // The left join keeps polygons whose Esp1 has no entry in DescEspecie; their Especie is null.
  r.sql = QStringLiteral(
              "SELECT POLYGON as Recinto, Superficie, Estrato,DescEspecie.NOMBREVXA3 as Especie, O1 as "
              "Ocupación, E1 as Estado, Fcc ") +
          QStringLiteral("FROM Poligon left JOIN DescEspecie ON Poligon.Esp1 = DescEspecie.Especie ");
  // Without conditions there is no WHERE and every polygon is selected.
  if (!condiciones.isEmpty())
    r.sql += QStringLiteral("WHERE (") + condiciones.join(QStringLiteral(" And ")) + QStringLiteral(" )");
  return r;
}

QString CodigoDeCelda(const QString& celda) {
  QString digitos;
  // Keeps ASCII digits only: "1.234" gives "1234", and a cell without digits gives an empty text.
  for (const QChar ch : celda)
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digitos += ch;
  return digitos;
}

QString TextoHectareas(double metrosCuadrados) {
  // Rounds to whole square metres before converting: 12345.6 becomes 12346, then 1.2346 hectares,
  // shown with two decimals.
  const double redondeado = std::nearbyint(metrosCuadrados);
  return formato::Numero(redondeado / 10000.0, QStringLiteral("###,###,##0.00"), SeparadoresRegionales());
}
