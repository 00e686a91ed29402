/*
 * Runs one song card of the update popup: its texts, favourite toggle, preview, play button and
 * unlock. Song rules come from LobbySongButton's static helpers, so this card mainly redraws
 * itself around them. SetData supplies the song that the other actions work on, and Refresh
 * rebuilds the look from it and the player's record. Update compares the preview's real state with
 * showingPreview_, the state last drawn, and so also follows previews started or ended elsewhere.
 */
#include "lobby/UpdateSongButton.h"

#include <string>
#include <utility>

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/UISpriteLink.h"
#include "lobby/LobbySongButton.h"
#include "lobby/LockUI.h"
#include "song/SongPlayManager.h"

namespace emberglen {

void UpdateSongButton::SetData(std::shared_ptr<SongData> newData) {
  songData = std::move(newData);
  StopAllCoroutines();
  Refresh();
}

void UpdateSongButton::Refresh() {
  if (!songData) return;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  PlayerDataManager* player = PlayerDataManager::Instance();
  const int id = songData->id;
  const auto [composer, title] = LobbySongButton::SplitSongInfo(texts->GetSongInfo(id));
  texts->SetTextString(textComposer, composer);
  texts->SetTextString(textSongName, title);
  // Ids are shown counting from one, so id 0 reads as 1.
  texts->SetTextString(textNumber, std::to_string(id + 1));
  // Set without notifying, since this only mirrors the record and must not count as the player
  // changing the favourite.
  if (favoriteToggle) favoriteToggle->SetIsOnWithoutNotify(player->IsFavoriteSong(id));
  if (lockUI) lockUI->SetLockUI(songData->unlock, player->GetSongCollect(id), songData->price);
  if (imageDifficulty) imageDifficulty->sprite = UISpriteLink::difficultyImage(songData->difficulty);
  texts->SetLangValue(textDifficulty,
                      std::string("Difficulty_") + LobbySongButton::DifficultyName(songData->difficulty));
  SetSongButton();
  // Comes after SetLockUI, so an unlocked song ends with its lock box hidden whatever that call
  // showed.
  SetObjectByUnlocked();
}

void UpdateSongButton::SetObjectByUnlocked() {
  if (!songData) return;
  const bool unlocked = PlayerDataManager::Instance()->isUnlockedSong(songData->id);
  if (unlocked && lockUI) lockUI->gameObject().SetActive(false);
  if (lockImage) lockImage->SetActive(!unlocked);
  if (lockedBackground) lockedBackground->SetActive(!unlocked);
}

void UpdateSongButton::SetSongButton() {
  // Remembered for Update, which redraws the buttons only when this value no longer matches.
  showingPreview_ = LobbySongButton::IsPreviewing(songData.get());
  if (previewPlayButton) previewPlayButton->gameObject().SetActive(!showingPreview_);
  if (previewStopButton) previewStopButton->gameObject().SetActive(showingPreview_);
  if (imagePreviewGauge) {
    imagePreviewGauge->gameObject().SetActive(showingPreview_);
    imagePreviewGauge->fillAmount = showingPreview_ ? LobbySongButton::PreviewProgress() : 0.f;
  }
}

void UpdateSongButton::Update() {
  if (!songData) return;
  if (LobbySongButton::IsPreviewing(songData.get()) != showingPreview_) {
    SetSongButton();
  } else if (showingPreview_ && imagePreviewGauge) {
    // While the preview goes on, only the gauge has to move.
    imagePreviewGauge->fillAmount = LobbySongButton::PreviewProgress();
  }
}

void UpdateSongButton::PlaySong() {
  // A preview that did not start leaves the card as it was.
  if (songData && LobbySongButton::StartPreview(*songData)) Refresh();
}

void UpdateSongButton::StopSong() {
  SongPlayManager::Instance()->StopSong();
  Refresh();
}

void UpdateSongButton::OnPressPlayGame() { LobbySongButton::StartClassicRun(songData, GameStartPlacement::UpdatePopup); }

void UpdateSongButton::UnlockSong() {
  // Unlocking may finish after the popup and this card are gone, so the callback checks the
  // reference before using it.
  const engine::Ref<UpdateSongButton> self(this);
  LobbySongButton::UnlockByType(songData, SongUnlockPlacement::UpdatePopup, [self] {
    if (UpdateSongButton* button = self.get()) button->ShowUnlock();
  });
}

void UpdateSongButton::ShowUnlock() {
  if (!songData) return;
  // The song can still be locked when the callback arrives; the card then just redraws what has
  // been collected and skips the animation.
  if (!PlayerDataManager::Instance()->isUnlockedSong(songData->id)) {
    Refresh();
    return;
  }
  // The lock box shrinks away; the play button is already there.
  if (lockUI) {
    // Ends a tween still running on the box, so that two do not pull at the same scale.
    engine::DOKill(lockUI->transform());
    engine::DOScale(lockUI->transform(), 0.f, 0.3f).SetEase(engine::Ease::InBack);
  }
  StartCoroutine(UnlockRoutine());
}

// Waits for the shrink to end, then restores the scale for the next locked song shown here.
// Refresh hides the box in the same step, so it does not flash back at full size. The wait must
// not be shorter than the 0.3 s tween, which would otherwise go on shrinking the restored box.
engine::Coroutine UpdateSongButton::UnlockRoutine() {
  co_await engine::Seconds{LobbySongButton::kUnlockSeconds};
  if (lockUI) lockUI->transform().localScale = {1.f, 1.f};
  Refresh();
}

void UpdateSongButton::ToggleFavorite(bool isOn) {
  if (songData) LobbySongButton::SetFavorite(*songData, isOn);
}

}  // namespace emberglen
