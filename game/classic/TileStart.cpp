#include "game/classic/TileStart.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "song/GameMode.h"

namespace emberglen {

void TileStart::Awake() {
  labelScale_.Capture(gameObject(), tileImage);
  Tile::Awake();
}

void TileStart::SetStartData(const GameMode& mode) {
  this->mode = mode;
  const size_t index = mode.type == ModeType::Crown ? 1 : 0;
  // The mode's own name stands until the localised text table exists.
  if (difficultyText) difficultyText->text = ToString(mode.type);
  if (tileImage && difficultySprite[index]) tileImage->sprite = difficultySprite[index];
  if (speedIcon && speedIconSprite[index]) {
    speedIcon->sprite = speedIconSprite[index];
    speedIcon->SetNativeSize();
  }
}

void TileStart::OnPointerDown(engine::PointerEventData&) {
  if (!CanTouchWhileStopped() || !mode) return;
  isClearTile = true;
  SetAlpha(kTouchedAlpha);
  GameManager::Instance()->GameStart(*mode);
  GameBoardManager::Instance()->DeleteOtherSameTypeTile_SameRow(this);
}

void TileStart::MissTile() {}

void TileStart::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  SetSize(2.f * tileWidth, tileHeight * tileLength);
  labelScale_.Apply(2.f * tileWidth);
}

}  // namespace emberglen
