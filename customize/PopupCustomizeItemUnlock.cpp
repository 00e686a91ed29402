/*
 * Handles the unlocking of one item, by adverts or with jewels. SetData stores the item and ends
 * in Refresh, which either closes the popup or shows the progress; UnlockCustomItem works on the
 * stored item, so SetData has to come first. Progress and jewels are read from PlayerDataManager
 * each time, not cached.
 */
#include "customize/PopupCustomizeItemUnlock.h"

#include "customize/CustomizeItemPreview.h"
#include "data/ConsumedBy.h"
#include "data/EarnedBy.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Object.h"
#include "frame/PopupManager.h"
#include "frame/UIManager.h"
#include "game/common/CustomizeTileUI.h"
#include "lobby/LockUI.h"
#include "services/AdNetworkManager.h"
#include "services/AdPlacement.h"
#include "song/SoundManager.h"

namespace emberglen {

void PopupCustomizeItemUnlock::SetData(const CustomizeItemData& itemData) {
  data = itemData;
  if (itemPicture) itemPicture->SetData(DressedIn(data));
  if (textDesc) {
    LocalizingStringManager::Instance()->SetLangValue(
        textDesc, data.unlock == UnlockType::AD ? "Popup_Customize_Item_Unlock_Desc_Ads"
                                                : "Popup_Customize_Item_Unlock_Desc_Jewel");
  }
  Refresh();
}

void PopupCustomizeItemUnlock::Refresh() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  // Below another popup, an unlocked item does not close this one; the lock display is updated
  // instead.
  if (PopupManager::Instance()->GetCurrentPopup() == this && player->IsUnlockCustomizeItem(data.id, data.part)) {
    OnPopupClose();
    return;
  }
  if (lockUI) lockUI->SetLockUI(data.unlock, player->GetCollectedCustomizeItem(data.id, data.part), data.price);
}

void PopupCustomizeItemUnlock::SetCurrencyLayer() { UIManager::Instance()->SetJewelCurrencyLayer(true, true); }

void PopupCustomizeItemUnlock::UnlockCustomItem() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  if (player->IsUnlockCustomizeItem(data.id, data.part)) return;
  switch (data.unlock) {
    case UnlockType::AD: {
      SoundManager::Instance()->PlaySFX("qorv_common_click");
      // The reward counts as one step. The callback holds a Ref because the popup may be gone when
      // it runs. With a price of 5 and 4 collected, the popup closes as soon as the advert is
      // shown; with 3 collected it stays open for Refresh.
      const bool shown = AdNetworkManager::Instance()->ShowRewardAd(
          GameDataManager::ConvertCustomizeItemReward(data, 1), AdPlacement::Custom_Parts, [self = engine::Ref<PopupCustomizeItemUnlock>(this)] {
            if (PopupCustomizeItemUnlock* popup = self.get()) popup->Refresh();
          });
      // This advert completes the item: the popup goes now and the item-get popup follows the reward.
      if (shown && data.price - player->GetCollectedCustomizeItem(data.id, data.part) <= 1) OnPopupClose();
      break;
    }
    case UnlockType::Jewel:
      // Having exactly the price is enough; with less, the popup stays open and nothing changes.
      if (player->GetOwnJewel() < data.price) return;
      // Closed before the gain, which can bring up the item-get popup. The next lines still read
      // data, so the object has to outlive this call.
      OnPopupClose();
      // Adds the whole price as progress, so one purchase covers what adverts would collect step
      // by step.
      player->GainCustomItemCollect(data.id, data.part, data.price, EarnedBy::UseJewel, true);
      player->UseJewel(data.price, ConsumedBy::CustomizeItem);
      break;
    default: break;
  }
}

}  // namespace emberglen
