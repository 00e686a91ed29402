/*
 * Asks the player data at every call, so the item caches no unlock state.
 */
#include "data/CustomizeItemData.h"

#include "data/PlayerDataManager.h"

namespace emberglen {

bool CustomizeItemData::IsUnlocked() const { return PlayerDataManager::Instance()->IsUnlockCustomizeItem(id, part); }

}  // namespace emberglen
