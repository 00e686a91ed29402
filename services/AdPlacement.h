#pragma once

namespace emberglen {

// Where a rewarded video was offered; the names are sent to analytics.
enum class AdPlacement {
  Continue = 0,
  Song_Unlock = 1,
  Tile_Unlock = 2,
  Custom_Parts = 3,
  Result_Jewel = 4,
  Lobby_Jewel = 5,
  Bonus_Jewel = 6,
  Daily_Spin = 7,
  PVP_Result_Jewel = 8,
  Unlock_Instrument = 9,
  Play_Bonus_Double = 10,
  SpeedChallenge = 11,
  Test = 12,
  ETC = 13
};

const char* ToString(AdPlacement placement);

}  // namespace emberglen
