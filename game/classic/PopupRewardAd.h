#pragma once

#include "frame/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace emberglen {

// The offer of jewels for a rewarded advert, opened when the player lacks jewels; shares the
// daily limit of the lobby's jewels-for-ad button.
class PopupRewardAd : public Popup {
 public:
  engine::Text* textRewardCount = nullptr;
  engine::Text* textRewardAdDesc = nullptr;
  engine::Button* rewardAdButton = nullptr;
  // An advert was watched in this opening.
  bool isShowedAd = false;

  void OnPopupShow() override;
  void SetCurrencyLayer() override;
  void OnPopupClose() override;
  void ViewRewardAD();

  static void RegisterTemplate();

 private:
  void GainEffect();
};

}  // namespace emberglen
