#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace emberglen::app {

// "emberglen chart ...", given the words after "chart".
// "inspect FILE [--seed N]" prints the parsed chart and the columns GetTilePosList picks for four
// columns under that seed (random when none is given; the seed used is printed) as JSON on `out`.
// Returns 0, or 2 with one message on `err` for a bad command line or a chart that cannot be read
// or parsed. "build" and "lint" are RunChartBuild and RunChartLint (app/chart/).
int RunChartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace emberglen::app
