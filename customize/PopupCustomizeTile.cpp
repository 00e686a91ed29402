#include "customize/PopupCustomizeTile.h"

#include "data/PlayerDataManager.h"

namespace emberglen {

int PopupCustomizeTile::GetSelectedCustomizeItem(CustomizePart part) const {
  const CustomizedTileData* tile = selectedCustomTileIndex < 0
                                       ? nullptr
                                       : PlayerDataManager::Instance()->GetCustomizedTileData(selectedCustomTileIndex);
  if (!tile) return -1;
  switch (part) {
    case CustomizePart::ClothBottom: return tile->clothBottom;
    case CustomizePart::ClothTop: return tile->clothTop;
    case CustomizePart::Hair: return tile->hair;
    case CustomizePart::Eye: return tile->eye;
    case CustomizePart::Lip: return tile->lip;
  }
  return -1;
}

}  // namespace emberglen
