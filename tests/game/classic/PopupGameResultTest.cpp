/*
 * Checks the popup that ends a classic run: the jewels it grants and shows, its chime, best score,
 * song name, play bonus meter, favourite toggle and replay. EndRun writes the run's outcome into
 * the game manager and opens the popup at once; the tests then compare the popup's texts with the
 * player's record, which is where rewards and scores end up. Song 0 of the catalogue and the song
 * being played are the same object, so results are recorded under id 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/classic/GameManager.h"
#include "game/classic/PlayBonusSlider.h"
#include "services/AppEventManager.h"
#include "tests/game/classic/RunPopupFixture.h"
#include "tests/song/SoundTestClips.h"

namespace emberglen::testing {
namespace {

bool PlayedAny(const std::vector<engine::RecordedSound>& plays, const std::string& prefix) {
  for (const auto& play : plays) {
    // rfind with position 0 looks at the start of the name alone, so this is a prefix test and not
    // a search through the whole string.
    if (play.clip.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

class RunResult : public RunPopupFixture {
 protected:
  void SetUp() override {
    RunPopupFixture::SetUp();
    RegisterClips({"qorv_result_popup_star_01", "qorv_result_popup_star_02", "qorv_result_popup_star_03",
                   "qorv_result_popup_pink_star_01", "qorv_result_popup_pink_star_02",
                   "qorv_result_popup_pink_star_03"});
    // The chart has no star markers, because each test hands its tier to EndRun.
    Lay({Key("E0", 4), Key("C0", 6), Key("D0", 8)});
    StartFrozen();
    SetJewel(100);
    // A catalogue song, so the player's record keeps its best score and favourite flag.
    GameDataManager::Instance()->songs[0] = GameManager::currentSong;
  }

  // Ends the run as a give-up does and returns the result popup.
  PopupGameResult* EndRun(int tier, int collectedJewel, int score = 10) {
    // ShowGameResult works from these values, so they are set before the call. Setting
    // collectedJewel does not touch the player's balance.
    game->currentTier = tier;
    game->collectedJewel = collectedJewel;
    game->currentScore = score;
    game->ShowGameResult();
    auto* result = dynamic_cast<PopupGameResult*>(Top());
    EXPECT_NE(result, nullptr);
    return result;
  }
};

TEST_F(RunResult, TierZeroGrantsNothingPlaysNoStarAndHidesTheAdvert) {
  PopupGameResult* result = EndRun(0, 0);
  // A chime is heard within a frame of the popup opening, as the chime test shows, so five frames
  // are enough to catch a wrong one.
  Step(5);
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), 100);
  EXPECT_EQ(result->textCollectedJewel->text, "+0");
  EXPECT_FALSE(result->jewelRewardAdButton->gameObject().activeSelf());
  EXPECT_FALSE(PlayedAny(sounds(), "qorv_result_popup")) << "no star sound for tier 0";
}

TEST_F(RunResult, ThreeStarsAndFourBonusJewelsShowSixteenThenThirtyTwoAfterTheAdvert) {
  WatchedVideos* ads = BindCompletingAds();
  PopupGameResult* result = EndRun(3, 4);
  // Three stars pay 12, so 100 becomes 112. The text adds the run's 4 bonus jewels, 12 + 4 = 16,
  // though this balance never received them because EndRun just sets the field.
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), 112) << "the tier's 12 jewels; the 4 were credited in the run";
  EXPECT_EQ(result->textCollectedJewel->text, "+16");
  EXPECT_EQ(result->textrewardADJewel->text, "+16");
  ASSERT_TRUE(result->jewelRewardAdButton->gameObject().activeSelf());

  TapTop("Card/JewelRewardAdButton");
  Step(2);
  EXPECT_EQ(ads->shown, 1);
  // The advert doubles the shown 16 to 32 and adds 16 to the balance, 112 + 16 = 128. The button
  // then goes, so the reward can't be taken twice.
  EXPECT_EQ(result->textCollectedJewel->text, "+32");
  EXPECT_FALSE(result->jewelRewardAdButton->gameObject().activeSelf());
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), 128) << "the advert pays the run's 16 once more";
}

TEST_F(RunResult, EachTierHasItsChime) {
  // Tiers 1 to 3 use the plain stars and 4 to 6 the pink ones, counted from 01 again: tier 4 plays
  // pink star 01.
  const std::vector<std::pair<int, const char*>> cases = {{1, "qorv_result_popup_star_01"},
                                                          {3, "qorv_result_popup_star_03"},
                                                          {4, "qorv_result_popup_pink_star_01"},
                                                          {6, "qorv_result_popup_pink_star_03"}};
  for (const auto& [tier, chime] : cases) {
    // The list of sounds keeps growing over the loop, so just the part added by this tier is
    // searched. Otherwise an earlier tier's chime could satisfy the check.
    const size_t before = sounds().size();
    EndRun(tier, 0);
    Step();
    const std::vector<engine::RecordedSound> after(sounds().begin() + static_cast<long>(before), sounds().end());
    EXPECT_NE(FirstPlay(after, chime), nullptr) << "tier " << tier;
    // Closed so that the next round opens a result of its own.
    PopupManager::Instance()->CloseAllPopup();
  }
}

TEST_F(RunResult, NewBestTagOnlyAboveTheStoredBest) {
  PopupGameResult* result = EndRun(0, 0, 50);
  EXPECT_TRUE(result->newBestTag->activeSelf());
  EXPECT_EQ(result->textScore->text, "50");
  // The first 50 beats an empty record and is stored as soon as the popup opens. The later 30 must
  // neither show the tag nor lower it.
  EXPECT_EQ(PlayerDataManager::Instance()->GetBestScore(0), 50);
  PopupManager::Instance()->CloseAllPopup();

  result = EndRun(0, 0, 30);
  EXPECT_FALSE(result->newBestTag->activeSelf());
  EXPECT_EQ(PlayerDataManager::Instance()->GetBestScore(0), 50);
}

// A catalogue song shows its number and localised title; a chart played from a file, as the
// developer scene plays one, shows the name in its own header instead of a catalogue song's.
TEST_F(RunResult, SongNameIsTheCataloguesOrTheChartFilesOwn) {
  // The number shown is the song's id plus one, so song 0 reads "1.".
  EXPECT_EQ(EndRun(0, 0)->textSongName->text, "1. Board Song");
  PopupManager::Instance()->CloseAllPopup();

  // Setting a chart file is enough to switch the name to the one in the file's header, even though
  // the song is still in the catalogue.
  GameManager::currentSong->chartFile = dataDir() / "assets" / "JSON" / "board_test.json";
  EXPECT_EQ(EndRun(0, 0)->textSongName->text, "Board test");
}

TEST_F(RunResult, PlayBonusMeterRisesToTheRunsNewPoint) {
  PlayerDataManager::Instance()->userData.playBonusPoint = 3;
  PopupGameResult* result = EndRun(2, 0);
  PlayBonusSlider* meter = result->playBonusSlider;
  // The run adds one point, 3 to 4, and the text shows it at once while the bar still has to
  // climb.
  EXPECT_EQ(PlayerDataManager::Instance()->GetPlayBonusPoint(), 4);
  EXPECT_EQ(meter->currentStateText->text, "4");
  EXPECT_EQ(meter->goalText->text, "/5");
  EXPECT_NEAR(meter->slider->value(), 3.f, 0.05f) << "the rise starts at the points before the run";
  // Ten frames catch the bar on its way between 3 and 4; 200 more are ample for it to arrive.
  Step(10);
  EXPECT_GT(meter->slider->value(), 3.f);
  EXPECT_LT(meter->slider->value(), 4.f);
  Step(200);
  EXPECT_FLOAT_EQ(meter->slider->value(), 4.f);
  EXPECT_FALSE(meter->canReceive);

  PlayerDataManager::Instance()->userData.playBonusPoint = 120;
  // With false the bar stands at its final value without a frame passing. The text stops at 99+,
  // the bar is held at the goal of 5, and 120 points are enough to receive the bonus.
  meter->SetData(120, false);
  EXPECT_EQ(meter->currentStateText->text, "99+");
  EXPECT_FLOAT_EQ(meter->slider->value(), 5.f);
  EXPECT_TRUE(meter->canReceive);
}

TEST_F(RunResult, LikeToggleFollowsTheFavourites) {
  PopupGameResult* result = EndRun(0, 0);
  EXPECT_FALSE(result->likeToggle->isOn());
  TapTop("Card/LikeToggle");
  EXPECT_TRUE(PlayerDataManager::Instance()->IsFavoriteSong(0));
  TapTop("Card/LikeToggle");
  EXPECT_FALSE(PlayerDataManager::Instance()->IsFavoriteSong(0));
}

TEST_F(RunResult, ReplayOnlyFromAnEndedRun) {
  PopupGameResult* result = EndRun(1, 0);
  // The flag is cleared by hand to get a result popup over a run that has not ended, which
  // RestartGame must ignore.
  game->isEndGame = false;
  result->RestartGame();
  // As long as the wait that lets the real replay finish below, so a fade started by mistake would
  // show up here.
  Step(80);
  EXPECT_EQ(TopType(), PopupType::PopupGameResult) << "nothing happens outside an ended run";

  game->isEndGame = true;
  result->RestartGame();
  // The board and the placement change within the call, before the popup has faded out.
  EXPECT_FALSE(game->isStartGame) << "a new board with its start tiles";
  EXPECT_EQ(AppEventManager::gameStartPlacement, GameStartPlacement::Retry);
  ASSERT_TRUE(StepUntil([] { return TopType() == PopupType::PopupNone; }, 80));
}

TEST_F(RunResult, TheReplayFadeTakesNoTouches) {
  PopupGameResult* result = EndRun(1, 0);
  // Lets the popup finish opening, so that the tap below is ignored because of the replay fade and
  // not because of the opening.
  Step(60);
  game->isEndGame = true;
  result->RestartGame();
  TapTop("Card/LikeToggle");
  EXPECT_FALSE(PlayerDataManager::Instance()->IsFavoriteSong(0)) << "the fading result ignores its toggle";
  EXPECT_EQ(TopType(), PopupType::PopupGameResult) << "still fading";
  ASSERT_TRUE(StepUntil([] { return TopType() == PopupType::PopupNone; }, 60));
}

}  // namespace
}  // namespace emberglen::testing
