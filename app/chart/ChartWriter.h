#pragma once

#include <string>

#include "app/chart/ChartSource.h"

namespace emberglen::app {

// The chart text of a score: the header on one line and one entry a line, so that charts diff
// well. Non-ASCII text in the header is written as it stands.
class ChartWriter {
 public:
  static std::string Render(const ChartScore& score);
};

}  // namespace emberglen::app
