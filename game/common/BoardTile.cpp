/*
 * Gives tiles their ordinary life: filled with notes and a place, then touched or missed. A tile
 * has to be laid before a touch can count, since without a host it is not playing. A counted touch
 * sounds the notes, fades the tile, marks it cleared and then tells the run, first of the tile and
 * then of the row if nothing in it is left; a miss ends the run and blinks the tile.
 */
#include "game/common/BoardTile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardRunHost.h"
#include "song/SongPlayManager.h"

namespace emberglen {

void BoardTile::Awake() {
  // Room for a chord's notes, so filling a reused tile does not allocate.
  noteList.reserve(8);
  Init();
}

void BoardTile::Init() {
  SetImage();
  isClearTile = false;
  SetAlpha(1.f);
}

void BoardTile::SetData(const std::vector<Note>& notes, int col, int row, int length) {
  // Runs first, so a reused tile drops its cleared mark and faded look before taking new data.
  Init();
  // Assigning keeps the list's storage, so a reused tile does not allocate for its notes.
  noteList.assign(notes.begin(), notes.end());
  this->col = col;
  this->row = row;
  this->length = length;
}

void BoardTile::SetImage() {}

void BoardTile::OnPointerDown(engine::PointerEventData&) {
  if (!CanTouchWhilePlaying()) return;
  if (!noteList.empty()) SongPlayManager::Instance()->PlayChord_InGame(noteList);
  SetAlpha(kTouchedAlpha);
  isClearTile = true;
  host_->ShortTileCleared();
  CheckRowComplete();
}

void BoardTile::OnPointerUp(engine::PointerEventData&) {}

void BoardTile::MissTile() {
  if (isClearTile || !IsPlaying()) return;
  host_->GameOver(row);
  board_->MarkMissedTile(*this);
  StartCoroutine(GameOverTileAnimation());
}

int BoardTile::GetTileLength() const { return length; }

void BoardTile::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  SetSize(tileWidth, tileHeight * tileLength);
}

void BoardTile::SetTilePosition(float tileWidth, float tileHeight, int col, int row) {
  transform().anchoredPosition = {static_cast<float>(col) * tileWidth, static_cast<float>(row) * tileHeight};
}

bool BoardTile::IsSameRowTouchGameOver() const { return true; }

bool BoardTile::IsIgnorableTile() const { return false; }

// Four blinks after a short wait: hidden at 0.2 s, shown at 0.4 s and so on, ending visible after
// 1.6 s.
engine::Coroutine BoardTile::GameOverTileAnimation() {
  co_await engine::Seconds{0.2f};
  for (int round = 0; round < 4; ++round) {
    if (round > 0) co_await engine::Seconds{0.2f};
    SetAlpha(0.f);
    co_await engine::Seconds{0.2f};
    SetAlpha(1.f);
  }
}

void BoardTile::SetAlpha(float alpha) {
  if (canvas) canvas->alpha = alpha;
}

bool BoardTile::IsPlaying() const { return host_ && host_->IsPlaying(); }

bool BoardTile::CanTouchWhilePlaying() const {
  return !isClearTile && IsPlaying() && board_->IsCurrentTile(this);
}

bool BoardTile::CanTouchWhileStopped() const {
  // Tests the host itself because IsPlaying() is also false without one, and a tile that was never
  // laid must not count as stopped.
  return !isClearTile && host_ && !host_->IsPlaying() && board_->IsCurrentTile(this);
}

void BoardTile::CheckRowComplete() {
  if (!board_->isNotClearedTileInSameRow(this)) host_->TierRowPassed(row);
}

void BoardTile::SetSize(float width, float height) {
  engine::RectTransform& t = transform();
  t.anchorMin = t.anchorMax = {0.f, 0.f};
  t.pivot = {0.f, 0.f};
  t.sizeDelta = {width, height};
}

}  // namespace emberglen
