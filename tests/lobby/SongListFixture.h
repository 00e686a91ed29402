/*
 * Builds a small song-list lobby for tests, from sheet files on disk up to live cards that can be
 * tapped. A test writes its rows with WriteSongs, and WritePopular if it needs rankings, then
 * calls MakeList, which loads the tables and creates the panel. The tables must be written before
 * that call, and the helpers that read or tap the list need it to have run, because list stays
 * null until then. SetUp also fixes the clock and resets static state that would otherwise pass
 * from one test to the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Toggle.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupManager.h"
#include "game/classic/GameManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySongButton.h"
#include "lobby/SongListScroll.h"
#include "services/AdNetworkManager.h"
#include "song/SongPlayManager.h"
#include "tests/data/TableFixture.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/game/WatchedVideos.h"

namespace emberglen::testing {

// One song row: id, unlock type, price and tag.
struct SongRow {
  int id = 0;
  // These defaults let {id} alone describe a free, untagged song, which is how FreeSongs builds
  // its rows.
  UnlockType unlock = UnlockType::Free;
  int price = 0;
  TagType tag = TagType::None;
};

// A headless lobby: small tables the test writes, a 1080 x 1920 canvas with the song panel filling
// it below a 200-unit top bar, a test ad network, and a preview chart long enough for a 7-second
// preview (Crown tempo 120, so chart seconds pass as real ones).
class SongListFixture : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    RegisterClips({"qorv_common_click", "qorv_lobby_play", "qorv_lobby_unlock"});
    // A Thursday of week 3.
    engine::Clock::SetLocal({2025, 1, 16, 12, 0, 0});
    WriteRequiredTables();
    WriteFile("JSON/preview.json", PreviewChart());
    // An empty Game scene is registered so that starting a song has a scene to load without
    // bringing in the game itself.
    engine::SceneManager::Register("Game", [] {});
    // The tap count and current song are static, so values left by an earlier test are cleared
    // here.
    LobbyManager::lobbyTapCount = 0;
    GameManager::currentSong.reset();
    SongListScroll::crossPromotionEnabled = false;
  }

  void TearDown() override {
    GameManager::currentSong.reset();
    // The fixed date would otherwise stay in force for tests that run after this one.
    engine::Clock::UseSystemClock();
    TableFixture::TearDown();
  }

  static std::string PreviewChart() {
    nlohmann::json notes = nlohmann::json::array();
    // Two notes start every half second. The last pair starts at 23 * 0.5 = 11.5 and ends at
    // 11.75, well past the seven seconds that a preview needs.
    for (int i = 0; i < 24; ++i) {
      notes.push_back({{"name", "E0"}, {"time", i * 0.5}, {"duration", 0.25}});
      notes.push_back({{"name", "C4"}, {"time", i * 0.5}, {"duration", 0.25}});
    }
    return nlohmann::json{{"header", {{"name", "Preview"}, {"slow", "90,5"}, {"fast", "120,10"}}},
                          {"tracks", {{{"notes", notes}}}}}
        .dump();
  }

  // `count` free songs with ids from 0.
  static std::vector<SongRow> FreeSongs(int count) {
    std::vector<SongRow> rows;
    for (int id = 0; id < count; ++id) rows.push_back({id});
    return rows;
  }

  // Rows share the one preview chart and get their difficulty from id % 3, so ids 0, 1, 2, 3 give
  // 0, 1, 2, 0. Song 4 is titled "Composer 4 - Song 4". The texts go straight into the string
  // table, while the rows go to a sheet file that is read later.
  void WriteSongs(const std::vector<SongRow>& rows) {
    std::vector<nlohmann::json> sheet;
    auto& texts = LocalizingStringManager::Instance()->dicStringByKey;
    for (const SongRow& row : rows) {
      sheet.push_back({{"id", row.id}, {"songjsonname", "preview"}, {"difficulty", row.id % 3},
                       {"tagtype", static_cast<int>(row.tag)}, {"unlocktype", static_cast<int>(row.unlock)},
                       {"price", row.price}, {"updateversion", "1.0.0"}});
      texts["Song_Info_" + std::to_string(row.id)] = "Composer " + std::to_string(row.id) + " - Song " +
                                                     std::to_string(row.id);
    }
    WriteSheet("SongSheet", sheet);
    texts["Rank_Unit"] = "#{0}";
    texts["LockUI_Unlock"] = "Unlock";
    // Each tab gets its own empty-list text, such as "Empty New", so a test can tell which tab's
    // message is showing.
    for (const char* tab : {"Music", "New", "Popular", "Favorite"}) {
      texts[std::string("Lobby_Tap_") + tab + "_Empty"] = std::string("Empty ") + tab;
    }
  }

  // Weeks are numbered from 1 in the order given, so the third pair is the one for week 3, the
  // week SetUp's clock falls in. Within a pair the first list is the ranking and the second its
  // changes.
  void WritePopular(const std::vector<std::pair<std::vector<int>, std::vector<int>>>& weeks) {
    std::vector<nlohmann::json> rows;
    int week = 1;
    for (const auto& [rank, change] : weeks) rows.push_back({{"weeks", week++}, {"rank", rank}, {"rankfluctuation", change}});
    WriteSheet("PopularSongSheet", rows);
  }

  // Loads the tables, builds the lobby's canvas and the panel, and runs its first frame.
  SongListScroll& MakeList() {
    GameDataManager::Instance();
    auto network = std::make_unique<WatchedVideos>();
    network->interstitialsFilled = true;
    // The raw pointer is taken before the move, since network is null afterwards. AdNetworkManager
    // owns the object, so ads is valid just as long as the manager keeps it.
    ads = network.get();
    AdNetworkManager::Instance()->adNetwork = std::move(network);
    PopupManager::Instance();
    engine::GameObject* canvas = engine::GameObject::Create("Lobby");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<DynamicCanvasScaler>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
    panel->transform().Stretch();
    // With stretched anchors sizeDelta is added to the parent's size, so a 1920-high canvas gives
    // a 1720-high panel. Moving it down by 100, half of what was cut, puts the whole gap at the
    // top.
    panel->transform().sizeDelta = {0.f, -200.f};
    panel->transform().anchoredPosition = {0.f, -100.f};
    list = SongListScroll::Create(panel);
    Step(2);
    return *list;
  }

  std::shared_ptr<SongData> Song(int id) { return GameDataManager::Instance()->songs.at(id); }

  // The ids of the live cards, top to bottom.
  std::vector<int> ShownIds() const {
    std::vector<int> ids;
    // The loop has no upper bound and ends at the first index without a card, so an empty list
    // gives an empty result.
    for (int i = 0;; ++i) {
      LobbySongButton* card = list->GetSongButton(i);
      if (!card) break;
      ids.push_back(card->songData->id);
    }
    return ids;
  }

  // The ids of a tab's list.
  std::vector<int> ListIds(SongListTapType tab) {
    std::vector<int> ids;
    for (const auto& song : list->GetSongList(tab)) ids.push_back(song->id);
    return ids;
  }

  void TapObject(const engine::GameObject& object) { Tap(object.transform().worldRect().center()); }
  // The tab's enum value is used as the index, so tapToggles must be in the same order as
  // SongListTapType.
  void TapTab(SongListTapType tab) { TapObject(list->tapToggles[static_cast<size_t>(tab)]->gameObject()); }

  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    // The sink holds one JSON object per line. If the file doesn't exist the loop never runs and
    // the result is empty, which reads as no events logged.
    std::ifstream sink(engine::Platform::dataFolder() / "analytics.jsonl");
    for (std::string line; std::getline(sink, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      // Just the parameters are returned, in logged order, so callers index the fields directly
      // and not through "parameters".
      if (event["event"] == name) found.push_back(event["parameters"]);
    }
    return found;
  }

  SongListScroll* list = nullptr;
  WatchedVideos* ads = nullptr;
};

}  // namespace emberglen::testing
