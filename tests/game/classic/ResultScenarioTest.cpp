/*
 * Runs the classic game scene from loading to the lobby with a bot in place of the player. The
 * fixture writes a small chart to a temp folder, makes it song 0, loads the scene and tells the
 * bot to leave a tile of row 17. The test then waits for the miss to open the continue offer, pays
 * once, lets the bot miss again, gives up and follows the result popup to the lobby. Jewels, score
 * and popups live in shared managers, so the steps build on one another and cannot be reordered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/LoadingText.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/PopupGameOver.h"
#include "game/classic/PopupGameResult.h"
#include "game/classic/SceneGame.h"
#include "game/common/AutoPlayer.h"
#include "game/common/TierInfo.h"
#include "game/common/TierUI.h"
#include "lobby/SceneLobby.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

// Short tiles two rows apart from row 3, with markers at rows 11, 23 and 35.
std::string Chart() {
  // Four rows make one chart second, with time 0 at row 3: a marker at 2 s falls on row 3 + 2 * 4
  // = 11, and the tile at row 17 is i = 7, at 3.5 s.
  nlohmann::json notes = nlohmann::json::array();
  for (const float marker : {2.f, 5.f, 8.f}) notes.push_back({{"name", "m-1"}, {"time", marker}, {"duration", 0}});
  for (int i = 0; i < 24; ++i) {
    notes.push_back({{"name", "E0"}, {"time", 0.5f * static_cast<float>(i)}, {"duration", 0.1}});
    notes.push_back({{"name", "C5"}, {"time", 0.5f * static_cast<float>(i)}, {"duration", 0.1}});
  }
  return nlohmann::json{{"header", {{"name", "Scenario"}, {"slow", "120,10"}, {"fast", "150,10"}}},
                        {"tracks", {{{"notes", notes}}}}}
      .dump();
}

// The game scene played by the bot, which leaves one tile alone so the run misses there.
class ResultScenario : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = engine::testing::MakeTempFolder("result-scenario");
    std::filesystem::create_directories(assets_ / "JSON");
    engine::testing::LinkShippedArt(assets_);
    engine::Resources::SetRoot(assets_);
    std::ofstream(assets_ / "JSON" / "scenario.json") << Chart();
    auto song = std::make_shared<SongData>();
    song->songJsonName = "scenario";
    GameDataManager::Instance()->songs[0] = song;
    // The song is made current before the scene loads, and being static it outlives the scene, so
    // TearDown clears it.
    GameManager::currentSong = song;
    auto& texts = LocalizingStringManager::Instance()->dicStringByKey;
    texts["Song_Info_0"] = "Traditional - Scenario Song";
    texts["Popup_GameOver_RemainScore"] = "{0} rows to the next tier";
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->isFirstPlay = false;
    player->userData.jewel = 100;
    SceneGame::Register();
    engine::SceneManager::LoadScene(SceneGame::kSceneName);
    Step(2);
    auto* bot = engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
    // Row 17 lies between the markers at 11 and 23, so the run stops with exactly one tier.
    bot->missAtRow = 17;
  }

  void TearDown() override {
    GameManager::currentSong.reset();
    EngineFixture::TearDown();
    // The resource root points into the temp folder, so it is reset before that folder is removed.
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(assets_);
  }

  static Popup* Top() { return PopupManager::Instance()->GetCurrentPopup(); }
  static PopupType TopType() { return PopupManager::Instance()->GetCurrentPopupType(); }

  void TapTop(const std::string& path) {
    engine::GameObject* target = Top()->gameObject().Find(path);
    // A failed ASSERT returns from this helper alone; the test that called it carries on.
    ASSERT_NE(target, nullptr) << path;
    Tap(target->transform().worldRect().center());
  }

  bool WaitForOffer() {
    // The comma runs 20 more frames once the offer is up, to let it finish opening before a tap;
    // on a timeout they are skipped and the result is false.
    return StepUntil([] { return TopType() == PopupType::PopupGameOver; }, 2000) && (Step(20), true);
  }

  std::filesystem::path assets_;
};

TEST_F(ResultScenario, MissContinueWithJewelsMissAgainGiveUp) {
  GameManager* game = GameManager::Instance();
  ASSERT_TRUE(WaitForOffer()) << "the bot's miss opens the continue offer";
  EXPECT_EQ(game->currentTier, 1) << "one marker passed before the miss";
  auto* offer = dynamic_cast<PopupGameOver*>(Top());
  EXPECT_EQ(offer->restartCostText->text, "x20");
  // Both ends count: 23 - 17 + 1 = 7.
  EXPECT_EQ(offer->remainScoreText->text, "7 rows to the next tier") << "failed at row 17, next marker at row 23";

  TapTop("Card/UseJewelRestartButton");
  EXPECT_EQ(game->restartCount, 1);
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), 80);
  EXPECT_EQ(TopType(), PopupType::PopupNone);

  ASSERT_TRUE(StepUntil([&] { return game->isPlaying; }, 200)) << "the bot touches the restart tile";
  ASSERT_TRUE(WaitForOffer()) << "the same tile is left alone again";
  // This is a new offer at the price of a second restart, so it is fetched again and not read
  // through the first pointer.
  EXPECT_EQ(dynamic_cast<PopupGameOver*>(Top())->restartCostText->text, "x40");
  Step(100);
  TapTop("Card/CloseButton");

  ASSERT_TRUE(game->isEndGame);
  ASSERT_EQ(TopType(), PopupType::PopupGameResult);
  auto* result = dynamic_cast<PopupGameResult*>(Top());
  const int reward = game->GetRewardJewelCount();
  EXPECT_EQ(reward, 8);
  EXPECT_EQ(result->textScore->text, std::to_string(game->currentScore));
  EXPECT_GT(game->currentScore, 0);
  // Song 0 is shown as number 1, with only the part of its text after the dash.
  EXPECT_EQ(result->textSongName->text, "1. Scenario Song");
  EXPECT_EQ(result->textCollectedJewel->text, "+" + std::to_string(reward + game->collectedJewel));
  EXPECT_EQ(result->tierUI->tierImages[0]->sprite, TierInfo::GeTierImageOn(0));
  EXPECT_EQ(result->tierUI->tierImages[1]->sprite, TierInfo::GeTierImageOff(0));
  // The second offer was declined, so its 40 is not taken: 100 - 20 + 8 = 88, plus the jewels
  // picked up during the run.
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), 100 - 20 + game->collectedJewel + reward);

  Step(60);
  SceneLobby::Register();
  TapTop("Card/LobbyButton");
  EXPECT_TRUE(SceneControlManager::Instance()->isSwitching());
  EXPECT_EQ(SceneControlManager::currentSceneType, SceneType::Lobby);
  EXPECT_EQ(LoadingText::loadingTextType, LoadingTextType::Try_Other) << "from a run back to the lobby";
  ASSERT_TRUE(StepUntil([] { return !SceneControlManager::Instance()->isSwitching(); }, 200));
  EXPECT_EQ(TopType(), PopupType::PopupNone) << "a scene change empties the popup stack";
  EXPECT_TRUE(SceneLobby::IsCurrent());
  // The game pointer refers to that instance, so nothing may read it after the switch.
  EXPECT_FALSE(GameManager::HasInstance()) << "the run's scene is gone";
}

}  // namespace
}  // namespace emberglen
