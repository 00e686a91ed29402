#pragma once

#include "data/CustomizePart.h"
#include "data/UnlockType.h"

namespace emberglen {

// One row of the customise-item table.
struct CustomizeItemSheetData {
  int id = 0;
  CustomizePart customizepart = CustomizePart::ClothBottom;
  UnlockType unlocktype = UnlockType::Free;
  int price = 0;
  int longtile = 0;  // index into the long-tile pictures of player-made designs
  int sort = 0;      // position in the editor's item list
};

}  // namespace emberglen
