/*
 * Drives the present box popup by taps and compares what it shows with what the player receives
 * and what is reported. The fixture replaces the reward table with three known rows, then Open
 * puts the popup up through PopupManager and hands it a number of boxes. A tap on the closed box
 * rolls the rewards, and from then on popup.rewards, the slots, the player's record and the sent
 * events must agree entry by entry. Other tests cover more boxes than slots, reuse of the pooled
 * popup, taps that only shake the box, and closing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/CustomizePart.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "game/classic/RewardUI.h"
#include "game/common/CustomizeItemIcon.h"
#include "lobby/PopupOpenPresentBox.h"
#include "services/AppEventManager.h"
#include "tests/data/PlayerDataFixture.h"

namespace emberglen {
namespace {

class PresentBoxPopup : public testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    testing::RegisterClips({"qorv_box_open"});
    PopupOpenPresentBox::RegisterTemplate();
    // Jewels 50, tile pieces 30, items 20; one amount each so a reward is known by its type.
    GameDataManager* tables = GameDataManager::Instance();
    // The map holds the rows and the vector their order, so both are emptied and refilled
    // together. A later test changes either one to force a certain reward.
    tables->presentBoxRewards.clear();
    tables->presentBoxRewardOrder.clear();
    // The percentages add up to 100. Only the first entry spells out std::tuple; the others take
    // their type from it.
    for (const auto& [type, percentage, amount] :
         {std::tuple{RewardType::Jewel, 50, 12}, {RewardType::TilePiece, 30, 1}, {RewardType::TileCustomItem, 20, 1}}) {
      PresentBoxRewardSheetData row;
      row.rewardtype = type;
      row.percentage = percentage;
      // The same amount for all three difficulties, so the expected "x12" holds whichever one the
      // popup reads.
      row.easy = row.normal = row.hard = {amount};
      tables->presentBoxRewards[type] = row;
      tables->presentBoxRewardOrder.push_back(type);
    }
  }

  // Passes a close action that counts its runs, then gives the popup its boxes. SetData must
  // follow Open, which returns the popup it is called on. The steps at the end let the opening run
  // before a test looks or taps.
  PopupOpenPresentBox& Open(int boxes) {
    auto* popup = dynamic_cast<PopupOpenPresentBox*>(
        PopupManager::Instance()->Open(PopupType::PopupOpenPresentBox, [this] { ++closeActions_; }));
    EXPECT_NE(popup, nullptr);
    popup->SetData(boxes);
    Step(20);
    return *popup;
  }

  // The tap goes to a point on the screen, the centre of the object's rect, so the object has to
  // be in place before this is called.
  void TapObject(const engine::GameObject& object) {
    Tap(object.transform().worldRect().center());
    Step(2);
  }

  // One flag per slot in slot order. Comparing the whole vector checks the number of slots as
  // well: five false values fail if a sixth slot exists, even a hidden one.
  static std::vector<bool> SlotsShown(const PopupOpenPresentBox& popup) {
    std::vector<bool> shown;
    for (const RewardUI* slot : popup.rewardUIs) shown.push_back(slot->gameObject().activeSelf());
    return shown;
  }

  // Counts the recorded plays of one clip by name, so other sounds made by the same tap do not
  // disturb the result.
  int Played(const char* clip) {
    int count = 0;
    for (const auto& play : sounds()) count += play.clip == clip ? 1 : 0;
    return count;
  }

  // Raised by the lambda that Open hands to PopupManager, so it tells whether the close action ran
  // and whether it ran twice.
  int closeActions_ = 0;
};

// Follows one popup through both states. Before the tap the closed box and its description show
// alone; afterwards the opened box, the claim button and the first three slots take their place.
TEST_F(PresentBoxPopup, ThreeBoxesFillThreeOfFiveSlotsAtTheFirstTap) {
  PopupOpenPresentBox& popup = Open(3);
  EXPECT_TRUE(popup.closedBox->activeSelf());
  EXPECT_TRUE(popup.description->activeSelf());
  EXPECT_FALSE(popup.openedBox->activeSelf());
  EXPECT_FALSE(popup.claimButton->gameObject().activeSelf());
  EXPECT_EQ(SlotsShown(popup), std::vector<bool>(5, false)) << "nothing shows before the opening";

  TapObject(*popup.closedBox);
  EXPECT_TRUE(popup.isOpened()) << "the first tap opens";
  EXPECT_FALSE(popup.closedBox->activeSelf());
  EXPECT_FALSE(popup.description->activeSelf());
  EXPECT_TRUE(popup.openedBox->activeSelf());
  EXPECT_TRUE(popup.claimButton->gameObject().activeSelf());
  EXPECT_EQ(Played("qorv_box_open"), 1);
  EXPECT_EQ(popup.rewards.size(), 3u);
  EXPECT_EQ(SlotsShown(popup), (std::vector<bool>{true, true, true, false, false}));
  // The growth is animated, so its final scale is read only after these steps.
  Step(30);
  EXPECT_NEAR(popup.openedBox->transform().localScale.x, 1.5f, 1e-3f) << "the opening grows the box";

  // The second tap lands on the opened box. A repeated roll would change the number of rewards or
  // grant them again.
  TapObject(*popup.openedBox);
  EXPECT_EQ(popup.rewards.size(), 3u) << "a box opens once";
}

// Five boxes give a random mix, so the test expects no fixed result. It reads each reward the
// popup rolled and checks the slot, the report and the player's record against it.
TEST_F(PresentBoxPopup, TheRecordAndTheReportsHoldWhatTheSlotsShow) {
  const int jewelsBefore = player().GetOwnJewel();
  PopupOpenPresentBox& popup = Open(5);
  TapObject(*popup.closedBox);
  ASSERT_EQ(popup.rewards.size(), 5u);

  int jewels = 0;
  std::map<int, int> pieces;
  // The reports are matched by index below: reports[i] has to describe rewards[i]. Both sizes are
  // asserted first so that the loop cannot run past the end of either.
  std::vector<nlohmann::json> reports = Events("GIFTBOX_UNLOCKED");
  ASSERT_EQ(reports.size(), 5u);
  for (size_t i = 0; i < popup.rewards.size(); ++i) {
    const RewardInfo& reward = popup.rewards[i];
    const RewardUI& slot = *popup.rewardUIs[i];
    switch (reward.reward) {
      case RewardType::Jewel:
        jewels += reward.amount;
        EXPECT_TRUE(slot.itemIcon->gameObject().activeSelf());
        EXPECT_FALSE(slot.customizeItemBody->gameObject().activeSelf());
        EXPECT_EQ(slot.countText->text, "x12");
        EXPECT_EQ(reports[i]["GIFTBOX_REWARD_NUMBER"], "N/A");
        break;
      case RewardType::TilePiece:
        // Summed by tile, since several boxes can hold a piece of the same one. Two pieces of tile
        // 3 give pieces[3] = 2, and that total is compared with the record once the loop ends.
        pieces[reward.extraID] += reward.amount;
        EXPECT_TRUE(slot.tileIcon->gameObject().activeSelf());
        EXPECT_EQ(reports[i]["GIFTBOX_REWARD_NUMBER"], std::to_string(reward.extraID));
        break;
      case RewardType::TileCustomItem:
        EXPECT_TRUE(slot.customizeItemIcon->gameObject().activeSelf());
        // An item's extraID packs two numbers: divided by kItemCodePartFactor it gives the part,
        // and the remainder gives the item within that part.
        EXPECT_TRUE(player().IsUnlockCustomizeItem(reward.extraID % kItemCodePartFactor,
                                                   static_cast<CustomizePart>(reward.extraID / kItemCodePartFactor)));
        break;
      // The table has no row for this type, so reaching the case is itself a failure.
      case RewardType::SongUnlockCount:
        ADD_FAILURE() << "a box holds no song unlocks";
        break;
    }
    EXPECT_EQ(reports[i]["GIFTBOX_REWARD_TYPE"], AppEventManager::GetRewardName(reward));
    EXPECT_EQ(reports[i]["GIFTBOX_REWARD_COUNT"], reward.amount);
  }
  // The balance is compared with the summed rewards, so two jewel boxes among the five must raise
  // it by 24.
  EXPECT_EQ(player().GetOwnJewel(), jewelsBefore + jewels);
  for (const auto& [tile, count] : pieces) EXPECT_EQ(player().GetTileCollect(tile), count) << "tile " << tile;
  // Without a jewel among the five boxes there may be no such event, and the loop then has nothing
  // to check.
  const std::vector<nlohmann::json> earned = Events("JEWEL_EARNED");
  for (const auto& event : earned) EXPECT_EQ(event["EARNED_BY"], "GiftBox");
}

TEST_F(PresentBoxPopup, AnItemIsShownOnTheCharacterWithoutACount) {
  GameDataManager* tables = GameDataManager::Instance();
  // The item comes first in the order and takes the full 100 percent, so the single box has to
  // hold it. The type is asserted after the tap, before the item's own pictures are looked at.
  tables->presentBoxRewardOrder = {RewardType::TileCustomItem, RewardType::Jewel};
  tables->presentBoxRewards[RewardType::TileCustomItem].percentage = 100;
  PopupOpenPresentBox& popup = Open(1);
  TapObject(*popup.closedBox);
  ASSERT_EQ(popup.rewards.size(), 1u);
  ASSERT_EQ(popup.rewards[0].reward, RewardType::TileCustomItem);
  const RewardUI& slot = *popup.rewardUIs[0];
  EXPECT_TRUE(slot.customizeItemIcon->gameObject().activeSelf());
  EXPECT_TRUE(slot.customizeItemBody->gameObject().activeSelf());
  EXPECT_EQ(slot.customizeItemBody->sprite, tables->tileDataLink.customizeBody);
  EXPECT_FALSE(slot.itemIcon->gameObject().activeSelf());
  // The amount is 1, yet an item shows no "x1" as jewels show "x12". The text has to be empty,
  // since a slot can have held another reward before.
  EXPECT_EQ(slot.countText->text, "");
}

// Twelve boxes meet five slots, so seven more slots have to be made, all within the area that the
// first five used.
TEST_F(PresentBoxPopup, BoxesBeyondTheSlotsGetSlotsOfTheirOwnAndAreAllGranted) {
  // Jewels only, so the balance counts every box.
  GameDataManager::Instance()->presentBoxRewards[RewardType::Jewel].percentage = 100;
  const int jewelsBefore = player().GetOwnJewel();
  PopupOpenPresentBox& popup = Open(12);
  TapObject(*popup.closedBox);
  ASSERT_EQ(popup.rewards.size(), 12u);
  EXPECT_EQ(SlotsShown(popup), std::vector<bool>(12, true));
  // Twelve boxes of 12 jewels each, 144 in all. Granting only the boxes that fit the first five
  // slots would give 60.
  EXPECT_EQ(player().GetOwnJewel(), jewelsBefore + 12 * 12);
  EXPECT_NEAR(popup.slotArea->transform().localScale.x, 2.f / 3.f, 1e-4f) << "three rows shrink to fit two";
  // The area at its own size: the grid shrinks inside it, the area's rect shrinks with the grid.
  const engine::Rect scaled = popup.slotArea->transform().worldRect();
  const engine::Vector2 centre = scaled.center();
  // Multiplying by 1.5 undoes the scale of 2/3. An area 600 wide measures 400 when scaled, and 400
  // * 1.5 / 2 gives back the half width of 300. The checks below leave one unit of slack for
  // rounding.
  const engine::Vector2 half{scaled.width * 1.5f / 2.f, scaled.height * 1.5f / 2.f};
  for (const RewardUI* slot : popup.rewardUIs) {
    const engine::Rect r = slot->transform().worldRect();
    EXPECT_GE(r.xMin(), centre.x - half.x - 1.f);
    EXPECT_LE(r.xMax(), centre.x + half.x + 1.f);
    EXPECT_GE(r.yMin(), centre.y - half.y - 1.f);
    EXPECT_LE(r.yMax(), centre.y + half.y + 1.f);
  }

  // Once the box is open the back button closes the popup, which returns it to the pool for the
  // next Open.
  popup.OnBackButtonPress();
  Step(30);
  // The pooled popup opens again with its grown slots hidden until they are needed.
  PopupOpenPresentBox& again = Open(2);
  EXPECT_EQ(&again, &popup);
  TapObject(*again.closedBox);
  // All twelve slots still exist, so the vector stays twelve long with only the first two on. The
  // scale checked next has to return to 1, or two rewards would appear at the size meant for
  // twelve.
  EXPECT_EQ(SlotsShown(again), (std::vector<bool>{true, true, false, false, false, false, false, false, false,
                                                  false, false, false}));
  EXPECT_FLOAT_EQ(again.slotArea->transform().localScale.x, 1.f);
}

// With two taps left, the first one only shakes the box and the second one opens it. The count is
// set by hand after Open, because SetData has already run by then.
TEST_F(PresentBoxPopup, TapsLeftToSpendShakeTheBoxInstead) {
  PopupOpenPresentBox& popup = Open(1);
  popup.remainTapCount = 2;
  TapObject(*popup.closedBox);
  EXPECT_FALSE(popup.isOpened());
  // Looks in the middle of the shake; the 20 steps further on are enough for it to end. A rotation
  // left over would leave the closed box crooked for the next tap.
  Step(3);
  EXPECT_NE(popup.closedBox->transform().localRotation, 0.f) << "the shake plays";
  Step(20);
  EXPECT_FLOAT_EQ(popup.closedBox->transform().localRotation, 0.f) << "and ends where it began";
  TapObject(*popup.closedBox);
  EXPECT_TRUE(popup.isOpened());
}

// Tries the ways out in turn. The back key and a tap near the screen's corner must leave the
// unopened box where it is, and only the claim button, which appears with the opening, closes the
// popup.
TEST_F(PresentBoxPopup, OnlyTheClaimAfterTheOpeningClosesAndRunsTheCloseAction) {
  PopupOpenPresentBox& popup = Open(2);
  PressKey(engine::KeyCode::Escape);
  ReleaseKey(engine::KeyCode::Escape);
  Tap({20.f, 20.f});
  Step(30);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), &popup) << "neither the back key nor a stray tap leaves";
  EXPECT_EQ(closeActions_, 0);

  TapObject(*popup.closedBox);
  TapObject(popup.claimButton->gameObject());
  Step(30);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), nullptr);
  EXPECT_EQ(closeActions_, 1) << "the close action opens the result";
}

// Only a tile piece carries its ID in the name: extraID 3 gives "TilePiece_Tile 3", while an
// item's 10001 is left out. Song unlocks have no name of their own and fall to "Unknown".
TEST_F(PresentBoxPopup, RewardNamesForTheReport) {
  EXPECT_EQ(AppEventManager::GetRewardName({RewardType::Jewel, 10, -1}), "Jewel");
  EXPECT_EQ(AppEventManager::GetRewardName({RewardType::TilePiece, 1, 3}), "TilePiece_Tile 3");
  EXPECT_EQ(AppEventManager::GetRewardName({RewardType::TileCustomItem, 1, 10001}), "TileCustomItem");
  EXPECT_EQ(AppEventManager::GetRewardName({RewardType::SongUnlockCount, 1, 2}), "Unknown");
}

}  // namespace
}  // namespace emberglen
