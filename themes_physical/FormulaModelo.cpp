/*
 * Rebuilds an equation by cutting the expression at its coefficient letters and joining the pieces
 * with the fitted values. NumeroModelo reads the model number, Construye applies the rule for it,
 * and TextoCoeficiente formats the values. The string helpers double as the check: a letter the
 * rule cuts at that is missing or out of order gives a negative length, which raises error 5.
 * FormulaModelo passes each RunTimeError on through reraised().
 */
#include "themes_physical/FormulaModelo.h"

#include <cmath>

#include "platform/base/run_time_error.h"

namespace {

const QString kFuente = QStringLiteral("41vxa3");

[[noreturn]] void ArgumentoNoValido() {
  throw RunTimeError(5, kFuente, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
}

// The string functions with the classic rules: positions from 1, a negative length or a start
// below 1 is an invalid argument, a start past the end gives "".
QString Mid(const QString& e, int inicio, int n) {
  if (inicio < 1 || n < 0) ArgumentoNoValido();
  return inicio > e.size() ? QString() : e.mid(inicio - 1, n);
}

QString Mid(const QString& e, int inicio) {
  if (inicio < 1) ArgumentoNoValido();
  return inicio > e.size() ? QString() : e.mid(inicio - 1);
}

QString Left(const QString& x, int n) {
  if (n < 0) ArgumentoNoValido();
  return x.left(n);
}

QString Right(const QString& x, int n) {
  if (n < 0) ArgumentoNoValido();
  return x.right(n);
}

// Gives a position from 1, or 0 when nothing is found. Case counts, so the D of "D.n." is not
// taken for the coefficient d.
int InStr(const QString& e, const QString& buscado) {
  return static_cast<int>(e.indexOf(buscado, 0, Qt::CaseSensitive)) + 1;
}

// A decimal point is tried first, then a comma, so "7.0" and "7,0" both give 7. Empty text or a
// size above 32767 raises error 13; 2.5 becomes 2 and 3.5 becomes 4.
int NumeroModelo(const QString& texto) {
  bool ok = false;
  QString t = texto.trimmed();
  double v = t.toDouble(&ok);
  if (!ok) v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok || std::abs(v) > 32767) throw RunTimeError(13, kFuente, QStringLiteral("No coinciden los tipos"));
  return static_cast<int>(std::nearbyint(v));  // round half to even, as the whole-number conversion
}

QString Construye(const QVariantList& fila, const QString& E) {
  // A row that is too short reads as empty fields: a missing coefficient becomes "0", while a
  // missing model number raises error 13.
  auto campo = [&fila](int i) { return i < fila.size() ? fila[i] : QVariant(); };
  const int modelo = NumeroModelo(campo(0).toString());
  const QString a = TextoCoeficiente(campo(1)), b = TextoCoeficiente(campo(2)),
                c = TextoCoeficiente(campo(3)), d = TextoCoeficiente(campo(4)),
                p = TextoCoeficiente(campo(5)), q = TextoCoeficiente(campo(6)),
                r = TextoCoeficiente(campo(7)), dnm = TextoCoeficiente(campo(8));
  // Positions are taken in the untouched expression, so inserted values of any length do not shift
  // the later cuts.
  const int A = InStr(E, "a"), B = InStr(E, "b"), C = InStr(E, "c"), D = InStr(E, "d"), P = InStr(E, "p"),
            Q = InStr(E, "q"), R = InStr(E, "r");
  const int L = static_cast<int>(E.size());
  const QString par = QStringLiteral("(");
  switch (modelo) {
    case 1:
      return Mid(E, 1, A - 1) + a + Mid(E, A + 1, B - A - 1) + par + b + ")" + Left(Mid(E, B + 2), 9) +
             " x H.t.";
    case 7:
    case 8:
    case 10:
      return Mid(E, 1, A - 1) + a + Mid(E, A + 1, B - A - 1) + par + b + ")" + Mid(E, B + 1, C - B - 1) +
             par + c + ")" + Mid(E, C + 1);
    case 11:
      return Mid(E, 1, P - 1) + p + Mid(E, P + 1, Q - P - 1) + q + Mid(E, Q + 1, R - Q - 1) + r +
             Mid(E, R + 1);
    case 12:
    // For "V = p + q" with 0,5 and 2, P is 5 and Q is 9; the middle piece is the three characters
    // from 6, and the result is "V = 0,5 + 2". Text after q is dropped.
    case 14: return Mid(E, 1, P - 1) + p + Mid(E, P + 1, Q - P - 1) + q;
    case 13: {
      // If the expression ends in "D.n.m.", L - M is 5, so the eight characters after b are kept
      // before the value of dnm.
      const int M = InStr(E, "D.n.m.");
      return Mid(E, 1, A - 1) + a + Mid(E, A + 1, B - A - 1) + par + b + ")" +
             Left(Mid(E, B + 1), L - M + 3) + dnm + " )";
    }
    case 15:
    // Right starts two places after b, the space after the bracket standing in for the character
    // skipped: with L = 20 and B = 9 it takes the last 10, from position 11.
    case 16: return Mid(E, 1, A - 1) + a + Mid(E, A + 1, B - A - 1) + par + b + ") " + Right(E, L - B - 1);
    case 17:
      return Mid(E, 1, A - 1) + a + Mid(E, A + 1, B - A - 1) + par + b + ") " + Mid(E, B + 1, C - B - 1) +
             par + c + ") " + Right(E, L - C - 1);
    case 18: return Mid(E, 1, P - 1) + p + Mid(E, P + 1, Q - P - 1) + par + q + ") " + Right(E, L - Q - 1);
    case 19:
      return Mid(E, 1, A - 1) + a + Mid(E, A + 1, B - A - 1) + par + b + ") " + Mid(E, B + 1, C - B - 1) +
             par + c + ") " + Mid(E, C + 1, D - C - 1) + par + d + ") " + Right(E, L - D - 1);
    // Only the text before a is kept and the rest is written out here, so b and d need not occur
    // in the expression.
    case 20: return Mid(E, 1, A - 1) + par + a + ") + (" + b + ") (D.n.) + (" + d + ") (D.n.)³";
    case 21: return Mid(E, 1, C - 1) + par + c + ") (D.n.)² + (" + d + ") (D.n.)³";
    case 25:
      return Mid(E, 1, P - 1) + par + p + ")" + Mid(E, P + 1, Q - P - 1) + par + q + ")" +
             Mid(E, Q + 1, R - Q - 1) + par + r + ")" + Mid(E, R + 1);
    default: return {};
  }
}

}  // namespace

QString TextoCoeficiente(const QVariant& valor) {
  if (valor.isNull() || !valor.isValid()) return QStringLiteral("0");
  bool ok = false;
  const double v = valor.toDouble(&ok);
  if (!ok) return valor.toString();
  // Up to 15 significant digits, the decimal comma whatever the user's locale.
  QString t = QString::number(v, 'g', 15);
  // For example, 0.000012 is first written as 1.2e-05 and leaves as 1,2E-05.
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  t.replace(QLatin1Char('e'), QLatin1Char('E'));
  return t;
}

QString FormulaModelo(const QVariantList& fila, const QString& expresion) {
  try {
    return Construye(fila, expresion);
  } catch (const RunTimeError& e) {
    throw e.reraised();
  }
}
