#pragma once

namespace emberglen {

enum class RewardType { Jewel = 0, TilePiece = 1, TileCustomItem = 2, SongUnlockCount = 3 };

// One reward of any source; `extraID` is -1 when the type needs nothing more.
struct RewardInfo {
  RewardType reward = RewardType::Jewel;
  int amount = 0;
  int extraID = -1;
};

}  // namespace emberglen
