/*
 * Checks and converts typed text, and computes widths and lengths in twips, pixels and
 * millimetres. ValidaDato tests numbers with the regional separators and reads them through
 * leeValor, while dates go through LeeFecha, which joins leeDia and leeHora. Refusals end in
 * rechaza, which shows the message, returns the focus to the box and yields the false that
 * ValidaDato passes on. The separators are fetched again on each call, so a change in Globales
 * takes effect at once.
 */
#include "core/Validacion.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QPaintDevice>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "core/Globales.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/grid/formato_numero.h"

namespace {

const QString kFuente = QStringLiteral("41vxa3");

[[noreturn]] void desbordamiento() { throw RunTimeError(6, kFuente, QStringLiteral("Desbordamiento")); }

formato::Separadores separadores() {
  formato::Separadores s = formato::Separadores::actuales();
  // A global separator counts only when it is exactly one character; otherwise the current one
  // from formato stays.
  if (Globales::SeparadorDecimal.size() == 1) s.decimal = Globales::SeparadorDecimal.at(0);
  if (Globales::SeparadorMiles.size() == 1) s.miles = Globales::SeparadorMiles.at(0);
  return s;
}

// The plain decimal reader: blanks are skipped, "." is the decimal point, it stops at the first
// character that is no part of a number.
double leeValor(const QString& texto) {
  // Regional separators play no part here: "1 234.5abc" gives 1234.5, "1,234" stops at the comma
  // and gives 1, and a text without leading digits gives 0.
  QString t;
  for (QChar c : texto)
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') t += c;
  int i = 0;
  const int n = static_cast<int>(t.size());
  QString num;
  if (i < n && (t[i] == u'-' || t[i] == u'+')) num += t[i++];
  bool punto = false;
  int digitos = 0;
  while (i < n && (t[i].isDigit() || (t[i] == u'.' && !punto))) {
    if (t[i] == u'.')
      punto = true;
    else
      ++digitos;
    num += t[i++];
  }
  if (digitos > 0 && i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
    QString exp = QStringLiteral("e");
    int j = i + 1;
    if (j < n && (t[j] == u'-' || t[j] == u'+')) exp += t[j++];
    int d = 0;
    while (j < n && t[j].isDigit()) {
      exp += t[j++];
      ++d;
    }
    if (d > 0) num += exp;
  }
  if (digitos == 0) return 0;
  return num.toDouble();
}

// The value in the general number form of the regional settings.
QString formaGeneral(double v, const formato::Separadores& sep) {
  return formato::ComoTexto(QVariant(v), sep);
}

// Day/month order of the user's short date format.
enum class Orden { DMA, MDA, AMD };

Orden ordenFechas() {
  // Only the order of the letters matters: "dd/MM/yyyy" gives DMA, "M/d/yy" gives MDA and
  // "yyyy-MM-dd" gives AMD. It comes from the default QLocale, not from Globales.
  const QString f = QLocale().dateFormat(QLocale::ShortFormat).toLower();
  const int d = f.indexOf(QLatin1Char('d')), m = f.indexOf(QLatin1Char('m')), y = f.indexOf(QLatin1Char('y'));
  if (y >= 0 && y < d && y < m) return Orden::AMD;
  if (m >= 0 && d >= 0 && m < d) return Orden::MDA;
  return Orden::DMA;
}

int anioCompleto(int a, int cifras) {
  // The count of typed digits decides, not the value: "29" becomes 2029 and "30" becomes 1930, but
  // "0029" stays year 29.
  if (cifras > 2) return a;
  return a < 30 ? 2000 + a : 1900 + a;
}

std::optional<QTime> leeHora(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
  const auto m = re.match(t);
  if (!m.hasMatch()) return std::nullopt;
  const QTime h(m.captured(1).toInt(), m.captured(2).toInt(),
                m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
  // The pattern lets "25:00" through; QTime's own range check refuses it.
  if (!h.isValid()) return std::nullopt;
  return h;
}

std::optional<QDate> leeDia(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,4})[/.-](\\d{1,2})(?:[/.-](\\d{1,4}))?$"));
  const auto m = re.match(t);
  if (!m.hasMatch()) return std::nullopt;
  const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
  QDate d;
  if (a.size() == 4) {  // year first is always understood
    // With the year first all three parts are required, so "2024/05" is refused, while "05/03"
    // below takes the current year.
    if (c.isEmpty()) return std::nullopt;
    d = QDate(a.toInt(), b.toInt(), c.toInt());
  } else {
    const int anio =
        c.isEmpty() ? QDate::currentDate().year() : anioCompleto(c.toInt(), static_cast<int>(c.size()));
    switch (ordenFechas()) {
      case Orden::MDA: d = QDate(anio, a.toInt(), b.toInt()); break;
      // A year in front is recognised only by its four digits, so under this order "05/03/24" is
      // read day first, as 5 March 2024.
      case Orden::AMD:
      case Orden::DMA: d = QDate(anio, b.toInt(), a.toInt()); break;
    }
  }
  if (!d.isValid()) return std::nullopt;
  return d;
}

bool rechaza(QLineEdit* caja, const QString& mensaje) {
  msg::show(mensaje, msg::Icon::Critical, QStringLiteral("ERROR"));
  caja->setFocus();
  return false;
}

// Without a device, 96 dots per inch are assumed, which makes a pixel 15 twips.
int pixelsPorPulgada(const QPaintDevice* d) { return d ? d->logicalDpiX() : 96; }

}  // namespace

bool EsNumerico(const QString& texto) { return formato::EsNumero(texto, separadores()); }
formato::Separadores SeparadoresRegionales() { return separadores(); }

std::optional<QDateTime> LeeFecha(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // A time on its own is placed on 30/12/1899, day zero of OLE dates.
  if (auto h = leeHora(t)) return QDateTime(QDate(1899, 12, 30), *h);
  const int blanco = t.indexOf(QLatin1Char(' '));
  const QString parteDia = blanco < 0 ? t : t.left(blanco);
  auto d = leeDia(parteDia);
  if (!d) return std::nullopt;
  QTime h(0, 0);
  // Whatever follows the first blank must be a valid time, or the whole text is refused; without a
  // blank the time is midnight.
  if (blanco >= 0) {
    auto hh = leeHora(t.mid(blanco + 1).trimmed());
    if (!hh) return std::nullopt;
    h = *hh;
  }
  return QDateTime(*d, h);
}

std::optional<bool> ValidaDato(int16_t tipo, int16_t longitud, QLineEdit* caja) {
  if (!caja) return std::nullopt;
  const QString texto = caja->text();
  if (texto.isEmpty()) return std::nullopt;
  try {
    const formato::Separadores sep = separadores();
    switch (tipo) {
      case 17:
      case 2:
      case 3: {
        if (!formato::EsNumero(texto, sep)) return rechaza(caja, QStringLiteral("No es un valor numérico"));
        // leeValor stops at a decimal comma, so "12,5" gives 12. Comparing the value's text with
        // what was typed catches this, since "12" differs from "12,5"; "007" is refused as not
        // whole for the same reason.
        const double v = leeValor(texto);
        double minimo = -std::numeric_limits<double>::infinity(), maximo = 0;
        if (tipo == 17) minimo = 0, maximo = 255;
        if (tipo == 2) minimo = -32768, maximo = 32767;
        if (tipo == 3) minimo = -2147483648.0, maximo = 2147483647.0;
        if (v < minimo) return rechaza(caja, QStringLiteral("Valor inferior al rango"));
        if (v > maximo) return rechaza(caja, QStringLiteral("Valor superior al rango"));
        // Where the decimal separator is the point, "12.5" reads back as typed: whole values only.
        if (v != std::trunc(v) || formaGeneral(v, sep) != texto)
          return rechaza(caja, QStringLiteral("No es un valor entero"));
        return true;
      }
      case 4:
        if (!formato::EsNumero(texto, sep)) return rechaza(caja, QStringLiteral("No es un valor numérico"));
        return true;
      case 8:
        if (texto.size() > longitud) {
          // The cut text stays in the box although the answer is a refusal, so checking the same
          // box again passes. The lower bound of 0 is needed because left() with a negative count
          // returns the whole text.
          caja->setText(texto.left(std::max<int16_t>(0, longitud)));
          return rechaza(caja, QStringLiteral("El literal excede la longitud (") + QString::number(longitud) +
                                   QStringLiteral("), se recorta"));
        }
        return true;
      case 7: {
        const auto f = LeeFecha(texto);
        if (!f) {
          caja->clear();
          return rechaza(caja, longitud == 2 ? QStringLiteral("No es una hora válida")
                                             : QStringLiteral("No es una fecha válida"));
        }
        if (longitud == 1 && f->date() > QDate::currentDate()) {
          caja->clear();
          return rechaza(caja, QStringLiteral("La fecha no puede ser posterior a la fecha actual"));
        }
        // Drops the half that was not asked for: "5/3/2024 14:30" becomes "14:30" for longitud 2
        // and otherwise, read day first, "05/03/2024".
        caja->setText(longitud == 2 ? f->time().toString(QStringLiteral("hh:mm"))
                                    : f->date().toString(QStringLiteral("dd/MM/yyyy")));
        return true;
      }
      // A type code not listed above is accepted unchecked.
      default: return true;
    }
  } catch (...) {
    // A failure during the check empties the box and gives no value, the same answer as for an
    // empty box.
    caja->clear();
    return std::nullopt;
  }
}

QString FormatoMiles(const QString& texto) {
  if (texto.contains(QLatin1Char('.'))) return texto;
  const int coma = texto.indexOf(QLatin1Char(','));
  const QString entera = coma >= 0 ? texto.left(coma) : texto;
  QString r;
  const int n = static_cast<int>(entera.size());
  for (int i = 0; i < n; ++i) {
    // A point goes where the characters left are a multiple of three: in "1234567" before the
    // second and the fifth, giving "1.234.567". The test on i keeps "123" from starting with a
    // point. These marks are fixed, whatever the regional separators.
    if (i > 0 && (n - i) % 3 == 0) r += QLatin1Char('.');
    r += entera[i];
  }
  return r;
}

void NormalizaSeparadores(QVariant& valor) {
  const QString texto = valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float
                            ? formato::ComoTexto(valor, separadores())
                            : valor.toString();
  const QString miles = Globales::SeparadorMiles, decimal = Globales::SeparadorDecimal;
  QString r;
  r.reserve(texto.size());
  // One pass over the characters keeps the two changes apart: "1.234,5" becomes "1,234.5", where
  // two replacements in a row would also turn the new comma into a point.
  for (QChar c : texto) {
    if (miles.size() == 1 && c == miles.at(0))
      r += QLatin1Char(',');
    else if (decimal.size() == 1 && c == decimal.at(0))
      r += QLatin1Char('.');
    else
      r += c;
  }
  // The variant leaves as text even if it came in as a number.
  valor = r;
}

int AnchoTexto(const QFont& fuente, const QPaintDevice* dispositivo, const QString& texto) {
  const int largo = static_cast<int>(texto.size());
  if (largo == 0) return 0;
  int mayusculas = 0, digitos = 0, blancos = 0;
  for (QChar c : texto) {
    // Only A to Z and 0 to 9 are counted; accented capitals and "Ñ" fall into no class.
    const char16_t u = c.unicode();
    if (u >= 65 && u <= 90)
      ++mayusculas;
    else if (u >= 48 && u <= 57)
      ++digitos;
    else if (u == 32)
      ++blancos;
  }
  // The first matching case wins, with length tested before content. "TOTAL ANUAL" has 10 capitals
  // against a half of 5.5 and a blank, so 1.2; "ABCDEF" has no blank, so 1.4; "a b c d" has three
  // blanks and gets 0.94.
  const float mitad = static_cast<float>(largo) / 2.0f;
  float factor;
  if (largo <= 2)
    factor = 2.0f;
  else if (largo <= 5)
    factor = 1.3f;
  else if (mitad < mayusculas && blancos > 0)
    factor = 1.2f;
  else if (mitad < mayusculas)
    factor = 1.4f;
  else if (mitad < digitos)
    factor = 1.1f;
  else if (blancos > 1)
    factor = 1.0f - 0.02f * static_cast<float>(blancos);
  else
    factor = 1.1f;
  const QFontMetrics fm(fuente, const_cast<QPaintDevice*>(dispositivo));
  const int pixels = fm.horizontalAdvance(QString(largo, QLatin1Char('L')));
  // Wide texts must not overflow: the width is kept in 32 bits.
  const double twips = std::floor(1440.0 / pixelsPorPulgada(dispositivo) * pixels);
  return static_cast<int>(std::nearbyint(static_cast<float>(twips) * factor));
}

int AnchoTexto(const QWidget* ventana, const QString& texto) {
  return AnchoTexto(ventana->font(), ventana, texto);
}

int16_t TwipsAPixels(const QPaintDevice* dispositivo, int32_t twips) {
  // Multiplied in 64 bits so that a product beyond 32 bits is detected instead of wrapping around.
  const int64_t producto = static_cast<int64_t>(twips) * pixelsPorPulgada(dispositivo);
  if (producto > std::numeric_limits<int32_t>::max() || producto < std::numeric_limits<int32_t>::min())
    desbordamiento();
  // Rounds towards minus infinity: at 96 dots per inch 20 twips give 1 pixel, but -20 give -2.
  const double r = std::floor(static_cast<double>(producto) / 1440.0);
  if (r > 32767 || r < -32768) desbordamiento();
  return static_cast<int16_t>(r);
}

int16_t PixelsATwips(const QPaintDevice* dispositivo, int32_t pixels) {
  const double r = std::floor(1440.0 / pixelsPorPulgada(dispositivo) * pixels);
  // At 96 dots per inch 2184 pixels are 32760 twips and fit; 2185 would be 32775 and raise the
  // error.
  if (r > 32767 || r < -32768) desbordamiento();
  return static_cast<int16_t>(r);
}

int32_t MmAPixels(const QPaintDevice* dispositivo, float milimetros) {
  // An inch is 25.4 mm; at 96 dots per inch 10 mm are 37.8 pixels, cut down to 37.
  const double r = std::floor(static_cast<double>(milimetros) * pixelsPorPulgada(dispositivo) / 25.4);
  if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min()) desbordamiento();
  return static_cast<int32_t>(r);
}
