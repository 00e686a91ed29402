// Plays a chart with the bot in a real window and writes a PNG of the board mid-run, with the tile
// design given, so what a design brings to the board's tiles can be checked by eye:
//   board_screenshot_tool OUT.png CHART TILE_NUMBER [FRAMES | wide | start | restart] [LANG]
// A tile number of 10000 or more selects a player design, dressed with one item of each part.
// "wide" shoots once the first wide tile stands in the upper half of the view; "start" shoots the
// start tiles before the run; "restart" misses a tile, continues and shoots the restart tile. LANG
// is the device language the board's texts are shown in.
#include <filesystem>
#include <iostream>
#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

#include "data/CustomizedTileData.h"
#include "data/PlayerDataManager.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/PopupManager.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/SceneGame.h"
#include "game/classic/SceneTestSong.h"
#include "game/common/AutoPlayer.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardTile.h"

int main(int argc, char** argv) {
  using namespace emberglen;
  if (argc < 4) {
    std::cerr << "usage: board_screenshot_tool OUT.png CHART TILE_NUMBER [FRAMES | wide | start | restart] [LANG]\n";
    return 2;
  }
  const int tileNumber = std::stoi(argv[3]);
  const std::string when = argc > 4 ? argv[4] : "";
  const bool waitForWide = when == "wide";
  const bool atStart = when == "start";
  const bool atRestart = when == "restart";
  int frames = argc > 4 && !waitForWide && !atStart && !atRestart ? std::stoi(argv[4]) : 400;
  std::string error;
  auto backend = engine::CreateDesktopBackend({}, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  options.platform.dataFolder = std::filesystem::temp_directory_path() / ("emberglen-board-shot-" + std::to_string(getpid()));
  std::filesystem::remove_all(options.platform.dataFolder);
  if (argc > 5) options.platform.language = argv[5];
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  PlayerDataManager& player = *PlayerDataManager::Instance();
  player.isFirstPlay = false;
  if (tileNumber >= 10000) {
    CustomizedTileData& design = *player.GetCustomizedTileData(tileNumber);
    design.clothBottom = 2;
    design.clothTop = 3;
    design.hair = 4;
    design.eye = 2;
    design.lip = 3;
    design.bodyColor = engine::Color::Hex(0xE8B894);
  }
  player.JustChangeSelectedTileID(tileNumber);
  SceneGame::Register();
  SceneTestSong::Register();
  SceneTestSong::chartFile = argv[2];
  engine::SceneManager::LoadScene(SceneTestSong::kSceneName);
  engine::GameObject* players = engine::GameObject::Create("Players");
  engine::DontDestroyOnLoad(players);
  AutoPlayer* bot = players->AddComponent<AutoPlayer>();
  if (atStart) bot->SetEnabled(false);
  if (atRestart) {
    bot->missAtRow = 12;
    player.userData.jewel = 100;  // the continue is paid for
  }

  if (waitForWide) {
    const auto wideInView = [] {
      const BoardCore* board = BoardCore::Current();
      if (!board) return false;
      for (const BoardTile* tile : board->createdTile) {
        const float y = tile->transform().anchoredPosition.y + board->offset();
        const float view = board->board->rect().height;
        if (tile->type == TileType::NormalBig && y > 0.2f * view && y < 0.6f * view) return true;
      }
      return false;
    };
    // A frame's time apart, so the run moves as a player sees it.
    for (frames = 0; frames < 50 * 120 && !wideInView(); ++frames) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      game.Step();
    }
    frames = 1;
  }
  if (atStart) frames = 60;
  if (atRestart) {
    const auto offerOpen = [] {
      return PopupManager::HasInstance() && PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupGameOver;
    };
    for (frames = 0; frames < 50 * 120 && !offerOpen(); ++frames) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      game.Step();
    }
    if (!offerOpen()) {
      std::cerr << "no miss\n";
      return 1;
    }
    // Continued with jewels; the bot is kept off the restart tile until the picture is taken.
    bot->SetEnabled(false);
    static_cast<PopupGameOver*>(PopupManager::Instance()->GetCurrentPopup())->UseJewelRestart();
    frames = 40;
  }
  game.ScheduleScreenshot(engine::Time::frameCount() + frames, argv[1]);
  game.Run(frames + 1);
  std::filesystem::remove_all(options.platform.dataFolder);
  return std::filesystem::exists(argv[1]) ? 0 : 1;
}
