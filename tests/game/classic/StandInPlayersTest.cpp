/*
 * Tests the two components that touch the board in place of a finger: keys mapped to columns, and
 * the bot. The key tests lay a chart, freeze or scroll the board and press a column's key, then
 * check which tile was touched or whether the run ended. The cover cases repeat the empty-column
 * miss with something lying over the board. The bot tests add the bot to a mixed chart and step
 * frames until the run ends or stops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/common/AutoPlayer.h"
#include "game/common/KeyboardLanes.h"
#include "game/classic/Tile.h"
#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/MobileAds.h"
#include "tests/game/classic/ClassicBoardFixture.h"

namespace emberglen {
namespace {

using engine::KeyCode;
using testing::Key;
using testing::Marker;

// Indexed by column from the left, so kLaneKeys[tile->col] is the key for a tile.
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
  // The board is held still so that row 3 stays the lowest untouched row when its key is hit.
  Freeze();
  Tile* first = TileAt(3, TileType::Normal);
  ASSERT_NE(first, nullptr);
  Hit(first->col);
  EXPECT_TRUE(first->isClearTile);
  EXPECT_TRUE(game->isPlaying);
}

// A column without tiles; -1 when every column has one.
int EmptyLane(const GameBoardManager& board) {
  // A tile counts by its col alone, which is the left column of a two-column tile; the charts used
  // with this lay one-column keys.
  for (int lane = 0; lane < 4; ++lane) {
    bool empty = true;
    for (const Tile* tile : board.createdTile) empty &= tile->col != lane;
    if (empty) return lane;
  }
  return -1;
}

TEST_F(LaneKeys, AKeyOverAnEmptyColumnTouchesTheLowestRowOfTheView) {
  Lay({Key("E0", 3), Key("E0", 4)});
  StartFrozen();
  const Tile* first = TileAt(3, TileType::Normal);
  ASSERT_NE(first, nullptr);
  const int emptyLane = EmptyLane(*board);
  ASSERT_GE(emptyLane, 0);
  Hit(emptyLane);
  EXPECT_TRUE(game->isPlaying) << "nothing lies in the lowest row yet";

  Scroll(120.f);  // until the first tile's row is the lowest in view
  // Row 3 starts three tile heights up, so at this offset its lower edge is 3 - 2.8 = 0.2 of a
  // tile above the bottom and row 2 is almost gone.
  ASSERT_TRUE(StepUntil([&] { return board->offset() <= -2.8f * board->tileHeight; }));
  Freeze();
  Hit(emptyLane);
  EXPECT_FALSE(game->isPlaying) << "empty space beside an untouched tile ends the run";
  EXPECT_FALSE(first->isClearTile);
}

// Something over the board: put it there and return what takes it away.
struct BoardCover {
  const char* name;
  std::function<std::function<void()>()> put;
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const BoardCover& c, std::ostream* os) { *os << c.name; }

class CoveredLaneKeys : public LaneKeys, public ::testing::WithParamInterface<BoardCover> {};

TEST_P(CoveredLaneKeys, AKeyTouchesNothingUnderACover) {
  Lay({Key("E0", 3), Key("E0", 4)});
  StartFrozen();
  Scroll(120.f);
  ASSERT_TRUE(StepUntil([&] { return board->offset() <= -2.8f * board->tileHeight; }));
  Freeze();
  const int emptyLane = EmptyLane(*board);
  ASSERT_GE(emptyLane, 0);

  const std::function<void()> takeAway = GetParam().put();
  Step();
  PressKey(kLaneKeys[emptyLane]);
  Step();
  // Checked while the key is still down, since a finger it had put down would be gone after the
  // release.
  EXPECT_EQ(engine::Input::touchCount(), 0) << "the key put a finger on the cover";
  ReleaseKey(kLaneKeys[emptyLane]);
  Step();
  EXPECT_TRUE(game->isPlaying);
  takeAway();
  Step();
  // The same miss in the open shows that the cover, not the state of the board, kept the key from
  // counting.
  Hit(emptyLane);
  EXPECT_FALSE(game->isPlaying) << "once uncovered, the same key misses as before";
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoveredLaneKeys,
    ::testing::Values(BoardCover{"FullScreenAdvert",
                                 [] {
                                   adsdk::MobileAds::Overlay().ShowInterstitial(1, 0.f, {});
                                   return [] { adsdk::MobileAds::Overlay().interstitialPanel->Close(); };
                                 }},
                      BoardCover{"PanelOverTheLowestRows", [] {
                                   engine::GameObject* layer = engine::GameObject::Create("Panel");
                                   layer->AddComponent<engine::Canvas>()->sortingOrder = 5;
                                   layer->AddComponent<engine::CanvasScaler>();
                                   engine::GameObject* strip = engine::GameObject::Create("Strip", layer);
                                   strip->transform().anchorMin = {0.f, 0.f};
                                   strip->transform().anchorMax = {1.f, 0.f};
                                   strip->transform().pivot = {0.5f, 0.f};
                                   // Anchored along the bottom edge with no extra width, the strip
                                   // spans its parent and rises 600 units from the bottom.
                                   strip->transform().sizeDelta = {0.f, 600.f};
                                   strip->AddComponent<engine::Image>();
                                   return [layer] { layer->SetActive(false); };
                                 }}));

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
    // Set before the next frame runs, so the bot has its mode before it starts to play.
    bot->startMode = mode;
    return bot;
  }
  // A short chart of every tile kind with its three tier markers.
  void LayMixedChart() {
    // Row plus length leads to the next entry: the three-row hold at 6 covers rows 6 to 8 and is
    // followed by row 9.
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
  // Three markers in each of the two play-throughs.
  EXPECT_EQ(game->currentTier, 6);
  EXPECT_EQ(game->songPlayCount, 2);
}

TEST_F(Bot, LeavesTheFirstTileOfTheChosenRowSoTheRunEnds) {
  LayMixedChart();
  AddBot(ModeType::Star)->missAtRow = 10;
  // isPlaying is also false before the run starts, so isStartGame is needed to tell the stop from
  // the wait.
  ASSERT_TRUE(StepUntil([&] { return game->isStartGame && !game->isPlaying; }, 3000));
  EXPECT_FALSE(game->isEndGame);
  EXPECT_FALSE(TileAt(10, TileType::Normal)->isClearTile);
}

}  // namespace
}  // namespace emberglen
