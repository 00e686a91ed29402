/*
 * Plays the unlock sound and shows the given tile's picture, so each SetData call sounds once.
 */
#include "lobby/PopupTileGet.h"

#include "data/TileData.h"
#include "engine/ui/Image.h"
#include "song/SoundManager.h"

namespace emberglen {

void PopupTileGet::SetData(const TileData& tileData) {
  SoundManager::Instance()->PlaySFX("qorv_result_popup_unlock_tiles");
  tileID = tileData.id;
  if (imageTile) imageTile->sprite = tileData.spriteNormal;
}

}  // namespace emberglen
