#pragma once

#include "engine/core/MonoSingleton.h"
#include "game/common/BoardCore.h"

namespace emberglen {

class SpeedChallengeGameManager;

// The endless board of the speed challenge: the shared board with one start tile without a tempo,
// no bonus time and no present boxes, and the next song laid two board heights up when a chart
// runs out, at the tempo reached.
class SpeedChallengeGameBoardManager : public engine::MonoSingleton<SpeedChallengeGameBoardManager, BoardCore> {
 public:
  // Puts the next song's chart on the board without clearing tiles or tempo: one empty screen of
  // scrolling passes before its first rows enter at the top.
  void ChangeSong(const Song& song);
  // The row of the oldest tile still on the board over the row of the song's last chord, from 0 to
  // 1; 0 for a chart without chords and while the board is empty between two songs.
  float GetSongPercentage() const;
  // The oldest tile's row, or between two songs (the board empty) the next song's first, so a pause
  // in the empty screen resumes at the next song rather than below the board.
  int ResumeRow() const override;

 protected:
  void Awake() override;
  void OnChartEnd() override;
};

}  // namespace emberglen
