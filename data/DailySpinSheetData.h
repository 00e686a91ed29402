#pragma once

#include "data/RewardInfo.h"

namespace emberglen {

// One slot of a daily-spin wheel.
struct DailySpinSheetData {
  int spintype = 0;  // which wheel
  int spinno = 1;    // 1-based slot on that wheel
  RewardType rewardtype = RewardType::Jewel;
  float prob = 0.f;
  int rewardamount = 0;
};

}  // namespace emberglen
