#pragma once

#include <array>

#include "data/Difficulty.h"

namespace emberglen {

// One row of the present-box drop table: percent chances by tier band.
struct PresentBoxDropSheetData {
  Difficulty difficulty = Difficulty::Easy;
  int type = 0;  // 1 when the song's best tier already reached the tier
  std::array<int, 4> dropprobability{};
};

}  // namespace emberglen
