/*
 * Counts a touched box once, sends the gift event and makes the tile invisible; it stays listed as
 * cleared until the board recycles it.
 */
#include "game/classic/TilePresentBox.h"

#include "engine/ui/Image.h"
#include "game/classic/GameManager.h"
#include "services/AppEventManager.h"

namespace emberglen {

void TilePresentBox::OnPointerDown(engine::PointerEventData&) {
  GameManager* game = GameManager::Of(host());
  if (isClearTile || !game || !game->isPlaying) return;
  isClearTile = true;
  game->getPresentBoxCount += 1;
  AppEventManager::Instance()->SendGiftBoxEarnedAppEvent();
  SetAlpha(0.f);
}

// A missed box counts as cleared, so the board can recycle it.
void TilePresentBox::MissTile() { isClearTile = true; }

void TilePresentBox::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  // The picture keeps its proportions.
  if (tileImage && tileImage->sprite && tileImage->sprite->width() > 0) {
    // A 200 by 100 picture in a column 270 wide gives a tile 135 high.
    const engine::Vector2 picture = tileImage->sprite->size();
    SetSize(tileWidth, tileWidth * (picture.y / picture.x));
  } else {
    BoardTile::SetTileSize(tileWidth, tileHeight, tileLength);
  }
}

bool TilePresentBox::IsSameRowTouchGameOver() const { return false; }

bool TilePresentBox::IsIgnorableTile() const { return true; }

}  // namespace emberglen
