#pragma once

#include <memory>
#include <string>
#include <utility>

#include <functional>

#include "data/Difficulty.h"
#include "engine/core/Coroutine.h"
#include "frame/DynamicScrollItem.h"
#include "services/GameStartPlacement.h"
#include "services/SongUnlockPlacement.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace emberglen {

class LockUI;
class RankChangeUI;
class SongData;
class SongListScroll;
class TierUI;

// One song card: number (or, in the Popular tab, a rank box), name, composer, tag badge,
// difficulty badge, best tier, favourite heart, lock box or play button, and the preview buttons
// with their gauge. Outside the song list (the result screen's recommendation) a card shows its
// number and reports its runs and unlocks as recommended ones.
class LobbySongButton : public DynamicScrollItem<std::shared_ptr<SongData>> {
 public:
  // The card's own size in the song list.
  static constexpr float kCardWidth = 1032.f;
  static constexpr float kCardHeight = 236.f;
  // Chart seconds a preview plays.
  static constexpr float kPreviewTime = 7.f;
  // How long the unlock animation plays before the card redraws.
  static constexpr float kUnlockSeconds = 0.66f;
  // Gap between the song name's text and its tag badge.
  static constexpr float kTagGap = 10.f;
  // The tutorial's see-through window over the play button.
  static constexpr float kFocusWidth = 300.f;
  static constexpr float kFocusHeight = 150.f;

  std::shared_ptr<SongData> songData;

  engine::GameObject* numberArea = nullptr;
  engine::Text* textNumber = nullptr;
  // The number area's background while the song is locked.
  engine::GameObject* lockedBackground = nullptr;
  engine::Text* textSongName = nullptr;
  engine::Text* textComposer = nullptr;
  engine::Image* imageTag = nullptr;
  engine::Image* imageDifficulty = nullptr;
  engine::Text* textDifficulty = nullptr;
  TierUI* tierUI = nullptr;
  LockUI* lockUI = nullptr;
  engine::GameObject* lockImage = nullptr;
  engine::Toggle* favoriteToggle = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* previewPlayButton = nullptr;
  engine::Button* previewStopButton = nullptr;
  // Filled to the previewed share of the preview while this card's song plays.
  engine::Image* imagePreviewGauge = nullptr;
  engine::GameObject* rankArea = nullptr;
  engine::Text* textRank = nullptr;
  RankChangeUI* rankChangeUI = nullptr;
  engine::Image* imageRank = nullptr;
  // The light that sweeps the card as it unlocks.
  engine::Image* imageUnlockFlash = nullptr;

  void SetData(const std::shared_ptr<SongData>& newData, int index,
               DynamicScroll<std::shared_ptr<SongData>>* parentScroll) override;
  void Refresh() override;
  void SetLockUI();
  void SetSongButton();
  void SetObjectByUnlocked();
  void SetRanking();
  void PlaySong();
  void StopSong();
  // Starts a classic run of an unlocked song.
  void OnPressPlayGame();
  void UnlockSong();
  void ShowUnlock();
  // Lays the tutorial's blocker over the screen with a window on the play button; closing it
  // starts the song.
  void ShowFocus();
  void ToggleFavorite(bool isOn);

  // The song list this card belongs to; none outside it.
  SongListScroll* songList() const;
  // "Composer - Title": the first piece is the composer, the second the title, both trimmed; any
  // later pieces are not read.
  static std::pair<std::string, std::string> SplitSongInfo(const std::string& info);
  // The parts the updated-song card shares with this one.
  // "Easy", "Normal" or "Hard", as the "Difficulty_" keys end.
  static const char* DifficultyName(Difficulty difficulty);
  // Whether `song` is the one the preview plays, and how far the preview has come (0 to 1).
  static bool IsPreviewing(SongData* song);
  static float PreviewProgress();
  // Starts the 7-second preview of the song and reports it; false for a song without a chart.
  static bool StartPreview(SongData& song);
  // The heart: the click, then the favourites list.
  static void SetFavorite(const SongData& song, bool isOn);
  // The four steps of starting a classic run, for an unlocked song only.
  static void StartClassicRun(const std::shared_ptr<SongData>& song, GameStartPlacement placement);
  // Unlocks by the song's unlock type; `showUnlock` runs once the jewels are paid or the advert has
  // granted its count. Nothing happens for an unlocked song.
  static void UnlockByType(const std::shared_ptr<SongData>& song, SongUnlockPlacement placement,
                           std::function<void()> showUnlock);
  // A card of the list's proportions centred in `parent`'s rect, scaled to fit it, as the result
  // screen places one.
  static LobbySongButton* Create(engine::GameObject* parent);
  // Builds a card's tree on `root`; the list's template and Create use it.
  static LobbySongButton* Build(engine::GameObject& root);

 protected:
  // Keeps the preview buttons and the gauge in step with the preview.
  void Update() override;

 private:
  engine::Coroutine UnlockRoutine();
  // The card's "Unlock" animation: the lock box pops away and the play button pops in.
  void PlayUnlockAnimation();
  void ResetUnlockAnimation();

  bool showingPreview_ = false;
};

}  // namespace emberglen
