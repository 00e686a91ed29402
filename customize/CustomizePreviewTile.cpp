/*
 * Shows the design at its index by reading the player's record again on each Refresh, so edits
 * appear without new list data; a tap asks the row to move here.
 */
#include "customize/CustomizePreviewTile.h"

#include "customize/CustomizePreviewScroll.h"
#include "data/PlayerDataManager.h"
#include "game/common/CustomizeTileUI.h"

namespace emberglen {

void CustomizePreviewTile::SetData(const CustomizedTileData& newData, int newIndex,
                                   DynamicScroll<CustomizedTileData>* scroll) {
  DynamicScrollItem::SetData(newData, newIndex, scroll);
  Refresh();
}

void CustomizePreviewTile::Refresh() {
  const CustomizedTileData* design = PlayerDataManager::Instance()->GetCustomizedTileData(index);
  // If the record has no design at this index, the last picture stays.
  if (customizeTile && design) customizeTile->SetData(*design);
}

void CustomizePreviewTile::OnClick() {
  if (auto* row = dynamic_cast<CustomizePreviewScroll*>(parentScroll)) row->MoveTo(index, true);
}

}  // namespace emberglen
