#pragma once

#include <vector>

#include "data/SongUserData.h"

namespace emberglen {

// The saved player record, as far as the classic run reads and changes it.
struct UserData {
  int jewel = 0;
  int selectedTileNum = 0;
  int selectedInstrumentNum = 0;
  int playBonusPoint = 0;
  std::vector<SongUserData> songUserData;
};

}  // namespace emberglen
