#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace emberglen {

// The six-tier scale of a run: three stars (step 0), then three crowns (step 1), and the lit and
// unlit icon of each step.
class TierInfo {
 public:
  static inline const int oneStepTierSize = 3;
  static inline const int totalTierStep = 2;

  static int GetMaxTier();
  // A step outside the table gives no picture.
  static std::shared_ptr<engine::Sprite> GeTierImageOn(int step);
  static std::shared_ptr<engine::Sprite> GeTierImageOff(int step);
  static int GeTierImageCount();
};

}  // namespace emberglen
