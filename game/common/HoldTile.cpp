/*
 * Runs a held tile from touch to score. A press starts the chord and the hold, Update advances it
 * once per frame, and a release or the full time leads to EndHold, which reports the points to the
 * host. isTouching follows the finger while holding_ marks a hold not yet scored, so a release
 * only clears the first and the next Update does the scoring. The sound spots are pooled objects
 * that SetData lays out afresh and EndHold gives back.
 */
#include "game/common/HoldTile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/ObjectGenerator.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardRunHost.h"
#include "game/common/FootPrintAnimator.h"
#include "game/common/TileDesign.h"
#include "song/SongPlayManager.h"

namespace emberglen {

namespace {

// The label's score text, built without the heap: "+" and up to ten digits fit the string's
// inline storage.
void ShowPoints(engine::Text& label, int points) {
  char buffer[16];
  int n = 0;
  buffer[n++] = '+';
  char digits[12];
  int d = 0;
  // Negative points show as 0. The digits come out lowest first and are copied back in reverse, so
  // 42 is stored as 2, 4 and shown as +42.
  unsigned value = static_cast<unsigned>(std::max(points, 0));
  do {
    digits[d++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  while (d) buffer[n++] = digits[--d];
  label.text.assign(buffer, static_cast<size_t>(n));
}

}  // namespace

void HoldTile::Awake() {
  face_.Bind(tileImage, defaultImage, Columns());
  if (textScore) originFontSize = textScore->fontSize;
  if (tileImage) originTileWidth = tileImage->transform().size().x;
  if (footPrintStartAnim) footPrintPosY = footPrintStartAnim->transform().anchoredPosition.y;
  soundSpots_.reserve(kSoundSpotsInAdvance);
  // Spots once parented under the line leave its child list sized for them, so placing the notes of
  // a later chord never grows it.
  if (soundLine) {
    for (int i = 0; i < kSoundSpotsInAdvance; ++i) {
      engine::GameObject* spot = ObjectGenerator::Instance()->GenerateObject(soundSpotPrefeb, &soundLine->gameObject());
      if (!spot) break;
      soundSpots_.push_back(spot);
    }
    ReturnSoundSpots();
  }
  BoardTile::Awake();
}

void HoldTile::Init() {
  BoardTile::Init();
  if (touchImage) touchImage->transform().sizeDelta.y = 0.f;
  if (touchEffect) touchEffect->SetActive(false);
  if (textScore) textScore->gameObject().SetActive(false);
  if (footPrintStartAnim) footPrintStartAnim->SetBool("glowStart", false);
  isTouching = false;
  holding_ = false;
}

void HoldTile::SetData(const std::vector<Note>& notes, int col, int row, int length) {
  BoardTile::SetData(notes, col, row, length);
  ReturnSoundSpots();
  PlaceSoundSpots();
}

void HoldTile::PlaceSoundSpots() {
  if (!soundLine) return;
  const Note* previous = nullptr;
  for (const Note& note : noteList) {
    // Notes of one chord share a spot. This compares neighbours only, so notes with equal delays
    // must stand next to each other.
    if (previous && note.delay == previous->delay) continue;
    previous = &note;
    // A delay of 0.25 is one row. In a tile of 5 rows a delay of 0.5 gives row 2 and an anchor of
    // 2/4, the middle of the line.
    const float a = note.delay * 4.f;
    // Stopping at the first note past the last row relies on the notes being sorted by delay.
    if (a > static_cast<float>(length - 1)) break;
    engine::GameObject* spot = ObjectGenerator::Instance()->GenerateObject(soundSpotPrefeb, &soundLine->gameObject());
    if (!spot) return;
    const float anchorY = length > 1 ? a / static_cast<float>(length - 1) : 0.f;
    spot->transform().anchorMin = spot->transform().anchorMax = {0.5f, anchorY};
    soundSpots_.push_back(spot);
  }
}

void HoldTile::ReturnSoundSpots() {
  for (engine::GameObject* spot : soundSpots_) ObjectGenerator::Instance()->UnActiveObject(spot);
  soundSpots_.clear();
}

void HoldTile::SetImage() { face_.Show(TileDesign::LongPicture(longPictureItem)); }

void HoldTile::OnPointerDown(engine::PointerEventData&) {
  if (!CanTouchWhilePlaying()) return;
  playChordCoroutine = SongPlayManager::Instance()->PlayChord_InGame(noteList);
  Touching();
  CheckRowComplete();
  isClearTile = true;
}

// holding_ stays set here, so the next Update still ends the hold and scores it.
void HoldTile::OnPointerUp(engine::PointerEventData&) {
  if (playChordCoroutine) SongPlayManager::Instance()->StopChord(playChordCoroutine);
  playChordCoroutine = {};
  isTouching = false;
}

void HoldTile::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  const float width = static_cast<float>(Columns()) * tileWidth;
  SetSize(width, tileHeight * tileLength);
  face_.Fit();
  if (soundLine) {
    soundLine->anchorMin = {0.5f, 0.f};
    soundLine->anchorMax = {0.5f, 1.f};
    soundLine->pivot = {0.5f, 0.5f};
    soundLine->anchoredPosition = {};
    // Stretched anchors with a negative size leave the line one row shorter than the tile, half a
    // row at each end. Spots at anchors 0 and 1 then sit on the centres of the first and last
    // rows: 4 rows of 200 give a line from 100 to 700.
    soundLine->sizeDelta.y = -tileHeight;
  }
  if (originTileWidth <= 0.f) return;
  // Scaling from the sizes read in Awake keeps repeated resizing from adding up. A width of 270
  // over an original 180 gives 1.5, so a font of 40 becomes 60.
  const float ratio = width / originTileWidth;
  if (textScore) textScore->fontSize = std::nearbyint(originFontSize * ratio);
  if (touchEffect) touchEffect->transform().localScale = {ratio, ratio};
  if (footPrintStartAnim) {
    footPrintStartAnim->transform().localScale = {ratio, ratio};
    footPrintStartAnim->transform().anchoredPosition = {0.f, ratio * footPrintPosY};
  }
}

void HoldTile::Touching() {
  isTouching = true;
  holding_ = true;
  if (touchEffect) touchEffect->SetActive(true);
  if (footPrintStartAnim) footPrintStartAnim->SetBool("glowStart", true);
  totalHeight_ = tileImage ? tileImage->transform().size().y : transform().size().y;
  if (touchImage) touchImage->transform().sizeDelta.y = 0.5f * board()->GetTileHeight();
  heldTime_ = 0.f;
  // The extra 0.125 is half a row, so a small overshoot by the last frame does not add a point.
  // For 4 rows the full time is 0.875, and 0.875 × 4 = 3.5 rounds down to 3, plus 1 makes 4
  // points.
  fullTime_ = static_cast<float>(length - 1) * 0.25f + 0.125f;
  // Held time runs at real speed at 120 BPM and 1.5 times as fast at 180.
  holdSpeed_ = board()->currentBPM / 120.f;
}

void HoldTile::Update() {
  if (holding_) HoldStep();
}

void HoldTile::HoldStep() {
  if (!isTouching || heldTime_ > fullTime_) {
    EndHold();
    return;
  }
  if (touchImage) {
    float& height = touchImage->transform().sizeDelta.y;
    // The bar is for show and stops at the tile's height; the points come from heldTime_ alone.
    height = std::min(totalHeight_, height + board()->GetBoardSpeed());
  }
  heldTime_ += engine::Time::deltaTime() * holdSpeed_;
}

void HoldTile::EndHold() {
  // Cleared first, so Update does not step or score this hold again.
  holding_ = false;
  isTouching = false;
  // One point per quarter begun: a quick tap scores 1, and a held time of 0.6 gives 2.4, so 3.
  const int points = static_cast<int>(std::floor(heldTime_ * 4.f)) + 1;
  host()->HoldEnded(points, length);
  if (textScore) {
    ShowPoints(*textScore, points);
    textScore->gameObject().SetActive(true);
  }
  ReturnSoundSpots();
  if (touchEffect) touchEffect->SetActive(false);
  SetAlpha(kTouchedAlpha);
}

void HoldTile::OnDisable() {
  // A tile parked mid-hold (a new board laid under the finger) scores nothing later.
  holding_ = false;
  isTouching = false;
}

}  // namespace emberglen
