#pragma once

#include "game/common/BoardTile.h"

namespace emberglen {

// A present box beside a chord or in bonus time: collected in any order, never ends the run.
class TilePresentBox : public BoardTile {
 public:
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void MissTile() override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;
  bool IsSameRowTouchGameOver() const override;
  bool IsIgnorableTile() const override;
};

}  // namespace emberglen
