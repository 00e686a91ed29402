#pragma once

#include <vector>

#include "data/RewardInfo.h"

namespace emberglen {

// What a present box may hold: the chance of this reward type and its possible amounts by difficulty.
struct PresentBoxRewardSheetData {
  RewardType rewardtype = RewardType::Jewel;
  int percentage = 0;
  std::vector<int> easy;
  std::vector<int> normal;
  std::vector<int> hard;
};

}  // namespace emberglen
