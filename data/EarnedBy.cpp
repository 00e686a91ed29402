/*
 * Maps each reason for a gain to a string literal that callers need not free.
 */
#include "data/EarnedBy.h"

namespace emberglen {

const char* ToString(EarnedBy earnedBy) {
  switch (earnedBy) {
    case EarnedBy::GameReward: return "GameReward";
    case EarnedBy::RewardAD: return "RewardAD";
    case EarnedBy::DailySpin: return "DailySpin";
    case EarnedBy::UseJewel: return "UseJewel";
    case EarnedBy::GiftBox: return "GiftBox";
    case EarnedBy::Share: return "Share";
    case EarnedBy::BonusTile: return "BonusTile";
    case EarnedBy::PVPResult: return "PVPResult";
    case EarnedBy::PlayBonus: return "PlayBonus";
    case EarnedBy::SpeedChallenge: return "SpeedChallenge";
    case EarnedBy::ETC: return "ETC";
  }
  // A number without an enumerator ends up here, such as 5, which the enum skips between UseJewel
  // and GiftBox.
  return "ETC";
}

}  // namespace emberglen
