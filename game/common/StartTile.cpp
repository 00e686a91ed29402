/*
 * Starts the run on an accepted touch, then has the board delete the other start tiles of its row.
 */
#include "game/common/StartTile.h"

#include "engine/core/GameObject.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardRunHost.h"

namespace emberglen {

void StartTile::Awake() {
  labelScale_.Capture(gameObject(), tileImage);
  BoardTile::Awake();
}

void StartTile::OnPointerDown(engine::PointerEventData&) {
  if (!CanTouchWhileStopped()) return;
  isClearTile = true;
  SetAlpha(kTouchedAlpha);
  // StartMode is virtual, so a derived tile can choose the tempo without overriding the touch
  // handling.
  host()->StartTouched(StartMode());
  board()->DeleteOtherSameTypeTile_SameRow(this);
}

void StartTile::MissTile() {}

void StartTile::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  SetSize(2.f * tileWidth, tileHeight * tileLength);
  labelScale_.Apply(2.f * tileWidth);
}

}  // namespace emberglen
