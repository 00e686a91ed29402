#pragma once

#include <string>

#include "data/GlobalSetting.h"
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/PopupManager.h"
#include "lobby/CustomTileSelectButton.h"
#include "lobby/CustomizeTileListScroll.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/TileListScroll.h"
#include "lobby/TileSelectButton.h"
#include "services/AdNetworkManager.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/game/WatchedVideos.h"

namespace emberglen::testing {

// The lobby of a later launch, free of popups, with the tile chooser a tap away. The small tables
// of PlayerDataFixture: tiles 0 Free, 1 Jewel 100, 2 AD 2, 3 Puzzle 3, 4 Puzzle 2.
class TileChooserFixture : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    GlobalSetting::LoadConfigData();
    LaterLaunch(GlobalSetting::ConfigData.AppVersionNumber);
    player().userData.dailySpinCount = 11;
    auto& texts = LocalizingStringManager::Instance()->dicStringByKey;
    for (int id = 0; id <= 4; ++id) texts["Tile_Name_" + std::to_string(id)] = "Tile " + std::to_string(id);
    ShowLobby();
    ASSERT_TRUE(OpenTypes().empty());
  }

  // Opens the chooser as the lobby's tile button does and waits for it to grow.
  PopupTileSelect* OpenChooser() {
    lobby().OpenPopupTileSelect();
    Step(30);
    return dynamic_cast<PopupTileSelect*>(PopupManager::Instance()->GetCurrentPopup());
  }

  static TileSelectButton* TileButton(const PopupTileSelect& chooser, int id) {
    for (const auto& view : chooser.tileListScroll->items) {
      auto* button = dynamic_cast<TileSelectButton*>(view.get());
      if (button && button->tileData.id == id) return button;
    }
    return nullptr;
  }

  static CustomTileSelectButton* DesignButton(const PopupTileSelect& chooser, int index) {
    for (const auto& view : chooser.customizeTileListScroll->items) {
      auto* button = dynamic_cast<CustomTileSelectButton*>(view.get());
      if (button && button->index == index) return button;
    }
    return nullptr;
  }

  void TapObject(const engine::GameObject& object) { Tap(object.transform().worldRect().center()); }

  int Plays(const char* clip) {
    Step();
    return static_cast<int>(std::count_if(sounds().begin(), sounds().end(),
                                          [&](const engine::RecordedSound& s) { return s.clip == clip; }));
  }
};

}  // namespace emberglen::testing
