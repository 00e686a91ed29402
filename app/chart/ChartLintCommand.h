#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace emberglen::app {

// "emberglen chart lint FILE...", given the words after "lint": prints every problem ChartLinter
// finds as "<file>: entry <index>: <problem>" ("<file>: <problem>" for the header and the whole
// chart), or "<file>: ok", on `out`. Returns 0 when every chart is clean, 1 when any has a problem,
// 2 for no files or a file that cannot be read (reported on `err`; the other files are still linted).
int RunChartLint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace emberglen::app
