/*
 * Shows one customization item in a list cell and handles taps on it. Setting the data copies the
 * record and redraws lock, selection, new mark and picture from the player's data and the editor
 * on top. A tap on a locked item opens the unlock popup, while an unlocked one goes to the editor.
 * Unlocking by advert or jewels ends in another redraw.
 */
#include "customize/CustomizeItemScrollItem.h"

#include <algorithm>

#include "customize/PopupCustomizeItemUnlock.h"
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
namespace {

// Where each part sits on the figure (its centre, from the top, as a share of the height) and how
// far to zoom so it fills a list cell.
struct PartFocus {
  float centre;
  float zoom;
};

constexpr PartFocus FocusOf(CustomizePart part) {
  switch (part) {
    case CustomizePart::ClothBottom: return {0.82f, 1.9f};
    case CustomizePart::ClothTop: return {0.6f, 1.7f};
    case CustomizePart::Hair: return {0.24f, 1.6f};
    case CustomizePart::Eye: return {0.35f, 3.f};
    case CustomizePart::Lip: return {0.42f, 3.4f};
  }
  return {0.5f, 1.f};
}

// The item pictures' shape, a short tile's.
constexpr float kFigureAspect = 96.f / 154.f;

}  // namespace

void CustomizeItemScrollItem::SetData(const CustomizeItemData& newData, int newIndex,
                                      DynamicScroll<CustomizeItemData>* scroll) {
  DynamicScrollItem::SetData(newData, newIndex, scroll);
  itemData = newData;
  Refresh();
}

// Reads everything afresh, so it can be called again whenever the lock, the design or the new list
// may have changed. Each widget is optional.
void CustomizeItemScrollItem::Refresh() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const bool unlocked = itemData.IsUnlocked();
  if (lockPanel) lockPanel->SetActive(!unlocked);
  if (!unlocked && lockUI) {
    lockUI->SetLockUI(itemData.unlock, player->GetCollectedCustomizeItem(itemData.id, itemData.part), itemData.price);
  }
  if (selectFrame) {
    const PopupCustomizeTile* editor = PopupCustomizeTile::OnTop();
    // With no editor on top or no design selected this is null, and the frame is hidden.
    const CustomizedTileData* design = editor ? editor->GetSelectedCustomTile() : nullptr;
    selectFrame->SetActive(design && design->Contains(itemData));
  }
  if (newMark) {
    const auto& fresh = player->GetNewCustomizeItemList();
    // The list holds codes made of part and id together, so both are needed to find an item.
    newMark->SetActive(std::find(fresh.begin(), fresh.end(), ItemCode(itemData.part, itemData.id)) != fresh.end());
  }
  ShowPicture();
}

// Sizes and shifts the figure so the item's part lies at the middle of the cell. Hair in a cell
// 100 high has zoom 1.6 and centre 0.24: the figure is 160 tall and moves down by 0.26 * 160 =
// 41.6.
void CustomizeItemScrollItem::ShowPicture() {
  if (!itemImage) return;
  itemImage->sprite = itemData.itemSprite;
  itemImage->SetEnabled(itemImage->sprite != nullptr);
  if (!zoom) return;
  // The nothing-worn entries are a sign of their own, shown whole.
  const bool onFigure = itemData.id != 0 || itemData.part == CustomizePart::Lip;
  if (bodyImage) bodyImage->gameObject().SetActive(onFigure);
  const float cell = zoom->parent() ? zoom->parent()->rect().height : 0.f;
  // Entries shown whole get zoom 1 and centre 0.5, which means the cell's own height and no shift.
  const PartFocus focus = onFigure ? FocusOf(itemData.part) : PartFocus{0.5f, 1.f};
  const float height = cell * focus.zoom;
  zoom->sizeDelta = {height * kFigureAspect, height};
  zoom->anchoredPosition = {0.f, -(0.5f - focus.centre) * height};
}

void CustomizeItemScrollItem::OnClick() {
  if (!itemData.IsUnlocked()) {
    if (auto* unlock = dynamic_cast<PopupCustomizeItemUnlock*>(PopupManager::Instance()->Open(PopupType::PopupCustomizeItemUnlock))) {
      unlock->SetData(itemData);
    }
    return;
  }
  // Removed before the redraw below, so Refresh no longer finds the item in the new list.
  PlayerDataManager::Instance()->RemoveNewCustomizeItemList(itemData.id, itemData.part);
  if (PopupCustomizeTile* editor = PopupCustomizeTile::OnTop()) {
    editor->SetCustomizeItem(itemData);
  } else {
    Refresh();
  }
}

// Handles only the advert and jewel unlock types; others, and items already unlocked, are left
// alone.
void CustomizeItemScrollItem::UnlockItem() {
  if (itemData.IsUnlocked()) return;
  PlayerDataManager* player = PlayerDataManager::Instance();
  switch (itemData.unlock) {
    case UnlockType::AD: {
      SoundManager::Instance()->PlaySFX("qorv_common_click");
      const RewardInfo reward = GameDataManager::ConvertCustomizeItemReward(itemData, 1);
      // The item travels as the advert's reward; the callback itself only redraws the cell.
      AdNetworkManager::Instance()->ShowRewardAd(reward, AdPlacement::Custom_Parts, [this] { ShowUnlock(); });
      return;
    }
    case UnlockType::Jewel:
      // A balance equal to the price is enough.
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
