#pragma once

#include <limits>

namespace emberglen {

// Stored counters can hold any 32-bit value a damaged or edited record gave them: a sum past the
// ends of int stops there instead of overflowing.
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingSubtract(int a, int b) {
  int difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace emberglen
