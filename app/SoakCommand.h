#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace emberglen::app {

// `emberglen soak --runs N [--seed S] [--data-dir DIR]`: the game started headless from its title,
// played by the loop bot through the lobby, the popups, the adverts and N classic runs; prints
// one JSON line of counts and memory figures. Exits 1, naming what the screen showed, when no run
// starts for too long.
int RunSoakCommand(const CommandLine& options, std::ostream& out, std::ostream& err);

}  // namespace emberglen::app
