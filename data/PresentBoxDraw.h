#pragma once

#include "data/Difficulty.h"
#include "data/PresentBoxRewardSheetData.h"
#include "data/RewardInfo.h"

namespace emberglen {

// What one present box holds, drawn from the present-box reward table. A tile piece or item draw
// that finds nothing left to give falls back to the Jewel row.
class PresentBoxDraw {
 public:
  // A roll uniform over [0, 100], both ends included.
  static RewardInfo Draw(Difficulty difficulty);
  static RewardInfo Draw(Difficulty difficulty, float roll);
  // The first row, in table order, whose share of [0, 100) holds `roll`. A roll past every row's
  // share (exactly 100, or a table whose shares add up to less) takes the last row; none for an
  // empty table.
  static const PresentBoxRewardSheetData* RowAt(float roll);
  // One of the row's amounts for `difficulty`, uniformly; 0 when it lists none.
  static int Amount(const PresentBoxRewardSheetData& row, Difficulty difficulty);
};

}  // namespace emberglen
