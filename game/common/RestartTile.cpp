/*
 * Turns an accepted touch into a resume of the stopped run, and keeps the tile's labels in
 * proportion to its width.
 */
#include "game/common/RestartTile.h"

#include "engine/core/GameObject.h"
#include "game/common/BoardRunHost.h"

namespace emberglen {

void RestartTile::Awake() {
  labelScale_.Capture(gameObject(), tileImage);
  BoardTile::Awake();
}

void RestartTile::OnPointerDown(engine::PointerEventData&) {
  if (!CanTouchWhileStopped()) return;
  isClearTile = true;
  SetAlpha(kTouchedAlpha);
  host()->ResumeTouched();
}

// Deliberately does nothing, replacing the base tile's handling of a miss.
void RestartTile::MissTile() {}

void RestartTile::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  SetSize(tileWidth, tileHeight * tileLength);
  labelScale_.Apply(tileWidth);
}

}  // namespace emberglen
