#include "data/ScratchRecord.h"

#include "data/PlayerDataManager.h"

namespace emberglen {

void ScratchRecord::Awake() { PlayerDataManager::Instance()->BeginScratchRecord(); }

void ScratchRecord::OnDestroy() {
  // At shutdown the record may already be gone with the persistent set.
  if (PlayerDataManager::HasInstance()) PlayerDataManager::Instance()->EndScratchRecord();
}

}  // namespace emberglen
