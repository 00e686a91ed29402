#pragma once

namespace emberglen {

// Why jewels or items were gained; the names are sent to analytics.
enum class EarnedBy {
  GameReward = 1,
  RewardAD = 2,
  DailySpin = 3,
  UseJewel = 4,
  GiftBox = 6,
  Share = 7,
  BonusTile = 8,
  PVPResult = 9,
  PlayBonus = 10,
  SpeedChallenge = 11,
  ETC = 12
};

const char* ToString(EarnedBy earnedBy);

}  // namespace emberglen
