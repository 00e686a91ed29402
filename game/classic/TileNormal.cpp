/*
 * Decides whether a short tile shows its stock picture or the player's design, and makes its touch
 * area taller than the tile.
 */
#include "game/classic/TileNormal.h"

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace emberglen {

namespace {
// The limit is inclusive: 9999 keeps the picture, 10000 shows the design if the tile has a view
// for it.
constexpr int kFirstPlayerDesignId = 10000;
}

void TileNormal::SetImage() {
  // A player-made design shows in its own view; without one the picture stays.
  const bool playerDesign = PlayerDataManager::Instance()->GetSelectedTileID() >= kFirstPlayerDesignId && customizeTile;
  if (tileImage) tileImage->gameObject().SetActive(!playerDesign);
  if (customizeTile) customizeTile->SetActive(playerDesign);
}

void TileNormal::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  Tile::SetTileSize(tileWidth, tileHeight, tileLength);
  if (!touchSpace) return;
  touchSpace->anchorMin = {0.f, 0.f};
  touchSpace->anchorMax = {1.f, 1.f};
  touchSpace->pivot = {0.5f, 0.5f};
  touchSpace->anchoredPosition = {};
  // With stretched anchors this is added to the tile's own size, so the area reaches
  // kTouchSpaceReach tile heights beyond the top and as much beyond the bottom.
  touchSpace->sizeDelta = {0.f, 2.f * kTouchSpaceReach * tileHeight};
}

}  // namespace emberglen
