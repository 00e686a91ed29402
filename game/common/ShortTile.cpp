/*
 * Draws the selected design on a one-column tile, either as a picture on its face or through the
 * player-design view, and keeps the face and touch area fitted to the tile's size.
 */
#include "game/common/ShortTile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/common/TileDesign.h"

namespace emberglen {

void ShortTile::Awake() {
  face_.Bind(tileImage, tileImage ? tileImage->sprite : nullptr);
  BoardTile::Awake();
}

void ShortTile::SetImage() {
  // A player-made design shows in its own view; without one the picture stays.
  const bool playerView = TileDesign::ShowSelectedPlayerDesign(customizeTile);
  if (tileImage) tileImage->gameObject().SetActive(!playerView);
  face_.Show(TileDesign::NormalPicture());
}

void ShortTile::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  BoardTile::SetTileSize(tileWidth, tileHeight, tileLength);
  face_.Fit();
  if (!touchSpace) return;
  touchSpace->anchorMin = {0.f, 0.f};
  touchSpace->anchorMax = {1.f, 1.f};
  touchSpace->pivot = {0.5f, 0.5f};
  touchSpace->anchoredPosition = {};
  // With stretched anchors this is extra height, split evenly: at 0.3 rows and a row of 200, 120
  // in all, 60 at each end.
  touchSpace->sizeDelta = {0.f, 2.f * kTouchSpaceReach * tileHeight};
}

}  // namespace emberglen
