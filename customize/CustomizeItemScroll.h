#pragma once

#include <array>
#include <vector>

#include "customize/CustomizeItemTapType.h"
#include "data/CustomizeItemData.h"
#include "frame/DynamicScroll.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace emberglen {

class PopupCustomizeTile;

// The editor's tabbed list: a part's items (unlocked ones first, then by sort order), closed by a
// card announcing more, or the colour panel on the Body tab.
class CustomizeItemScroll : public DynamicScroll<CustomizeItemData> {
 public:
  static constexpr const char* kPlaceholderTemplate = "CustomizeItemScrollPlaceholder";

  customizeItemTapType currentTapType = customizeItemTapType::Lip;
  std::array<engine::Toggle*, kCustomizeItemTapTypeCount> tapToggles{};
  engine::ToggleGroup* tapGroup = nullptr;
  PopupCustomizeTile* editor = nullptr;
  // The records shown, kept here for the list's lifetime.
  std::vector<CustomizeItemData> listData;

  // A part's items in list order: unlocked before locked, then by sort order, ties in table order.
  static std::vector<CustomizeItemData> SortedItems(CustomizePart part);

  void RefreshList(customizeItemTapType tapType);
  // A tab turned on: it becomes the list's tab, with a click.
  void ToggleValueChanged(engine::Toggle* toggle);
  void RefreshCurrentToCurrentTap() { RefreshList(currentTapType); }

 protected:
  // Each new list starts at the Lip tab.
  void Awake() override;
};

}  // namespace emberglen
