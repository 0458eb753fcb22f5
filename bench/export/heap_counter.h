#pragma once

#include <cstddef>

// Bytes of heap in use (relative: blocks made while counting was off are not known), and the
// highest mark since the last reset, over every malloc of the process (C and C++ alike).
namespace heap {
// Counting costs a little on every allocation: off unless asked for.
void setEnabled(bool on);
long long current();
long long peak();
void resetPeak();
}  // namespace heap
