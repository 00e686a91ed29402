#pragma once

#include "game/common/BoardTile.h"
#include "game/common/TileLabelScale.h"

namespace emberglen {

// Laid when a stopped run can go on (after a continue or a pause): touching it resumes the run.
class RestartTile : public BoardTile {
 public:
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void MissTile() override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;

 protected:
  void Awake() override;

 private:
  TileLabelScale labelScale_;
};

}  // namespace emberglen
