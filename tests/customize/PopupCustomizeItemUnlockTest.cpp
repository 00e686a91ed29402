/*
 * Checks the popup that offers a locked hair item for adverts or jewels, by tapping its unlock
 * button and then reading the player record and the open popups. ShowUnlock opens and fills the
 * popup and remembers the button that TapUnlock presses, so it has to come first. Two tests also
 * listen to onCustomizeItemGet, because the order of closing, unlocking and spending can be seen
 * only at that moment and not from the end state. The later tests cover refusals, items already
 * unlocked, and the texts for each kind of price.
 */
#include <gtest/gtest.h>

#include "data/CustomizePart.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupWarning.h"
#include "game/common/CustomizeTileUI.h"
#include "lobby/LockUI.h"
#include "tests/customize/CustomizeItemPopupFixture.h"

namespace emberglen::testing {
namespace {

constexpr CustomizePart kPart = CustomizePart::Hair;
// Of the fixture's tables: 5 needs three adverts, 3 costs one jewel.
constexpr int kThreeAdItem = 5;
constexpr int kJewelItem = 3;

class PopupCustomizeItemUnlockTest : public CustomizeItemPopupFixture {
 protected:
  // Returns null when the popup does not open and leaves the ASSERT to the test, since gtest's
  // fatal assertions cannot be used in a function that returns a value. The id must be in the
  // fixture's hair table, because the lookup is dereferenced at once.
  PopupCustomizeItemUnlock* ShowUnlock(int id) {
    auto* popup = OpenPopup<PopupCustomizeItemUnlock>(PopupType::PopupCustomizeItemUnlock);
    if (!popup) return nullptr;
    popup->SetData(*GameDataManager::Instance()->GetCustomizeItemData(id, kPart));
    Settle();
    unlockButton_ = popup->gameObject().Find("Card/UnlockButton");
    return popup;
  }
  // A failed ASSERT leaves only this helper; the test that called it runs on with the failure
  // recorded.
  void TapUnlock() {
    ASSERT_NE(unlockButton_, nullptr);
    TapObject(*unlockButton_);
  }
  int Collected(int id) { return player().GetCollectedCustomizeItem(id, kPart); }

 private:
  // Null until ShowUnlock has run, and replaced by each further call. It points into the popup's
  // own objects and owns nothing.
  engine::GameObject* unlockButton_ = nullptr;
};

TEST_F(PopupCustomizeItemUnlockTest, TheAdvertThatCompletesTheItemClosesThePopupAtOnce) {
  // Two of the three adverts are already on record, so the single tap below brings the count to 3
  // and completes the item.
  player().GainCustomItemCollect(kThreeAdItem, kPart, 2, EarnedBy::RewardAD, false);
  PopupCustomizeItemUnlock* popup = ShowUnlock(kThreeAdItem);
  ASSERT_NE(popup, nullptr);
  // Starts as true so that the EXPECT_FALSE below also fails when the event never fires.
  bool openAtReward = true;
  const engine::Subscription seen = PlayerDataManager::onCustomizeItemGet.Subscribe(
      [&](const CustomizeItemData&, CustomizePart, EarnedBy earnedBy) {
        openAtReward = IsOpen(popup);
        EXPECT_EQ(earnedBy, EarnedBy::RewardAD);
      });
  TapUnlock();
  // The reward may arrive some steps after the tap, so this waits with a limit instead of checking
  // at once.
  ASSERT_TRUE(StepUntil([&] { return player().IsUnlockCustomizeItem(kThreeAdItem, kPart); }, 10));
  EXPECT_FALSE(openAtReward) << "closed as the advert started, before its reward";
  EXPECT_FALSE(IsOpen(popup));
  auto* shown = dynamic_cast<PopupCustomizeItemGet*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->itemData.id, kThreeAdItem);
  EXPECT_EQ(shown->itemData.part, kPart);
  // Exactly one popup is left: the item-get popup has replaced the unlock popup and does not lie
  // over it.
  EXPECT_EQ(OpenPopups().size(), 1u);
}

TEST_F(PopupCustomizeItemUnlockTest, AnAdvertShortOfThePriceStaysAndShowsTheProgress) {
  PopupCustomizeItemUnlock* popup = ShowUnlock(kThreeAdItem);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->lockUI->textPrice->text, "0 / 3");
  TapUnlock();
  Step(3);
  EXPECT_EQ(videos->shown, 1);
  EXPECT_EQ(Collected(kThreeAdItem), 1);
  // One advert of three unlocks nothing, so no item-get popup may cover this one, and the same
  // popup must update its text from 0 to 1.
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), popup);
  EXPECT_EQ(popup->lockUI->textPrice->text, "1 / 3");
  EXPECT_TRUE(popup->lockUI->gameObject().activeSelf());
}

// The order is read inside the event: with 10 jewels and a price of 1, the handler must find the
// popup closed and still 10 jewels, and 9 remain after the tap.
TEST_F(PopupCustomizeItemUnlockTest, AJewelItemClosesThenUnlocksThenSpends) {
  player().userData.jewel = 10;
  PopupCustomizeItemUnlock* popup = ShowUnlock(kJewelItem);
  ASSERT_NE(popup, nullptr);
  bool openAtUnlock = true;
  // No real balance is -1, so an event that never came cannot pass for a correct reading.
  int jewelsAtUnlock = -1;
  const engine::Subscription seen = PlayerDataManager::onCustomizeItemGet.Subscribe(
      [&](const CustomizeItemData&, CustomizePart, EarnedBy earnedBy) {
        openAtUnlock = IsOpen(popup);
        jewelsAtUnlock = player().GetOwnJewel();
        EXPECT_EQ(earnedBy, EarnedBy::UseJewel);
      });
  TapUnlock();
  EXPECT_FALSE(openAtUnlock) << "the unlock popup is gone before the item-get popup opens";
  EXPECT_EQ(jewelsAtUnlock, 10) << "the price is spent after the unlock is recorded";
  EXPECT_EQ(player().GetOwnJewel(), 9);
  EXPECT_TRUE(player().IsUnlockCustomizeItem(kJewelItem, kPart));
  auto* shown = dynamic_cast<PopupCustomizeItemGet*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->itemData.id, kJewelItem);
}

// Nothing is asked of the player or the record: the popup stays as it was.
struct RefusalCase {
  const char* name;
  int item;
  int jewels;
  bool videosThere;
  // The popup expected on top after the tap: the unlock popup itself, or the warning lying over
  // it.
  PopupType top;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of RefusalCase;
// failures then print the case's name.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UnlockRefused : public PopupCustomizeItemUnlockTest, public ::testing::WithParamInterface<RefusalCase> {};

// IsOpen and the top popup are checked apart because in the warning case the unlock popup stays
// open underneath.
TEST_P(UnlockRefused, ChangesNothing) {
  const RefusalCase& c = GetParam();
  player().userData.jewel = c.jewels;
  videos->filled = c.videosThere;
  PopupCustomizeItemUnlock* popup = ShowUnlock(c.item);
  ASSERT_NE(popup, nullptr);
  TapUnlock();
  Step(3);
  EXPECT_EQ(Collected(c.item), 0);
  EXPECT_EQ(player().GetOwnJewel(), c.jewels);
  EXPECT_TRUE(IsOpen(popup));
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), c.top);
}

// The first case has 0 jewels against a price of 1. The second needs no jewels and fails for want
// of a video. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockRefused,
    ::testing::Values(RefusalCase{"TooFewJewels", kJewelItem, 0, true, PopupType::PopupCustomizeItemUnlock},
                      RefusalCase{"NoVideoOpensTheWarning", kThreeAdItem, 0, false, PopupType::PopupWarning}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// SetData itself must close the popup. ShowUnlock is not used, as it would settle first and then
// search a closed popup for its button.
TEST_F(PopupCustomizeItemUnlockTest, AnUnlockedItemClosesAtTheFirstRefresh) {
  player().GainCustomItemCollect(1, kPart, 1, EarnedBy::GiftBox, false);
  auto* popup = OpenPopup<PopupCustomizeItemUnlock>(PopupType::PopupCustomizeItemUnlock);
  ASSERT_NE(popup, nullptr);
  popup->SetData(*GameDataManager::Instance()->GetCustomizeItemData(1, kPart));
  EXPECT_FALSE(IsOpen(popup));
}

TEST_F(PopupCustomizeItemUnlockTest, AnItemUnlockedUnderAnotherPopupWaitsUntilItIsOnTop) {
  PopupCustomizeItemUnlock* popup = ShowUnlock(kJewelItem);
  ASSERT_NE(popup, nullptr);
  player().GainCustomItemCollect(kJewelItem, kPart, 1, EarnedBy::GiftBox, true);
  // The item is unlocked by now, but this popup is covered, so a refresh may hide its lock box and
  // must not close it.
  popup->Refresh();
  EXPECT_TRUE(IsOpen(popup)) << "the item-get popup lies on top of it";
  EXPECT_FALSE(popup->lockUI->gameObject().activeSelf());
}

TEST_F(PopupCustomizeItemUnlockTest, ShowsTheItemWornAndTheDescriptionOfItsUnlock) {
  LocalizingStringManager::Instance()->dicStringByKey["Popup_Customize_Item_Unlock_Desc_Ads"] = "watch";
  LocalizingStringManager::Instance()->dicStringByKey["Popup_Customize_Item_Unlock_Desc_Jewel"] = "pay";
  auto sprite = engine::GeneratedSprites::Get().RoundedRect(3);
  // The picture is put in the table before ShowUnlock, because SetData takes it from the item it
  // is given.
  PartItems(kPart)[kThreeAdItem].itemSprite = sprite;
  PopupCustomizeItemUnlock* popup = ShowUnlock(kThreeAdItem);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->textDesc->text, "watch");
  EXPECT_EQ(popup->itemPicture->items[static_cast<size_t>(kPart)]->sprite, sprite);
  // Refilling the open popup must replace both texts: a jewel price is the bare number, without
  // the "0 / 3" form of adverts.
  popup->SetData(*GameDataManager::Instance()->GetCustomizeItemData(kJewelItem, kPart));
  EXPECT_EQ(popup->textDesc->text, "pay");
  EXPECT_EQ(popup->lockUI->textPrice->text, "1");
}

}  // namespace
}  // namespace emberglen::testing
