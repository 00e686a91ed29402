// Opens the lobby in a real window of WIDTH x HEIGHT and writes PNGs of the tile chooser into
// OUT_DIR: chooser_screenshot_tool OUT_DIR WIDTH HEIGHT [LANG].
// chooser-tiles.png: the tile tab, with tiles locked by each way, tags, and tile 2 worn;
// chooser-designs.png: the designs tab with a dressed design worn beside a plain one;
// chooser-prompt.png: the designs tab of a player whose only design wears nothing;
// chooser-buy.png: the buy popup of a jewel tile; chooser-get.png: the new tile it announces.
#include <filesystem>
#include <iostream>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "frame/PopupManager.h"
#include "lobby/CustomTileSelectButton.h"
#include "lobby/CustomizeTileListScroll.h"
#include "lobby/LobbyManager.h"
#include "lobby/PopupTileBuy.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/TileListScroll.h"
#include "lobby/TileSelectButton.h"
#include "tests/lobby/LobbyInWindow.h"

namespace {

using namespace emberglen;

bool Shoot(engine::Engine& game, const std::filesystem::path& png) {
  game.ScheduleScreenshot(engine::Time::frameCount() + 2, png);
  testing::StepFor(game, 4);
  if (std::filesystem::exists(png)) return true;
  std::cerr << "no picture " << png << "\n";
  return false;
}

PopupTileSelect* OpenChooser(engine::Engine& game) {
  LobbyManager::Instance()->OpenPopupTileSelect();
  testing::StepFor(game, 40);
  return dynamic_cast<PopupTileSelect*>(PopupManager::Instance()->GetCurrentPopup());
}

TileSelectButton* TileButton(const PopupTileSelect& chooser, int id) {
  for (const auto& view : chooser.tileListScroll->items) {
    auto* button = dynamic_cast<TileSelectButton*>(view.get());
    if (button && button->tileData.id == id) return button;
  }
  return nullptr;
}

CustomTileSelectButton* DesignButton(const PopupTileSelect& chooser, int index) {
  for (const auto& view : chooser.customizeTileListScroll->items) {
    auto* button = dynamic_cast<CustomTileSelectButton*>(view.get());
    if (button && button->index == index) return button;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: chooser_screenshot_tool OUT_DIR WIDTH HEIGHT [LANG]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  auto window = testing::OpenWindowGame(std::stoi(argv[2]), std::stoi(argv[3]), out / "chooser-data", argc > 4 ? argv[4] : "en");
  if (!window) return 1;
  engine::Engine& game = *window;
  testing::OpenLobby(game, "returning");

  PlayerDataManager* player = PlayerDataManager::Instance();
  std::vector<int>& collected = player->GetColletedTileItem();
  collected[2] = 3;  // the advert tile worn, watched to the end
  collected[3] = 2;  // a puzzle tile on its way
  collected[5] = 4;  // an advert tile one video short
  player->GetCustomizedTileDatas() = {testing::DressedDesign(), CustomizedTileData("Plain")};

  PopupTileSelect* chooser = OpenChooser(game);
  if (!chooser || !Shoot(game, out / "chooser-tiles.png")) return 1;

  chooser->customizeTileToggle->SetIsOn(true);
  testing::StepFor(game, 10);
  CustomTileSelectButton* dressed = DesignButton(*chooser, 0);
  if (!dressed) return 1;
  dressed->SelectTile();
  if (!Shoot(game, out / "chooser-designs.png")) return 1;

  chooser->OnPopupClose();
  player->GetCustomizedTileDatas() = {CustomizedTileData("My Tile")};
  chooser = OpenChooser(game);
  if (!chooser || !Shoot(game, out / "chooser-prompt.png")) return 1;

  chooser->tileToggle->SetIsOn(true);
  testing::StepFor(game, 10);
  TileSelectButton* jewelTile = TileButton(*chooser, 1);
  if (!jewelTile) return 1;
  jewelTile->UnlockTile();
  testing::StepFor(game, 40);
  auto* buy = dynamic_cast<PopupTileBuy*>(PopupManager::Instance()->GetCurrentPopup());
  if (!buy || !Shoot(game, out / "chooser-buy.png")) return 1;

  buy->Buy();
  testing::StepFor(game, 40);
  if (PopupManager::Instance()->GetCurrentPopupType() != PopupType::PopupTileGet) return 1;
  return Shoot(game, out / "chooser-get.png") ? 0 : 1;
}
