/*
 * Plays a whole run with a bot and follows its present boxes from the end of the run, through
 * opening and claiming, to the result popup. SetUp makes the outcome predictable by writing a
 * chart to a temporary folder, making the drop chances certain and leaving jewels as the sole
 * reward. The test then moves through the popups by tapping named objects, and compares the
 * player's jewel balance with the rewards that the popup lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "frame/PopupManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneGame.h"
#include "game/common/AutoPlayer.h"
#include "lobby/PopupOpenPresentBox.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/game/MarkedChart.h"

namespace emberglen {
namespace {

// A Star run played through by the bot with every box chance certain: one box beside a chord of
// the last marker span and one in bonus time.
class PresentBoxRun : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    testing::RegisterClips({"qorv_box_open"});
    assets_ = engine::testing::MakeTempFolder("present-box-run");
    std::filesystem::create_directories(assets_ / "JSON");
    engine::testing::LinkShippedArt(assets_);
    // Resources now load from the temporary folder, so the shipped art has to be linked into it
    // and the chart written there before the scene loads.
    engine::Resources::SetRoot(assets_);
    std::ofstream(assets_ / "JSON" / "boxes.json") << testing::MarkedChart(24, {2.f, 5.f, 8.f});
    auto song = std::make_shared<SongData>();
    // The name matches the boxes.json file written above, without its extension.
    song->songJsonName = "boxes";
    song->difficulty = Difficulty::Normal;
    GameDataManager* tables = GameDataManager::Instance();
    // The table and currentSong share one SongData, so the run and any lookup of song 0 see the
    // same object.
    tables->songs[0] = song;
    GameManager::currentSong = song;
    // Three difficulties times two types gives six rows, with 100 in each of their four chances,
    // so the drops don't depend on luck.
    for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
      for (const int type : {0, 1}) tables->presentBoxDropData.push_back({difficulty, type, {100, 100, 100, 100}});
    }
    // Clearing both the table and its order drops any rewards loaded earlier; the jewel entry must
    // then be added to both.
    tables->presentBoxRewards.clear();
    tables->presentBoxRewardOrder.clear();
    PresentBoxRewardSheetData jewels;
    jewels.rewardtype = RewardType::Jewel;
    jewels.percentage = 100;
    jewels.easy = {1};
    // The Normal amounts differ from the 1 used for Easy and Hard, so a reward taken from the
    // wrong difficulty shows up. Two boxes can give 34, 40 or 46 jewels in total.
    jewels.normal = {17, 23};
    jewels.hard = {1};
    tables->presentBoxRewards[RewardType::Jewel] = jewels;
    tables->presentBoxRewardOrder.push_back(RewardType::Jewel);

    PlayerDataManager* player = PlayerDataManager::Instance();
    player->isFirstPlay = false;
    player->userData.jewel = 100;
    SceneGame::Register();
    engine::SceneManager::LoadScene(SceneGame::kSceneName);
    Step(2);
    engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
  }

  void TearDown() override {
    // currentSong is static and would otherwise keep this song alive for the next test.
    GameManager::currentSong.reset();
    EngineFixture::TearDown();
    // The root is reset before the folder is deleted, so that Resources is not left pointing at a
    // removed path.
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(assets_);
  }

  static PopupType TopType() { return PopupManager::Instance()->GetCurrentPopupType(); }

  // The path is looked up under the current popup, so it must be the one on top. A failed ASSERT
  // leaves just this helper, and the calling test carries on.
  void TapTop(const std::string& path) {
    engine::GameObject* target = PopupManager::Instance()->GetCurrentPopup()->gameObject().Find(path);
    ASSERT_NE(target, nullptr) << path;
    Tap(target->transform().worldRect().center());
    Step(2);
  }

  std::filesystem::path assets_;
};

TEST_F(PresentBoxRun, TwoBoxesOpenBeforeTheResultAndTheRecordHoldsTheirJewels) {
  GameManager* game = GameManager::Instance();
  // The limit of 6000 steps turns a run that never reaches its boxes into a failure instead of an
  // endless loop.
  ASSERT_TRUE(StepUntil([] { return TopType() == PopupType::PopupOpenPresentBox; }, 6000))
      << "the played-through run ends on its boxes";
  EXPECT_EQ(game->getPresentBoxCount, 2);
  EXPECT_TRUE(game->isEndGame);
  // The balance is read after the run has ended but before the boxes open, so jewels gained during
  // play can't blur the difference.
  const int before = PlayerDataManager::Instance()->GetOwnJewel();
  Step(20);

  TapTop("Card/PresentBox");
  auto* boxes = dynamic_cast<PopupOpenPresentBox*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(boxes, nullptr);
  ASSERT_EQ(boxes->rewards.size(), 2u);
  int drawn = 0;
  for (const RewardInfo& reward : boxes->rewards) {
    EXPECT_TRUE(reward.amount == 17 || reward.amount == 23) << "the Normal song's amounts";
    drawn += reward.amount;
  }
  // The jewels are credited when the boxes open, before the claim is tapped; the claim then just
  // moves on to the result.
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), before + drawn);
  EXPECT_EQ(TopType(), PopupType::PopupOpenPresentBox) << "the result waits for the claim";

  Step(20);
  TapTop("Card/ClaimButton");
  // The result may carry the review prompt of a first clear over it.
  const auto resultOpen = [] {
    // The whole list is searched rather than the top popup, since the result may be covered.
    for (const Popup* popup : PopupManager::Instance()->openedPopupList) {
      if (popup->type == PopupType::PopupGameResult) return true;
    }
    return false;
  };
  EXPECT_TRUE(StepUntil(resultOpen, 100)) << "the claim opens the result";
  for (const Popup* popup : PopupManager::Instance()->openedPopupList) {
    EXPECT_NE(popup->type, PopupType::PopupOpenPresentBox) << "the boxes are gone";
  }
}

}  // namespace
}  // namespace emberglen
