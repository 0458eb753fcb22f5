/*
 * Turns stored values into the text a cell shows and reads typed text back into numbers, with the
 * decimal and thousands characters passed in by the caller. A format mask is parsed once into a
 * Mascara, which Numero then applies to a value. Numero has two paths, a direct one working on
 * integer digits and numeroLento for what that one cannot hold; both must give the same text, so a
 * change in one needs its twin in the other. In the same way EsNumero must accept just what
 * LeeNumero can convert. The functions keep no state between calls.
 */
#include "platform/grid/formato_numero.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace formato {

// Reads the default QLocale at each call and keeps one character of each separator. Without a
// group separator the fallback is picked to differ from the decimal one: ',' gives '.', anything
// else gives ','.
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
  // Whole values print without exponent; the 1e15 bound also keeps the cast within qint64. 1e15
  // itself goes on to the 'g' form.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
  QString t = QString::number(v, 'g', significativos);
  const int e = t.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    // 1e+20 -> 1E+20, 1e-07 -> 1E-07
    t[e] = QLatin1Char('E');
  }
  // QString::number writes '.' whatever the locale, so the separator is put in afterwards: 1.5E+20
  // becomes 1,5E+20 with a decimal comma.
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
      // Midnight is tested first, so a value without time shows its date alone, even on the day
      // tested next.
      if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("dd/MM/yyyy"));
      // 30/12/1899 is day zero of OLE dates: a value on it carries only a time.
      if (dt.date() == QDate(1899, 12, 30)) return dt.toString(QStringLiteral("hh:mm:ss"));
      return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return valor.toString();
  }
}

// Splits a mask into prefix, digit body and suffix. "$ #,##0.00" gives prefix "$ ", one mandatory
// whole digit, grouping, two to two decimals and escala 100. Only the section before the first ';'
// counts; an empty one or "@" returns the Mascara as constructed.
Mascara Mascara::lee(const QString& mascara) {
  Mascara k;
  QString m = mascara;
  const int seccion = m.indexOf(QLatin1Char(';'));
  if (seccion >= 0) m = m.left(seccion);
  if (m.isEmpty() || m == QLatin1String("@")) return k;

  int primero = -1, ultimo = -1;
  for (int i = 0; i < m.size(); ++i)
    if (esMarcador(m[i]) || ((m[i] == u',' || m[i] == u'.') && primero >= 0)) {
      if (primero < 0) primero = i;
      ultimo = i;
    }
  if (primero < 0) {  // no digit place: the mask is a literal
    k.clase = Clase::Literal;
    k.literal = m;
    return k;
  }
  k.clase = Clase::Digitos;
  k.prefijo = m.left(primero);
  k.sufijo = m.mid(ultimo + 1);
  const QString cuerpo = m.mid(primero, ultimo - primero + 1);
  const int punto = cuerpo.indexOf(QLatin1Char('.'));
  const QString entera = punto >= 0 ? cuerpo.left(punto) : cuerpo;
  const QString decimales = punto >= 0 ? cuerpo.mid(punto + 1) : QString();
  k.minEnteros = static_cast<int>(entera.count(QLatin1Char('0')));
  k.agrupa = entera.contains(QLatin1Char(','));
  k.minDecimales = static_cast<int>(decimales.count(QLatin1Char('0')));
  // Each '0' is a decimal that stays and each '#' one that is dropped when it is a trailing zero:
  // "0.0#" gives 1 to 2 decimals, so 2.5 shows as 2.5 and 2.25 as 2.25.
  k.maxDecimales = k.minDecimales + static_cast<int>(decimales.count(QLatin1Char('#')));
  k.porcentaje = k.prefijo.contains(QLatin1Char('%')) || k.sufijo.contains(QLatin1Char('%'));
  k.escala = std::pow(10.0, k.maxDecimales);
  return k;
}

// Parses the mask at each call; to format many values with one mask, parse it once and use the
// other overload.
QString Numero(double valor, const QString& mascara, const Separadores& sep) {
  return Numero(valor, Mascara::lee(mascara), sep);
}

namespace {

// Below this many units of the last decimal the rounded value prints exactly as its integer
// count of units (the double is within half a unit of it), so the digits can be written directly.
constexpr double kUnidadesExactas = 1e15;
// Units of the last decimal, halves away from zero. A stored 2.675 is 2.67499999...: a few units
// of the double's precision lift such halves to where the decimal text says they are, and no
// further (a margin that grows with the value rounded 1234567.894 up to 1234567.90).
double unidadesRedondeadas(double escalado) {
  // Expects a magnitude, not a signed value. 1.005 scaled by 100 is 100.49999999999999; the margin
  // of about 4e-14 lifts the sum to 101, giving 1.01. The margin stops growing at 1e-3, reached at
  // 2.5e12 units.
  return std::floor(escalado + 0.5 + std::min(escalado * 4e-16, 1e-3));
}
// Sizes the dec buffer in Numero and keeps its divisor, at most 1e15, within uint64_t.
constexpr int kMaxDecimalesRapido = 15;

// Takes v already multiplied by 100 for percent masks, so it must not scale it again.
QString numeroLento(double v, const Mascara& k, const Separadores& sep) {
  const bool negativo = v < 0;
  const double a = std::fabs(v);
  double redondeado = unidadesRedondeadas(a * k.escala) / k.escala;
  // Scaling can overflow for huge values; the unrounded magnitude is used then.
  if (!std::isfinite(redondeado)) redondeado = a;
  QString digitos = QString::number(redondeado, 'f', k.maxDecimales);
  QString ent = digitos, dec;
  const int p = digitos.indexOf(QLatin1Char('.'));
  if (p >= 0) {
    ent = digitos.left(p);
    dec = digitos.mid(p + 1);
  }
  while (dec.size() > k.minDecimales && dec.endsWith(QLatin1Char('0'))) dec.chop(1);
  // A mask without a whole '0' drops the lone zero: 0.5 with "#.00" gives ".50".
  if (ent == QLatin1String("0") && k.minEnteros == 0) ent.clear();
  while (ent.size() < k.minEnteros) ent.prepend(QLatin1Char('0'));
  if (k.agrupa && ent.size() > 3) {
    QString g;
    const int n = static_cast<int>(ent.size());
    // A separator goes in wherever the digits left are a multiple of three: with 7 digits, before
    // the 2nd and the 5th.
    for (int i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) g += sep.miles;
      g += ent[i];
    }
    ent = g;
  }
  QString r = ent;
  if (!dec.isEmpty()) r += sep.decimal + dec;
  bool cero = true;
  // A value that rounds to zero loses its sign: -0.004 with "0.00" gives "0.00".
  for (QChar c : std::as_const(r))
    if (c.isDigit() && c != u'0') cero = false;
  return (negativo && !cero ? QStringLiteral("-") : QString()) + k.prefijo + r + k.sufijo;
}

}  // namespace

QString Numero(double valor, const Mascara& k, const Separadores& sep) {
  switch (k.clase) {
    case Mascara::Clase::ComoTexto: return ComoTexto(valor, sep);
    case Mascara::Clase::Literal: return k.literal;
    case Mascara::Clase::Digitos: break;
  }
  double v = valor;
  // Must come before rounding, so that the mask's decimals apply to the percentage: 0.125 with
  // "0.0%" gives "12.5%".
  if (k.porcentaje) v *= 100;
  // Halves go away from zero, as the classic formatting does.
  const double a = std::fabs(v);
  const double unidades = unidadesRedondeadas(a * k.escala);
  // The negated comparison also catches NaN, which fails every "<". Nothing past this point may
  // see a value that does not fit the integer cast.
  if (!(unidades < kUnidadesExactas) || k.maxDecimales > kMaxDecimalesRapido || !std::isfinite(a))
    return numeroLento(v, k, sep);

  // The same texts as numeroLento, without its temporaries: this runs for every shown cell.
  const auto n = static_cast<uint64_t>(unidades);
  uint64_t divisor = 1;
  for (int i = 0; i < k.maxDecimales; ++i) divisor *= 10;
  // 1234.5 with "#,##0.00" is 123450 units: whole part 1234, decimal part 50.
  uint64_t parteEntera = n / divisor;
  uint64_t parteDecimal = n % divisor;

  char16_t dec[kMaxDecimalesRapido];
  for (int i = k.maxDecimales - 1; i >= 0; --i) {
    dec[i] = char16_t(u'0' + parteDecimal % 10);
    parteDecimal /= 10;
  }
  int nd = k.maxDecimales;
  while (nd > k.minDecimales && dec[nd - 1] == u'0') --nd;

  char16_t ent[20];
  int ne = 0;
  do {
    ent[ne++] = char16_t(u'0' + parteEntera % 10);
    parteEntera /= 10;
  } while (parteEntera > 0);  // ent holds the digits backwards
  if (ne == 1 && ent[0] == u'0' && k.minEnteros == 0) ne = 0;
  // Zeros that pad up to the mask's minimum: 42 with "0000" needs 2. They count for grouping too.
  const int ceros = std::max(0, k.minEnteros - ne);
  const int total = ne + ceros;
  const bool agrupa = k.agrupa && total > 3;
  const int grupos = agrupa ? (total - 1) / 3 : 0;

  bool cero = n == 0;
  // numeroLento looks for a nonzero digit in the joined text, separators included; the tests below
  // copy that so both paths drop the minus in the same cases.
  auto cuentaComoDigito = [](QChar c) { return c.isDigit() && c != u'0'; };
  if (cero && grupos > 0 && cuentaComoDigito(sep.miles)) cero = false;
  if (cero && nd > 0 && cuentaComoDigito(sep.decimal)) cero = false;
  const bool menos = v < 0 && !cero;

  // The length must match exactly what is written below, since the buffer starts uninitialized and
  // the pointer is not checked. -1234.5 with "#,##0.00" takes 1 + 4 + 1 + 3 = 9 characters,
  // "-1,234.50".
  QString r(qsizetype(menos) + k.prefijo.size() + total + grupos + (nd > 0 ? nd + 1 : 0) + k.sufijo.size(),
            Qt::Uninitialized);
  QChar* o = r.data();
  if (menos) *o++ = QLatin1Char('-');
  o = std::copy(k.prefijo.cbegin(), k.prefijo.cend(), o);
  for (int i = 0; i < total; ++i) {
    if (agrupa && i > 0 && (total - i) % 3 == 0) *o++ = sep.miles;
    // ent is backwards, so this is its index; positions beyond ne are the padding zeros.
    const int desdeDerecha = total - 1 - i;
    *o++ = desdeDerecha < ne ? QChar(ent[desdeDerecha]) : QLatin1Char('0');
  }
  if (nd > 0) {
    *o++ = sep.decimal;
    for (int i = 0; i < nd; ++i) *o++ = QChar(dec[i]);
  }
  std::copy(k.sufijo.cbegin(), k.sufijo.cend(), o);
  return r;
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
  // 'd' is taken as an exponent letter as well and rewritten as 'e': "1D3" reads as 1000. A letter
  // without digits after it rejects the whole text.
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
  // The form can be right and the value still out of range, as in "1e999".
  if (!ok) return std::nullopt;
  return v;
}

// Scans without building a string and calls LeeNumero only when the form does not settle the
// answer.
bool EsNumero(const QString& texto, const Separadores& sep) {
  // Plain digits with a decimal separator and no exponent can neither overflow nor underflow, so
  // the form alone decides; anything else goes through the full reading.
  constexpr int kMaxDigitosSinConversion = 300;
  const QStringView t = QStringView(texto).trimmed();
  qsizetype i = 0;
  const qsizetype n = t.size();
  if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
  int digitos = 0;
  bool decimal = false;
  for (; i < n; ++i) {
    const QChar c = t[i];
    if (c >= u'0' && c <= u'9') {
      ++digitos;
    } else if (c.isDigit()) {
      return LeeNumero(texto, sep).has_value();  // digits of other scripts: the conversion decides
    } else if (c == sep.decimal && !decimal) {
      decimal = true;
    } else if (c == sep.miles && !decimal && digitos > 0) {
    } else {
      break;
    }
  }
  if (i == n && digitos > 0 && digitos <= kMaxDigitosSinConversion) return true;
  if (digitos == 0) return false;
  // Only an exponent letter can continue a number here, so "12abc" is rejected without a
  // conversion.
  if (i < n) {
    const QChar c = t[i];
    if (c != u'e' && c != u'E' && c != u'd' && c != u'D') return false;
  }
  return LeeNumero(texto, sep).has_value();
}

// Gives nullopt for Null, for text that is not a number and for types not listed, dates among
// them.
std::optional<double> ValorNumerico(const QVariant& valor, const Separadores& sep) {
  if (valor.isNull() || !valor.isValid()) return std::nullopt;
  switch (valor.typeId()) {
    case QMetaType::QString: return LeeNumero(valor.toString(), sep);
    // True counts as -1, as in Visual Basic.
    case QMetaType::Bool: return valor.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    // 64-bit integers beyond 2^53 may lose their last digits in the double.
    case QMetaType::Double: return valor.toDouble();
    default: return std::nullopt;
  }
}

}  // namespace formato
