#pragma once

#include <string>
#include <vector>

#include "data/UserData.h"

namespace emberglen {

// The ranges a record's counters and amounts can reach in play. A stored record outside them was
// damaged or edited; it is brought back into them once, when it is read.
class UserDataRanges {
 public:
  // Every counter, amount, score and count stays within 0 to this: nine digits still fit the labels.
  static constexpr int kMaxCount = 999'999'999;

  // Clamps every field outside its range and names the fields it changed (a list's field once).
  static std::vector<std::string> Clamp(UserData& userData);
};

}  // namespace emberglen
