#include <gtest/gtest.h>

#include "engine/input/InputEvents.h"
#include "game/common/AutoPlayer.h"
#include "game/common/KeyboardLanes.h"
#include "game/classic/Tile.h"
#include "tests/game/classic/ClassicBoardFixture.h"

namespace emberglen {
namespace {

using engine::KeyCode;
using testing::Key;
using testing::Marker;

constexpr KeyCode kLaneKeys[] = {KeyCode::D, KeyCode::F, KeyCode::J, KeyCode::K};

class LaneKeys : public testing::ClassicBoardFixture {
 protected:
  void SetUp() override {
    ClassicBoardFixture::SetUp();
    engine::GameObject::Create("Keys")->AddComponent<KeyboardLanes>();
  }
  void Hit(int lane) {
    PressKey(kLaneKeys[lane]);
    Step();
    ReleaseKey(kLaneKeys[lane]);
    Step();
  }
};

TEST_F(LaneKeys, AKeyTouchesTheLowestTileOfItsColumn) {
  Lay({Key("E0", 3), Key("E0", 4), Key("E0", 5)});
  Hit(2);  // the Crown start tile covers columns 2 and 3
  ASSERT_TRUE(game->isPlaying);
  EXPECT_EQ(game->currentMode->type, ModeType::Crown);
  Freeze();
  Tile* first = TileAt(3, TileType::Normal);
  ASSERT_NE(first, nullptr);
  Hit(first->col);
  EXPECT_TRUE(first->isClearTile);
  EXPECT_TRUE(game->isPlaying);
}

TEST_F(LaneKeys, AKeyOverAnEmptyColumnTouchesTheLowestRowOfTheView) {
  Lay({Key("E0", 3), Key("E0", 4)});
  StartFrozen();
  const Tile* first = TileAt(3, TileType::Normal);
  ASSERT_NE(first, nullptr);
  const auto hasNoTile = [&](int lane) {
    for (const Tile* tile : board->createdTile) {
      if (tile->col == lane) return false;
    }
    return true;
  };
  int emptyLane = 0;
  while (emptyLane < 4 && !hasNoTile(emptyLane)) ++emptyLane;
  ASSERT_LT(emptyLane, 4);
  Hit(emptyLane);
  EXPECT_TRUE(game->isPlaying) << "nothing lies in the lowest row yet";

  Scroll(120.f);  // until the first tile's row is the lowest in view
  ASSERT_TRUE(StepUntil([&] { return board->offset() <= -2.8f * board->tileHeight; }));
  Freeze();
  Hit(emptyLane);
  EXPECT_FALSE(game->isPlaying) << "empty space beside an untouched tile ends the run";
  EXPECT_FALSE(first->isClearTile);
}

TEST_F(LaneKeys, HoldingAKeyHoldsALongTileUntilItIsReleased) {
  Lay({Key("E0", 3, 4), Key("E0", 7)});
  StartFrozen();
  auto* hold = dynamic_cast<TileLong*>(TileAt(3, TileType::Long));
  ASSERT_NE(hold, nullptr);
  PressKey(kLaneKeys[hold->col]);
  Step(3);
  EXPECT_TRUE(hold->isTouching);
  ReleaseKey(kLaneKeys[hold->col]);
  Step();
  EXPECT_FALSE(hold->isTouching);
}

class Bot : public testing::ClassicBoardFixture {
 protected:
  AutoPlayer* AddBot(ModeType mode) {
    auto* bot = engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
    bot->startMode = mode;
    return bot;
  }
  // A short chart of every tile kind with its three tier markers.
  void LayMixedChart() {
    Lay({Key("E0", 3), Key("E0", 4), Key("D0", 5), Key("E0", 6, 3), Key("F0", 9), Key("E0", 10), Marker(10),
         Key("E0", 11), Key("D0", 12, 2), Key("E0", 14), Marker(14), Key("F0", 15, 2), Key("E0", 17), Marker(17)});
  }
};

TEST_F(Bot, PlaysAStarRunToItsResult) {
  LayMixedChart();
  AddBot(ModeType::Star);
  ASSERT_TRUE(StepUntil([&] { return game->isEndGame; }, 3000));
  EXPECT_EQ(game->currentMode->type, ModeType::Star);
  EXPECT_EQ(game->currentTier, 3);
  EXPECT_EQ(game->restartCount, 0);
}

TEST_F(Bot, PlaysBothPlayThroughsOfACrownRun) {
  LayMixedChart();
  AddBot(ModeType::Crown);
  ASSERT_TRUE(StepUntil([&] { return game->isEndGame; }, 6000));
  EXPECT_EQ(game->currentTier, 6);
  EXPECT_EQ(game->songPlayCount, 2);
}

TEST_F(Bot, LeavesTheFirstTileOfTheChosenRowSoTheRunEnds) {
  LayMixedChart();
  AddBot(ModeType::Star)->missAtRow = 10;
  ASSERT_TRUE(StepUntil([&] { return game->isStartGame && !game->isPlaying; }, 3000));
  EXPECT_FALSE(game->isEndGame);
  EXPECT_FALSE(TileAt(10, TileType::Normal)->isClearTile);
}

}  // namespace
}  // namespace emberglen
