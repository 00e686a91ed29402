#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "frame/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emberglen {

class TierUI;

// The continue offer after a miss: a continue for jewels at a rising price or for a rewarded
// advert, under a ten-second countdown; declining, the back key or the end of the time ends the run.
class PopupGameOver : public Popup {
 public:
  static constexpr float startRemainTime = 10.f;
  static constexpr float closeButtonShowRemainTime = 8.f;
  static constexpr int kRestartCostStep = 20;
  static constexpr int kRestartCostMaxSteps = 5;

  engine::CoroutineHandle remainTimeCoroutine;
  TierUI* tierUI = nullptr;
  engine::Image* remainTimerImage = nullptr;
  engine::Image* restartJewelImage = nullptr;
  engine::Button* rewardAdRestartButton = nullptr;
  engine::Button* useJewelRestartButton = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Text* remainTimeText = nullptr;
  engine::Text* remainScoreText = nullptr;
  engine::Text* restartCostText = nullptr;
  engine::Text* restartFreeText = nullptr;
  // Seconds left on the countdown of this opening; kept while another popup covers this one.
  float remainTime = startRemainTime;

  // 20 jewels for the first continue of the run, 20 more for each one after, at most 100; continues
  // by advert count too.
  static int GetRestartCost();
  // The rows still to touch to reach the next tier, or nothing when no further marker can be
  // reached (tier 6, or a chart without that marker).
  static std::string GetRemainScoreText(int currentTier, int currentRow, const std::vector<int>& tierUpgradeRowList);

  void OnPopupShow() override;
  void SetCurrencyLayer() override;
  void OnBackButtonPress() override;
  void OnPopupClose() override;

  void RewardAdRestart();
  void UseJewelRestart();
  void GameOver();

  static void RegisterTemplate();

 protected:
  void OnDisable() override;

 private:
  engine::Coroutine RemainTimeCoroutine();
  void ReviveByAd();
  void Revive();
  void StopCountdown();

  // Set from the first showing of an opening until the popup leaves the stack.
  bool isCounting_ = false;
};

}  // namespace emberglen
