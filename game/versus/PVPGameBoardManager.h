#pragma once

#include "engine/core/MonoSingleton.h"
#include "game/common/BoardCore.h"

namespace emberglen {

// The versus board: the shared board without start, restart, bonus or present-box tiles. The match
// starts it after its count-down; at the end of the chart the match ends once the places are
// certain, else the song starts over from the top of the view at the tempo reached.
class PVPGameBoardManager : public engine::MonoSingleton<PVPGameBoardManager, BoardCore> {
 public:
  static constexpr const char* kMoreFasterKey = "PVP_Game_More_Faster";

  // How many times the song has started over in this match.
  int songClearCount = 0;

  void ReStartBoard();
  // 1 once the song has started over, else the share of chords laid.
  float GetSongProgress() const;

 protected:
  void Awake() override;
  void OnChartEnd() override;
  void WarmPools(int n) override;
  void PrepareChart() override { songClearCount = 0; }
  // The match begins after a count-down, not on a start tile.
  void GenerateStartTile(const Song&) override {}
};

}  // namespace emberglen
