/*
 * Takes a board tile from being filled to being tapped or missed. SetData resets the tile and
 * loads its notes and place; an accepted tap plays the chord, scores a point and may raise the
 * tier, while a miss ends the run. Both outcomes look at isClearTile, so a cleared tile can be
 * neither tapped again nor missed.
 */
#include "game/classic/Tile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "song/SongPlayManager.h"

namespace emberglen {

void Tile::Awake() {
  // Room for a chord's notes, so filling a reused tile does not allocate.
  noteList.reserve(8);
  Init();
}

void Tile::Init() {
  SetImage();
  isClearTile = false;
  SetAlpha(1.f);
}

// The reset comes first, so a reused tile drops the cleared flag and the faded look of its last
// use.
void Tile::SetData(const std::vector<Note>& notes, int col, int row, int length) {
  Init();
  // Assigning keeps the list's storage, so a reused tile does not allocate for its notes.
  noteList.assign(notes.begin(), notes.end());
  this->col = col;
  this->row = row;
  this->length = length;
}

void Tile::SetImage() {}

void Tile::OnPointerDown(engine::PointerEventData&) {
  if (!CanTouchWhilePlaying()) return;
  if (!noteList.empty()) SongPlayManager::Instance()->PlayChord_InGame(noteList);
  SetAlpha(kTouchedAlpha);
  // Set before the row check, which asks the board about tiles not yet cleared.
  isClearTile = true;
  GameManager::Instance()->AddScore(1);
  CheckRowComplete();
}

void Tile::OnPointerUp(engine::PointerEventData&) {}

void Tile::MissTile() {
  // A tile passed while the run is stopped does not report another game over.
  if (isClearTile || !GameManager::Instance()->isPlaying) return;
  GameManager::Instance()->GameOver(row);
  StartCoroutine(GameOverTileAnimation());
}

int Tile::GetTileLength() const { return length; }

void Tile::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  SetSize(tileWidth, tileHeight * tileLength);
}

void Tile::SetTilePosition(float tileWidth, float tileHeight, int col, int row) {
  // Column 2, row 3 with tiles of 270 by 400 gives (540, 1200). This counts from the parent's
  // bottom-left corner because SetSize puts the anchor and pivot there.
  transform().anchoredPosition = {static_cast<float>(col) * tileWidth, static_cast<float>(row) * tileHeight};
}

bool Tile::IsSameRowTouchGameOver() const { return true; }

bool Tile::IsIgnorableTile() const { return false; }

// Blinks four times and ends visible: 0.2 s of waiting, 0.2 s for the first round and 0.4 s for
// each of the other three, 1.6 s in all.
engine::Coroutine Tile::GameOverTileAnimation() {
  co_await engine::Seconds{0.2f};
  for (int round = 0; round < 4; ++round) {
    if (round > 0) co_await engine::Seconds{0.2f};
    SetAlpha(0.f);
    co_await engine::Seconds{0.2f};
    SetAlpha(1.f);
  }
}

void Tile::SetAlpha(float alpha) {
  if (canvas) canvas->alpha = alpha;
}

bool Tile::CanTouchWhilePlaying() const {
  return !isClearTile && GameManager::Instance()->isPlaying && GameBoardManager::Instance()->IsCurrentTile(this);
}

bool Tile::CanTouchWhileStopped() const {
  return !isClearTile && !GameManager::Instance()->isPlaying && GameBoardManager::Instance()->IsCurrentTile(this);
}

// In a row of two tiles the first tap changes nothing here, and the second one reports the row.
void Tile::CheckRowComplete() {
  if (!GameBoardManager::Instance()->isNotClearedTileInSameRow(this)) GameManager::Instance()->UpgradeTier(row);
}

void Tile::SetSize(float width, float height) {
  engine::RectTransform& t = transform();
  t.anchorMin = t.anchorMax = {0.f, 0.f};
  t.pivot = {0.f, 0.f};
  t.sizeDelta = {width, height};
}

}  // namespace emberglen
