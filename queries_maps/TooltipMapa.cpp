/*
 * Turns the point under the pointer, and the feature found there if there is one, into one line of
 * text. Texto leads: without a feature it writes only the coordinates and asks the database
 * nothing; with one, NombreElemento looks the label up through a bound query and TextoHectareas
 * adds the area. No state is kept here between calls, so each hover over a feature runs its query
 * again.
 */
#include "queries_maps/TooltipMapa.h"

#include <QLocale>
#include <cmath>

#include "platform/base/run_time_error.h"

namespace TooltipMapa {

namespace {
QString entero(double v) { return QString::number(static_cast<long long>(std::nearbyint(v))); }

// Whole numbers lose their decimals, so 12.0 reads "12" while 12.5 stays "12.5". The bound keeps
// the cast within the range of long long.
QString numero(double v) {
  if (v == std::floor(v) && std::abs(v) < 1e15) return QString::number(static_cast<long long>(v));
  return QString::number(v, 'g', 15);
}
}  // namespace

QString TextoCoordenadas(double xm, double ym) {
  return QStringLiteral(" X = ") + entero(xm) + QStringLiteral(", Y = ") + entero(ym) +
         QStringLiteral(" (m)");
}

QString TextoHectareas(double superficieM2) {
  // Tenths of a hectare, halves to even.
  const long long decimas = static_cast<long long>(std::nearbyint(superficieM2 / 1000.0));
  // 123456 m2 gives 123 tenths and so "12" plus the decimal 3; 120000 m2 gives 120 tenths and
  // plain "12".
  QString texto = QString::number(decimas / 10);
  if (decimas % 10 != 0) texto += QLocale().decimalPoint() + QString::number(std::llabs(decimas % 10));
  // Integer division drops the sign when the whole part is zero: -3 tenths would read "0,3"
  // without this.
  if (decimas < 0 && decimas / 10 == 0) texto.prepend(QLatin1Char('-'));
  return texto;
}

double Val(const QString& texto) {
  QString t;
  for (QChar c : texto)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) t += c;
  // Blanks are already gone, even those between digits, so "1 2a" reads as 12. A second point ends
  // the number: "1.5.2" gives 1.5.
  int i = 0;
  QString n;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) n += t[i++];
  bool punto = false;
  for (; i < t.size(); ++i) {
    if (t[i].isDigit()) {
      n += t[i];
    } else if (t[i] == QLatin1Char('.') && !punto) {
      punto = true;
      n += t[i];
    } else {
      break;
    }
  }
  bool ok = false;
  const double v = n.toDouble(&ok);
  return ok ? v : 0.0;
}

void Prepara(Tema tema, const ado::ConnectionPtr& conexion) {
  if (!conexion) return;
  if (tema == Tema::Municipios)
    conexion->indexColumn(QStringLiteral("Municipios"), QStringLiteral("CODIGO"));
  else
    conexion->indexColumn(QStringLiteral("Poligon"), QStringLiteral("POLYGON"));
}

QString NombreElemento(Tema tema, const xgeo::Feature& f, const ado::ConnectionPtr& conexion,
                       const QString& codigoProvincia) {
  const QString etiqueta = f.ContenidoEtiq();
  QString sql;
  QVariantList params;
  if (tema == Tema::Municipios) {
    // A label shorter than three characters is the municipality's number alone ("7" is 41007).
    const QString cola = etiqueta.right(3).rightJustified(3, QLatin1Char('0'));
    // An empty label has to be refused by itself, because its padded form "000" would pass the
    // digit test.
    bool ok = !etiqueta.isEmpty();
    for (QChar c : cola) ok = ok && c.isDigit();
    if (!ok) throw RunTimeError(13, QStringLiteral("TooltipMapa"), QStringLiteral("No coinciden los tipos"));
    // The whole code: "like '%7'" would also name 17, 27, ... 107.
    sql = QStringLiteral("select MUNICIPIO from Municipios where CODIGO = ?");
    params << codigoProvincia + cola;
  } else {
    sql = QStringLiteral("select POLYGON from Poligon where POLYGON = ?");
    params << Val(etiqueta);
  }
  if (!conexion)
    throw RunTimeError(3704, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("No se permite la operación si el objeto está cerrado."));
  // Asked at every mouse move: the look-up column gets an index once.
  Prepara(tema, conexion);
  // A row with a null name gives an empty name; only a missing row falls back to the label's
  // number.
  ado::Recordset rs;
  rs.open(sql, conexion, params);
  QString nombre;
  if (!rs.eof()) {
    const QVariant v = rs.value(0);
    nombre = v.isNull() ? QString() : (v.typeId() == QMetaType::Double ? numero(v.toDouble()) : v.toString());
  } else {
    nombre = numero(Val(etiqueta));
  }
  rs.close();
  return nombre;
}

QString Texto(Tema tema, const xgeo::Feature* f, double xm, double ym, const ado::ConnectionPtr& conexion,
              const QString& codigoProvincia) {
  if (!f) return TextoCoordenadas(xm, ym);
  const QString nombre = NombreElemento(tema, *f, conexion, codigoProvincia);
  const QString area = TextoHectareas(f->Superficie());
  const bool muni = tema == Tema::Municipios;
  return (muni ? QStringLiteral("Mun.: ") : QStringLiteral("Recinto: ")) + nombre +
         QStringLiteral(", Sup.: ") + area + (muni ? QStringLiteral(" (ha), ") : QStringLiteral(" Ha, ")) +
         QStringLiteral("X = ") + entero(xm) + QStringLiteral(", Y = ") + entero(ym) + QStringLiteral(" (m)");
}

}  // namespace TooltipMapa
