#include "app/Application.h"

#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/ShowcaseScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DesktopBackend.h"

namespace emberglen::app {
namespace {

// Frames drawn before a screenshot when --frames is not given: enough for first-frame layout,
// text and the opening tweens to settle.
constexpr int kDefaultScreenshotFrames = 30;

std::unique_ptr<engine::Backend> MakeBackend(const CommandLine& cl) {
  if (cl.headless) return std::make_unique<engine::HeadlessBackend>();
  std::string error;
  auto backend = engine::CreateDesktopBackend(engine::DesktopOptions{}, &error);
  if (!backend) {
    std::cerr << "emberglen: cannot open the game window: " << error << "\n"
              << "Run with --headless to play without a window.\n";
  }
  return backend;
}

}  // namespace

int Main(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "emberglen: " << parsed.error << "\n" << "Run 'emberglen --help' for the options.\n";
    return 2;
  }
  const CommandLine& cl = parsed.options;
  if (cl.help) {
    std::cout << UsageText();
    return 0;
  }

  std::unique_ptr<engine::Backend> backend = MakeBackend(cl);
  if (!backend) return 1;

  engine::EngineOptions options;
  options.platform.dataFolder = cl.dataDir;
  options.platform.language = cl.lang;
  options.seed = cl.seed;
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  RegisterShowcaseScene();
  engine::SceneManager::LoadScene(kShowcaseScene);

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
