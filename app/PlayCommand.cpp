#include "app/PlayCommand.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <thread>
#include <ostream>

#include "app/ComposedParts.h"
#include "app/FirstLoadObjectTemplate.h"
#include "app/SoundLoadingStep.h"
#include "app/VersusPlayCommand.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/FirstLoadObject.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneTestSong.h"
#include "game/common/AutoPlayer.h"
#include "song/SongParser.h"

namespace emberglen::app {
namespace {

// Ten minutes of play at 50 frames a second: longer than any chart's Crown run with bonus time.
constexpr int kMaxFrames = 50 * 60 * 10;

struct RunOutcome {
  const char* result = "unfinished";
  int frames = 0;
};

// The samples render on a worker in real time while headless frames fly by; the run's frames are
// counted from the moment the scene is open.
bool WaitForTheScene(engine::Engine& game) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!GameManager::HasInstance()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    game.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

RunOutcome PlayUntilTheRunEnds(engine::Engine& game) {
  RunOutcome outcome;
  if (!WaitForTheScene(game)) return outcome;
  bool started = false;
  for (; outcome.frames < kMaxFrames; ++outcome.frames) {
    game.Step();
    if (!GameManager::HasInstance()) continue;
    const GameManager& run = *GameManager::Instance();
    if (run.isEndGame) {
      outcome.result = "clear";
      break;
    }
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
  if (options.mode == "Versus") return RunVersusPlayCommand(options, out, err);
  std::string problem;
  if (!SongParser::ParseChartFile(options.chart, &problem)) {
    err << "emberglen: " << problem << "\n";
    return 2;
  }

  engine::EngineOptions engineOptions;
  engineOptions.platform.dataFolder = options.dataDir;
  engineOptions.platform.language = options.lang;
  engineOptions.seed = options.seed;
  engine::Engine game(std::make_unique<engine::HeadlessBackend>(), engineOptions);
  engine::InstallDefaultSystems(game);

  // Played as a returning player: a first launch would lay only the Star start tile.
  PlayerDataManager::Instance()->isFirstPlay = false;
  SceneTestSong::Register();
  RegisterFirstLoadObjectTemplate();
  RegisterComposedParts();
  SceneTestSong::chartFile = options.chart;
  SoundLoadingStep::Begin(SceneTestSong::kSceneName);
  engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
  engine::DontDestroyOnLoad(bot);
  auto* player = bot->AddComponent<AutoPlayer>();
  player->startMode = options.mode == "Crown" ? ModeType::Crown : ModeType::Star;
  player->missAtRow = options.missAt;

  const RunOutcome outcome = PlayUntilTheRunEnds(game);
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
  };
  out << line.dump() << "\n";
  return std::string(outcome.result) == "unfinished" ? 1 : 0;
}

}  // namespace emberglen::app
