#pragma once

#include "data/CustomizeItemData.h"
#include "frame/Popup.h"

namespace emberglen {

class CustomizeTileUI;

// Announces a newly unlocked editor item, worn by a plain character.
class PopupCustomizeItemGet : public Popup {
 public:
  CustomizeItemData itemData;  // the item shown
  CustomizeTileUI* itemPicture = nullptr;

  // Plays the unlock sound and shows the item.
  void SetData(const CustomizeItemData& item);

  // Registers the template under "PopupCustomizeItemGet" with the popup registry.
  static void RegisterTemplate();
};

}  // namespace emberglen
