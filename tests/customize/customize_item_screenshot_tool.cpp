// Opens the lobby in a real window of 1080 x 1920 and one of the editor-item popups over it, and
// writes a PNG: customize_item_screenshot_tool OUT.png unlock-ad|unlock-jewel|get|update-N.
// "unlock-ad" is a sweater of two adverts with one watched, "unlock-jewel" jeans of 60 jewels,
// "get" the sweater just won, "update-N" the announcement of row N of the update table.
#include <filesystem>
#include <iostream>
#include <string>

#include "customize/PopupCustomizeItemGet.h"
#include "customize/PopupCustomizeItemUnlock.h"
#include "customize/PopupCustomizeItemUpdate.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "frame/PopupManager.h"
#include "tests/lobby/LobbyInWindow.h"

namespace {

using namespace emberglen;

constexpr int kSweater = 5;  // ClothTop, two adverts
constexpr int kJeans = 3;    // ClothBottom, 60 jewels

const CustomizeItemData& Item(int id, CustomizePart part) { return *GameDataManager::Instance()->GetCustomizeItemData(id, part); }

bool OpenScenario(const std::string& scenario) {
  PopupManager* popups = PopupManager::Instance();
  popups->CloseAllPopup();
  if (scenario == "unlock-ad" || scenario == "unlock-jewel") {
    const bool ad = scenario == "unlock-ad";
    if (ad) PlayerDataManager::Instance()->GainCustomItemCollect(kSweater, CustomizePart::ClothTop, 1, EarnedBy::RewardAD, false);
    auto* popup = dynamic_cast<PopupCustomizeItemUnlock*>(popups->Open(PopupType::PopupCustomizeItemUnlock));
    if (!popup) return false;
    popup->SetData(ad ? Item(kSweater, CustomizePart::ClothTop) : Item(kJeans, CustomizePart::ClothBottom));
    return true;
  }
  if (scenario == "get") {
    auto* popup = dynamic_cast<PopupCustomizeItemGet*>(popups->Open(PopupType::PopupCustomizeItemGet));
    if (!popup) return false;
    popup->SetData(Item(kSweater, CustomizePart::ClothTop));
    return true;
  }
  if (scenario.starts_with("update-")) {
    const auto& rows = GameDataManager::Instance()->customizeItemUpdateSheetData;
    const size_t row = std::stoul(scenario.substr(7));
    auto* popup = dynamic_cast<PopupCustomizeItemUpdate*>(popups->Open(PopupType::PopupCustomizeItemUpdate));
    if (!popup || row >= rows.size()) return false;
    popup->SetData(rows[row]);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: customize_item_screenshot_tool OUT.png unlock-ad|unlock-jewel|get|update-N\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  auto window = testing::OpenWindowGame(1080, 1920, out.parent_path() / (out.stem().string() + "-data"), "en");
  if (!window) return 1;
  engine::Engine& game = *window;

  testing::OpenLobby(game, "returning");
  if (!OpenScenario(argv[2])) {
    std::cerr << "no such scenario: " << argv[2] << "\n";
    return 2;
  }
  game.ScheduleScreenshot(engine::Time::frameCount() + 30, out);
  for (int frame = 0; frame < 32; ++frame) game.Step();
  return std::filesystem::exists(out) ? 0 : 1;
}
