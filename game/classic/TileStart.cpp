#include "game/classic/TileStart.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace emberglen {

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

void TileStart::OnPointerDown(engine::PointerEventData& pointerEventData) {
  // A tile laid without a tempo starts nothing.
  if (mode) StartTile::OnPointerDown(pointerEventData);
}

}  // namespace emberglen
