#include "frame/UIManager.h"

#include "data/PlayerDataManager.h"

namespace emberglen {

void UIManager::SetJewelAdButton() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  jewelAdRemainCount = player->GetDailyAdRemainCount();
  jewelAdButtonEnabled = player->CanViewPopupRewardAd();
}

}  // namespace emberglen
