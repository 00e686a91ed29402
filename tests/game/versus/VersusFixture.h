#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "frame/PopupManager.h"
#include "game/versus/PVPGameBoardManager.h"
#include "game/versus/PVPGameManager.h"
#include "game/versus/PVPUserProfile.h"
#include "game/versus/ScenePVPGame.h"
#include "services/IRVManager.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::testing {

// A chart of `chords` short tiles (every `step` rows) with a hold of `holdRows` rows first when
// asked, and tier markers at the given chords; its Crown tempo is `fast`.
inline std::string VersusChart(int chords, int holdRows = 0, const std::vector<int>& markerChords = {},
                               const char* fast = "150,10") {
  nlohmann::json notes = nlohmann::json::array();
  float time = 0.f;
  if (holdRows > 0) {
    notes.push_back({{"name", "C0"}, {"time", time}, {"duration", static_cast<float>(holdRows) / 4.f - 0.01f}});
    notes.push_back({{"name", "C5"}, {"time", time}, {"duration", 0.1}});
    time += static_cast<float>(holdRows) / 4.f;
  }
  for (int i = 0; i < chords; ++i) {
    for (const int marker : markerChords) {
      if (marker == i) notes.push_back({{"name", "m-1"}, {"time", time}, {"duration", 0}});
    }
    notes.push_back({{"name", "E0"}, {"time", time}, {"duration", 0.1}});
    notes.push_back({{"name", "E5"}, {"time", time}, {"duration", 0.1}});
    time += 0.5f;
  }
  return nlohmann::json{{"header", {{"name", "Versus Song"}, {"slow", "120,10"}, {"fast", fast}}},
                        {"tracks", {{{"notes", notes}}}}}
      .dump();
}

// The versus scene on one song of the table, with the network up, its texts in the table and the
// player's record fresh.
class VersusFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = engine::testing::MakeTempFolder("versus");
    std::filesystem::create_directories(assets_ / "JSON");
    engine::testing::LinkShippedArt(assets_);
    engine::Resources::SetRoot(assets_);
    PlayerDataManager::Instance()->isFirstPlay = false;
    auto& texts = LocalizingStringManager::Instance()->dicStringByKey;
    texts["Pvp_Status_Join_Room"] = "Joining a room...";
    texts["Pvp_Status_Wait_Other_Player"] = "Waiting for other players...";
    texts["PVP_Game_More_Faster"] = "Speed up!";
    texts["Popup_Pvp_Game_Result_Still_Gaming"] = "Still playing";
    texts["Song_Info_0"] = "Traditional - Versus Song";
    SetNetwork(true);
  }

  void TearDown() override {
    PVPGameManager::currentSong.reset();
    PVPGameManager::enterWhere = PVPEnterWhere::LOBBY;
    EngineFixture::TearDown();
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(assets_);
  }

  void SetNetwork(bool reachable) {
    engine::InternetReachabilityVerifier::Options options;
    options.forceOffline = !reachable;
    options.interfaceUp = [] { return true; };
    IRVManager::Instance()->Restart(options);
    // The checker answers from its worker thread, in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (IRVManager::Instance()->CurrentNetStatus() == engine::InternetReachabilityVerifier::Status::PendingVerification) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the connectivity checker did not answer";
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Writes the only song of the table and opens the scene on it.
  void Open(const std::string& chart, Difficulty difficulty = Difficulty::Easy) {
    std::ofstream(assets_ / "JSON" / "versus_song.json") << chart;
    auto song = std::make_shared<SongData>();
    song->id = 0;
    song->songJsonName = "versus_song";
    song->difficulty = difficulty;
    GameDataManager::Instance()->songs = {{0, song}};
    ScenePVPGame::Register();
    engine::SceneManager::LoadScene(ScenePVPGame::kSceneName);
    Step(2);  // the scene is built at the end of the first frame and starts in the second
    match = PVPGameManager::Instance();
    board = PVPGameBoardManager::Instance();
  }

  // Steps through the room filling and the count-down.
  void UntilPlaying() { ASSERT_TRUE(StepUntil([this] { return match->isPlaying; }, 50 * 20)); }

  PVPUserProfile& Me() const { return *match->MyProfile(); }
  std::vector<PVPUserProfile*> Opponents() const {
    std::vector<PVPUserProfile*> others;
    for (PVPUserProfile* slot : match->userProfile) {
      if (!slot->isMyProfile) others.push_back(slot);
    }
    return others;
  }
  // Sets the player's score to `score` and each opponent's to its entry of `scores`, a negative
  // entry putting that opponent out at minus that.
  void SetStandings(int score, const std::vector<int>& scores) {
    match->currentScore = score;
    Me().SetMyScore(score);
    const std::vector<PVPUserProfile*> others = Opponents();
    for (size_t i = 0; i < others.size() && i < scores.size(); ++i) {
      others[i]->SetMyScore(scores[i] < 0 ? -scores[i] : scores[i]);
      if (scores[i] < 0) others[i]->GameOver();
    }
  }
  static PopupType TopType() { return PopupManager::Instance()->GetCurrentPopupType(); }
  bool HasPopup(PopupType type) const {
    for (const Popup* popup : PopupManager::Instance()->openedPopupList) {
      if (popup->type == type) return true;
    }
    return false;
  }

  std::filesystem::path assets_;
  PVPGameManager* match = nullptr;
  PVPGameBoardManager* board = nullptr;
};

}  // namespace emberglen::testing
