#pragma once

// Jet's stored dates as the text the copies keep them in. Knows nothing of libmdb, Qt or the viewer.

#include <cstddef>
#include <string>

namespace mdbcopy {

// The days-since-1899-12-30 value of a Jet date as "YYYY-MM-DD HH:MM:SS"; empty when out of the
// range Jet allows (years 100 to 9999).
std::string jetDateText(double value);

// The 42 stored bytes of an extended date/time value as "YYYY-MM-DD HH:MM:SS", with
// ".fffffff" when it has a fraction of a second; empty when it is not one.
std::string extendedDateText(const unsigned char* text, size_t size);
}  // namespace mdbcopy
