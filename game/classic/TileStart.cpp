#include "game/classic/TileStart.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "song/GameMode.h"

namespace emberglen {

namespace {
const char* ModeLabel(ModeType type) { return type == ModeType::Crown ? "Crown" : "Star"; }
}  // namespace

void TileStart::Awake() {
  std::vector<engine::Text*> labels;
  gameObject().GetComponentsInChildren(labels, true);
  for (engine::Text* label : labels) labelSizes_.emplace_back(label, label->fontSize);
  if (tileImage) originPictureWidth_ = tileImage->transform().size().x;
  Tile::Awake();
}

void TileStart::SetStartData(const GameMode& mode) {
  this->mode = mode;
  const size_t index = mode.type == ModeType::Crown ? 1 : 0;
  // The mode's own name stands until the localised text table exists.
  if (difficultyText) difficultyText->text = ModeLabel(mode.type);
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
  if (originPictureWidth_ <= 0.f) return;
  const float ratio = tileWidth / (0.5f * originPictureWidth_);
  for (auto& [label, size] : labelSizes_) label->fontSize = size * ratio;
}

}  // namespace emberglen
