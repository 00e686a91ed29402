#pragma once

#include "data/PlayerDataManager.h"

namespace emberglen {

// The play bonus: every classic run that reaches a tier adds a point; at canGetBonusValue points
// the player may cash bonusJewelAmount jewels.
class PlayBonus {
 public:
  static constexpr int canGetBonusValue = 5;
  static constexpr int bonusJewelAmount = 30;

  static bool CanReceiveBonus() { return PlayerDataManager::Instance()->GetPlayBonusPoint() >= canGetBonusValue; }
};

}  // namespace emberglen
