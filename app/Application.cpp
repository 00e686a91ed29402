#include "app/Application.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/ChartCommand.h"
#include "app/CommandLine.h"
#include "app/ComposedParts.h"
#include "app/DataCheckCommand.h"
#include "app/FirstFrameReport.h"
#include "app/FirstLoadObjectTemplate.h"
#include "app/PlayCommand.h"
#include "app/ShowcaseScene.h"
#include "app/SoakCommand.h"
#include "app/StartupPreparation.h"
#include "data/ArtPaths.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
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
#include "lobby/SceneTestPreview.h"
#include "services/IRVManager.h"
#include "services/SceneTitle.h"
#include "song/SongParser.h"
#include "song/SongPlayManager.h"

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
  desktop.openAudio = false;  // opened behind the first frame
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
  SceneTestPreview::Register();
  SceneSpeedChallengeGame::Register();
  RegisterFirstLoadObjectTemplate();
  RegisterComposedParts();
}

// Scenes that sound no notes open at once, built now so that the first frame presented is theirs;
// the sounds get ready behind them.
void OpenAtOnce(const std::string& scene) {
  engine::SceneManager::LoadScene(scene);
  engine::SceneManager::ApplyPendingLoad();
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
// A scene that plays notes is left in `sceneAfterSounds`, for the preparation to open once the
// sounds are ready. Returns false with a message when the options name something that cannot be
// opened.
bool OpenFirstScene(const CommandLine& cl, std::string* sceneAfterSounds) {
  RegisterScenes();
  if (cl.scene.empty() || cl.scene == SceneTitle::kSceneName || cl.scene == kShowcaseScene) {
    OpenAtOnce(cl.scene.empty() ? SceneTitle::kSceneName : cl.scene);
    AddPlayers(cl);
    return true;
  }
  if (cl.scene == SceneTestSong::kSceneName || cl.scene == SceneTestPreview::kSceneName) {
    std::string problem;
    if (cl.chart.empty() || !SongParser::ParseChartFile(cl.chart, &problem)) {
      std::cerr << "emberglen: " << (cl.chart.empty() ? "the " + cl.scene + " scene needs --chart FILE" : problem)
                << "\n";
      return false;
    }
    SceneTestSong::chartFile = cl.chart;
    SceneTestPreview::chartFile = cl.chart;
  } else if (!engine::SceneManager::Has(cl.scene)) {
    std::cerr << "emberglen: no scene named '" << cl.scene << "'\n";
    return false;
  }
  *sceneAfterSounds = cl.scene;
  AddPlayers(cl);
  return true;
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
  engine::Backend* desktop = cl.headless ? nullptr : backend.get();

  engine::EngineOptions options;
  options.platform.dataFolder = cl.dataDir;
  options.platform.language = cl.lang;
  options.seed = cl.seed;
  options.targetFrameRate = cl.frameRate;
  if (cl.frameRateGiven) options.paceFrameRate = cl.frameRate;
  options.frameLogPath = cl.frameLog;
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  // The run's tempos go with a recording of its output, to line the recording up with the chart.
  SongPlayManager::logRunTempo = std::getenv("EMBERGLEN_AUDIO_CAPTURE") != nullptr;
  ApplicationManager::OnApplicationStart();
  IRVManager::StartChecking(cl.offline);
  StartupPreparation::Steps steps;
  if (!OpenFirstScene(cl, &steps.sceneAfterSounds)) return 2;
  steps.soundsBeforeScene = cl.fixedStep;
  if (cl.reportFirstFrame) FirstFrameReport::Begin();
  bool dataMissing = false;
  steps.openAudio = [desktop, frames = cl.audioBufferFrames] {
    if (desktop) engine::OpenDesktopAudio(*desktop, frames);
  };
  steps.dataMissing = [&dataMissing, &game] {
    dataMissing = true;
    game.Quit();
  };
  StartupPreparation::Begin(std::move(steps));

  std::optional<int> frames = cl.frames;
  if (!cl.screenshot.empty()) {
    frames = frames.value_or(kDefaultScreenshotFrames);
    game.ScheduleScreenshot(*frames, cl.screenshot);
  }
  game.Run(frames);
  if (dataMissing) return 1;
  if (!cl.screenshot.empty() && !std::filesystem::exists(cl.screenshot)) {
    std::cerr << "emberglen: the screenshot could not be written to " << cl.screenshot << "\n";
    return 1;
  }
  return 0;
}

}  // namespace emberglen::app
