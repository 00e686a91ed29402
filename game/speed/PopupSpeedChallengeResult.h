#pragma once

#include "frame/Popup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace emberglen {

// The end of a speed run: the score in songs, the best badge or a comment, a tip, the jewels paid
// (twice as many more after an advert), and the ways on: retry, the lobby, share the result.
class PopupSpeedChallengeResult : public Popup {
 public:
  static constexpr float kFadeSeconds = 1.f;

  engine::Text* textScore = nullptr;
  engine::Text* textJewelCount = nullptr;
  engine::Text* textBonusJewelCount = nullptr;
  engine::Text* textComment = nullptr;
  engine::Text* textTip = nullptr;
  engine::GameObject* tagBest = nullptr;
  engine::Button* bonusJewelButton = nullptr;
  engine::CanvasGroup* canvas = nullptr;

  void SetData();
  void GetRewardTwiceByAds();
  void Retry();
  void GoToLobby();
  void ShareResult();

  void SetCurrencyLayer() override;
  void PlayOpenAnimation() override;
  void OnBackButtonPress() override { GoToLobby(); }

  static void RegisterTemplate();
};

}  // namespace emberglen
