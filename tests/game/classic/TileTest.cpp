/*
 * Drives tiles of the various kinds on a laid board and checks what a touch, a hold or a miss does
 * to the tile and to the run. A test typically lays a few keys, starts the run with the board
 * frozen so that positions stay put, acts on a tile and reads its clear flag and opacity along
 * with the score, tier and jewels. Tests of how long a hold lasts scroll the board again under the
 * finger. The blink tests step frame by frame and count how often the tile or the fail marker goes
 * dark.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/BoardTemplates.h"
#include "game/common/TileFail.h"
#include "game/classic/Tile.h"
#include "game/classic/TileStart.h"
#include "tests/game/classic/ClassicBoardFixture.h"

namespace emberglen {
namespace {

using testing::Entry;
using testing::Key;
using testing::Marker;

class Tiles : public testing::ClassicBoardFixture {
 protected:
  void AlwaysDropPresentBoxes() {
    auto& table = GameDataManager::Instance()->presentBoxDropData;
    // The table is emptied first so that no other entry can decide the drop.
    table.clear();
    for (int type : {0, 1}) table.push_back({Difficulty::Easy, type, {100, 100, 100, 100}});
  }
  // Presses a hold tile low on its first row.
  void PressHold(const Tile& tile) { Press(Centre(tile.col, tile.row)); }
};

// playing is forced onto the run after it has started, and clearedRows lists the rows expected to
// be cleared out of the chart's rows 3 and 4.
struct ShortTouchCase {
  const char* name;
  bool playing;
  std::vector<int> touchedRows;  // in order
  int score;
  std::vector<int> clearedRows;
};

class ShortTileTouch : public testing::ClassicBoardFixture, public ::testing::WithParamInterface<ShortTouchCase> {};

TEST_P(ShortTileTouch, CountsOnlyTheCurrentTileWhileTheRunPlays) {
  const ShortTouchCase& c = GetParam();
  Lay({Key("E0", 3), Key("E0", 4)});
  StartFrozen();
  game->isPlaying = c.playing;
  for (int row : c.touchedRows) Tap(Centre(*TileAt(row, TileType::Normal)));

  EXPECT_EQ(game->currentScore, c.score);
  for (int row : {3, 4}) {
    const Tile* tile = TileAt(row, TileType::Normal);
    const bool cleared = std::find(c.clearedRows.begin(), c.clearedRows.end(), row) != c.clearedRows.end();
    EXPECT_EQ(tile->isClearTile, cleared) << "row " << row;
    EXPECT_FLOAT_EQ(Alpha(*tile), cleared ? Tile::kTouchedAlpha : 1.f) << "row " << row;
  }
}

// A short tile is worth one point: {3, 3} gives 1 because a cleared tile does not score again, and
// {4} gives 0 because row 3 is still untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortTileTouch,
    ::testing::Values(ShortTouchCase{"CurrentTile", true, {3}, 1, {3}},
                      ShortTouchCase{"AboveAnUntouchedTile", true, {4}, 0, {}},
                      ShortTouchCase{"InOrder", true, {3, 4}, 2, {3, 4}},
                      ShortTouchCase{"TwiceOnOneTile", true, {3, 3}, 1, {3}},
                      ShortTouchCase{"WhileTheRunIsStopped", false, {3}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tiles, APairRaisesTheTierOnlyOnItsSecondTouch) {
  Lay({Marker(3), Key("D0", 3), Key("E0", 4)});
  StartFrozen();
  std::vector<Tile*> pair;
  for (Tile* tile : board->createdTile) {
    if (tile->row == 3) pair.push_back(tile);
  }
  ASSERT_EQ(pair.size(), 2u);
  // The two tiles of a pair lie two columns apart, so on four columns they are 0 and 2 or 1 and 3.
  EXPECT_EQ(pair[1]->col, pair[0]->col + 2);

  Tap(Centre(*pair[0]));
  EXPECT_EQ(game->currentScore, 1);
  // The marker shares the row with the pair, and one touch does not complete the row.
  EXPECT_EQ(game->currentTier, 0);
  Tap(Centre(*pair[1]));
  EXPECT_EQ(game->currentScore, 2);
  EXPECT_EQ(game->currentTier, 1);
}

TEST_F(Tiles, AWideShortTileTakesTwoColumnsAndTheOrdinaryTouch) {
  Lay({Key("F0", 3), Key("E0", 4)});
  StartFrozen();
  Tile* wide = TileAt(3, TileType::NormalBig);
  ASSERT_NE(wide, nullptr);
  EXPECT_FLOAT_EQ(wide->transform().sizeDelta.x, 2.f * board->tileWidth);
  // Its right half catches touches too.
  Tap(Centre(wide->col + 1, wide->row));
  EXPECT_TRUE(wide->isClearTile);
  EXPECT_EQ(game->currentScore, 1);
}

TEST_F(Tiles, AShortTileCatchesATouchJustBelowIt) {
  Lay({Key("E0", 3)});
  StartFrozen();
  Tile* tile = TileAt(3, TileType::Normal);
  // The tile's lower edge is at 3 tile heights, so 2.8 is a fifth of a tile below it.
  Tap({Centre(*tile).x, (3.f - 0.2f) * board->tileHeight});
  EXPECT_TRUE(tile->isClearTile);
  EXPECT_TRUE(game->isPlaying) << "a touch in the reach of the touch area is no miss";
}

TEST_F(Tiles, AHoldToTheEndScoresItsLength) {
  Lay({Key("E0", 3, 4)});
  StartFrozen();
  auto* hold = dynamic_cast<TileLong*>(TileAt(3, TileType::Long));
  ASSERT_NE(hold, nullptr);
  // The board has to move for the hold to progress; at 120 the four rows pass in one chart second,
  // about 50 frames, well within the 100 allowed below.
  Scroll(120.f);
  PressHold(*hold);
  Step();
  EXPECT_TRUE(hold->isClearTile) << "cleared from the touch-down on";
  EXPECT_TRUE(hold->isTouching);
  EXPECT_EQ(game->currentScore, 0) << "no points until the hold ends";
  EXPECT_TRUE(hold->touchEffect->activeSelf());

  ASSERT_TRUE(StepUntil([&] { return !hold->isTouching; }, 100));
  EXPECT_EQ(game->currentScore, 4);
  EXPECT_EQ(hold->textScore->text, "+4");
  EXPECT_TRUE(hold->textScore->gameObject().activeSelf());
  EXPECT_FALSE(hold->touchEffect->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(*hold), Tile::kTouchedAlpha);
  EXPECT_GT(hold->touchImage->transform().sizeDelta.y, 3.f * board->tileHeight) << "the fill bar grew with the board";
  Release(Centre(hold->col, hold->row));
  Step();
  // Lifting the finger after the hold has finished adds nothing.
  EXPECT_EQ(game->currentScore, 4);
}

TEST_F(Tiles, AHoldReleasedAfterAFifthOfAChartSecondScoresOne) {
  Lay({Key("E0", 3, 4)});
  StartFrozen();
  Tile* hold = TileAt(3, TileType::Long);
  Scroll(120.f);
  PressHold(*hold);
  Step(10);  // 0.2 chart seconds at 120 BPM
  Release(Centre(hold->col, hold->row));
  Step();
  // 0.2 s at four rows a second is 0.8 of a row, which scores a full point.
  EXPECT_EQ(game->currentScore, 1);
  EXPECT_FALSE(dynamic_cast<TileLong*>(hold)->isTouching);
}

TEST_F(Tiles, AShortTileAboveATouchedHoldTileMayBeTouched) {
  Lay({Key("E0", 3, 4), Key("E0", 4)});
  StartFrozen();
  Tile* hold = TileAt(3, TileType::Long);
  Tile* tile = TileAt(4, TileType::Normal);
  ASSERT_NE(hold->col, tile->col);
  PressHold(*hold);
  Step();
  Tap(Centre(*tile), 1);  // a second finger
  EXPECT_TRUE(tile->isClearTile);
  // The point is the short tile's; the hold is still down and has not scored.
  EXPECT_EQ(game->currentScore, 1);
}

TEST_F(Tiles, AHoldTileMarksItsNotesAlongItsSoundLine) {
  // Notes at 0, 0 (same spot), 0.25, 0.5 and 1.0 chart seconds: rows 0, 1, 2 and 4 of a 4-row tile.
  const Entry key = Key("E0", 3, 4);
  Lay({key, {"C5", key.time, 0.f}, {"E5", key.time, 0.f}, {"G5", key.time + 0.25f, 0.f},
       {"C6", key.time + 0.5f, 0.f}, {"E6", key.time + 1.f, 0.f}});
  auto* hold = dynamic_cast<TileLong*>(TileAt(3, TileType::Long));
  ASSERT_NE(hold, nullptr);
  // The key itself is not counted, only the five notes laid with it.
  EXPECT_EQ(hold->noteList.size(), 5u);
  std::vector<float> anchors;
  for (size_t i = 0; i < hold->soundLine->gameObject().childCount(); ++i) {
    const engine::GameObject* spot = hold->soundLine->gameObject().GetChild(i);
    if (spot->activeSelf()) anchors.push_back(spot->transform().anchorMin.y);
  }
  // Three spots for five notes: the two at row 0 share one, and the note at row 4 lies past the
  // end of the line, which is row 3.
  ASSERT_EQ(anchors.size(), 3u);
  EXPECT_FLOAT_EQ(anchors[0], 0.f);
  // A spot's anchor is its row over the line's three rows, so row 1 gives 1/3.
  EXPECT_FLOAT_EQ(anchors[1], 1.f / 3.f);
  EXPECT_FLOAT_EQ(anchors[2], 2.f / 3.f);
  // The line runs from half a row above the bottom to half a row below the top.
  EXPECT_FLOAT_EQ(hold->soundLine->rect().height, 3.f * board->tileHeight);
}

TEST_F(Tiles, BonusTilesAreCollectedInAnyOrder) {
  Lay({Key("E0", 3)});
  StartFrozen();
  Tap(Centre(*TileAt(3, TileType::Normal)));
  // The tier is set by hand because this chart has no marker to raise it.
  game->currentTier = 1;
  board->GenerateBonusTiles();
  Tile* highest = nullptr;
  for (Tile* tile : board->createdTile) {
    // The highest one is picked so that any other bonus tiles lie untouched at or below its row,
    // which must not block the touch.
    if (tile->type == TileType::Bonus && (!highest || tile->row > highest->row)) highest = tile;
  }
  ASSERT_NE(highest, nullptr);
  const int jewels = PlayerDataManager::Instance()->GetOwnJewel();
  Tap(Centre(*highest));
  EXPECT_TRUE(highest->isClearTile);
  EXPECT_FLOAT_EQ(Alpha(*highest), 0.f);
  EXPECT_EQ(game->collectedJewel, 1);
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), jewels + 1);
  EXPECT_EQ(game->currentScore, 1) << "bonus tiles give jewels, not points";
}

TEST_F(Tiles, APresentBoxIsCountedWhenTouched) {
  AlwaysDropPresentBoxes();
  Lay({Key("E0", 3)});
  StartFrozen();
  Tap(Centre(*TileAt(3, TileType::Normal)));
  game->currentTier = 1;
  board->GenerateBonusTiles();
  Tile* box = nullptr;
  for (Tile* tile : board->createdTile) {
    if (tile->type == TileType::PresentBox) box = tile;
  }
  ASSERT_NE(box, nullptr);
  // The height comes from the box's own position and size plus the board's offset, so the tap hits
  // its middle even if the box is not one row tall.
  Tap({Centre(*box).x, box->transform().anchoredPosition.y + board->offset() + 0.5f * box->transform().sizeDelta.y});
  EXPECT_TRUE(box->isClearTile);
  EXPECT_FLOAT_EQ(Alpha(*box), 0.f);
  EXPECT_EQ(game->getPresentBoxCount, 1);
}

TEST_F(Tiles, TheStartTileIgnoresTouchesOnceTheRunPlays) {
  Lay({Key("E0", 3)});
  // Set without touching a start tile, so currentMode is still empty and stays so if the tap is
  // ignored.
  game->isPlaying = true;
  Tile* crown = nullptr;
  for (Tile* tile : board->createdTile) {
    if (tile->type == TileType::Start && tile->col == 2) crown = tile;
  }
  ASSERT_NE(crown, nullptr);
  Tap(Centre(2, 1));
  EXPECT_FALSE(crown->isClearTile);
  EXPECT_FALSE(game->currentMode.has_value());
}

TEST_F(Tiles, TheRestartTileWaitsForTheRunToStop) {
  Lay({Key("E0", 3), Key("E0", 4)});
  StartFrozen();
  // Cleared tiles go first; the restart tile is then expected at the front of createdTile.
  board->RemoveClearedTile();
  board->GenerateReStartTile();
  Tile* restart = board->createdTile.front();
  ASSERT_EQ(restart->type, TileType::ReStart);
  Tap(Centre(*restart));
  EXPECT_FALSE(restart->isClearTile) << "ignored while the run plays";

  game->isPlaying = false;
  Tap(Centre(*restart));
  EXPECT_TRUE(restart->isClearTile);
  EXPECT_FLOAT_EQ(Alpha(*restart), Tile::kTouchedAlpha);
  EXPECT_TRUE(game->isPlaying);
}

TEST_F(Tiles, StartAndRestartTilesAreNeverMissed) {
  Lay({Key("E0", 3)});
  StartFrozen();
  board->GenerateReStartTile();
  for (Tile* tile : board->createdTile) {
    if (tile->type == TileType::Start || tile->type == TileType::ReStart) tile->MissTile();
  }
  EXPECT_TRUE(game->isPlaying);
}

TEST_F(Tiles, AMissedTileBlinksFourTimesAndEndsVisible) {
  Lay({Key("E0", 3), Key("E0", 4)});
  StartFrozen();
  Tile* tile = TileAt(3, TileType::Normal);
  tile->MissTile();
  EXPECT_FALSE(game->isPlaying);
  int blinks = 0;
  float previous = Alpha(*tile);
  int firstDark = -1;
  for (int frame = 1; frame <= 100; ++frame) {
    Step();
    const float alpha = Alpha(*tile);
    // A blink is counted on the frame the tile goes from fully shown to fully hidden, so staying
    // dark for several frames counts once.
    if (previous == 1.f && alpha == 0.f) {
      ++blinks;
      if (firstDark < 0) firstDark = frame;
    }
    previous = alpha;
  }
  EXPECT_EQ(blinks, 4);
  // Ten frames of 0.02 s make the 0.2 s, with one frame of slack.
  EXPECT_NEAR(firstDark, 10, 1) << "the first blink comes after 0.2 s";
  EXPECT_FLOAT_EQ(Alpha(*tile), 1.f);
}

TEST_F(Tiles, AMissedTileIsCoveredByTheFailMarker) {
  // A wide tile three rows long shows that the marker takes the tile's size, not a fixed one
  // column by one row.
  Lay({Key("F0", 3, 3), Key("E0", 6)});
  StartFrozen();
  Tile* wideHold = TileAt(3, TileType::LongBig);
  ASSERT_NE(wideHold, nullptr);
  wideHold->MissTile();
  engine::GameObject* marker = board->gameObject().Find(BoardTemplates::kTileFail);
  ASSERT_NE(marker, nullptr) << "a miss is marked as a wrong touch is";
  EXPECT_TRUE(marker->activeInHierarchy());
  const engine::Rect covered = marker->transform().worldRect(), tile = wideHold->transform().worldRect();
  EXPECT_FLOAT_EQ(covered.x, tile.x);
  EXPECT_FLOAT_EQ(covered.y, tile.y);
  EXPECT_FLOAT_EQ(covered.width, tile.width);
  EXPECT_FLOAT_EQ(covered.height, tile.height);
  EXPECT_GT(marker->GetSiblingIndex(), wideHold->gameObject().GetSiblingIndex()) << "drawn over the tile";
}

TEST_F(Tiles, TheFailMarkerBlinksAndEndsTransparent) {
  Lay({Key("E0", 3)});
  StartFrozen();
  // A tap beside the tile in its own row is a wrong touch, which is what brings up the marker
  // here.
  const int col = FreeColumn(3);
  Tap(Centre(col, 3));
  engine::GameObject* marker = board->gameObject().Find(BoardTemplates::kTileFail);
  ASSERT_NE(marker, nullptr);
  auto* image = marker->GetComponent<engine::Image>();
  const engine::Color shownColor = image->color;
  EXPECT_GT(shownColor.a, 0.f);
  int hidden = 0;
  bool wasShown = true;
  for (int frame = 0; frame < 100; ++frame) {
    Step();
    const bool isShown = image->color.a > 0.f;
    if (isShown) {
      // Visible frames have the full colour: the marker switches on and off and does not fade.
      EXPECT_EQ(image->color, shownColor);
    }
    hidden += wasShown && !isShown;
    wasShown = isShown;
  }
  EXPECT_EQ(hidden, 4);
  EXPECT_EQ(image->color, (engine::Color{1.f, 1.f, 1.f, 0.f}));
}

}  // namespace
}  // namespace emberglen
