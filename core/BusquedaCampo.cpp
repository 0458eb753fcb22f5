/*
 * Turns a heading, an operator and a typed value into a WHERE clause with one bound parameter.
 * Construye finds the column through Columna, checks the operator against the list its caller
 * passes, converts the value and only then writes the condition. The first check that fails sets
 * fallo and returns with the condition still empty.
 */
#include "core/BusquedaCampo.h"

#include "core/Globales.h"
#include "core/Procedimientos.h"
#include "core/Validacion.h"
#include "platform/ado/ado.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/grid/cColumna.h"
#include "platform/grid/formato_numero.h"

namespace BusquedaCampo {

QStringList Operadores(int tipo) {
  if (tipo != kNumero) return {QStringLiteral("="), QStringLiteral("<>")};
  ado::Recordset rs;
  AbreRecordset(Globales::ConexionAuxiliar, rs, QStringLiteral("SELECT Abreviatura FROM Comparacion"));
  QStringList operadores;
  for (const auto& fila : rs.rows())
    if (!fila.value(0).isNull()) operadores << fila.value(0).toString();
  rs.close();
  return operadores;
}

const cColumna* Columna(const TablaVXA3* rejilla, const QString& cabecera, int tipo) {
  if (!rejilla) return nullptr;
  const cColumna* primera = nullptr;
  for (const cColumna* c : *rejilla) {
    if (c->TituloCabecera != cabecera) continue;
    // For a number field, a match with another NumCabecera is only remembered while the search
    // goes on for one with -1.
    if (tipo != kNumero || c->NumCabecera == -1) return c;
    // A number field listed only with its grid column is still that field.
    if (!primera) primera = c;
  }
  return primera;
}

std::optional<double> LeeNumero(const QString& texto) {
  return formato::LeeNumero(texto.trimmed(), SeparadoresRegionales());
}

Filtro Construye(const TablaVXA3* rejilla, const QString& cabecera, int tipo, const QString& operador,
                 const QString& valor, const QStringList& ofrecidos, const QString& tabla) {
  Filtro f;
  const cColumna* columna = Columna(rejilla, cabecera, tipo);
  if (!columna || columna->NomCampo.isEmpty()) {
    f.fallo = Fallo::Campo;
    return f;
  }
  if (operador.isEmpty() || !ofrecidos.contains(operador)) {
    f.fallo = Fallo::Operador;
    return f;
  }
  QVariant v;
  if (tipo == kNumero) {
    const std::optional<double> n = LeeNumero(valor);
    if (!n) {
      f.fallo = Fallo::Valor;
      return f;
    }
    v = *n;
  } else {
    if (valor.isEmpty()) {
      f.fallo = Fallo::Valor;
      return f;
    }
    v = valor;
  }
  QString campo = QStringLiteral("[") + columna->NomCampo + QStringLiteral("]");
  if (!tabla.isEmpty()) campo = QStringLiteral("[") + tabla + QStringLiteral("].") + campo;
  // With tabla Viveros, field Superficie, operator >= and 12.5 read from the text, this gives
  // WHERE [Viveros].[Superficie] >= ? and the single value 12.5.
  f.condicion = QStringLiteral("WHERE ") + campo + u' ' + operador + QStringLiteral(" ?");
  f.valores = {v};
  return f;
}

bool ExisteTabla(const QString& codTabla) {
  // Without a connection the answer is false, not an error.
  return Globales::ConexionBD && Globales::ConexionBD->tableExists(codTabla);
}

}  // namespace BusquedaCampo
