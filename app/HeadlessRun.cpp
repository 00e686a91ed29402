/*
 * Builds a headless engine from the command line and steps it on request. The constructor order
 * matters: engine and default systems first, then player data, templates and the bot.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <thread>

#include "app/ComposedParts.h"
#include "app/FirstLoadObjectTemplate.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/GameObject.h"
#include "game/common/AutoPlayer.h"

namespace emberglen::app {

HeadlessRun::HeadlessRun(const CommandLine& options) {
  engine::EngineOptions engineOptions;
  engineOptions.platform.dataFolder = options.dataDir;
  engineOptions.platform.language = options.lang;
  engineOptions.seed = options.seed;
  auto backend = std::make_unique<engine::HeadlessBackend>();
  // Kept before the move gives ownership to the engine; the pointer is good only while game_
  // lives.
  backend_ = backend.get();
  game_ = std::make_unique<engine::Engine>(std::move(backend), engineOptions);
  engine::InstallDefaultSystems(*game_);

  // Played as a returning player: a first launch would lay only the Star start tile.
  PlayerDataManager::Instance()->isFirstPlay = false;
  // The player data touched above is already running, so the template keeps it rather than adding
  // a second with its own isFirstPlay.
  RegisterFirstLoadObjectTemplate();
  RegisterComposedParts();
  engine::GameObject* holder = engine::GameObject::Create("AutoPlayer");
  engine::DontDestroyOnLoad(holder);
  bot_ = holder->AddComponent<AutoPlayer>();
  bot_->missAtRow = options.missAt;
}

bool HeadlessRun::StepUntil(const std::function<bool()>& ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    game_->Step();
    // Gives the sample worker real time between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace emberglen::app
