#include "customize/PopupCustomizeItemGet.h"

#include "song/SoundManager.h"

namespace emberglen {

void PopupCustomizeItemGet::SetData(const CustomizeItemData& item) {
  SoundManager::Instance()->PlaySFX("qorv_result_popup_unlock_tiles");
  itemData = item;
}

}  // namespace emberglen
