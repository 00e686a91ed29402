/*
 * Gives a short tile the width of two columns. Size, views and touch area are worked out here,
 * while taps and placing go straight to Tile.
 */
#include "game/classic/TileNormalBig.h"

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/classic/TileNormal.h"

namespace emberglen {

namespace {
// Has to match the constant in TileNormal.cpp, or one selected id could show the design on one
// width and the stock picture on the other.
constexpr int kFirstPlayerDesignId = 10000;
}

void TileNormalBig::Init() {
  Tile::Init();
  SetAlpha(1.f);
}

void TileNormalBig::SetImage() {
  const bool playerDesign = PlayerDataManager::Instance()->GetSelectedTileID() >= kFirstPlayerDesignId && customizeTile;
  if (tileImage) tileImage->gameObject().SetActive(!playerDesign);
  if (customizeTile) customizeTile->SetActive(playerDesign);
}

void TileNormalBig::OnPointerDown(engine::PointerEventData& pointerEventData) { Tile::OnPointerDown(pointerEventData); }

void TileNormalBig::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  const float width = 2.f * tileWidth;
  const float height = tileHeight * tileLength;
  SetSize(width, height);
  // The picture and the design view span twice the tile's height, centred on it.
  for (engine::RectTransform* view : {tileImage ? &tileImage->transform() : nullptr,
                                      customizeTile ? &customizeTile->transform() : nullptr}) {
    if (!view) continue;
    view->SetAnchorPoint({0.5f, 0.5f});
    view->anchoredPosition = {};
    // With columns 270 wide, a height of 400 and a length of 1, the tile is 540 by 400 and each
    // view 540 by 800, reaching 200 past the top and bottom.
    view->sizeDelta = {width, 2.f * height};
  }
  if (touchSpace) {
    touchSpace->anchorMin = {0.f, 0.f};
    touchSpace->anchorMax = {1.f, 1.f};
    touchSpace->pivot = {0.5f, 0.5f};
    touchSpace->anchoredPosition = {};
    // The reach counts in single tile heights, so a longer tile gets no larger margin.
    touchSpace->sizeDelta = {0.f, 2.f * TileNormal::kTouchSpaceReach * tileHeight};
  }
}

// The column is the left one of the pair: at column 1 the tile covers columns 1 and 2.
void TileNormalBig::SetTilePosition(float tileWidth, float tileHeight, int col, int row) {
  Tile::SetTilePosition(tileWidth, tileHeight, col, row);
}

}  // namespace emberglen
