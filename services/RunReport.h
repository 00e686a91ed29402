#pragma once

#include <memory>
#include <optional>

#include "song/GameMode.h"

namespace emberglen {

class SongData;

// A classic run as the analytics report it, handed over by the game: the song chosen for the
// current or last run and, while a run's managers live, its mode, progress and the board's tempo.
struct RunReport {
  std::shared_ptr<SongData> song;
  std::optional<GameMode> mode;  // none outside a run, and in a run before a start tile is touched
  int tier = 0;
  int score = 0;
  int presentBoxCount = 0;
  int restartCount = 0;
  int rewardedJewel = 0;  // collected in the run, with the tier's reward
  float goalBPM = 0.f;     // the board's; 0 without one
  float currentBPM = 0.f;
};

}  // namespace emberglen
