/*
 * Fills and scores one player slot of a versus match. A slot starts from ResetProfile, then
 * SetMyProfileData or SetProfileData turns it into a card through ShowCard. The player's own total
 * is set outright by SetMyScore, while an opponent's points go through AddUserScore into a fixed
 * queue that Update empties as they fall due. The card setters leave isGameOver and the queue
 * alone, so ResetProfile has to run between matches.
 */
#include "game/versus/PVPUserProfile.h"

#include <string>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "data/TileData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/CustomizeTileUI.h"
#include "game/common/TileDesign.h"

namespace emberglen {

void PVPUserProfile::ResetProfile() {
  isGameOver = false;
  isMyProfile = false;
  customizedTileData.reset();
  tileData = nullptr;
  currentScore = 0;
  // Points still waiting from the last match are dropped here; otherwise Update would add them to
  // the next player's score.
  pendingCount_ = 0;
  gameOverPercentage = kStartGameOverPercentage;
  ShowScore();
  if (backgroundImage) backgroundImage->sprite = otherBackground;
  if (waitingPanel) waitingPanel->SetActive(true);
  if (profilePanel) profilePanel->SetActive(false);
  if (gameOverPanel) gameOverPanel->SetActive(false);
}

void PVPUserProfile::ShowCard(bool mine) {
  isMyProfile = mine;
  // The name colour tells the player's card from the others, so it is set both ways in case the
  // slot changes hands.
  if (textName) textName->color = mine ? Palette::Get(Hue::MyName) : engine::Color::white();
  if (backgroundImage) backgroundImage->sprite = mine ? myBackground : otherBackground;
  currentScore = 0;
  ShowScore();
  if (waitingPanel) waitingPanel->SetActive(false);
  if (profilePanel) profilePanel->SetActive(true);
}

void PVPUserProfile::SetMyProfileData() {
  ShowCard(true);
  PlayerDataManager* player = PlayerDataManager::Instance();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const int selected = player->GetSelectedTileID();
  customizedTileData.reset();
  tileData = nullptr;
  // Both pictures are hidden and the name blanked before the lookups, so an early return for a
  // missing design leaves a blank card and not the previous player's design.
  if (customizedImage) customizedImage->gameObject().SetActive(false);
  if (tileImage) tileImage->gameObject().SetActive(false);
  texts->SetTextString(textName, "");
  if (TileDesign::IsPlayerDesign(selected)) {
    const CustomizedTileData* design = player->GetCustomizedTileData(selected);
    if (!design) return;
    customizedTileData = *design;
    if (customizedImage) {
      customizedImage->SetData(*design);
      customizedImage->gameObject().SetActive(true);
    }
    // A player's design carries its own name as plain text; a catalogue tile is named through a
    // language key, such as "Tile_Name_7" for id 7.
    texts->SetTextString(textName, design->tileName);
    return;
  }
  const auto& tiles = GameDataManager::Instance()->tiles;
  const auto row = tiles.find(selected);
  if (row == tiles.end()) return;
  tileData = &row->second;
  if (tileImage) {
    tileImage->sprite = tileData->spriteNormal;
    tileImage->gameObject().SetActive(true);
  }
  texts->SetLangValue(textName, "Tile_Name_" + std::to_string(selected));
}

void PVPUserProfile::SetProfileData(const CustomizedTileData& customizedData) {
  ShowCard(false);
  customizedTileData = customizedData;
  tileData = nullptr;
  if (tileImage) tileImage->gameObject().SetActive(false);
  if (customizedImage) {
    customizedImage->SetData(customizedData);
    customizedImage->gameObject().SetActive(true);
  }
  LocalizingStringManager::Instance()->SetTextString(textName, customizedData.tileName);
}

void PVPUserProfile::SetMyScore(int score) {
  currentScore = score;
  ShowScore();
}

void PVPUserProfile::AddUserScore(int score, float delay) {
  if (isGameOver) return;
  // The draw is in percent: at the starting 0.5, about one scoring event in 200 ends the
  // opponent's run, and that event's points are not given.
  if (engine::Random::Range(0.f, 100.f) < gameOverPercentage) {
    GameOver();
    return;
  }
  // With the queue full the points are added at once, without their delay, so none are lost and
  // the array is not overrun.
  if (pendingCount_ == kMaxPending) {
    Score(score);
    return;
  }
  pending_[pendingCount_++] = {engine::Time::time() + static_cast<double>(delay), score};
}

void PVPUserProfile::Update() {
  if (pendingCount_ == 0) return;
  const double now = engine::Time::time();
  size_t kept = 0;
  // Scores what is due and closes the gaps in one pass, keeping the order. With due times 1.0, 1.3
  // and 1.1 at time 1.1, the first and third score, the second moves to index 0 and kept ends as
  // 1.
  for (size_t i = 0; i < pendingCount_; ++i) {
    if (pending_[i].due <= now) {
      Score(pending_[i].score);
    } else {
      pending_[kept++] = pending_[i];
    }
  }
  pendingCount_ = kept;
}

void PVPUserProfile::Score(int score) {
  currentScore += score;
  ShowScore();
}

// The sum is not capped and lasts until ResetProfile restores the starting chance.
void PVPUserProfile::IncreaseGameOverPercentage(float increaseValue) { gameOverPercentage += increaseValue; }

void PVPUserProfile::GameOver() {
  isGameOver = true;
  if (gameOverPanel) gameOverPanel->SetActive(true);
}

void PVPUserProfile::ShowScore() {
  if (textScore) textScore->text = std::to_string(currentScore);
}

}  // namespace emberglen
