/*
 * Runs one classic song from chart file to JSON line, or hands over to the Speed and Versus
 * commands. The classic path checks the chart, builds the headless game, registers the test scene,
 * sets the bot's mode and steps until the run ends. Exit codes are 0 for a finished run, 1 for an
 * unfinished one and 2 for bad input.
 */
#include "app/PlayCommand.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "app/HeadlessRun.h"
#include "app/PresentBoxClaim.h"
#include "app/SoundLoadingStep.h"
#include "app/SpeedPlayCommand.h"
#include "app/VersusPlayCommand.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneTestSong.h"
#include "game/common/AutoPlayer.h"
#include "song/SongParser.h"

namespace emberglen::app {
namespace {

// Ten minutes of play at 50 frames a second: longer than any chart's Crown run with bonus time.
constexpr int kMaxFrames = 50 * 60 * 10;

// The defaults are the answer when the scene never opens (0 frames) or the frame limit runs out
// (30000 frames).
struct RunOutcome {
  const char* result = "unfinished";
  int frames = 0;
};

// The run's frames are counted from the moment the scene is open.
RunOutcome PlayUntilTheRunEnds(HeadlessRun& headless) {
  RunOutcome outcome;
  if (!headless.StepUntil([] { return GameManager::HasInstance(); })) return outcome;
  engine::Engine& game = headless.game();
  bool started = false;
  for (; outcome.frames < kMaxFrames; ++outcome.frames) {
    game.Step();
    if (!GameManager::HasInstance()) continue;
    const GameManager& run = *GameManager::Instance();
    // Tested before isPlaying, so a run that has ended is reported as a clear even if it has also
    // stopped playing.
    if (run.isEndGame) {
      outcome.result = "clear";
      break;
    }
    // Latched, because isPlaying is also false before the run starts and would otherwise read as a
    // game over.
    if (run.isPlaying) started = true;
    // Nothing but a miss stops a started run short of its end when nobody pauses the app.
    if (started && !run.isPlaying) {
      outcome.result = "gameover";
      break;
    }
  }
  return outcome;
}

}  // namespace

int RunPlayCommand(const CommandLine& options, std::ostream& out, std::ostream& err) {
  if (!options.headless || !options.autoplay) {
    err << "emberglen: play runs headless with the bot; add --headless --autoplay\n";
    return 2;
  }
  if (options.mode == "Speed") return RunSpeedPlay(options, out);
  if (options.mode == "Versus") return RunVersusPlayCommand(options, out, err);
  std::string problem;
  // Parsed here only to report a bad chart before an engine is built; the scene gets the path, not
  // the parsed result.
  if (!SongParser::ParseChartFile(options.chart, &problem)) {
    err << "emberglen: " << problem << "\n";
    return 2;
  }

  HeadlessRun headless(options);
  SceneTestSong::Register();
  SceneTestSong::chartFile = options.chart;
  SoundLoadingStep::Begin(SceneTestSong::kSceneName);
  headless.bot().startMode = options.mode == "Crown" ? ModeType::Crown : ModeType::Star;

  const RunOutcome outcome = PlayUntilTheRunEnds(headless);
  const GameManager& run = *GameManager::Instance();
  nlohmann::json line = {
      {"result", outcome.result},
      {"mode", options.mode},
      {"tier", run.currentTier},
      {"score", run.currentScore},
      {"songPlayCount", run.songPlayCount},
      {"restartCount", run.restartCount},
      {"goalBPM", GameBoardManager::Instance()->goalBPM},
      {"frames", outcome.frames},
      {"presentBoxes", run.getPresentBoxCount},
  };
  // Done after the line's other values are copied, since claiming steps the game further.
  if (run.isEndGame && run.getPresentBoxCount > 0) line["presentRewards"] = ClaimPresentBoxes(headless);
  out << line.dump() << "\n";
  // A game over still counts as success, as the bot can be told to miss.
  return std::string(outcome.result) == "unfinished" ? 1 : 0;
}

}  // namespace emberglen::app
