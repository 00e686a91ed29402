#pragma once

#include "data/CustomizeItemData.h"
#include "frame/Popup.h"

namespace emberglen {

// Announces a newly unlocked editor item.
class PopupCustomizeItemGet : public Popup {
 public:
  CustomizeItemData itemData;  // the item shown

  void SetData(const CustomizeItemData& item);
};

}  // namespace emberglen
