/*
 * Offers the daily jewels for a rewarded advert and plays the gain once it was watched.
 * OnPopupShow sets the widgets by whether a view is left today, ViewRewardAD requests the advert,
 * and GainEffect runs as its callback. isShowedAd links them to OnPopupClose, which reports an
 * opening that ended without a watched advert.
 */
#include "game/classic/PopupRewardAd.h"

#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "frame/TextFormat.h"
#include "frame/UIManager.h"
#include "game/common/EffectManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/SoundManager.h"

namespace emberglen {

void PopupRewardAd::OnPopupShow() {
  Popup::OnPopupShow();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (textRewardCount) {
    texts->SetTextString(textRewardCount, TextFormat::Format("+{0}", AdNetworkManager::Instance()->GetDailyRewardJewelCount()));
  }
  const bool canView = PlayerDataManager::Instance()->CanViewPopupRewardAd();
  if (rewardAdButton) rewardAdButton->SetInteractable(canView);
  if (textRewardAdDesc) texts->SetLangValue(textRewardAdDesc, canView ? "Popup_Reward_Ad_Desc" : "Popup_Reward_Ad_No_More_Ad");
  if (canView) AppEventManager::Instance()->SendAppsFlyerEventRewardADPrompt(AdPlacement::Bonus_Jewel);
  // Cleared at every showing, so that an advert watched in an earlier opening doesn't hide this
  // one from the report.
  isShowedAd = false;
}

void PopupRewardAd::SetCurrencyLayer() { UIManager::Instance()->SetJewelCurrencyLayer(true, true); }

void PopupRewardAd::OnPopupClose() {
  if (!isShowedAd) {
    AppEventManager::Instance()->SendAppeventAdRewardConversionRate(AppEventManager::ADCompletedSteps::_01PopupOpened,
                                                                    AdPlacement::Bonus_Jewel);
  }
  Popup::OnPopupClose();
}

void PopupRewardAd::ViewRewardAD() {
  // Asked again at the tap, since the limit is shared with the lobby's button and the answer from
  // OnPopupShow may no longer hold.
  if (!PlayerDataManager::Instance()->CanViewPopupRewardAd()) return;
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  const int jewels = AdNetworkManager::Instance()->GetDailyRewardJewelCount();
  AdNetworkManager::Instance()->ShowRewardAd(RewardInfo{RewardType::Jewel, jewels, -1}, AdPlacement::Bonus_Jewel,
                                             [this] { GainEffect(); });
}

void PopupRewardAd::GainEffect() {
  EffectManager::Instance()->PlayEffect(RewardType::Jewel, EffectType::Spread_Move,
                                        AdNetworkManager::Instance()->GetDailyRewardJewelCount(), {0.5f, 0.5f},
                                        UIManager::Instance()->GetJewelViewportPos());
  PlayerDataManager::Instance()->ViewDailyRewardAd();
  // Must be set before the close below, or OnPopupClose would report the opening as one without an
  // advert.
  isShowedAd = true;
  // The jewels are credited whatever happened meanwhile; only this popup is closed, never another.
  if (PopupManager::Instance()->GetCurrentPopup() == this) OnPopupClose();
}

}  // namespace emberglen
