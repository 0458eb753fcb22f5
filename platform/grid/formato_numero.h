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

// The value written with the mask; an empty mask or "@" gives the value as stored.
QString Numero(double valor, const QString& mascara, const Separadores& sep = Separadores::actuales());

// The value as stored: whole numbers as digits, other numbers in the general form (up to 15
// significant digits; 7 suit single-precision fields) with the regional decimal separator, texts
// unchanged, Null empty.
QString ComoTexto(const QVariant& valor, const Separadores& sep = Separadores::actuales(),
                  int significativos = 15);

// Whether the text reads as a number under the regional settings: blanks around, an optional sign,
// digits with optional thousands separators between them, one optional decimal separator, an
// optional exponent. Returns the value when it does.
std::optional<double> LeeNumero(const QString& texto, const Separadores& sep = Separadores::actuales());
inline bool EsNumero(const QString& texto, const Separadores& sep = Separadores::actuales()) {
  return LeeNumero(texto, sep).has_value();
}

// Whether a value is numeric: numbers, and texts that read as numbers; Null is not.
std::optional<double> ValorNumerico(const QVariant& valor, const Separadores& sep = Separadores::actuales());

}  // namespace formato
