#pragma once

#include "data/UnlockType.h"

namespace emberglen {

// How something was paid for; the names are sent to analytics.
enum class CostType { Jewel = 0, AD = 1, Puzzle = 2, Free = 3, ETC = 4 };

const char* ToString(CostType costType);
// Jewel, AD and Puzzle map to themselves; every other unlock type is ETC.
CostType UnlockTypeToCostType(UnlockType unlockType);

}  // namespace emberglen
