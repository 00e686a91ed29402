#pragma once

#include <functional>
#include <memory>

#include "frame/Popup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace emberglen {

class PlayBonusSlider;
class SongData;
class TierUI;

// A song button of the lobby list on the result popup: its root, and how it is given its song.
struct RecommendedSongButton {
  engine::GameObject* button = nullptr;
  std::function<void(const std::shared_ptr<SongData>&)> showSong;
};

// The outcome of an ended classic run: tier, score and best, the run's jewels with the tier's
// reward credited here, an advert that pays the run's jewels once more, and the ways on: replay,
// the lobby or a recommended song.
class PopupGameResult : public Popup {
 public:
  static constexpr float kFadeDuration = 1.f;
  // Builds the lobby's song button into the recommendation slot; the app hands it in, as the
  // button belongs to the lobby. Without it the slot stays empty.
  static inline std::function<RecommendedSongButton(engine::GameObject* slot)> recommendedSongButtonBuilder;

  TierUI* tierUI = nullptr;
  engine::Text* textSongName = nullptr;
  engine::Text* textCollectedJewel = nullptr;
  engine::Text* textrewardADJewel = nullptr;
  engine::Text* textScore = nullptr;
  engine::GameObject* newBestTag = nullptr;
  engine::Toggle* likeToggle = nullptr;
  RecommendedSongButton lobbySongButton;
  PlayBonusSlider* playBonusSlider = nullptr;
  engine::GameObject* collectedJewelPanel = nullptr;
  engine::Button* jewelRewardAdButton = nullptr;
  engine::RectTransform* RT = nullptr;
  engine::CanvasGroup* canvas = nullptr;

  // Called right after the popup opens: shows the run and credits the tier's jewels.
  void SetData();
  void SetCurrencyLayer() override;
  void PlayOpenAnimation() override;
  void OnBackButtonPress() override;

  void ToggleLikeCurrentSong(bool isOn);
  void ExitGameScene();
  void RestartGame();
  void RewardAdBonusJewel();

  static void RegisterTemplate();

 protected:
  void Awake() override;

 private:
  void RewardAdCallback();

  // The run's jewels: the tier's reward and the bonus tiles' collection.
  int runJewel_ = 0;
};

}  // namespace emberglen
