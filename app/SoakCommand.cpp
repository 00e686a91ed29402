#include "app/SoakCommand.h"

#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "app/soak/HeadlessGame.h"
#include "app/soak/LoopBot.h"
#include "app/soak/SoakTally.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;

// The seed of a soak started without one, so that every soak is repeatable.
constexpr uint64_t kDefaultSeed = 1;
// Ten minutes of game time at 50 frames a second between two run starts: more than the longest
// Crown run with its bonus times, a handful of continue offers, adverts and the scene switches.
constexpr long kStuckFrames = 50L * 60 * 10;

// A folder of its own under the temp folder, so a soak never touches a player's saved game.
fs::path FreshDataFolder(uint64_t seed) {
  fs::path folder = fs::temp_directory_path() / ("emberglen-soak-" + std::to_string(seed) + "-" +
                                                 std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  return folder;
}

}  // namespace

int RunSoakCommand(const CommandLine& options, std::ostream& out, std::ostream& err) {
  const uint64_t seed = options.seed.value_or(kDefaultSeed);
  const bool ownFolder = options.dataDir.empty();
  const fs::path dataFolder = ownFolder ? FreshDataFolder(seed) : options.dataDir;

  int status = 0;
  SoakFigures figures;
  {
    // The game's log goes to its file in the data folder; stderr is kept for the soak's verdict.
    engine::Log::SetStderrEnabled(false);
    HeadlessGame game({dataFolder, options.lang, seed, options.offline});
    if (!game.Start(err)) {
      engine::Log::SetStderrEnabled(true);
      return 1;
    }

    LoopBot bot(game.backend(), seed);
    SoakTally tally;
    while (tally.figures().runsEnded < options.runs) {
      if (tally.framesSinceRunStart() > kStuckFrames || game.engine().quitRequested()) {
        err << "emberglen: soak stuck: " << (game.engine().quitRequested() ? "the game quit" : "no run started")
            << " after " << tally.figures().runs << " runs and " << tally.figures().frames << " frames\n"
            << "on screen: " << bot.DescribeScreen() << "\n"
            << "the game's log: " << (dataFolder / "emberglen.log").string() << "\n";
        status = 1;
        break;
      }
      bot.Act();
      game.engine().Step();
      const int ended = tally.figures().runsEnded;
      tally.Observe();
      // The headless device records every sound it is given for tests to read; a soak reads none,
      // and a record kept for hundreds of runs would be the growth it measures.
      if (tally.figures().runsEnded != ended) game.backend().headlessAudio().Clear();
    }
    figures = tally.figures();
  }
  engine::Log::SetStderrEnabled(true);
  if (status != 0) return status;
  out << figures.ToJson().dump() << "\n";
  if (ownFolder) {
    std::error_code ec;
    fs::remove_all(dataFolder, ec);
  }
  return 0;
}

}  // namespace emberglen::app
