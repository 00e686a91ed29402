#pragma once

namespace emberglen {

// The player's progress on one song.
struct SongUserData {
  bool isFavorite = false;
  int collectCount = 0;
  bool isClear = false;
  int bestTier = 0;
  int bestScore = 0;
  int playCount = 0;
};

}  // namespace emberglen
