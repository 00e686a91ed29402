#pragma once

#include "game/common/BoardTile.h"
#include "game/common/TileFace.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace emberglen {

class CustomizeTileUI;

// One column, one row: the ordinary short tile.
class ShortTile : public BoardTile {
 public:
  // Invisible, taller than the tile, so a touch slightly off it still hits.
  engine::RectTransform* touchSpace = nullptr;
  // The player-design view, shown instead of the picture for a player-made design.
  CustomizeTileUI* customizeTile = nullptr;

 protected:
  void Awake() override;

 public:
  void SetImage() override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;

  // How far the touch area reaches past the tile's bottom and top, in rows.
  static constexpr float kTouchSpaceReach = 0.3f;

 private:
  TileFace face_;
};

}  // namespace emberglen
