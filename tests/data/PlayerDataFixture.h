/*
 * Gives tests of the player record a headless engine with small, known tables. SetUp registers
 * clips, popups and scenes, starts the progress listeners and fills the tables; a test then acts
 * through player() and reads the effects back from the popup list, the recorded sounds and the
 * analytics file. Relaunch and LoadStored cover the two ways a saved record comes back. The
 * builder functions are free, so tests can also replace table rows themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "customize/PopupCustomizeItemGet.h"
#include "customize/PopupCustomizeTile.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "frame/PopupManager.h"
#include "lobby/PopupInstrumentGet.h"
#include "lobby/PopupTileGet.h"
#include "lobby/PopupTileSelect.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/game/ProgressListeners.h"

namespace emberglen::testing {

// FillTables stores this as the text of the default design name, so tests can compare with it
// without a sheet.
inline constexpr const char* kDesignName = "My Tile";

// Returns a shared_ptr because the song table holds its songs that way. Fields not listed here
// keep the defaults of SongData.
inline std::shared_ptr<SongData> MakeSong(int id, UnlockType unlock, int price,
                                          Difficulty difficulty = Difficulty::Easy, int updateVersion = 100000) {
  auto song = std::make_shared<SongData>();
  song->id = id;
  song->unlock = unlock;
  song->price = price;
  song->difficulty = difficulty;
  song->updateVersion = updateVersion;
  return song;
}

// The English name follows from the id, so tile 3 is "Tile 3"; the TILE_UNLOCKED check relies on
// that form.
inline TileData MakeTile(int id, UnlockType unlock, int price) {
  TileData tile;
  tile.id = id;
  tile.unlock = unlock;
  tile.price = price;
  tile.nameEn = "Tile " + std::to_string(id);
  return tile;
}

inline CustomizeItemData MakeItem(CustomizePart part, int id, UnlockType unlock, int price) {
  CustomizeItemData item;
  item.id = id;
  item.part = part;
  item.unlock = unlock;
  item.price = price;
  return item;
}

// A headless session whose tables are small ones the test controls, with the unlock sound, the
// unlock popups and the record's listeners in place so their effects can be seen.
class PlayerDataFixture : public engine::testing::EngineFixture {
 protected:
  // The base SetUp must run first, since the rest registers things with the engine and fills its
  // managers.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterClips({"qorv_lobby_unlock", "qorv_result_popup_unlock_tiles"});
    RegisterPopup<PopupTileGet>("PopupTileGet");
    RegisterPopup<PopupCustomizeItemGet>("PopupCustomizeItemGet");
    RegisterPopup<PopupInstrumentGet>("PopupInstrumentGet");
    RegisterPopup<PopupCustomizeTile>("PopupCustomizeTile");
    // The scenes build nothing: tests only need their names, to tell being in the lobby from being
    // somewhere else.
    engine::SceneManager::Register("Lobby", [] {});
    engine::SceneManager::Register("Elsewhere", [] {});
    // These flags are static and outlive a test, so one left true by an earlier test would hide a
    // missing notice here.
    PopupTileSelect::showTileSelectNotice = false;
    PopupTileSelect::showCustomTileSelectNotice = false;
    StartProgressListeners();
    FillTables();
  }

  // Songs 0 Free, 1 Jewel 50, 2 AD 3, 3 Jewel 500; tiles 0 Free, 1 Jewel 100, 2 AD 2, 3 Puzzle 3,
  // 4 Puzzle 2; items per part 0 Free, 1 AD 1, 2 AD 2, 3 Jewel 1, 4 AD 1, 5 AD 3; instruments
  // 0 Free, 1 AD 2, 2 Jewel 300.
  void FillTables() {
    GameDataManager* tables = GameDataManager::Instance();
    // The map key repeats the id inside the row; keep both equal when changing a table, as lookups
    // go by key and results are compared by id.
    tables->songs = {{0, MakeSong(0, UnlockType::Free, 0, Difficulty::Easy)},
                     {1, MakeSong(1, UnlockType::Jewel, 50, Difficulty::Normal)},
                     {2, MakeSong(2, UnlockType::AD, 3, Difficulty::Hard)},
                     {3, MakeSong(3, UnlockType::Jewel, 500, Difficulty::Easy)}};
    tables->tiles = {{0, MakeTile(0, UnlockType::Free, 0)},
                     {1, MakeTile(1, UnlockType::Jewel, 100)},
                     {2, MakeTile(2, UnlockType::AD, 2)},
                     {3, MakeTile(3, UnlockType::Puzzle, 3)},
                     {4, MakeTile(4, UnlockType::Puzzle, 2)}};
    for (const CustomizePart part : {CustomizePart::ClothBottom, CustomizePart::ClothTop, CustomizePart::Hair,
                                     CustomizePart::Eye, CustomizePart::Lip}) {
      // A reference into the manager, so the assignment below replaces the real table of that
      // part.
      auto& items = PartItems(part);
      items = {{0, MakeItem(part, 0, UnlockType::Free, 0)}, {1, MakeItem(part, 1, UnlockType::AD, 1)},
               {2, MakeItem(part, 2, UnlockType::AD, 2)},   {3, MakeItem(part, 3, UnlockType::Jewel, 1)},
               {4, MakeItem(part, 4, UnlockType::AD, 1)},   {5, MakeItem(part, 5, UnlockType::AD, 3)}};
    }
    tables->instrumentData = {
        {0, "Piano", UnlockType::Free, 0}, {1, "Harp", UnlockType::AD, 2}, {2, "Guitar", UnlockType::Jewel, 300}};
    tables->customizeItemUpdateSheetData.clear();
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    texts->dicStringByKey["Default_Customize_Tile_Name"] = kDesignName;
    // Twenty first and twenty last names, "F1" to "F20" and "L1" to "L20", so a test can split a
    // made-up name such as "F7L12" again.
    for (int n = 1; n <= 20; ++n) {
      texts->dicStringByKey["Pvp_Name_First_" + std::to_string(n)] = "F" + std::to_string(n);
      texts->dicStringByKey["Pvp_Name_Last_" + std::to_string(n)] = "L" + std::to_string(n);
    }
  }

  // Lip leaves the switch and uses the final return, so a value outside the enum also ends up at
  // the lip table. The missing default lets the compiler warn when a part is added.
  std::map<int, CustomizeItemData>& PartItems(CustomizePart part) {
    GameDataManager* tables = GameDataManager::Instance();
    switch (part) {
      case CustomizePart::ClothBottom: return tables->customizeItemBottom;
      case CustomizePart::ClothTop: return tables->customizeItemTop;
      case CustomizePart::Hair: return tables->customizeItemHair;
      case CustomizePart::Eye: return tables->customizeItemEye;
      case CustomizePart::Lip: break;
    }
    return tables->customizeItemLip;
  }

  // Looked up on each call instead of being kept, so that it still gives the current manager after
  // Relaunch.
  PlayerDataManager& player() { return *PlayerDataManager::Instance(); }

  // The next launch: a new engine on the same data folder, so the record comes from the store.
  void Relaunch() {
    // The tables must be filled after the restart, so that they land in the managers of the new
    // engine.
    RestartEngine();
    FillTables();
  }

  // Stores `text` as the saved record and reads it as a launch would.
  void LoadStored(const std::string& text) {
    // The manager is fetched before the text is stored, so anything its creation does to the
    // record comes first and LoadData reads `text`.
    PlayerDataManager& manager = player();
    engine::Preferences::Instance().SetString(PlayerDataManager::kUserDataKey, text);
    manager.LoadData();
  }

  void EnterScene(const char* name) {
    // The frame run after the request lets the scene change take effect before the caller goes on.
    engine::SceneManager::LoadScene(name);
    Step();
  }

  // The analytics events of that name sent so far, their parameters in order.
  std::vector<nlohmann::json> Events(std::string_view name) const {
    std::vector<nlohmann::json> events;
    // The file holds one JSON object per line and is read from the start on each call. If nothing
    // has been written yet, the loop does not run and the list is empty; a malformed line makes
    // parse throw and fails the test.
    std::ifstream sink(engine::Platform::dataFolder() / "analytics.jsonl");
    for (std::string line; std::getline(sink, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == name) events.push_back(event["parameters"]);
    }
    return events;
  }

  int UnlockSounds() {
    // A frame must pass before counting, so that a sound requested just now is among the recorded
    // plays.
    Step();
    int count = 0;
    for (const auto& play : sounds()) count += play.clip == "qorv_lobby_unlock" ? 1 : 0;
    return count;
  }

  // This refers to the live list, oldest popup first, so its size changes as popups open.
  const std::vector<Popup*>& OpenPopups() { return PopupManager::Instance()->openedPopupList; }

 private:
  // T is fixed at compile time, so the callback needs no captures. The root gets the popup
  // component alone, with none of its widgets.
  template <typename T>
  static void RegisterPopup(const char* name) {
    engine::Templates::Register(name, [](engine::GameObject& root) { root.AddComponent<T>(); });
  }
};

}  // namespace emberglen::testing
