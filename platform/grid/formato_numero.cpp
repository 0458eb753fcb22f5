#include "platform/grid/formato_numero.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace formato {

Separadores Separadores::actuales() {
  const QLocale l;
  Separadores s;
  const QString d = l.decimalPoint();
  const QString g = l.groupSeparator();
  s.decimal = d.isEmpty() ? QLatin1Char('.') : d.at(0);
  // Some locales group with a no-break space; any single character will do.
  s.miles = g.isEmpty() ? (s.decimal == u',' ? QLatin1Char('.') : QLatin1Char(',')) : g.at(0);
  return s;
}

namespace {

QString general(double v, const Separadores& sep, int significativos) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v < 0 ? QStringLiteral("-Infinito") : QStringLiteral("Infinito");
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
  QString t = QString::number(v, 'g', significativos);
  const int e = t.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    // 1e+20 -> 1E+20, 1e-07 -> 1E-07
    t[e] = QLatin1Char('E');
  }
  t.replace(QLatin1Char('.'), sep.decimal);
  return t;
}

bool esMarcador(QChar c) { return c == u'#' || c == u'0'; }

}  // namespace

QString ComoTexto(const QVariant& valor, const Separadores& sep, int significativos) {
  if (valor.isNull() || !valor.isValid()) return QString();
  switch (valor.typeId()) {
    case QMetaType::QString: return valor.toString();
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return valor.toString();
    case QMetaType::Float:
    case QMetaType::Double: return general(valor.toDouble(), sep, significativos);
    case QMetaType::QDateTime: {
      const QDateTime dt = valor.toDateTime();
      if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("dd/MM/yyyy"));
      if (dt.date() == QDate(1899, 12, 30)) return dt.toString(QStringLiteral("hh:mm:ss"));
      return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return valor.toString();
  }
}

QString Numero(double valor, const QString& mascara, const Separadores& sep) {
  QString m = mascara;
  const int seccion = m.indexOf(QLatin1Char(';'));
  if (seccion >= 0) m = m.left(seccion);
  if (m.isEmpty() || m == QLatin1String("@")) return ComoTexto(valor, sep);

  int primero = -1, ultimo = -1;
  for (int i = 0; i < m.size(); ++i)
    if (esMarcador(m[i]) || ((m[i] == u',' || m[i] == u'.') && primero >= 0)) {
      if (primero < 0) primero = i;
      ultimo = i;
    }
  if (primero < 0) return m;  // no digit place: the mask is a literal
  const QString prefijo = m.left(primero);
  const QString sufijo = m.mid(ultimo + 1);
  const QString cuerpo = m.mid(primero, ultimo - primero + 1);
  const int punto = cuerpo.indexOf(QLatin1Char('.'));
  const QString entera = punto >= 0 ? cuerpo.left(punto) : cuerpo;
  const QString decimales = punto >= 0 ? cuerpo.mid(punto + 1) : QString();

  const int minEnteros = static_cast<int>(entera.count(QLatin1Char('0')));
  const bool agrupa = entera.contains(QLatin1Char(','));
  const int minDecimales = static_cast<int>(decimales.count(QLatin1Char('0')));
  const int maxDecimales = minDecimales + static_cast<int>(decimales.count(QLatin1Char('#')));

  double v = valor;
  if (prefijo.contains(QLatin1Char('%')) || sufijo.contains(QLatin1Char('%'))) v *= 100;
  const bool negativo = v < 0;
  // Halves go away from zero, as the classic formatting does.
  const double escala = std::pow(10.0, maxDecimales);
  double a = std::fabs(v);
  double redondeado = std::floor(a * escala + 0.5 + 1e-9 * std::max(1.0, a * escala)) / escala;
  if (!std::isfinite(redondeado)) redondeado = a;
  QString digitos = QString::number(redondeado, 'f', maxDecimales);
  QString ent = digitos, dec;
  const int p = digitos.indexOf(QLatin1Char('.'));
  if (p >= 0) {
    ent = digitos.left(p);
    dec = digitos.mid(p + 1);
  }
  while (dec.size() > minDecimales && dec.endsWith(QLatin1Char('0'))) dec.chop(1);
  if (ent == QLatin1String("0") && minEnteros == 0) ent.clear();
  while (ent.size() < minEnteros) ent.prepend(QLatin1Char('0'));
  if (agrupa && ent.size() > 3) {
    QString g;
    const int n = static_cast<int>(ent.size());
    for (int i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) g += sep.miles;
      g += ent[i];
    }
    ent = g;
  }
  QString r = ent;
  if (!dec.isEmpty()) r += sep.decimal + dec;
  bool cero = true;
  for (QChar c : std::as_const(r))
    if (c.isDigit() && c != u'0') cero = false;
  return (negativo && !cero ? QStringLiteral("-") : QString()) + prefijo + r + sufijo;
}

std::optional<double> LeeNumero(const QString& texto, const Separadores& sep) {
  const QString t = texto.trimmed();
  int i = 0;
  const int n = static_cast<int>(t.size());
  QString limpio;
  if (i < n && (t[i] == u'+' || t[i] == u'-')) {
    if (t[i] == u'-') limpio += QLatin1Char('-');
    ++i;
  }
  int digitos = 0;
  bool decimal = false;
  while (i < n) {
    const QChar c = t[i];
    if (c.isDigit()) {
      limpio += c;
      ++digitos;
    } else if (c == sep.decimal && !decimal) {
      decimal = true;
      limpio += QLatin1Char('.');
    } else if (c == sep.miles && !decimal && digitos > 0) {
      // thousands separators between digits are allowed anywhere in the whole part
    } else {
      break;
    }
    ++i;
  }
  if (digitos == 0) return std::nullopt;
  if (i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
    QString exp = QStringLiteral("e");
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) exp += t[i++];
    int d = 0;
    while (i < n && t[i].isDigit()) {
      exp += t[i++];
      ++d;
    }
    if (d == 0) return std::nullopt;
    limpio += exp;
  }
  if (i != n) return std::nullopt;
  bool ok = false;
  const double v = limpio.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

std::optional<double> ValorNumerico(const QVariant& valor, const Separadores& sep) {
  if (valor.isNull() || !valor.isValid()) return std::nullopt;
  switch (valor.typeId()) {
    case QMetaType::QString: return LeeNumero(valor.toString(), sep);
    case QMetaType::Bool: return valor.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: return valor.toDouble();
    default: return std::nullopt;
  }
}

}  // namespace formato
