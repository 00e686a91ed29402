#include "app/Application.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/ChartCommand.h"
#include "app/CommandLine.h"
#include "app/ComposedParts.h"
#include "app/DataCheckCommand.h"
#include "app/FirstLoadObjectTemplate.h"
#include "app/PlayCommand.h"
#include "app/ShowcaseScene.h"
#include "app/SoakCommand.h"
#include "app/SoundLoadingStep.h"
#include "data/ArtPaths.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "frame/ApplicationManager.h"
#include "frame/FirstLoadObject.h"
#include "game/classic/SceneGame.h"
#include "game/speed/SceneSpeedChallengeGame.h"
#include "game/classic/SceneTestSong.h"
#include "game/common/AutoPlayer.h"
#include "game/common/KeyboardLanes.h"
#include "game/versus/ScenePVPGame.h"
#include "lobby/SceneLobby.h"
#include "services/IRVManager.h"
#include "services/SceneTitle.h"
#include "song/InstrumentSamples.h"
#include "song/InterfaceSounds.h"
#include "song/SongParser.h"

namespace emberglen::app {
namespace {

// Frames drawn before a screenshot when --frames is not given: enough for first-frame layout,
// text and the opening tweens to settle.
constexpr int kDefaultScreenshotFrames = 30;

std::unique_ptr<engine::Backend> MakeBackend(const CommandLine& cl) {
  if (cl.headless) {
    const double step = 1.0 / cl.frameRate;
    if (!cl.window) return std::make_unique<engine::HeadlessBackend>(step);
    const engine::Vector2 screen{static_cast<float>(cl.window->width), static_cast<float>(cl.window->height)};
    return std::make_unique<engine::HeadlessBackend>(step, screen);
  }
  std::string error;
  engine::DesktopOptions desktop;
  desktop.audioBufferFrames = cl.audioBufferFrames;
  if (cl.fixedStep) desktop.fixedStep = 1.0 / cl.frameRate;
  desktop.icon = engine::Resources::root() / (std::string(ArtPaths::kWindowIcon) + ".png");
  if (cl.window) {
    desktop.width = cl.window->width;
    desktop.height = cl.window->height;
    desktop.keepSize = true;
  }
  auto backend = engine::CreateDesktopBackend(desktop, &error);
  if (!backend) {
    std::cerr << "emberglen: cannot open the game window: " << error << "\n"
              << "Run with --headless to play without a window.\n";
  }
  return backend;
}

void RegisterScenes() {
  RegisterShowcaseScene();
  SceneTitle::Register();
  SceneLobby::Register();
  ScenePVPGame::Register();
  SceneGame::Register();
  SceneTestSong::Register();
  SceneSpeedChallengeGame::Register();
  RegisterFirstLoadObjectTemplate();
  RegisterComposedParts();
}

// Scenes that sound no notes open at once; the sounds get ready behind them.
void OpenAtOnce(const std::string& scene) {
  InterfaceSounds::Prepare();
  InstrumentSamples::Instance()->Prepare(PlayerDataManager::Instance()->GetSelectedKeyName());
  engine::SceneManager::LoadScene(scene);
}

// The desktop's lane keys play every run; the bot plays when asked, and what it plays is not the
// player's progress.
void AddPlayers(const CommandLine& cl) {
  engine::GameObject* players = engine::GameObject::Create("Players");
  engine::DontDestroyOnLoad(players);
  players->AddComponent<KeyboardLanes>();
  SceneGame::practiceRuns = cl.autoplay;
  SceneSpeedChallengeGame::practiceRuns = cl.autoplay;
  if (cl.autoplay) {
    auto* bot = players->AddComponent<AutoPlayer>();
    bot->startMode = cl.mode == "Crown" ? ModeType::Crown : ModeType::Star;
    bot->missAtRow = cl.missAt;
  }
}

// The scene to open first (the title unless --scene names another) and the input that plays it.
// Returns false with a message when the options name something that cannot be opened.
bool OpenFirstScene(const CommandLine& cl) {
  RegisterScenes();
  if (cl.scene.empty() || cl.scene == SceneTitle::kSceneName || cl.scene == kShowcaseScene) {
    OpenAtOnce(cl.scene.empty() ? SceneTitle::kSceneName : cl.scene);
    AddPlayers(cl);
    return true;
  }
  if (cl.scene == SceneTestSong::kSceneName) {
    std::string problem;
    if (cl.chart.empty() || !SongParser::ParseChartFile(cl.chart, &problem)) {
      std::cerr << "emberglen: " << (cl.chart.empty() ? "the TestSong scene needs --chart FILE" : problem) << "\n";
      return false;
    }
    SceneTestSong::chartFile = cl.chart;
  } else if (!engine::SceneManager::Has(cl.scene)) {
    std::cerr << "emberglen: no scene named '" << cl.scene << "'\n";
    return false;
  }
  SoundLoadingStep::Begin(cl.scene);
  AddPlayers(cl);
  return true;
}

// The game cannot run without its required tables: name what is wrong instead of failing later.
bool GameDataReady() {
  const GameDataManager& data = *GameDataManager::Instance();
  for (const std::string& problem : data.requiredTableProblems)
    std::cerr << "emberglen: game data: " << problem << "\n";
  return data.HasRequiredTables();
}

}  // namespace

int Main(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "emberglen: " << parsed.error << "\n"
              << "Run 'emberglen --help' for the options.\n";
    return 2;
  }
  const CommandLine& cl = parsed.options;
  if (cl.help) {
    std::cout << UsageText();
    return 0;
  }
  if (cl.command == "chart") return RunChartCommand(cl.commandArgs, std::cout, std::cerr);
  if (cl.command == "data") return RunDataCheckCommand(cl.commandArgs, std::cout, std::cerr);
  if (cl.command == "play") return RunPlayCommand(cl, std::cout, std::cerr);
  if (cl.command == "soak") return RunSoakCommand(cl, std::cout, std::cerr);

  std::unique_ptr<engine::Backend> backend = MakeBackend(cl);
  if (!backend) return 1;

  engine::EngineOptions options;
  options.platform.dataFolder = cl.dataDir;
  options.platform.language = cl.lang;
  options.seed = cl.seed;
  options.targetFrameRate = cl.frameRate;
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  ApplicationManager::OnApplicationStart();
  IRVManager::StartChecking(cl.offline);
  if (!GameDataReady()) return 1;
  if (!OpenFirstScene(cl)) return 2;

  std::optional<int> frames = cl.frames;
  if (!cl.screenshot.empty()) {
    frames = frames.value_or(kDefaultScreenshotFrames);
    game.ScheduleScreenshot(*frames, cl.screenshot);
  }
  game.Run(frames);
  if (!cl.screenshot.empty() && !std::filesystem::exists(cl.screenshot)) {
    std::cerr << "emberglen: the screenshot could not be written to " << cl.screenshot << "\n";
    return 1;
  }
  return 0;
}

}  // namespace emberglen::app
