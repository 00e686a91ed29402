/*
 * Keeps its own copy of the unlocked item and, if the picture exists, draws it as an outfit on a
 * character.
 */
#include "customize/PopupCustomizeItemGet.h"

#include "customize/CustomizeItemPreview.h"
#include "game/common/CustomizeTileUI.h"
#include "song/SoundManager.h"

namespace emberglen {

void PopupCustomizeItemGet::SetData(const CustomizeItemData& item) {
  SoundManager::Instance()->PlaySFX("qorv_result_popup_unlock_tiles");
  itemData = item;
  if (itemPicture) itemPicture->SetData(DressedIn(item));
}

}  // namespace emberglen
