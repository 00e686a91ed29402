// Opens the lobby in a real window of WIDTH x HEIGHT as a player arriving from the title would see
// it, with the local ad network's banner, and writes a PNG of it:
// lobby_screenshot_tool OUT.png WIDTH HEIGHT [LANG] [returning|design|first].
// "returning" (the default) is a later launch with tile 2 selected; "design" selects the player's
// own dressed design; "first" is the very first launch, with the tutorial's tile choice on top.
// Exits 3 when the lobby's texts lack a row of the table, naming it.
#include <filesystem>
#include <iostream>
#include <string>

#include "data/LocalizingStringManager.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/lobby/LobbyInWindow.h"

using namespace emberglen;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: lobby_screenshot_tool OUT.png WIDTH HEIGHT [LANG] [returning|design|first]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  engine::DesktopOptions desktop;
  desktop.width = std::stoi(argv[2]);
  desktop.height = std::stoi(argv[3]);
  // Each frame is a fiftieth of a second of the game's clock, however fast it is drawn.
  desktop.fixedStep = 1.0 / 50;
  const std::string language = argc > 4 ? argv[4] : "en";
  const std::string scenario = argc > 5 ? argv[5] : "returning";
  std::string error;
  auto backend = engine::CreateDesktopBackend(desktop, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  // Beside the picture, so runs side by side never share a preferences store.
  options.platform.dataFolder = out.parent_path() / (out.stem().string() + "-data");
  std::error_code ignored;
  std::filesystem::remove_all(options.platform.dataFolder, ignored);
  options.platform.language = language;
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  testing::OpenLobby(game, scenario);
  game.ScheduleScreenshot(engine::Time::frameCount() + 10, out);
  testing::StepFor(game, 12);
  if (!std::filesystem::exists(out)) return 1;

  int untranslated = 0;
  for (const char* key : {"Lobby_Menu_Tiles", "Lobby_Menu_Editor", "Lobby_Menu_Spin", "Lobby_Menu_Share",
                          "Lobby_Menu_Versus", "Lobby_Menu_Speed", "Lobby_Tile_Change"}) {
    if (LocalizingStringManager::Instance()->HasKey(key)) continue;
    std::cout << "no text for " << key << std::endl;
    ++untranslated;
  }
  return untranslated == 0 ? 0 : 3;
}
