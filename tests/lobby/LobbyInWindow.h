#pragma once

// The lobby of a real window, as the lobby's window tools open it.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/FirstLoadObjectTemplate.h"
#include "data/GlobalSetting.h"
#include "data/PlayerDataManager.h"
#include "data/RecordTime.h"
#include "data/UserDataJson.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/Preferences.h"
#include "frame/PopupManager.h"
#include "frame/SceneClass.h"
#include "frame/SceneControlManager.h"
#include "lobby/SceneLobby.h"
#include "services/AdNetworkManager.h"

namespace emberglen::testing {

// A game in a real window of `width` x `height`, stepping 1/50 s a frame, with a fresh data folder
// and the default systems; none, with the reason on stderr, when no window opens.
inline std::unique_ptr<engine::Engine> OpenWindowGame(int width, int height, const std::filesystem::path& dataFolder,
                                                      const std::string& language,
                                                      std::optional<uint64_t> seed = std::nullopt) {
  engine::DesktopOptions desktop;
  desktop.width = width;
  desktop.height = height;
  desktop.fixedStep = 1.0 / 50;
  std::string error;
  auto backend = engine::CreateDesktopBackend(desktop, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return nullptr;
  }
  engine::EngineOptions options;
  options.platform.dataFolder = dataFolder;
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
  options.platform.language = language;
  options.seed = seed;
  auto game = std::make_unique<engine::Engine>(std::move(backend), options);
  engine::InstallDefaultSystems(*game);
  return game;
}

// A player design wearing one item of each part.
inline CustomizedTileData DressedDesign() {
  CustomizedTileData design("Ember Fox");
  design.clothBottom = 2;
  design.clothTop = 3;
  design.hair = 4;
  design.eye = 2;
  design.lip = 1;
  return design;
}

// Stores the record a lobby scenario starts from: "returning" (the default) is a later launch with
// tile 2 selected; "design" selects the player's own dressed design; "first" is the very first
// launch, with nothing stored.
inline void StoreLobbyRecord(const std::string& scenario) {
  if (scenario == "first") return;
  UserData record;
  engine::LocalDateTime installed = engine::Clock::LocalNow();
  installed.year -= 1;
  record.intstallTime = RecordTime::ToText(installed);
  record.lastConnectTime = RecordTime::ToText(engine::Clock::LocalNow());
  GlobalSetting::LoadConfigData();
  record.lastConnectVersion = GlobalSetting::ConfigData.AppVersionNumber;
  record.jewel = 1250;
  record.openCustomizeCount = 3;
  record.selectedTileNum = 2;
  if (scenario == "design") {
    record.customizedTileData = {DressedDesign()};
    record.selectedTileNum = 10000;
  }
  engine::Preferences::Instance().SetString(PlayerDataManager::kUserDataKey, UserDataJson::Write(record));
}

// Runs `frames` frames of `game`.
inline void StepFor(engine::Engine& game, int frames) {
  for (int frame = 0; frame < frames; ++frame) game.Step();
}

// Brings the lobby up in `game` as a player arriving from the title sees it, with the local ad
// network's banner: the record is stored, the first objects made and the lobby loaded and laid out.
inline void OpenLobby(engine::Engine& game, const std::string& scenario) {
  SceneLobby::Register();
  RegisterFirstLoadObjectTemplate();
  StoreLobbyRecord(scenario);
  SceneClass::LoadFirstObject();
  game.Step();
  // The title starts the adverts; the banner is up by the time the lobby shows.
  AdNetworkManager* ads = AdNetworkManager::Instance();
  ads->InitAds();
  ads->ShowBannerAd();
  for (int frame = 0; frame < 400 && ads->CalculateBannerHeight(PopupManager::Instance()->GetCanvasScaler()) <= 0.f;
       ++frame) {
    game.Step();
  }
  SceneControlManager::currentSceneType = SceneType::Title;
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::None, 0.f);
  for (int frame = 0; frame < 30; ++frame) game.Step();
}

}  // namespace emberglen::testing
