#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace emberglen::app {

// "emberglen data check [--lang CODE]", given the words after "data": loads every data table, the
// localisation table and every song's chart as the game does (headless), prints a summary and the
// content problems found on `out`. Returns 0 when there are none, 1 when there are, 2 for a bad
// command line.
int RunDataCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace emberglen::app
