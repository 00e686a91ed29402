#pragma once

#include <cstdint>

namespace engine {

// The game's one seedable random generator. Integer ranges exclude the upper end; real ranges
// include both ends.
class Random {
 public:
  static void InitState(uint64_t seed);
  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // [0, 1].
  static float value();
  static uint32_t NextUInt();
};

}  // namespace engine
