/*
 * Names cost types for analytics and maps how something is unlocked to how it was paid for. A free
 * unlock becomes ETC, so it is reported as "ETC", not "Free".
 */
#include "services/CostType.h"

namespace emberglen {

const char* ToString(CostType costType) {
  switch (costType) {
    case CostType::Jewel: return "Jewel";
    case CostType::AD: return "AD";
    case CostType::Puzzle: return "Puzzle";
    case CostType::Free: return "Free";
    case CostType::ETC: return "ETC";
  }
  return "ETC";
}

CostType UnlockTypeToCostType(UnlockType unlockType) {
  switch (unlockType) {
    case UnlockType::Jewel: return CostType::Jewel;
    case UnlockType::AD: return CostType::AD;
    case UnlockType::Puzzle: return CostType::Puzzle;
    case UnlockType::Free: return CostType::ETC;
  }
  return CostType::ETC;
}

}  // namespace emberglen
