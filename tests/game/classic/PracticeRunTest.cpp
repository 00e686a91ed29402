/*
 * Checks that a run credits the player's stored record just when it is a player's run of a
 * catalogue song. Set-up builds a temporary asset folder with a short chart, saves a known record
 * and keeps a copy of the stored text. A bot then plays the case's scene to the result and leaves
 * through the lobby button, after which the record, the stored text and the stars on the lobby's
 * song card are compared with the start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneGame.h"
#include "game/classic/SceneTestSong.h"
#include "game/common/AutoPlayer.h"
#include "game/common/TierInfo.h"
#include "game/common/TierUI.h"
#include "lobby/LobbySongButton.h"
#include "lobby/SceneLobby.h"
#include "lobby/SongListScroll.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

// Short tiles two rows apart with two star markers: the bot clears it with two stars, which asks
// for no review over the result.
std::string Chart() {
  nlohmann::json notes = nlohmann::json::array();
  // Both markers lie inside the tiles' span, which runs from 0 to 23 * 0.5 = 11.5 s, so a full run
  // passes them and ends with tier 2.
  for (const float marker : {2.f, 5.f}) notes.push_back({{"name", "m-1"}, {"time", marker}, {"duration", 0}});
  for (int i = 0; i < 24; ++i) {
    notes.push_back({{"name", "E0"}, {"time", 0.5f * static_cast<float>(i)}, {"duration", 0.1}});
    notes.push_back({{"name", "C5"}, {"time", 0.5f * static_cast<float>(i)}, {"duration", 0.1}});
  }
  // The extra pair of braces around "notes" makes "tracks" an array holding one object, not the
  // object itself.
  return nlohmann::json{{"header", {{"name", "Practice"}, {"slow", "120,10"}, {"fast", "150,10"}}},
                        {"tracks", {{{"notes", notes}}}}}
      .dump();
}

struct RunCase {
  const char* name;
  const char* scene;
  bool botSession;  // the session was started with the bot at the controls
  // Whether stars, play counts and jewels are expected to remain in the record after the player
  // has left for the lobby.
  bool credited;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// One run played to its result by the bot, then the result's lobby button, over a record that is
// already stored.
class PracticeRun : public engine::testing::EngineFixture, public ::testing::WithParamInterface<RunCase> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = engine::testing::MakeTempFolder("practice-run");
    std::filesystem::create_directories(assets_ / "JSON");
    engine::testing::LinkShippedArt(assets_);
    engine::Resources::SetRoot(assets_);
    std::ofstream(assets_ / "JSON" / "practice.json") << Chart();
    // One song object serves as catalogue entry 0 and as the current song. The test song scene
    // gets the same chart by its path instead, so the cases play identical notes.
    auto song = std::make_shared<SongData>();
    song->songJsonName = "practice";
    GameDataManager::Instance()->songs[0] = song;
    GameManager::currentSong = song;
    SceneTestSong::chartFile = assets_ / "JSON" / "practice.json";
    LocalizingStringManager::Instance()->dicStringByKey["Song_Info_0"] = "Traditional - Practice Song";
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->isFirstPlay = false;
    player->userData.jewel = 100;
    player->SaveData();
    // Taken after the save, so a later difference comes from the run and not from the values set
    // just above.
    stored_ = Stored();
    // Static, so it holds for scenes loaded later and has to be put back in TearDown.
    SceneGame::practiceRuns = GetParam().botSession;
    SceneGame::Register();
    SceneTestSong::Register();
    SceneLobby::Register();
  }

  void TearDown() override {
    SceneGame::practiceRuns = false;
    GameManager::currentSong.reset();
    // The engine goes down before the resource root is cleared and the folder removed, so nothing
    // still running loses its files.
    EngineFixture::TearDown();
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(assets_);
  }

  // The raw saved text, which also shows changes in fields that the test does not read one by one.
  static std::string Stored() { return engine::Preferences::Instance().GetString(PlayerDataManager::kUserDataKey); }

  void PlayToTheResultAndLeave() {
    engine::SceneManager::LoadScene(GetParam().scene);
    Step(2);
    // The bot plays in each case, even the one that stands for a player. What differs is the scene
    // and the practiceRuns flag, not how the notes are hit.
    engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
    // A generous limit: 6000 frames are two minutes at 50 a second, for a chart of about 12 s.
    ASSERT_TRUE(StepUntil([] { return GameManager::Instance()->isEndGame; }, 6000));
    ASSERT_TRUE(StepUntil([] { return PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupGameResult; },
                          200));
    // Holds in uncredited cases too. A tier of 0 in the lobby later therefore means that the stars
    // were dropped on leaving, not that they were never won.
    EXPECT_EQ(PlayerDataManager::Instance()->GetSongTier(0), 2) << "the run itself sees its stars";
    Step(60);
    engine::GameObject* lobby = PopupManager::Instance()->GetCurrentPopup()->gameObject().Find("Card/LobbyButton");
    ASSERT_NE(lobby, nullptr);
    Tap(lobby->transform().worldRect().center());
    // The lobby can be current while the switch is still under way, so both are awaited before its
    // song cards are read.
    ASSERT_TRUE(StepUntil([] { return SceneLobby::IsCurrent() && !SceneControlManager::Instance()->isSwitching(); },
                          300));
  }

  std::filesystem::path assets_;
  std::string stored_;
};

TEST_P(PracticeRun, CreditsTheRecordOnlyWhenThePlayerPlaysARealSong) {
  const RunCase& c = GetParam();
  // An ASSERT that fails in the helper just returns from the helper. This wrapper stops the test
  // as well, so the checks below don't run without a lobby.
  ASSERT_NO_FATAL_FAILURE(PlayToTheResultAndLeave());
  PlayerDataManager* player = PlayerDataManager::Instance();
  EXPECT_EQ(player->GetSongTier(0), c.credited ? 2 : 0);
  EXPECT_EQ(player->GetSongPlayCount(0), c.credited ? 1 : 0);
  EXPECT_EQ(player->GetSesseionPlayCount(), c.credited ? 1 : 0);
  // Compared as true or false: a credited run must raise the 100 jewels, and any other must leave
  // no gain.
  EXPECT_EQ(player->GetOwnJewel() > 100, c.credited) << "tier reward and bonus jewels";
  EXPECT_EQ(Stored() != stored_, c.credited) << "the stored record";

  // The list may be absent, which gives a null card and a clear failure instead of a crash.
  const LobbySongButton* card = SongListScroll::current ? SongListScroll::current->GetSongButton(0) : nullptr;
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->songData->id, 0);
  // Tier 2 lights the first star, so its image carries the lit sprite exactly when the run was
  // credited.
  EXPECT_EQ(card->tierUI->tierImages[0]->sprite == TierInfo::GeTierImageOn(0), c.credited) << "the lobby's stars";
}

// Each of the first two cases changes one thing, the scene or the bot flag, and either is enough
// to withhold the credit.
INSTANTIATE_TEST_SUITE_P(Runs, PracticeRun,
                         ::testing::Values(RunCase{"TestSongScene", SceneTestSong::kSceneName, false, false},
                                           RunCase{"BotInTheWindow", SceneGame::kSceneName, true, false},
                                           RunCase{"PlayersRun", SceneGame::kSceneName, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace emberglen
