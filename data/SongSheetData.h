#pragma once

#include <string>

#include "data/Difficulty.h"
#include "data/TagType.h"
#include "data/UnlockType.h"

namespace emberglen {

// One row of the song table.
struct SongSheetData {
  int id = 0;
  std::string songjsonname;
  Difficulty difficulty = Difficulty::Easy;
  TagType tagtype = TagType::None;
  UnlockType unlocktype = UnlockType::Free;
  int price = 0;
  std::string updateversion;
};

}  // namespace emberglen
