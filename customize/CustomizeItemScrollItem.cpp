#include "customize/CustomizeItemScrollItem.h"

#include <algorithm>

#include "customize/PopupCustomizeTile.h"
#include "data/ConsumedBy.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "frame/PopupManager.h"
#include "lobby/LockUI.h"
#include "services/AdNetworkManager.h"
#include "song/SoundManager.h"

namespace emberglen {

void CustomizeItemScrollItem::SetData(const CustomizeItemData& newData, int newIndex,
                                      DynamicScroll<CustomizeItemData>* scroll) {
  DynamicScrollItem::SetData(newData, newIndex, scroll);
  itemData = newData;
  Refresh();
}

void CustomizeItemScrollItem::Refresh() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const bool unlocked = itemData.IsUnlocked();
  if (lockPanel) lockPanel->SetActive(!unlocked);
  if (!unlocked && lockUI) {
    lockUI->SetLockUI(itemData.unlock, player->GetCollectedCustomizeItem(itemData.id, itemData.part), itemData.price);
  }
  if (selectFrame) {
    const PopupCustomizeTile* editor = PopupCustomizeTile::OnTop();
    const CustomizedTileData* design = editor ? editor->GetSelectedCustomTile() : nullptr;
    selectFrame->SetActive(design && design->Contains(itemData));
  }
  if (newMark) {
    const auto& fresh = player->GetNewCustomizeItemList();
    newMark->SetActive(std::find(fresh.begin(), fresh.end(), ItemCode(itemData.part, itemData.id)) != fresh.end());
  }
  if (itemImage) {
    itemImage->sprite = itemData.itemSprite;
    itemImage->SetEnabled(itemImage->sprite != nullptr);
  }
}

void CustomizeItemScrollItem::OnClick() {
  if (!itemData.IsUnlocked()) {
    if (Popup* popup = PopupManager::Instance()->Open(PopupType::PopupCustomizeItemUnlock)) {
      onUnlockPopupOpened.Invoke(*popup, itemData);
    }
    return;
  }
  PlayerDataManager::Instance()->RemoveNewCustomizeItemList(itemData.id, itemData.part);
  if (PopupCustomizeTile* editor = PopupCustomizeTile::OnTop()) {
    editor->SetCustomizeItem(itemData);
  } else {
    Refresh();
  }
}

void CustomizeItemScrollItem::UnlockItem() {
  if (itemData.IsUnlocked()) return;
  PlayerDataManager* player = PlayerDataManager::Instance();
  switch (itemData.unlock) {
    case UnlockType::AD: {
      SoundManager::Instance()->PlaySFX("qorv_common_click");
      const RewardInfo reward = GameDataManager::ConvertCustomizeItemReward(itemData, 1);
      AdNetworkManager::Instance()->ShowRewardAd(reward, AdPlacement::Custom_Parts, [this] { ShowUnlock(); });
      return;
    }
    case UnlockType::Jewel:
      if (player->GetOwnJewel() < itemData.price) return;
      player->GainCustomItemCollect(itemData.id, itemData.part, itemData.price, EarnedBy::UseJewel, true);
      player->UseJewel(itemData.price, ConsumedBy::CustomizeItem);
      Refresh();
      return;
    default: return;
  }
}

void CustomizeItemScrollItem::ShowUnlock() { Refresh(); }

}  // namespace emberglen
