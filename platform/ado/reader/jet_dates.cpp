#include "platform/ado/reader/jet_dates.h"

#include <cmath>
#include <cstdio>

namespace mdbcopy {

namespace {

void two(std::string& out, int v) {
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

// "YYYY-MM-DD HH:MM:SS" of a day counted from 1899-12-30 and the seconds into it; empty outside
// the years `minYear` to 9999.
std::string civilText(long long days, long long secs, int minYear) {
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  long long z = days - 25569 + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  if (m <= 2) ++y;
  if (y < minYear || y > 9999) return {};
  std::string out;
  out.reserve(19);
  two(out, static_cast<int>(y / 100));
  two(out, static_cast<int>(y % 100));
  out += '-';
  two(out, m);
  out += '-';
  two(out, d);
  out += ' ';
  two(out, static_cast<int>(secs / 3600));
  out += ':';
  two(out, static_cast<int>(secs / 60 % 60));
  out += ':';
  two(out, static_cast<int>(secs % 60));
  return out;
}

}  // namespace

std::string jetDateText(double value) {
  // 1899-12-30 is day 0; Jet allows 100-01-01 (-657434) to 9999-12-31 (2958465).
  if (!std::isfinite(value) || value < -657434.0 || value >= 2958466.0) return {};
  long long days = static_cast<long long>(std::trunc(value));
  long long secs = std::llround(std::fabs(value - static_cast<double>(days)) * 86400.0);
  if (secs >= 86400) {
    secs -= 86400;
    ++days;
  }
  return civilText(days, secs, 100);
}

std::string extendedDateText(const unsigned char* p, size_t n) {
  // 19 digits of days since 0001-01-01, ':', 19 digits of 100 ns ticks into the day, ':', the
  // precision (fraction digits shown), a zero byte.
  if (n != 42 || p[19] != ':' || p[39] != ':' || p[40] < '0' || p[40] > '7' || p[41] != 0) return {};
  unsigned long long days = 0, ticks = 0;
  for (int i = 0; i < 19; ++i) {
    if (p[i] < '0' || p[i] > '9' || p[20 + i] < '0' || p[20 + i] > '9') return {};
    days = days * 10 + (p[i] - '0');
    ticks = ticks * 10 + (p[20 + i] - '0');
  }
  constexpr unsigned long long kTicksPerDay = 864000000000ull;
  if (days > 3652058 || ticks >= kTicksPerDay) return {};  // past 9999-12-31
  std::string out =
      civilText(static_cast<long long>(days) - 693593, static_cast<long long>(ticks / 10000000), 1);
  const unsigned long long fraction = ticks % 10000000;
  if (!out.empty() && fraction) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07llu", fraction);
    out += '.';
    out += digits;
  }
  return out;
}

}  // namespace mdbcopy
