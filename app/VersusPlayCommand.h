#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace emberglen::app {

// `emberglen play --mode Versus`: one versus match, headless and played by the bot on a song of the
// versus tier, from the room filling to the place's reward, reported as one JSON line (place, each
// slot's score and whether it was out, song, rows played, song restarts, tier score before and
// after, jewels paid, frames). The network is staged as up: the match is simulated on the device.
int RunVersusPlayCommand(const CommandLine& options, std::ostream& out, std::ostream& err);

}  // namespace emberglen::app
