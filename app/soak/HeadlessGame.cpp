#include "app/soak/HeadlessGame.h"

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "app/ComposedParts.h"
#include "app/FirstLoadObjectTemplate.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "frame/ApplicationManager.h"
#include "game/classic/SceneGame.h"
#include "lobby/SceneLobby.h"
#include "services/IRVManager.h"
#include "services/SceneTitle.h"
#include "song/InstrumentSamples.h"
#include "song/InterfaceSounds.h"

namespace emberglen::app {

HeadlessGame::HeadlessGame(const Options& options) {
  engine::EngineOptions engineOptions;
  engineOptions.platform.dataFolder = options.dataFolder;
  engineOptions.platform.language = options.language;
  engineOptions.seed = options.seed;
  auto backend = std::make_unique<engine::HeadlessBackend>();
  backend_ = backend.get();
  engine_ = std::make_unique<engine::Engine>(std::move(backend), engineOptions);
  engine::InstallDefaultSystems(*engine_);
  ApplicationManager::OnApplicationStart();
  IRVManager::StartChecking(options.offline);
}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::Start(std::ostream& err) {
  const GameDataManager& data = *GameDataManager::Instance();
  for (const std::string& problem : data.requiredTableProblems) err << "emberglen: game data: " << problem << "\n";
  if (!data.HasRequiredTables()) return false;
  SceneTitle::Register();
  SceneLobby::Register();
  SceneGame::Register();
  RegisterFirstLoadObjectTemplate();
  RegisterComposedParts();
  InterfaceSounds::Prepare();
  // The first run waits behind its loading panel for samples still being made, for as long as the
  // worker takes in real time; made before the first frame, they leave a soak's frames the same for
  // the same seed however busy the machine is.
  InstrumentSamples* samples = InstrumentSamples::Instance();
  const std::string instrument = PlayerDataManager::Instance()->GetSelectedKeyName();
  samples->Prepare(instrument);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (samples->IsPreparing(instrument) && std::chrono::steady_clock::now() < deadline) {
    engine::MainThread::RunPosted();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine::SceneManager::LoadScene(SceneTitle::kSceneName);
  return true;
}

}  // namespace emberglen::app
