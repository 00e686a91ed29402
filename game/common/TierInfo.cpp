/*
 * Gives the size of the tier scale, 3 * 2 = 6, and loads the icons of its steps.
 */
#include "game/common/TierInfo.h"

#include "data/ArtPaths.h"
#include "engine/resources/Resources.h"

namespace emberglen {

int TierInfo::GetMaxTier() { return oneStepTierSize * totalTierStep; }

std::shared_ptr<engine::Sprite> TierInfo::GeTierImageOn(int step) {
  if (step < 0 || step >= GeTierImageCount()) return nullptr;
  return engine::Resources::LoadSprite(ArtPaths::kTierOn[static_cast<size_t>(step)]);
}

std::shared_ptr<engine::Sprite> TierInfo::GeTierImageOff(int step) {
  if (step < 0 || step >= GeTierImageCount()) return nullptr;
  return engine::Resources::LoadSprite(ArtPaths::kTierOff[static_cast<size_t>(step)]);
}

// Counts the lit icons, yet also bounds the unlit lookup, so both path tables must keep the same
// length.
int TierInfo::GeTierImageCount() { return static_cast<int>(ArtPaths::kTierOn.size()); }

}  // namespace emberglen
