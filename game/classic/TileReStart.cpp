#include "game/classic/TileReStart.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/classic/GameManager.h"
#include "song/GameMode.h"

namespace emberglen {

void TileReStart::Awake() {
  labelScale_.Capture(gameObject(), tileImage);
  Tile::Awake();
}

void TileReStart::Init() {
  Tile::Init();
  SetAlpha(1.f);
  const auto& mode = GameManager::Instance()->currentMode;
  const size_t index = mode && mode->type == ModeType::Crown ? 1 : 0;
  if (tileImage && difficultySprite[index]) tileImage->sprite = difficultySprite[index];
}

void TileReStart::OnPointerDown(engine::PointerEventData&) {
  if (!CanTouchWhileStopped()) return;
  isClearTile = true;
  SetAlpha(kTouchedAlpha);
  GameManager::Instance()->GameReStart();
}

void TileReStart::MissTile() {}

void TileReStart::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  SetSize(tileWidth, tileHeight * tileLength);
  labelScale_.Apply(tileWidth);
}

}  // namespace emberglen
