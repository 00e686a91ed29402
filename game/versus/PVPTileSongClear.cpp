/*
 * Marks the song-clear card as cleared once laid and makes it ignore touches.
 */
#include "game/versus/PVPTile.h"

namespace emberglen {

void PVPTileSongClear::Init() {
  StartTile::Init();
  isClearTile = true;
}

void PVPTileSongClear::OnPointerDown(engine::PointerEventData&) {}

}  // namespace emberglen
