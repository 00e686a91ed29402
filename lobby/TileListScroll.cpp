/*
 * Fills the chooser's grid on the first call and only redraws its items on later ones.
 */
#include "lobby/TileListScroll.h"

#include "data/GameDataManager.h"

namespace emberglen {

void TileListScroll::SetTileList() {
  if (filled_) {
    RefreshAllItem();
    return;
  }
  filled_ = true;
  tileDataList.clear();
  for (const auto& [id, tile] : GameDataManager::Instance()->tiles) tileDataList.push_back(tile);
  // The scroll receives a pointer to the member list, not to a local one, so the list lives as
  // long as this object.
  SetScroll(&tileDataList, kButtonTemplate, kPlaceholderTemplate);
}

}  // namespace emberglen
