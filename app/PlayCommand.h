#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace emberglen::app {

// `emberglen play`: one classic run of a chart, headless and played by the bot, reported as one JSON
// line (result, mode, tier, score, songPlayCount, restartCount, goalBPM, frames); `--mode Versus` plays
// a versus match instead.
int RunPlayCommand(const CommandLine& options, std::ostream& out, std::ostream& err);

}  // namespace emberglen::app
