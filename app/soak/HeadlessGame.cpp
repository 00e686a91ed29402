#include "app/soak/HeadlessGame.h"

#include <ostream>

#include "app/ComposedParts.h"
#include "app/FirstLoadObjectTemplate.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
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
  // The title sounds no notes: it opens at once while the sounds get ready behind it.
  InterfaceSounds::Prepare();
  InstrumentSamples::Instance()->Prepare(PlayerDataManager::Instance()->GetSelectedKeyName());
  engine::SceneManager::LoadScene(SceneTitle::kSceneName);
  return true;
}

}  // namespace emberglen::app
