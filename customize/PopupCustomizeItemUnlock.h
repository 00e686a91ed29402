#pragma once

#include "data/CustomizeItemData.h"
#include "frame/Popup.h"

namespace engine {
class Text;
}

namespace emberglen {

class CustomizeTileUI;
class LockUI;

// A locked editor item with its jewel price or its advert progress, and the button that unlocks it.
// It closes itself once the item is unlocked while it is on top, and never before.
class PopupCustomizeItemUnlock : public Popup {
 public:
  CustomizeItemData data;  // the item shown
  CustomizeTileUI* itemPicture = nullptr;  // the item, worn by a plain character
  engine::Text* textDesc = nullptr;
  LockUI* lockUI = nullptr;

  // Shows the item, then refreshes.
  void SetData(const CustomizeItemData& itemData);
  // Closes when the item is unlocked and this is the top popup; otherwise shows what is still owed.
  void Refresh();
  // An advert towards the item, or the purchase with jewels; nothing once it is unlocked.
  void UnlockCustomItem();

  void SetCurrencyLayer() override;

  // Registers the template under "PopupCustomizeItemUnlock" with the popup registry.
  static void RegisterTemplate();
};

}  // namespace emberglen
