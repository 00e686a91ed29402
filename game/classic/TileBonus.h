#pragma once

#include "game/common/BoardTile.h"

namespace emberglen {

// A jewel of bonus time: collected in any order, never ends the run.
class TileBonus : public BoardTile {
 public:
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void MissTile() override;
  bool IsSameRowTouchGameOver() const override;
  bool IsIgnorableTile() const override;
};

}  // namespace emberglen
