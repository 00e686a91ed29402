#pragma once

#include <vector>

namespace emberglen {

// One week of the popular-song chart.
struct PopularSongSheetData {
  int weeks = 0;
  std::vector<int> rank;             // song ids, best first
  std::vector<int> rankfluctuation;  // change of rank at the same position, positive for up
};

}  // namespace emberglen
