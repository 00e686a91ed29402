/*
 * Checks the offer to continue after a miss: its price, its text about the next tier, its
 * ten-second countdown and the ways out of it. Tests reach the popup through a real miss when the
 * board matters, or open it directly when frames are counted from its opening. A continue leaves
 * the run stopped with a restart tile that must be touched before the next miss; giving up or
 * running out of time leads to the result. Times are counted in frames, 50 to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/classic/GameManager.h"
#include "tests/game/classic/RunPopupFixture.h"

namespace emberglen::testing {
namespace {

class ContinueOffer : public RunPopupFixture {
 protected:
  void SetUp() override {
    RunPopupFixture::SetUp();
    Lay({Key("E0", 4), Key("C0", 6), Marker(20), Key("D0", 8), Key("F0", 10)});
    StartFrozen();
  }

  // The run's own game-over step: the slide back, 2 s, then the offer.
  PopupGameOver* Miss() {
    // The miss is put at the row the board has reached, and the wait allows 6 s for the slide and
    // the pause.
    game->GameOver(board->GetCurrentRow());
    EXPECT_TRUE(StepUntil([] { return TopType() == PopupType::PopupGameOver; }, 300));
    return dynamic_cast<PopupGameOver*>(Top());
  }

  // Needed between a continue and the next Miss, since a continue alone leaves the run stopped. An
  // ASSERT that fails here leaves just this helper, not the test that called it.
  void TouchRestartTile() {
    Tile* tile = RestartTile();
    ASSERT_NE(tile, nullptr);
    Tap(Centre(*tile));
    ASSERT_TRUE(game->isPlaying);
    // Play has resumed with the tap, so the run is frozen again before the test goes on.
    Freeze();
  }
};

TEST_F(ContinueOffer, PriceRisesByTwentyPerContinueUpToAHundred) {
  // The price is 20 * (continues + 1), held at 100: three continues give 80, four give 100, and
  // nine still give 100.
  const std::vector<std::pair<int, int>> cases = {{0, 20}, {1, 40}, {2, 60}, {3, 80}, {4, 100}, {5, 100}, {9, 100}};
  for (const auto& [restarts, price] : cases) {
    game->restartCount = restarts;
    EXPECT_EQ(PopupGameOver::GetRestartCost(), price) << restarts << " continues so far";
  }
}

TEST_F(ContinueOffer, RowsToTheNextTierOrBeatYourBest) {
  const std::vector<int> markers = {52, 90, 130};
  // The count is marker - row + 1, so tier 0 at row 40 gives 52 - 40 + 1 = 13. Tiers 3 to 5 start
  // over at the first marker: tier 4 uses 90, and 90 - 40 + 1 = 51.
  EXPECT_EQ(PopupGameOver::GetRemainScoreText(0, 40, markers), "13 rows to the next tier");
  EXPECT_EQ(PopupGameOver::GetRemainScoreText(4, 40, markers), "51 rows to the next tier") << "crowns use the markers again";
  EXPECT_EQ(PopupGameOver::GetRemainScoreText(1, 91, markers), "0 rows to the next tier") << "one past the marker";
  // One row further the count would be 90 - 92 + 1 = -1, and the text changes instead of showing a
  // negative number.
  EXPECT_EQ(PopupGameOver::GetRemainScoreText(1, 92, markers), "Beat your best!");
  EXPECT_EQ(PopupGameOver::GetRemainScoreText(6, 0, markers), "Beat your best!") << "no tier beyond the sixth";
  EXPECT_EQ(PopupGameOver::GetRemainScoreText(2, 10, {52, 90}), "Beat your best!") << "a chart without the marker";
}

TEST_F(ContinueOffer, AdvertAndJewelContinuesBothRaiseThePrice) {
  WatchedVideos* ads = BindCompletingAds();
  SetJewel(100);
  PopupGameOver* offer = Miss();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->restartCostText->text, "x20");
  // The run is still at tier 0, so the board's single marker at row 20 is the target, with the
  // same + 1 as above.
  EXPECT_EQ(offer->remainScoreText->text, std::to_string(20 - board->GetCurrentRow() + 1) + " rows to the next tier");

  TapTop("Card/RewardAdRestartButton");
  Step(2);
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(game->restartCount, 1);
  EXPECT_EQ(TopType(), PopupType::PopupNone);
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), 100) << "an advert continue is free";
  TouchRestartTile();

  offer = Miss();
  // Both kinds of continue feed the same restartCount, so the free advert has still raised the
  // price from 20 to 40. Paying it takes the balance from 100 to 60.
  EXPECT_EQ(offer->restartCostText->text, "x40");
  TapTop("Card/UseJewelRestartButton");
  EXPECT_EQ(game->restartCount, 2);
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), 60);
  EXPECT_NE(RestartTile(), nullptr);
  TouchRestartTile();

  offer = Miss();
  EXPECT_EQ(offer->restartCostText->text, "x60") << "the third continue after an advert and a jewel continue";
}

TEST_F(ContinueOffer, CloseButtonAfterTwoSecondsAndTheRunEndsAtZero) {
  PopupGameOver* offer = OpenPopup<PopupGameOver>(PopupType::PopupGameOver);
  // 95 frames are 1.9 s, which leaves 8.1 of the ten seconds. Ten frames more pass the 2 s mark at
  // which the button appears.
  Step(95);
  EXPECT_FALSE(offer->closeButton->gameObject().activeSelf()) << "hidden for the first 2 s";
  EXPECT_EQ(offer->remainTimeText->text, "8");
  EXPECT_NEAR(offer->remainTimerImage->fillAmount, offer->remainTime / 10.f, 0.01f);
  Step(10);
  EXPECT_TRUE(offer->closeButton->gameObject().activeSelf());

  int frames = 105;
  // The limit of 700 frames makes a countdown that never ends fail the check below instead of
  // hanging the test.
  while (!game->isEndGame && frames < 700) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 500, 5) << "ten seconds at 50 frames a second";
  EXPECT_EQ(TopType(), PopupType::PopupGameResult);
}

TEST_F(ContinueOffer, CountdownPausesUnderTheJewelOfferAndResumesAfter) {
  // Ten jewels are fewer than the first price of 20, so the button can't pay.
  SetJewel(10);
  PopupGameOver* offer = OpenPopup<PopupGameOver>(PopupType::PopupGameOver);
  TapTop("Card/UseJewelRestartButton");
  ASSERT_EQ(TopType(), PopupType::PopupRewardAd) << "too few jewels open the offer of jewels";
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), 10);
  const float covered = offer->remainTime;
  // 600 frames are 12 s, longer than the whole countdown, so the run would have ended by now if
  // the time had gone on.
  Step(600);
  EXPECT_FLOAT_EQ(offer->remainTime, covered);
  EXPECT_FALSE(game->isEndGame);
  EXPECT_TRUE(offer->gameObject().activeInHierarchy()) << "the offer lies over the continue popup";

  TapTop("Card/CloseButton");
  ASSERT_EQ(TopType(), PopupType::PopupGameOver);
  Step(50);
  EXPECT_NEAR(offer->remainTime, covered - 1.f, 0.1f) << "resumed, not restarted";
}

// No advert service is bound in this test, so the advert button leads to a warning and grants no
// continue.
TEST_F(ContinueOffer, WithoutAnAdvertTheWarningShowsAndTheCountdownRunsOnAfter) {
  PopupGameOver* offer = OpenPopup<PopupGameOver>(PopupType::PopupGameOver);
  TapTop("Card/RewardAdRestartButton");
  ASSERT_EQ(TopType(), PopupType::PopupWarning);
  const float covered = offer->remainTime;
  Step(200);
  Top()->OnPopupClose();
  ASSERT_EQ(TopType(), PopupType::PopupGameOver);
  // 25 frames are half a second; the 200 frames under the warning must not count.
  Step(25);
  EXPECT_NEAR(offer->remainTime, covered - 0.5f, 0.1f);
  EXPECT_EQ(game->restartCount, 0);
  EXPECT_EQ(RestartTile(), nullptr);
}

TEST_F(ContinueOffer, BackKeyGivesUp) {
  OpenPopup<PopupGameOver>(PopupType::PopupGameOver);
  // At 0.2 s the close button is still hidden, so the back key works before that button does.
  Step(10);
  Top()->OnBackButtonPress();
  EXPECT_TRUE(game->isEndGame);
  EXPECT_EQ(TopType(), PopupType::PopupGameResult);
}

}  // namespace
}  // namespace emberglen::testing
