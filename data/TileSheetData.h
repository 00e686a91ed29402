#pragma once

#include "data/TagType.h"
#include "data/UnlockType.h"

namespace emberglen {

// One row of the tile table.
struct TileSheetData {
  int id = 0;
  TagType tagtype = TagType::None;
  UnlockType unlocktype = UnlockType::Free;
  int price = 0;
};

}  // namespace emberglen
