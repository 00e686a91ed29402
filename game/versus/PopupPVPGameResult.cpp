/*
 * Ranks the slots of an ended match, fills the result rows and pays for the player's place.
 * SetData does the ranking, the tier change and the report at once, then leaves the jewels to
 * RewardRoutine, which pays after a pause and opens the reward popup on top. Until that is done
 * isWaitReward holds back both GoToLobby and RestartGame, so the player can't leave before being
 * paid.
 */
#include "game/versus/PopupPVPGameResult.h"

#include <algorithm>
#include <string>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/RewardInfo.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/PopupManager.h"
#include "frame/PopupWarning.h"
#include "frame/SceneControlManager.h"
#include "frame/UIManager.h"
#include "game/common/EffectManager.h"
#include "game/versus/PVPGameManager.h"
#include "game/versus/PVPResultUserProfile.h"
#include "game/versus/PVPUserProfile.h"
#include "game/versus/PopupPVPReward.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "services/IRVManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kScreenCentre{0.5f, 0.5f};

}  // namespace

void PopupPVPGameResult::Awake() {
  Popup::Awake();
  canvas = gameObject().GetComponent<engine::CanvasGroup>();
}

std::vector<const PVPUserProfile*> PopupPVPGameResult::RankOrder(const std::vector<PVPUserProfile*>& profileList) {
  std::vector<const PVPUserProfile*> order(profileList.begin(), profileList.end());
  // Sorts a copy of the pointers, so the match's slot order is untouched. Being stable, it turns
  // scores 50, 80, 50 into slots 2, 1, 3.
  std::stable_sort(order.begin(), order.end(),
                   [](const PVPUserProfile* a, const PVPUserProfile* b) { return a->currentScore > b->currentScore; });
  return order;
}

void PopupPVPGameResult::SetData(const std::vector<PVPUserProfile*>& profileList) {
  const std::vector<const PVPUserProfile*> order = RankOrder(profileList);
  // Stays 0 if no ranked slot is the player's own, and then no place sound is played.
  myRank_ = 0;
  for (size_t place = 0; place < order.size() && place < resultProfiles.size(); ++place) {
    const int rank = static_cast<int>(place) + 1;
    if (resultProfiles[place]) resultProfiles[place]->SetProfile(*order[place], rank);
    if (order[place]->isMyProfile) myRank_ = rank;
  }
  if (myRank_ >= 1 && myRank_ <= 3) {
    // The sound number runs against the place: first plays the one ending in "03", third the one
    // ending in "01", and fourth is silent.
    SoundManager::Instance()->PlaySFX("qorv_result_popup_pink_star_0" + std::to_string(4 - myRank_));
  }
  PVPGameManager* match = PVPGameManager::Instance();
  if (PVPGameManager::currentSong) PlayerDataManager::Instance()->ChangeRankTierScore(*PVPGameManager::currentSong, myRank_);
  AppEventManager::Instance()->SendAppEventPVPGameEnd(myRank_, match->currentScore, match->currentTier);
  // A payment still waiting from an earlier SetData is stopped, so two routines never pay side by
  // side.
  StopAllCoroutines();
  StartCoroutine(RewardRoutine());
}

engine::Coroutine PopupPVPGameResult::RewardRoutine() {
  isWaitReward = true;
  co_await engine::Seconds{rewardPopupWaitTime};
  const int jewels = GameDataManager::GetPVPRankRewardJewel(myRank_);
  // The jewels are credited before the effect starts, so the flying jewels are display and the
  // payment does not depend on them.
  PlayerDataManager::Instance()->GetReward(RewardInfo{RewardType::Jewel, jewels, -1}, EarnedBy::PVPResult);
  EffectManager::Instance()->PlayEffect(RewardType::Jewel, EffectType::Spread_Move, jewels, kScreenCentre,
                                        UIManager::Instance()->GetJewelViewportPos());
  if (auto* reward = dynamic_cast<PopupPVPReward*>(PopupManager::Instance()->Open(PopupType::PopupPVPReward))) {
    reward->SetData(myRank_);
  }
  isWaitReward = false;
}

void PopupPVPGameResult::SetCurrencyLayer() { UIManager::Instance()->SetJewelCurrencyLayer(true, false); }

void PopupPVPGameResult::PlayOpenAnimation() {
  OnOpenAnimationStart();
  // Without a canvas group there is nothing to fade, and the popup simply appears.
  if (!canvas) return;
  canvas->alpha = 0.f;
  engine::DOFade(*canvas, 1.f, kFadeDuration).SetLink(*this);
}

void PopupPVPGameResult::GoToLobby() {
  // Refuses while the jewels are pending or the popup is already closing, so a second tap does not
  // load the lobby twice.
  if (isWaitReward || isClosing()) return;
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::PVPToLobby);
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Default, 1.f);
}

void PopupPVPGameResult::RestartGame() {
  if (isWaitReward || isClosing()) return;
  // A new match needs the network. Offline, the warning opens and the result stays as it is, so
  // the player can try again or go to the lobby.
  if (!IRVManager::Instance()->IsNetworkReachable()) {
    if (auto* warning = dynamic_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning))) {
      warning->SetData(WarningMessageType::Network_Disconnected);
    }
    return;
  }
  FadeOutAndClose(kFadeDuration);
  // Takes away the jewel counter that SetCurrencyLayer put up for this popup, as the match is
  // played without it.
  UIManager::Instance()->HideJewelCurrencyLayer();
  SoundManager::Instance()->PlaySFX("qorv_lobby_play");
  PVPGameManager::Instance()->Restart();
  AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::PVPReStart);
}

}  // namespace emberglen
