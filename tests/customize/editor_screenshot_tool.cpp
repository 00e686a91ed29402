// Opens the tile editor over the lobby in a real window and writes a PNG of each of its tabs, of
// the detail colour panel and of the add-slot place, so the editor can be checked by eye:
//   editor_screenshot_tool OUT_DIR [LANG]
// The player has three designs, the second dressed in one item of each part.
#include <filesystem>
#include <iostream>
#include <string>

#include "customize/CustomizeItemScroll.h"
#include "customize/PopupCustomizeTile.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "frame/UIManager.h"
#include "tests/lobby/LobbyInWindow.h"

namespace {

using namespace emberglen;

void Shoot(engine::Engine& game, const std::filesystem::path& out) {
  game.ScheduleScreenshot(engine::Time::frameCount() + 2, out);
  testing::StepFor(game, 4);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: editor_screenshot_tool OUT_DIR [LANG]\n";
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::filesystem::create_directories(outDir);
  auto window = testing::OpenWindowGame(540, 960, outDir / "editor-data", argc > 2 ? argv[2] : "en");
  if (!window) return 1;
  engine::Engine& game = *window;

  testing::OpenLobby(game, "design");
  PopupCustomizeTile::RegisterTemplate();
  PlayerDataManager& player = *PlayerDataManager::Instance();
  player.AddCustomizeTileSlot();
  player.AddCustomizeTileSlot();
  CustomizedTileData& dressed = *player.GetCustomizedTileData(1);
  dressed = CustomizedTileData("Ash Rider");
  dressed.clothBottom = 5;
  dressed.clothTop = 6;
  dressed.hair = 7;
  dressed.eye = 5;
  dressed.lip = 4;
  dressed.bodyColor = engine::Color::Hex(0xA8704A);
  player.AddNewCustomizeItemList(3, CustomizePart::Hair);
  PopupManager::Instance()->CloseAllPopup();
  testing::StepFor(game, 5);

  UIManager::Instance()->OpenCustomizePopupAtDesign(1);
  testing::StepFor(game, 40);
  auto* editor = dynamic_cast<PopupCustomizeTile*>(PopupManager::Instance()->GetCurrentPopup());
  if (!editor) {
    std::cerr << "no editor\n";
    return 1;
  }
  for (int tab = kCustomizeItemTapTypeCount - 1; tab >= 0; --tab) {
    const auto tap = static_cast<customizeItemTapType>(tab);
    editor->customizeItemScroll->tapToggles[static_cast<size_t>(tab)]->SetIsOn(true);
    testing::StepFor(game, 20);
    Shoot(game, outDir / (std::string("editor-") + ToString(tap) + ".png"));
  }
  editor->ChangeColorPanel(true);
  testing::StepFor(game, 10);
  Shoot(game, outDir / "editor-BodyDetail.png");
  editor->SelectTileByIndex(3, false);
  testing::StepFor(game, 30);
  Shoot(game, outDir / "editor-AddSlot.png");
  return 0;
}
