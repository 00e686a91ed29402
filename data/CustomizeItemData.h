#pragma once

#include <memory>

#include "data/CustomizePart.h"
#include "data/UnlockType.h"

namespace engine {
class Sprite;
}

namespace emberglen {

// One customise item of the tile editor.
struct CustomizeItemData {
  int id = 0;
  CustomizePart part = CustomizePart::ClothBottom;
  UnlockType unlock = UnlockType::Free;
  int price = 0;
  int longTileNum = 0;
  int sortOrder = 0;
  std::shared_ptr<engine::Sprite> itemSprite;  // none when the part's picture array is shorter

  bool IsUnlocked() const;
};

}  // namespace emberglen
