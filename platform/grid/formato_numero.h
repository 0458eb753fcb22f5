#pragma once

#include <QChar>
#include <QString>
#include <QVariant>
#include <optional>

// Numbers turned into the texts the tables show, with the user's regional separators, and the
// regional numeric test. Masks follow the classic format strings: "#" optional digit, "0" digit,
// "," in the integer part groups thousands, "." starts the decimals; other characters are copied.
namespace formato {

struct Separadores {
  QChar decimal = QLatin1Char(',');
  QChar miles = QLatin1Char('.');
  // The separators of the current default locale (QLocale()).
  static Separadores actuales();
};

// A mask read once, for formatting many values with it (a grid column).
struct Mascara {
  enum class Clase { ComoTexto, Literal, Digitos };
  Clase clase = Clase::ComoTexto;
  QString literal;  // the mask itself when it has no digit place
  QString prefijo, sufijo;
  int minEnteros = 0, minDecimales = 0, maxDecimales = 0;
  bool agrupa = false;
  bool porcentaje = false;
  double escala = 1;
  static Mascara lee(const QString& mascara);
};

// The value written with the mask; an empty mask or "@" gives the value as stored.
QString Numero(double valor, const QString& mascara, const Separadores& sep = Separadores::actuales());
QString Numero(double valor, const Mascara& mascara, const Separadores& sep);

// The value as stored: whole numbers as digits, other numbers in the general form (up to 15
// significant digits; 7 suit single-precision fields) with the regional decimal separator, texts
// unchanged, Null empty.
QString ComoTexto(const QVariant& valor, const Separadores& sep = Separadores::actuales(),
                  int significativos = 15);

// Whether the text reads as a number under the regional settings: blanks around, an optional sign,
// digits with optional thousands separators between them, one optional decimal separator, an
// optional exponent. Returns the value when it does.
std::optional<double> LeeNumero(const QString& texto, const Separadores& sep = Separadores::actuales());
// The same answer as LeeNumero(...).has_value(), without the conversion when the form settles it.
bool EsNumero(const QString& texto, const Separadores& sep = Separadores::actuales());

// Whether a value is numeric: numbers, and texts that read as numbers; Null is not.
std::optional<double> ValorNumerico(const QVariant& valor, const Separadores& sep = Separadores::actuales());

}  // namespace formato
