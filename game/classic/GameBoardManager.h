#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "game/common/BoardCore.h"

namespace emberglen {

class GameManager;

// The scrolling board of the classic run: the shared board with one start tile per tempo, a
// present box beside one chord of the last tier stretch, and bonus time when the chart runs out.
class GameBoardManager : public engine::MonoSingleton<GameBoardManager, BoardCore> {
 public:
  int presentBoxRow = -1;
  int bonusTileCountMax = 9;
  int bonusTileCountMin = 3;
  std::string tileBonusPrefab = "TileBonus";
  std::string tilePresentBoxPrefab = "TilePresentBox";

  // Starts the chart over inside the same run.
  void ReStartBoard();
  void GenerateBonusTiles();

 protected:
  void OnChartEnd() override;
  void WarmPools(int n) override;
  void PrepareChart() override;
  void GenerateStartTile(const Song& song) override;
  void OnChordLaid(const Chord& chord, int col) override;

 private:
  void SetPresentBoxRow();
  void GeneratePresentBoxTile(int col, int row);
  GameManager* game() const;

  std::vector<int> boxRows_;
};

}  // namespace emberglen
