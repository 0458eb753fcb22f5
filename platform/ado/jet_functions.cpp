#include "platform/ado/jet_functions.h"

#include <sqlite3.h>

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace jet {
namespace {

// Code point of the UTF-8 sequence at p (advanced); malformed bytes read as themselves.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
  if (extra == 0) return c;
  while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) cp = (cp << 6) | (*p++ & 0x3F);
  return cp;
}

struct Weights {
  uint32_t primary;
  uint32_t secondary;
};

constexpr char32_t kTableSize = 0x250;

// Primary weights: punctuation and symbols first, then digits, then letters a..z with ñ between
// n and o; accents and case do not count. Secondary: the accented letter itself.
const std::array<Weights, kTableSize>& weightTable() {
  static const std::array<Weights, kTableSize> table = [] {
    std::array<Weights, kTableSize> t{};
    for (char32_t cp = 0; cp < kTableSize; ++cp) {
      QChar ch(static_cast<char16_t>(cp));
      char16_t base = ch.toLower().unicode();
      if (ch.decompositionTag() == QChar::Canonical) base = ch.decomposition().at(0).toLower().unicode();
      if (cp == U'ñ' || cp == U'Ñ') {
        t[cp] = {0x1000u + ('n' - 'a') * 2 + 1, 0};
      } else if (base >= 'a' && base <= 'z') {
        const bool plain = ch.toLower().unicode() == base;
        t[cp] = {0x1000u + static_cast<uint32_t>(base - 'a') * 2, plain ? 0u : static_cast<uint32_t>(cp)};
      } else if (cp >= '0' && cp <= '9') {
        t[cp] = {0x800u + (cp - '0'), 0};
      } else if (ch.isLetter()) {
        t[cp] = {0x2000u + ch.toLower().unicode(), 0};
      } else {
        t[cp] = {static_cast<uint32_t>(cp), 0};
      }
    }
    return t;
  }();
  return table;
}

Weights weightsOf(char32_t cp) {
  if (cp < kTableSize) return weightTable()[cp];
  if (cp <= 0xFFFF) {
    const QChar ch(static_cast<char16_t>(cp));
    return {0x10000u + ch.toLower().unicode(), 0};
  }
  return {0x10000u + static_cast<uint32_t>(cp), 0};
}

int compareUtf8(const unsigned char* a, int na, const unsigned char* b, int nb) {
  for (int level = 0; level < 2; ++level) {
    const unsigned char *pa = a, *pb = b, *ea = a + na, *eb = b + nb;
    while (pa < ea && pb < eb) {
      // Fast path: the same ASCII byte weighs the same.
      if (*pa == *pb && *pa < 0x80) {
        ++pa;
        ++pb;
        continue;
      }
      const Weights wa = weightsOf(nextCodePoint(pa, ea));
      const Weights wb = weightsOf(nextCodePoint(pb, eb));
      const uint32_t va = level == 0 ? wa.primary : wa.secondary;
      const uint32_t vb = level == 0 ? wb.primary : wb.secondary;
      if (va != vb) return va < vb ? -1 : 1;
    }
    if (pa < ea || pb < eb) return pa < ea ? 1 : -1;
  }
  return 0;
}

int collate(void*, int na, const void* a, int nb, const void* b) {
  return compareUtf8(static_cast<const unsigned char*>(a), na, static_cast<const unsigned char*>(b), nb);
}

// --- helpers for the functions -------------------------------------------------------------

QString argText(sqlite3_value* v) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray u = s.toUtf8();
  sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// A value as the text Jet would make of it (numbers without trailing zeros).
QString valueText(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return QString::number(sqlite3_value_double(v), 'g', 15);
    case SQLITE_NULL: return QString();
    default: return argText(v);
  }
}

double numberOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: {
      bool ok = false;
      const double d = QLocale::c().toDouble(argText(v).trimmed(), &ok);
      return ok ? d : std::nan("");
    }
  }
}

// A count or position argument as an index; huge values stay huge without overflowing.
qsizetype countOf(double n) { return static_cast<qsizetype>(std::clamp(n, -1e9, 1e9)); }

double bankersRound(double x, int digits) {
  const double scale = std::pow(10.0, digits);
  const double y = x * scale;
  double r = std::nearbyint(y);  // the default rounding mode rounds halves to even
  // Decimal halves that the binary value misses by a hair still count as halves.
  if (std::fabs(std::fabs(y - std::trunc(y)) - 0.5) < 1e-9) r = 2.0 * std::nearbyint(y / 2.0);
  return r / scale;
}

#define JET_FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)

JET_FN(fnVal) {
  (void)argc;
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
    return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
  sqlite3_result_double(ctx, val(argText(argv[0])));
}

JET_FN(fnUCase) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, valueText(argv[0]).toUpper());
}
JET_FN(fnLCase) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, valueText(argv[0]).toLower());
}
JET_FN(fnTrim) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  QString s = valueText(argv[0]);
  const auto* which = static_cast<const char*>(sqlite3_user_data(ctx));
  qsizetype b = 0, e = s.size();
  if (*which != 'R')
    while (b < e && s[b] == ' ') ++b;
  if (*which != 'L')
    while (e > b && s[e - 1] == ' ') --e;
  resultText(ctx, s.mid(b, e - b));
}
JET_FN(fnLen) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, static_cast<int>(valueText(argv[0]).size()));
}
JET_FN(fnLeft) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const double n = numberOf(argv[1]);
  if (std::isnan(n) || n < 0) return sqlite3_result_error(ctx, "Argumento no válido en Left.", -1);
  resultText(ctx, valueText(argv[0]).left(countOf(n)));
}
JET_FN(fnRight) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const double n = numberOf(argv[1]);
  if (std::isnan(n) || n < 0) return sqlite3_result_error(ctx, "Argumento no válido en Right.", -1);
  resultText(ctx, valueText(argv[0]).right(countOf(n)));
}
JET_FN(fnMid) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const double start = numberOf(argv[1]);
  if (std::isnan(start) || start < 1) return sqlite3_result_error(ctx, "Argumento no válido en Mid.", -1);
  const QString s = valueText(argv[0]);
  qsizetype len = -1;
  if (argc > 2) {
    const double l = numberOf(argv[2]);
    if (std::isnan(l) || l < 0) return sqlite3_result_error(ctx, "Argumento no válido en Mid.", -1);
    len = countOf(l);
  }
  resultText(ctx, s.mid(countOf(start) - 1, len));
}
JET_FN(fnInStr) {
  // InStr([start,] text, sought): 1-based, letter case ignored; 0 when absent.
  const int off = argc >= 3 ? 1 : 0;
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const double first = off ? numberOf(argv[0]) : 1.0;
  if (std::isnan(first) || first < 1) return sqlite3_result_error(ctx, "Argumento no válido en InStr.", -1);
  const qsizetype start = countOf(first);
  if (start < 1) return sqlite3_result_error(ctx, "Argumento no válido en InStr.", -1);
  const qsizetype at = valueText(argv[off]).indexOf(valueText(argv[off + 1]), start - 1, Qt::CaseInsensitive);
  sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}
JET_FN(fnCStr) {
  if (anyNull(argc, argv)) return sqlite3_result_error(ctx, "Uso no válido de Null.", -1);
  resultText(ctx, valueText(argv[0]));
}
JET_FN(fnCInt) {
  // CInt and CLng round halves to even; out of range is an overflow.
  if (anyNull(argc, argv)) return sqlite3_result_error(ctx, "Uso no válido de Null.", -1);
  const double d = numberOf(argv[0]);
  const bool isLong = *static_cast<const char*>(sqlite3_user_data(ctx)) == 'L';
  if (std::isnan(d)) return sqlite3_result_error(ctx, "No coinciden los tipos.", -1);
  const double r = bankersRound(d, 0);
  if (r < (isLong ? -2147483648.0 : -32768.0) || r > (isLong ? 2147483647.0 : 32767.0))
    return sqlite3_result_error(ctx, "Desbordamiento.", -1);
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
}
JET_FN(fnCDbl) {
  if (anyNull(argc, argv)) return sqlite3_result_error(ctx, "Uso no válido de Null.", -1);
  const double d = numberOf(argv[0]);
  if (std::isnan(d)) return sqlite3_result_error(ctx, "No coinciden los tipos.", -1);
  sqlite3_result_double(ctx, d);
}
JET_FN(fnCCur) {
  // Currency keeps four decimals, halves to even.
  if (anyNull(argc, argv)) return sqlite3_result_error(ctx, "Uso no válido de Null.", -1);
  const double d = numberOf(argv[0]);
  if (std::isnan(d)) return sqlite3_result_error(ctx, "No coinciden los tipos.", -1);
  if (std::fabs(d) > 922337203685477.0) return sqlite3_result_error(ctx, "Desbordamiento.", -1);
  sqlite3_result_double(ctx, bankersRound(d, 4));
}
JET_FN(fnInt) {
  // Int rounds down, Fix towards zero.
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const double d = numberOf(argv[0]);
  if (std::isnan(d)) return sqlite3_result_error(ctx, "No coinciden los tipos.", -1);
  const bool fix = *static_cast<const char*>(sqlite3_user_data(ctx)) == 'F';
  const double r = fix ? std::trunc(d) : std::floor(d);
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
    return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
  sqlite3_result_double(ctx, r);
}
JET_FN(fnRound) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const double d = numberOf(argv[0]);
  if (std::isnan(d)) return sqlite3_result_error(ctx, "No coinciden los tipos.", -1);
  const double places = argc > 1 ? numberOf(argv[1]) : 0.0;
  if (std::isnan(places) || places < 0 || places > 15)
    return sqlite3_result_error(ctx, "Argumento no válido en Round.", -1);
  const int digits = static_cast<int>(places);
  sqlite3_result_double(ctx, bankersRound(d, digits));
}
JET_FN(fnSgn) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const double d = numberOf(argv[0]);
  sqlite3_result_int(ctx, d > 0 ? 1 : d < 0 ? -1 : 0);
}
JET_FN(fnNz) {
  if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
  if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
  sqlite3_result_int(ctx, 0);
}
JET_FN(fnIsNull) {
  (void)argc;
  sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}
JET_FN(fnConcat) {
  // a & b: Null counts as an empty text; Null only when every part is Null.
  QString out;
  bool any = false;
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
    any = true;
    out += valueText(argv[i]);
  }
  if (!any) return sqlite3_result_null(ctx);
  resultText(ctx, out);
}

QDateTime dateOf(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_TEXT) {
    const QString s = argText(v);
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
  }
  return {};
}

JET_FN(fnDatePart) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const QDateTime dt = dateOf(argv[0]);
  if (!dt.isValid()) return sqlite3_result_error(ctx, "No coinciden los tipos.", -1);
  switch (*static_cast<const char*>(sqlite3_user_data(ctx))) {
    case 'Y': return sqlite3_result_int(ctx, dt.date().year());
    case 'M': return sqlite3_result_int(ctx, dt.date().month());
    default: return sqlite3_result_int(ctx, dt.date().day());
  }
}

// Jet's LIKE under the OLE DB provider: % any run, _ one character, [abc] [a-z] [!abc] a set;
// letter case ignored.
bool likeMatch(const QString& text, qsizetype ti, const QString& pat, qsizetype pi) {
  while (pi < pat.size()) {
    const QChar p = pat[pi];
    if (p == '%') {
      while (pi < pat.size() && pat[pi] == '%') ++pi;
      if (pi == pat.size()) return true;
      for (qsizetype k = ti; k <= text.size(); ++k)
        if (likeMatch(text, k, pat, pi)) return true;
      return false;
    }
    if (ti >= text.size()) return false;
    if (p == '_') {
      ++ti;
      ++pi;
      continue;
    }
    if (p == '[') {
      const qsizetype close = pat.indexOf(']', pi + 1);
      if (close > pi) {
        qsizetype k = pi + 1;
        const bool negate = k < close && pat[k] == '!';
        if (negate) ++k;
        const QChar c = text[ti].toLower();
        bool hit = false;
        for (; k < close; ++k) {
          if (k + 2 < close && pat[k + 1] == '-') {
            // Ranges follow the sort order, so [n-o] holds ñ.
            const uint32_t w = weightsOf(c.unicode()).primary;
            hit = hit ||
                  (w >= weightsOf(pat[k].unicode()).primary && w <= weightsOf(pat[k + 2].unicode()).primary);
            k += 2;
          } else {
            hit = hit || c == pat[k].toLower();
          }
        }
        if (hit == negate) return false;
        ++ti;
        pi = close + 1;
        continue;
      }
    }
    if (text[ti].toLower() != p.toLower()) return false;
    ++ti;
    ++pi;
  }
  return ti == text.size();
}

JET_FN(fnLike) {
  // like(pattern, text[, escape]) is how SQLite calls "text LIKE pattern".
  (void)argc;
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, likeMatch(valueText(argv[1]), 0, valueText(argv[0]), 0) ? 1 : 0);
}

// Format(value, mask) for number masks of the "0", "#", ",", "." kind and a few date masks.
JET_FN(fnFormat) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (argc < 2) return resultText(ctx, valueText(argv[0]));
  const QString mask = valueText(argv[1]);
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
    const QDateTime dt = dateOf(argv[0]);
    if (dt.isValid()) {
      QString m = mask;
      m.replace(QLatin1String("nn"), QLatin1String("mm"));
      return resultText(ctx, QLocale::c().toString(dt, m.replace(QLatin1String("hh"), QLatin1String("HH"))));
    }
  }
  const double d = numberOf(argv[0]);
  if (std::isnan(d)) return resultText(ctx, valueText(argv[0]));
  const qsizetype dot = mask.indexOf('.');
  const QString intPart = dot < 0 ? mask : mask.left(dot);
  const QString fracPart = dot < 0 ? QString() : mask.mid(dot + 1);
  const int minFrac = static_cast<int>(fracPart.count('0'));
  const int maxFrac = minFrac + static_cast<int>(fracPart.count('#'));
  const int minInt = static_cast<int>(intPart.count('0'));
  const bool group = intPart.contains(',');
  QString digits = QString::number(std::fabs(bankersRound(d, maxFrac)), 'f', maxFrac);
  QString whole = digits.section('.', 0, 0);
  QString frac = digits.section('.', 1);
  while (frac.size() > minFrac && frac.endsWith('0')) frac.chop(1);
  if (whole == "0" && minInt == 0) whole.clear();
  while (whole.size() < minInt) whole.prepend('0');
  if (group)
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLocale().groupSeparator());
  QString out = whole;
  if (!frac.isEmpty()) out += QLocale().decimalPoint() + frac;
  if (d < 0 && out.contains(QRegularExpression(QStringLiteral("[1-9]")))) out.prepend('-');
  resultText(ctx, out);
}

#undef JET_FN

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

void add(sqlite3* db, const char* name, int nargs, Fn fn, const char* tag = "") {
  sqlite3_create_function_v2(db, name, nargs, SQLITE_UTF8 | SQLITE_DETERMINISTIC, const_cast<char*>(tag), fn,
                             nullptr, nullptr, nullptr);
}

}  // namespace

double val(const QString& text) {
  // Blanks, tabs and line feeds are skipped anywhere, as Jet does ("1 2" is 12).
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  if (s.size() > 1 && s[0] == '&' && (s[1].toUpper() == 'H' || s[1].toUpper() == 'O')) {
    const int base = s[1].toUpper() == 'H' ? 16 : 8;
    qsizetype n = 2;
    while (n < s.size() && s[n].unicode() < 128 &&
           QByteArray("0123456789ABCDEF").left(base).contains(static_cast<char>(s[n].toUpper().unicode())))
      ++n;
    bool ok = false;
    const qlonglong v = s.mid(2, n - 2).toLongLong(&ok, base);
    return ok ? static_cast<double>(v) : 0.0;
  }
  qsizetype n = 0;
  if (n < s.size() && (s[n] == '+' || s[n] == '-')) ++n;
  const qsizetype digitsStart = n;
  while (n < s.size() && s[n].isDigit() && s[n].unicode() < 128) ++n;
  if (n < s.size() && s[n] == '.') {
    ++n;
    while (n < s.size() && s[n].isDigit() && s[n].unicode() < 128) ++n;
  }
  if (n == digitsStart || (n == digitsStart + 1 && s[digitsStart] == '.')) return 0.0;
  qsizetype end = n;
  if (n < s.size() && (s[n] == 'e' || s[n] == 'E' || s[n] == 'd' || s[n] == 'D')) {
    qsizetype k = n + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const qsizetype expStart = k;
    while (k < s.size() && s[k].isDigit() && s[k].unicode() < 128) ++k;
    if (k > expStart) end = k;
  }
  QString number = s.left(end);
  for (qsizetype i = 0; i < number.size(); ++i)
    if (number[i] == 'd' || number[i] == 'D') number[i] = 'e';
  bool ok = false;
  const double d = QLocale::c().toDouble(number, &ok);
  return ok ? d : 0.0;
}

int compareText(const QString& a, const QString& b) {
  const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
  return compareUtf8(reinterpret_cast<const unsigned char*>(ua.constData()), static_cast<int>(ua.size()),
                     reinterpret_cast<const unsigned char*>(ub.constData()), static_cast<int>(ub.size()));
}

void registerAll(sqlite3* db) {
  sqlite3_create_collation(db, "JET", SQLITE_UTF8, nullptr, collate);
  add(db, "like", 2, fnLike);
  add(db, "like", 3, fnLike);
  add(db, "val", 1, fnVal);
  add(db, "ucase", 1, fnUCase);
  add(db, "lcase", 1, fnLCase);
  add(db, "jet_trim", 1, fnTrim, "B");
  add(db, "jet_ltrim", 1, fnTrim, "L");
  add(db, "jet_rtrim", 1, fnTrim, "R");
  add(db, "len", 1, fnLen);
  add(db, "jet_left", 2, fnLeft);
  add(db, "jet_right", 2, fnRight);
  add(db, "mid", 2, fnMid);
  add(db, "mid", 3, fnMid);
  add(db, "jet_instr", 2, fnInStr);
  add(db, "jet_instr", 3, fnInStr);
  add(db, "jet_instr", 4, fnInStr);
  add(db, "cstr", 1, fnCStr);
  add(db, "cint", 1, fnCInt, "I");
  add(db, "clng", 1, fnCInt, "L");
  add(db, "cdbl", 1, fnCDbl);
  add(db, "csng", 1, fnCDbl);
  add(db, "ccur", 1, fnCCur);
  add(db, "int", 1, fnInt, "I");
  add(db, "fix", 1, fnInt, "F");
  add(db, "jet_round", 1, fnRound);
  add(db, "jet_round", 2, fnRound);
  add(db, "sgn", 1, fnSgn);
  add(db, "nz", 1, fnNz);
  add(db, "nz", 2, fnNz);
  add(db, "jet_isnull", 1, fnIsNull);
  add(db, "jet_concat", -1, fnConcat);
  add(db, "format", 1, fnFormat);
  add(db, "format", 2, fnFormat);
  add(db, "year", 1, fnDatePart, "Y");
  add(db, "month", 1, fnDatePart, "M");
  add(db, "day", 1, fnDatePart, "D");
}

}  // namespace jet
