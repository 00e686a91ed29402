#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace emberglen::app {

// "emberglen chart build SOURCE -o FILE", given the words after "build": writes the chart of a
// score source (ChartSource) to FILE, making its folder when needed. Returns 0; 2 for a bad command
// line or a source the chart could not hold ("<source>:<line>: <problem>" on `err`, FILE left
// untouched); 1 when the source cannot be read or FILE cannot be written.
int RunChartBuild(const std::vector<std::string>& args, std::ostream& err);

}  // namespace emberglen::app
