/*
 * Taps the button that pays jewels for a video and checks what it shows as the day's count of
 * views grows. The tests write the count straight into the player's record, so they call
 * SetJewelAdButton afterwards to bring the button in line with it. One test crosses the limit of
 * ten and then a change of day; the other starts at the limit.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/UIManager.h"
#include "lobby/GetJewelByAdButton.h"
#include "tests/services/AdsFixture.h"

namespace emberglen {
namespace {

class JewelAdButton : public testing::AdsFixture {
 protected:
  static GetJewelByAdButton& button() {
    return *UIManager::Instance()->getJewelByAdButton->GetComponent<GetJewelByAdButton>();
  }
  static void ShowLayer() { UIManager::Instance()->SetGetJewelByAdLayer(false); }
  void TapButton() { Tap(button().gameObject().transform().worldRect().center()); }

  // A tap on the button, the whole video and its close.
  void WatchOnce() {
    TapButton();
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(Showing("RewardedAd"));
    Step(251);
    TapOverlay("RewardedAd/AdClose");
    Step(3);
  }
};

TEST_F(JewelAdButton, TheTenthViewOfTheDayGreysTheButtonUntilTheNextDay) {
  // Eight views used leave two of the ten, so the second WatchOnce reaches the limit.
  player().userData.dailyAdCount = 8;
  UIManager::Instance()->SetJewelAdButton();
  ShowLayer();
  StartAds();
  EXPECT_EQ(Attribution("tsl_ad_rv_prompt").size(), 1u) << "offered when first shown";
  EXPECT_EQ(button().jewelAmountText->text, "+20");
  EXPECT_EQ(button().remainCountText->text, "2");

  const int jewels = player().GetOwnJewel();
  WatchOnce();
  EXPECT_EQ(player().GetOwnJewel(), jewels + 20);
  EXPECT_EQ(button().remainCountText->text, "1");
  EXPECT_FLOAT_EQ(button().canvas->alpha, 1.f);
  Step(20);
  WatchOnce();
  EXPECT_EQ(player().GetOwnJewel(), jewels + 40) << "the 10th view still pays";
  EXPECT_EQ(player().userData.dailyAdCount, 10);
  EXPECT_FLOAT_EQ(button().canvas->alpha, GetJewelByAdButton::kDisabledAlpha);
  EXPECT_FALSE(button().canvas->blocksRaycasts);
  EXPECT_FALSE(button().remainCount->activeSelf());

  Step(20);
  TapButton();
  EXPECT_FALSE(Showing("RewardedAd")) << "no touches reach a spent button";
  // This call goes round the raycast block, so the handler itself has to refuse the view.
  button().ViewRewardAD();
  EXPECT_FALSE(Showing("RewardedAd"));

  // The connect time is set and saved before the clock moves, so the restarted session loads a
  // record from the day before.
  player().SetLastConnectTime();
  player().SaveData();
  engine::Clock::Advance(std::chrono::hours(24));
  RestartEngine();
  ShowLayer();
  Step();
  EXPECT_EQ(player().userData.dailyAdCount, 0);
  EXPECT_FLOAT_EQ(button().canvas->alpha, 1.f);
  EXPECT_TRUE(button().canvas->blocksRaycasts);
  EXPECT_TRUE(button().remainCount->activeSelf());
  EXPECT_EQ(button().remainCountText->text, "10");
}

TEST_F(JewelAdButton, NoPromptIsReportedForASpentButton) {
  player().userData.dailyAdCount = 10;
  UIManager::Instance()->SetJewelAdButton();
  ShowLayer();
  Step(3);
  EXPECT_TRUE(Attribution("tsl_ad_rv_prompt").empty());
}

}  // namespace
}  // namespace emberglen
