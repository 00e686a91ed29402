/*
 * Checks how a present box turns a roll between 0 and 100 into a reward. Each test first writes a
 * small reward table into the shared GameDataManager, then passes fixed rolls to PresentBoxDraw,
 * so the outcome does not hang on chance. The tile piece and item tests also hand each drawn
 * reward to the player before drawing again, because what the player holds steers the next draw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/CustomizePart.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PresentBoxDraw.h"
#include "tests/data/PlayerDataFixture.h"

namespace emberglen {
namespace {

struct Row {
  RewardType type;
  int percentage;
  std::vector<int> easy{1};
  std::vector<int> hard{1};
};

class PresentBoxDrawTest : public testing::PlayerDataFixture {
 protected:
  // Replaces the reward table with `rows`, in this order.
  static void Table(const std::vector<Row>& rows) {
    GameDataManager* tables = GameDataManager::Instance();
    tables->presentBoxRewards.clear();
    tables->presentBoxRewardOrder.clear();
    for (const Row& row : rows) {
      PresentBoxRewardSheetData data;
      data.rewardtype = row.type;
      data.percentage = row.percentage;
      data.easy = row.easy;
      // Normal gets the easy amounts, so a table built here cannot tell those two difficulties
      // apart.
      data.normal = row.easy;
      data.hard = row.hard;
      // The map is keyed by type while the order list keeps the sequence, so two rows of one type
      // would share the later row's data.
      tables->presentBoxRewards[row.type] = data;
      tables->presentBoxRewardOrder.push_back(row.type);
    }
  }

  // The shipped shape: jewels 50, tile pieces 35, items 15.
  static void ShippedShape() {
    // The shares add up to 50, 85 and 100. The last two rows keep the default amount of 1, which
    // makes a jewel amount of 7 or 30 traceable to the Jewel row.
    Table({{RewardType::Jewel, 50, {7}, {30}}, {RewardType::TilePiece, 35}, {RewardType::TileCustomItem, 15}});
  }

  // On a null row the expectation fails and a type that none of these tables holds is returned, so
  // the caller's comparison fails too instead of reading through null.
  static RewardType TypeAt(float roll) {
    const PresentBoxRewardSheetData* row = PresentBoxDraw::RowAt(roll);
    EXPECT_NE(row, nullptr) << roll;
    return row ? row->rewardtype : RewardType::SongUnlockCount;
  }
};

TEST_F(PresentBoxDrawTest, EachRollLandsInTheRowWhoseShareHoldsItAndOneHundredTakesTheLast) {
  ShippedShape();
  const struct {
    float roll;
    RewardType type;
  } cases[] = {
      {0.f, RewardType::Jewel},          {49.99f, RewardType::Jewel},          {50.f, RewardType::TilePiece},
      {84.99f, RewardType::TilePiece},   {85.f, RewardType::TileCustomItem},   {99.99f, RewardType::TileCustomItem},
      {100.f, RewardType::TileCustomItem},
  };
  // A share includes its lower end and excludes its upper one: 50 is no longer below 50 but is
  // below 85, so it gives a tile piece.
  for (const auto& c : cases) EXPECT_EQ(TypeAt(c.roll), c.type) << "roll " << c.roll;
}

TEST_F(PresentBoxDrawTest, RowsAreWalkedInTableOrderAndAShortTableEndsInItsLastRow) {
  Table({{RewardType::TilePiece, 30}, {RewardType::Jewel, 20}});
  EXPECT_EQ(TypeAt(0.f), RewardType::TilePiece) << "the table's first row, though not the first type";
  EXPECT_EQ(TypeAt(30.f), RewardType::Jewel);
  EXPECT_EQ(TypeAt(70.f), RewardType::Jewel) << "past every share: the last row";
  EXPECT_EQ(TypeAt(100.f), RewardType::Jewel);
  Table({});
  EXPECT_EQ(PresentBoxDraw::RowAt(10.f), nullptr);
  EXPECT_EQ(PresentBoxDraw::Draw(Difficulty::Easy, 10.f).amount, 0) << "an empty table gives an empty jewel reward";
}

TEST_F(PresentBoxDrawTest, JewelsComeFromTheSongsDifficultyWithoutAnId) {
  ShippedShape();
  const RewardInfo easy = PresentBoxDraw::Draw(Difficulty::Easy, 10.f);
  EXPECT_EQ(easy.reward, RewardType::Jewel);
  EXPECT_EQ(easy.amount, 7);
  EXPECT_EQ(easy.extraID, -1);
  EXPECT_EQ(PresentBoxDraw::Draw(Difficulty::Hard, 10.f).amount, 30);
  PresentBoxRewardSheetData none;
  EXPECT_EQ(PresentBoxDraw::Amount(none, Difficulty::Normal), 0);
}

TEST_F(PresentBoxDrawTest, TilePiecesGoToTileThreeUntilItIsCompleteThenJewelsOnceNoPuzzleIsLeft) {
  ShippedShape();
  std::vector<int> pieces;
  for (int box = 0; box < 6; ++box) {
    const RewardInfo reward = PresentBoxDraw::Draw(Difficulty::Easy, 60.f);
    pieces.push_back(reward.reward == RewardType::TilePiece ? reward.extraID : -1);
    // The draw alone leaves the player as it was; without this call tile 3 would not fill up and
    // the list would not move on to tile 4.
    player().GetReward(reward, EarnedBy::GiftBox);
  }
  EXPECT_EQ(pieces, (std::vector<int>{3, 3, 3, 4, 4, -1})) << "tile 3 takes 3 pieces, tile 4 then 2";
  const RewardInfo fallback = PresentBoxDraw::Draw(Difficulty::Hard, 60.f);
  EXPECT_EQ(fallback.reward, RewardType::Jewel);
  EXPECT_EQ(fallback.amount, 30) << "the Jewel row's amount, not the piece row's";
  EXPECT_EQ(fallback.extraID, -1);
}

TEST_F(PresentBoxDrawTest, ItemsAreAdItemsOfPriceOneNotYetOwnedThenJewels) {
  ShippedShape();
  // Items 1 and 4 of each of the five parts are the AD items of price 1.
  for (int box = 0; box < 10; ++box) {
    const RewardInfo reward = PresentBoxDraw::Draw(Difficulty::Easy, 90.f);
    ASSERT_EQ(reward.reward, RewardType::TileCustomItem) << "box " << box;
    // extraID packs two numbers as part * kItemCodePartFactor + id, so the remainder is the item
    // and the quotient its part.
    const int id = reward.extraID % kItemCodePartFactor;
    const auto part = static_cast<CustomizePart>(reward.extraID / kItemCodePartFactor);
    EXPECT_TRUE(id == 1 || id == 4) << reward.extraID;
    EXPECT_FALSE(player().IsUnlockCustomizeItem(id, part)) << reward.extraID;
    player().GetReward(reward, EarnedBy::GiftBox);
  }
  // Ten boxes used up two items in each of five parts, so the eleventh roll on the item row falls
  // back to jewels.
  EXPECT_EQ(PresentBoxDraw::Draw(Difficulty::Easy, 90.f).reward, RewardType::Jewel);
}

}  // namespace
}  // namespace emberglen
