/*
 * Binds a start tile to one game mode and shows that mode's name, face and speed icon; touches are
 * ignored until SetStartData has stored a mode.
 */
#include "game/classic/TileStart.h"

#include "data/LocalizingStringManager.h"
#include "engine/ui/Image.h"
#include "frame/TextFormat.h"

namespace emberglen {

void TileStart::SetStartData(const GameMode& mode) {
  this->mode = mode;
  const size_t index = mode.type == ModeType::Crown ? 1 : 0;
  LocalizingStringManager::Instance()->SetLangValue(difficultyText,
                                                    TextFormat::Format("Game_Mode_{0}", ToString(mode.type)));
  if (tileImage && difficultySprite[index]) tileImage->sprite = difficultySprite[index];
  if (speedIcon && speedIconSprite[index]) {
    speedIcon->sprite = speedIconSprite[index];
    // Comes after the new sprite is assigned, because the size is taken from it.
    speedIcon->SetNativeSize();
  }
}

void TileStart::OnPointerDown(engine::PointerEventData& pointerEventData) {
  // A tile laid without a tempo starts nothing.
  if (mode) StartTile::OnPointerDown(pointerEventData);
}

}  // namespace emberglen
