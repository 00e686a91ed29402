#pragma once

#include "data/CustomizePart.h"
#include "frame/Popup.h"

namespace emberglen {

// The tile editor; for now only which of the player's designs is selected in it.
class PopupCustomizeTile : public Popup {
 public:
  int selectedCustomTileIndex = 0;  // -1 while the add-slot button is selected

  int GetSelectedCustomTileIndex() const { return selectedCustomTileIndex; }
  // The item id the selected design wears for `part`; -1 with no design selected or an unknown part.
  int GetSelectedCustomizeItem(CustomizePart part) const;
};

}  // namespace emberglen
