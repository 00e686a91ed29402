#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace emberglen::app {

// `emberglen play --mode Speed`: one speed challenge played by the bot until its first miss (after
// --miss-after-songs songs, 3 by default, or at --miss-at-row), reported as one JSON line: result,
// songsCompleted, score (two decimals), tier, goalBPM, jewels, frames.
int RunSpeedPlay(const CommandLine& options, std::ostream& out);

}  // namespace emberglen::app
