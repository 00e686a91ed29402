/*
 * Fills a scrolling list from the item table of the chosen tab. A tab toggle is matched to its
 * type by object name, the type to a part, and the part to a table, which is copied and sorted
 * before being handed to the scroll. A tab without a part swaps the list for the editor's colour
 * panel.
 */
#include "customize/CustomizeItemScroll.h"

#include <algorithm>
#include <map>

#include "customize/CustomizeItemScrollItem.h"
#include "customize/PopupCustomizeTile.h"
#include "data/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "song/SoundManager.h"

namespace emberglen {

void CustomizeItemScroll::Awake() {
  DynamicScroll::Awake();
  currentTapType = customizeItemTapType::Lip;
}

std::vector<CustomizeItemData> CustomizeItemScroll::SortedItems(CustomizePart part) {
  const GameDataManager& tables = *GameDataManager::Instance();
  const std::map<int, CustomizeItemData>* items = nullptr;
  switch (part) {
    case CustomizePart::ClothBottom: items = &tables.customizeItemBottom; break;
    case CustomizePart::ClothTop: items = &tables.customizeItemTop; break;
    case CustomizePart::Hair: items = &tables.customizeItemHair; break;
    case CustomizePart::Eye: items = &tables.customizeItemEye; break;
    case CustomizePart::Lip: items = &tables.customizeItemLip; break;
  }
  std::vector<CustomizeItemData> sorted;
  if (!items) return sorted;
  for (const auto& entry : *items) sorted.push_back(entry.second);
  // Unlocked state outweighs sort order: an unlocked item of order 5 comes before a locked one of
  // order 1. The stable sort keeps equal items in the map's id order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const CustomizeItemData& a, const CustomizeItemData& b) {
    const bool aOpen = a.IsUnlocked();
    const bool bOpen = b.IsUnlocked();
    if (aOpen != bOpen) return aOpen;
    return a.sortOrder < b.sortOrder;
  });
  return sorted;
}

void CustomizeItemScroll::RefreshList(customizeItemTapType tapType) {
  const std::optional<CustomizePart> part = PartOf(tapType);
  if (!part) {
    if (editor) editor->ShowColorPanel(true);
    // The emptied list is still passed on, so the previous tab's items do not stay in the scroll.
    listData.clear();
    SetScroll(&listData, CustomizeItemScrollItem::kTemplateName);
    return;
  }
  if (editor) editor->ShowColorPanel(false);
  listData = SortedItems(*part);
  SetScroll(&listData, CustomizeItemScrollItem::kTemplateName, kPlaceholderTemplate);
}

void CustomizeItemScroll::ToggleValueChanged(engine::Toggle* toggle) {
  // Only the toggle being turned on refreshes the list; one being turned off is ignored.
  if (!toggle || !toggle->isOn()) return;
  const std::optional<customizeItemTapType> tap = ParseCustomizeItemTapType(toggle->gameObject().name());
  if (!tap) return;
  currentTapType = *tap;
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  RefreshList(currentTapType);
}

}  // namespace emberglen
