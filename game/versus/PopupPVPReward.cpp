/*
 * Shows what the player's place earned and handles the advert for more. The place's own jewels
 * were paid by PopupPVPGameResult before this popup opened, so SetData just displays them.
 * RewardAdBonusJewel hands the extra amount to the advert service, and RewardAdCallback then
 * updates the popup.
 */
#include "game/versus/PopupPVPReward.h"

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/RewardInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/TextFormat.h"
#include "frame/UIManager.h"
#include "game/common/EffectManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kScreenCentre{0.5f, 0.5f};

}  // namespace

void PopupPVPReward::SetData(int rank) {
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  myRank = rank;
  // Undoes the disabling in RewardAdCallback, so the offer is open again for a new result.
  if (adButton) adButton->SetInteractable(true);
  texts->SetTextString(textReward, TextFormat::Format("+{0}", GameDataManager::GetPVPRankRewardJewel(rank)));
  texts->SetTextString(textAdReward, TextFormat::Format("+{0}", GameDataManager::GetPVPRankAdRewardJewel(rank)));
  if (imageTrophy) {
    // A place without a sprite hides the trophy: with three sprites, places 1 to 3 use indices 0
    // to 2, while 0 or 4 shows none.
    const bool hasTrophy = rank >= 1 && static_cast<size_t>(rank) <= spriteTrophy.size();
    imageTrophy->gameObject().SetActive(hasTrophy);
    if (hasTrophy) imageTrophy->sprite = spriteTrophy[static_cast<size_t>(rank - 1)];
  }
  AppEventManager::Instance()->SendAppsFlyerEventRewardADPrompt(AdPlacement::PVP_Result_Jewel);
}

void PopupPVPReward::RewardAdBonusJewel() {
  const RewardInfo extra{RewardType::Jewel, GameDataManager::GetPVPRankAdRewardJewel(myRank), -1};
  AdNetworkManager::Instance()->ShowRewardAd(extra, AdPlacement::PVP_Result_Jewel, [this] { RewardAdCallback(); });
}

void PopupPVPReward::RewardAdCallback() {
  const int reward = GameDataManager::GetPVPRankRewardJewel(myRank);
  const int extra = GameDataManager::GetPVPRankAdRewardJewel(myRank);
  if (adButton) adButton->SetInteractable(false);
  // Shows the total, so 10 for the place and 20 extra read "+30", while the effect below plays for
  // the extra alone.
  LocalizingStringManager::Instance()->SetTextString(textReward, TextFormat::Format("+{0}", reward + extra));
  EffectManager::Instance()->PlayEffect(RewardType::Jewel, EffectType::Spread_Move, extra, kScreenCentre,
                                        UIManager::Instance()->GetJewelViewportPos());
}

}  // namespace emberglen
