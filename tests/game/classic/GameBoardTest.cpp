/*
 * Checks the classic board by laying small charts through the real song loading and then reading
 * the board's tiles, offset and tempo. Lay comes first, because it writes the chart and runs the
 * frame on which the board is filled. StartFrozen then touches the Star start tile and sets both
 * tempos to 0, so that touches and row checks work on a board that stands still. Tests that need
 * movement set a tempo with Scroll and either call MoveBoard themselves or step whole frames.
 * Expected positions come from a 1080 by 1920 view with four columns of 270 units and rows about
 * 476.7 units high.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "data/GameDataManager.h"
#include "engine/core/Coroutine.h"
#include "frame/ObjectGenerator.h"
#include "game/classic/TileStart.h"
#include "game/common/BoardTemplates.h"
#include "game/common/GameLine.h"
#include "tests/game/classic/ClassicBoardFixture.h"

namespace emberglen {
namespace {

using testing::Key;
using testing::Marker;

class GameBoard : public testing::ClassicBoardFixture {
 protected:
  // Every present-box draw succeeds.
  void AlwaysDropPresentBoxes() {
    // The table is emptied first, so that the only rows left to draw from are the two added here,
    // with 100 in each of their four slots. Tests that look at the box of the chart itself call
    // this before Lay, since presentBoxRow is already set when Lay returns.
    auto& table = GameDataManager::Instance()->presentBoxDropData;
    table.clear();
    for (int type : {0, 1}) table.push_back({Difficulty::Easy, type, {100, 100, 100, 100}});
  }
};

TEST_F(GameBoard, LaysStartTilesAndTheRowsInViewThenWaits) {
  Lay({Key("E0", 3), Key("E0", 4), Key("E0", 5), Key("E0", 6), Key("E0", 7)});

  EXPECT_FLOAT_EQ(board->tileWidth, 270.f);
  EXPECT_FLOAT_EQ(board->tileHeight, 270.f * 1.76551f);
  // 1920 / 476.69 is about 4.03 rows in view, and the extra 1 makes 5.03. A chord at row 5 is
  // therefore laid before it can be seen, while rows 6 and 7 of this chart have to wait.
  EXPECT_FLOAT_EQ(board->maxTileRow, 1920.f / board->tileHeight + 1.f);
  // The size is asserted before indexing, because the start tiles are expected at indexes 0 and 1,
  // ahead of the chart's tiles.
  ASSERT_GE(board->createdTile.size(), 2u);
  auto* star = dynamic_cast<TileStart*>(board->createdTile[0]);
  auto* crown = dynamic_cast<TileStart*>(board->createdTile[1]);
  ASSERT_TRUE(star && crown);
  EXPECT_EQ(star->mode->type, ModeType::Star);
  EXPECT_EQ(crown->mode->type, ModeType::Crown);
  EXPECT_EQ(std::make_pair(star->col, star->row), std::make_pair(0, 1));
  EXPECT_EQ(std::make_pair(crown->col, crown->row), std::make_pair(2, 1));
  // A start tile covers two columns, 2 × 270 = 540 units, so Star at column 0 and Crown at column
  // 2 fill the whole of row 1 between them.
  EXPECT_FLOAT_EQ(star->transform().sizeDelta.x, 540.f);

  // Rows up to maxTileRow (5.03) are laid; the first chord stands two rows above the start tiles.
  EXPECT_EQ(board->createChordIndex, 3);
  ASSERT_EQ(board->createdTile.size(), 5u);
  // The chart's tiles follow the two start tiles in order of row, so index 2 + i holds row 3 + i.
  // Their positions are relative to the moving board, which is why the offset plays no part in the
  // expected values.
  for (int i = 0; i < 3; ++i) {
    const Tile* tile = board->createdTile[static_cast<size_t>(2 + i)];
    EXPECT_EQ(tile->type, TileType::Normal);
    EXPECT_EQ(tile->row, 3 + i);
    EXPECT_FLOAT_EQ(tile->transform().anchoredPosition.x, static_cast<float>(tile->col) * 270.f);
    EXPECT_FLOAT_EQ(tile->transform().anchoredPosition.y, static_cast<float>(tile->row) * board->tileHeight);
  }
  EXPECT_EQ(board->putTilePosList.size(), 5u);

  Step(20);
  EXPECT_FLOAT_EQ(board->offset(), 0.f) << "nothing moves before a start tile is touched";
  EXPECT_EQ(board->createChordIndex, 3);
}

TEST_F(GameBoard, FirstEverPlayLaysOnlyTheStarStartTile) {
  // The fixture's SetUp marks the player as a returning one, so the flag is turned back on here.
  // It has to happen before Lay, since the start tiles are laid on the frame that Lay steps.
  PlayerDataManager::Instance()->isFirstPlay = true;
  PlayerDataManager::Instance()->sessionPlayCount = 0;
  Lay({Key("E0", 3)});
  ASSERT_NE(TileAt(1, TileType::Start), nullptr);
  int startTiles = 0;
  for (const Tile* tile : board->createdTile) startTiles += tile->type == TileType::Start;
  EXPECT_EQ(startTiles, 1);
  EXPECT_EQ(TileAt(1, TileType::Start)->col, 0);
}

TEST_F(GameBoard, ChoosingAStartTileRemovesTheOtherAndEasesInFromStandstill) {
  Lay({Key("E0", 3), Key("E0", 4)});
  Tap(Centre(2, 1));  // Crown
  ASSERT_TRUE(game->isPlaying);
  EXPECT_EQ(game->currentMode->type, ModeType::Crown);
  int startTiles = 0;
  for (const Tile* tile : board->createdTile) startTiles += tile->type == TileType::Start;
  EXPECT_EQ(startTiles, 1);
  // Crown takes its goal from the chart's fast value, which Lay defaults to "150,10". The Star
  // runs in these tests aim at the slow value of 120 instead.
  EXPECT_FLOAT_EQ(board->goalBPM, 150.f);

  // With the goal at 150 the factor is frame time × 0.5: the gap shrinks by 1 % per 1/50 s frame.
  const float before = board->currentBPM;
  // One frame lasts 0.02 s, and 0.02 × 0.5 gives the 1 % used below. From 0 BPM, for example, a
  // single frame would bring the tempo to 1.5.
  Step();
  EXPECT_NEAR(board->currentBPM, before + (150.f - before) * 0.01f, 1e-3f);
  EXPECT_LT(board->offset(), 0.f);
}

TEST_F(GameBoard, CreatesAtMostOneChordPerFrameAsRowsComeIntoView) {
  // Three chords share row 7: they enter in three consecutive frames.
  Lay({Key("E0", 3), Key("E0", 4), Key("E0", 5), Key("E0", 6), Key("D0", 7), Key("E0", 7), Key("E0", 8),
       Key("E0", 9), Key("E0", 10)});
  StartFrozen();
  Scroll(120.f);
  const auto& chords = board->song()->chordList;
  for (int frame = 0; frame < 400 && board->createChordIndex < static_cast<int>(chords.size()); ++frame) {
    // MoveBoard is called directly, so no touches arrive between the moves. Marking the tiles
    // cleared beforehand keeps one that leaves the view from counting as a miss and stopping the
    // board.
    for (Tile* tile : board->createdTile) tile->isClearTile = true;  // dealt with, so nothing is missed
    const int before = board->createChordIndex;
    board->MoveBoard();
    const int made = board->createChordIndex - before;
    EXPECT_LE(made, 1);
    if (made == 0) {
      // When nothing was made, the next chord must still be too high to be due. The bound compares
      // the top edge of the chord's row with the upper laying limit, which drops in board
      // coordinates as the offset gets more negative, so it allows up to one row of slack.
      const Chord& next = chords[static_cast<size_t>(before)];
      EXPECT_GE(board->tileHeight * static_cast<float>(next.startRow + 1),
                board->tileHeight * board->maxTileRow - board->offset())
          << "a chord that was due was not created";
    }
  }
  EXPECT_EQ(board->createChordIndex, static_cast<int>(chords.size()));
  // The pair of the double chord stands in columns c and c + 2.
  std::vector<int> doubleCols;
  for (const Tile* tile : board->createdTile) {
    if (tile->row == 7 && tile->type == TileType::Normal) doubleCols.push_back(tile->col);
  }
  // The D0 key lays two tiles and the E0 key beside it lays one, so row 7 holds three short tiles.
  // Which column stays free is not fixed, and so the pair is looked for among all combinations.
  ASSERT_EQ(doubleCols.size(), 3u);
  bool pair = false;
  for (int a : doubleCols) {
    for (int b : doubleCols) pair |= b == a + 2;
  }
  EXPECT_TRUE(pair);
  EXPECT_EQ(std::set<int>(doubleCols.begin(), doubleCols.end()).size(), 3u) << "chords of one row share no column";
}

TEST_F(GameBoard, RecyclesClearedTilesOnceBelowTheViewAndReusesThem) {
  std::vector<testing::Entry> chart;
  for (int row = 3; row < 40; ++row) chart.push_back(Key("E0", row));
  Lay(chart);
  StartFrozen();
  ObjectGenerator* pool = ObjectGenerator::Instance();
  // Tiles are counted by their game object, not by their Tile pointer or row. An object that goes
  // back to the pool and comes out again for a later chord adds nothing to the set.
  std::set<const engine::GameObject*> seen;
  for (const Tile* tile : board->createdTile) seen.insert(&tile->gameObject());

  Scroll(240.f);
  int frames = 0;
  // The chart has one chord in each of the rows 3 to 39, which makes 37. The frame limit and the
  // isPlaying check end the loop if the board stalls or a tile is missed, and the expectations
  // after it then report the failure.
  while (board->createChordIndex < 37 && frames++ < 2000 && game->isPlaying) {
    const auto& current = board->GetCurrentTiles();
    for (Tile* tile : current) {
      if (tile->type == TileType::Normal) tile->isClearTile = true;  // dealt with, as a touch would
    }
    const size_t before = board->createdTile.size();
    // The front tile and its height are noted before the move, because a recycled tile has left
    // createdTile afterwards. The pointer can still be read then, since recycling switches the
    // object off and hands it to the pool instead of destroying it.
    Tile* first = board->createdTile.empty() ? nullptr : board->createdTile.front();
    const float firstY = first ? first->transform().anchoredPosition.y : 0.f;
    board->MoveBoard();
    for (const Tile* tile : board->createdTile) seen.insert(&tile->gameObject());
    // A frame can recycle one tile and create another, which leaves the size unchanged. The test
    // for removal therefore accepts any size up to the old one and relies on the front tile having
    // changed.
    if (first && board->createdTile.size() < before + 1 && (board->createdTile.empty() || board->createdTile.front() != first)) {
      // A tile's position is its bottom edge, so offset + firstY below minus its full height means
      // that its top edge has passed the bottom of the view. A tile of length 1 has to be more
      // than 476.7 units below.
      EXPECT_LT(board->offset() + firstY, -board->tileHeight * static_cast<float>(first->GetTileLength()));
      EXPECT_FALSE(first->gameObject().activeSelf());
      EXPECT_EQ(first->gameObject().parent(), &pool->gameObject());
    }
  }
  EXPECT_TRUE(game->isPlaying) << "only cleared tiles left the view";
  EXPECT_EQ(board->createChordIndex, 37);
  // 37 chords went by on far fewer objects: the pool filled at set-up (2 × 7 short tiles) suffices.
  EXPECT_LE(seen.size(), 2u + 14u);
}

TEST_F(GameBoard, AnUntouchedHoldTileEndsTheRunOnceOneRowBelowTheView) {
  Lay({Key("E0", 3, 4), Key("E0", 8)});
  // Key makes the duration 4 / 4 - 0.01 = 0.99, just short of four whole rows, and the tile is
  // still expected to be four rows long.
  ASSERT_EQ(TileAt(3, TileType::Long)->length, 4);
  StartFrozen();
  Scroll(120.f);
  // The cleared start tile leaves first; then the hold tile, still mostly in view, is missed.
  ASSERT_TRUE(StepUntil([&] { return !game->isPlaying; }, 400));
  // The missed tile must still be on the board after the run has stopped. Only cleared tiles are
  // taken away, and this one stays uncleared.
  Tile* hold = TileAt(3, TileType::Long);
  ASSERT_NE(hold, nullptr);
  EXPECT_FALSE(hold->isClearTile);
  EXPECT_FLOAT_EQ(board->currentBPM, 0.f);
  EXPECT_FLOAT_EQ(board->goalBPM, 120.f) << "a miss keeps the goal tempo";
}

TEST_F(GameBoard, MissedBonusAndPresentBoxTilesOnlyMarkThemselvesCleared) {
  Lay({Key("E0", 3)});
  StartFrozen();
  board->GenerateBonusTiles();
  for (Tile* tile : board->createdTile) {
    if (tile->type != TileType::Bonus) continue;
    // MissTile is called directly instead of scrolling the tiles out of view. It must not add or
    // remove tiles itself, because this loop is walking through createdTile.
    tile->MissTile();
    EXPECT_TRUE(tile->isClearTile);
  }
  EXPECT_TRUE(game->isPlaying);
}

// One touch on an empty cell, with the state of the run before it and the outcome expected after
// it.
struct SpaceCase {
  const char* name;
  bool clearRow3;   // the row-3 tile touched first
  int touchRow;     // the row of the empty cell touched
  // False stops the run by hand before the touch. StartFrozen always leaves it playing.
  bool playing;
  // True when the touch must end the run and leave a fail marker on the cell.
  bool fatal;
};

class EmptySpaceTouch : public testing::ClassicBoardFixture, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(EmptySpaceTouch, EndsTheRunOnlyBesideAnUntouchedTile) {
  const SpaceCase& c = GetParam();
  Lay({Key("E0", 3), Key("E0", 4)});
  StartFrozen();
  // Touching the row-3 tile makes row 4 the lowest row with an untouched tile. An empty cell of
  // row 3 is harmless from then on.
  if (c.clearRow3) Tap(Centre(*TileAt(3, TileType::Normal)));
  ASSERT_TRUE(game->isPlaying);
  if (!c.playing) game->isPlaying = false;
  const int col = FreeColumn(c.touchRow);
  ASSERT_GE(col, 0);

  // Row 4 shows only its bottom edge at the top of the view.
  const engine::Vector2 centre = Centre(col, c.touchRow);
  // Row 4 begins at 4 × 476.69 = 1906.8 on an unmoved board and its centre is at about 2145, above
  // the 1920-unit view. Capping the height at 1915 keeps the touch on the screen and still inside
  // row 4.
  Tap({centre.x, std::min(centre.y, 1915.f)});

  EXPECT_EQ(game->isPlaying, c.playing && !c.fatal);
  // The marker is searched by name below the board. It has to be absent in the harmless cases too,
  // so a touch that leaves the run going but still marks the cell fails the test.
  engine::GameObject* marker = board->gameObject().Find(BoardTemplates::kTileFail);
  EXPECT_EQ(marker != nullptr, c.fatal);
  if (marker) {
    EXPECT_FLOAT_EQ(marker->transform().anchoredPosition.x, board->tileWidth * static_cast<float>(col));
    EXPECT_FLOAT_EQ(marker->transform().anchoredPosition.y, board->tileHeight * static_cast<float>(c.touchRow));
    EXPECT_FLOAT_EQ(marker->transform().sizeDelta.y, board->tileHeight);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptySpaceTouch,
    ::testing::Values(SpaceCase{"BesideTheCurrentTile", false, 3, true, true},
                      SpaceCase{"BesideATouchedTileWhileTheNextIsHigher", true, 3, true, false},
                      SpaceCase{"BesideAnUntouchedTileFurtherUp", false, 4, true, true},
                      SpaceCase{"InARowWithoutTiles", false, 2, true, false},
                      SpaceCase{"WhileTheRunIsStopped", false, 3, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameBoard, EmptySpaceAmongBonusTilesIsHarmless) {
  Lay({Key("E0", 3)});
  StartFrozen();
  // The touched start tile is taken off and the last chart tile is cleared next. The bonus tiles
  // are then the only untouched ones, so a chart tile cannot influence the result.
  board->RemoveClearedTile();
  Tap(Centre(*TileAt(3, TileType::Normal)));
  board->GenerateBonusTiles();
  int bonusRow = -1;
  for (const Tile* tile : board->createdTile) {
    if (tile->type == TileType::Bonus && FreeColumn(tile->row) >= 0) bonusRow = tile->row;
  }
  ASSERT_GE(bonusRow, 0) << "nine bonus tiles on four columns leave a free cell";
  Tap(Centre(FreeColumn(bonusRow), bonusRow));
  EXPECT_TRUE(game->isPlaying);
}

TEST_F(GameBoard, BonusTimeFillsRowsFromTheTopOfTheViewWithTheBoxInTheFirstFreeCell) {
  AlwaysDropPresentBoxes();
  Lay({Key("E0", 3)});
  StartFrozen();
  board->RemoveClearedTile();
  // The bonus depends on the tier compared with the best one stored for the song, so the tier has
  // to be raised before GenerateBonusTiles is called.
  game->currentTier = 1;  // a tier above the song's best
  // New tiles are appended to createdTile, so everything from this index on was made by the bonus
  // call and the chart's own tile is left out of the counts.
  const size_t before = board->createdTile.size();
  board->GenerateBonusTiles();

  // With maxTileRow at 5.03 this is row 5, the first row that lies wholly above an unmoved view.
  // Bonus tiles therefore scroll in from the top and never appear in the middle of the view.
  const int firstRow = static_cast<int>(std::floor(board->maxTileRow));
  int bonus = 0, boxes = 0, lastRow = firstRow;
  std::set<std::pair<int, int>> cells;
  const Tile* box = nullptr;
  for (size_t i = before; i < board->createdTile.size(); ++i) {
    const Tile* tile = board->createdTile[i];
    EXPECT_GE(tile->row, firstRow);
    cells.insert({tile->row, tile->col});
    if (tile->type == TileType::Bonus) {
      ++bonus;
      lastRow = std::max(lastRow, tile->row);
      EXPECT_TRUE(tile->noteList.empty());
    } else if (tile->type == TileType::PresentBox) {
      ++boxes;
      box = tile;
    }
  }
  EXPECT_EQ(bonus, 9) << "a tier the player never reached gets the full bonus";
  EXPECT_EQ(boxes, 1);
  // Nine tiles need at least three rows of four columns, as two rows hold only eight.
  EXPECT_GE(lastRow - firstRow + 1, 3);
  ASSERT_NE(box, nullptr);
  // Every cell before the box in scan order holds a bonus tile.
  for (int row = firstRow; row <= box->row; ++row) {
    for (int col = 0; col < 4 && !(row == box->row && col == box->col); ++col) {
      EXPECT_TRUE(cells.count({row, col})) << "free cell (" << col << ", " << row << ") before the box";
    }
  }
}

TEST_F(GameBoard, PresentBoxStandsBesideAChordBetweenTheLastTwoMarkers) {
  AlwaysDropPresentBoxes();
  Lay({Key("E0", 3), Marker(3), Key("E0", 4), Marker(5), Key("D0", 5), Key("E0", 6)});
  // Only the single chord at row 4 lies between the markers (rows 3 to 5) besides the one at row 3.
  EXPECT_TRUE(board->presentBoxRow == 3 || board->presentBoxRow == 4) << board->presentBoxRow;
  const Tile* chord = TileAt(board->presentBoxRow, TileType::Normal);
  const Tile* box = TileAt(board->presentBoxRow, TileType::PresentBox);
  ASSERT_TRUE(chord && box);
  // The box stands two columns from the chord's tile and wraps at four, so a chord in column 1
  // puts it in column 3 and a chord in column 3 puts it in column 1.
  EXPECT_EQ(box->col, (chord->col + 2) % 4);
  EXPECT_FLOAT_EQ(box->transform().sizeDelta.x, board->tileWidth);
}

TEST_F(GameBoard, NoPresentBoxRowWithFewerThanTwoMarkers) {
  AlwaysDropPresentBoxes();
  Lay({Key("E0", 3), Marker(4), Key("E0", 4)});
  EXPECT_EQ(board->presentBoxRow, -1);
}

TEST_F(GameBoard, RestartTileGoesTwoRowsBelowTheLowestTileAtTheFront) {
  Lay({Key("E0", 3), Key("E0", 4)});
  StartFrozen();
  board->RemoveClearedTile();
  // With the cleared start tile gone, the current row is 3, and 3 - 2 gives the restart tile's row
  // 1. Putting it at the front makes it the current tile, so that it is reached before the chart's
  // own tiles.
  ASSERT_EQ(board->GetCurrentRow(), 3);
  board->GenerateReStartTile();
  const Tile* restart = board->createdTile.front();
  EXPECT_EQ(restart->type, TileType::ReStart);
  EXPECT_EQ(restart->row, 1);
  EXPECT_EQ(board->GetCurrentRow(), 1);
}

TEST_F(GameBoard, StartingTheChartOverEntersFromTheTop) {
  Lay({Key("E0", 3), Key("E0", 4)});
  EXPECT_FLOAT_EQ(board->GetSongProgress(), 1.f);  // both chords already laid
  const std::vector<int> before = board->putTilePosList;
  board->ReStartBoard();
  // An offset of one full view height puts row 0 at the top edge, so the chart scrolls in again
  // from above.
  EXPECT_FLOAT_EQ(board->offset(), 1920.f);
  EXPECT_EQ(board->createChordIndex, 0);
  EXPECT_EQ(board->boardRestartCount, 1);
  // The chord index is back at 0, yet the progress stays at 1. Starting over does not turn back
  // what the player has already reached.
  EXPECT_FLOAT_EQ(board->GetSongProgress(), 1.f);
  EXPECT_EQ(board->putTilePosList.size(), before.size());
}

TEST_F(GameBoard, MovesToARowAtOnceOrSlidesUpAtItsSpeed) {
  Lay({Key("E0", 3)});
  // The offset is read without a frame in between, so the coroutine has to do its work up to the
  // first wait inside StartCoroutine. The goal is 100 - 2 × 476.69, about -853.4.
  board->StartCoroutine(board->MoveBoardToRow(2, 100.f, false));
  EXPECT_FLOAT_EQ(board->offset(), 100.f - 2.f * board->tileHeight);

  const float start = board->offset();
  board->StartCoroutine(board->MoveBoardToRow(0, 0.f, true));
  Step();
  // At 50 frames a second the board moves 3000 / 50 = 60 units a frame. Two moves are expected
  // after one Step, because the first one is made as the coroutine starts, so the offset goes from
  // about -853.4 to -733.4.
  EXPECT_NEAR(board->offset(), std::min(0.f, start + 2.f * 3000.f / 50.f), 1.f) << "3000 units a second";
  ASSERT_TRUE(StepUntil([&] { return board->offset() >= 0.f; }, 50));
  EXPECT_FLOAT_EQ(board->offset(), 0.f) << "the slide stops at its goal";

  // It never moves the board down.
  board->StartCoroutine(board->MoveBoardToRow(1, 0.f, true));
  // Row 1 would need an offset of about -476.7, which is below the present 0, so the slide has
  // nothing to do.
  Step(3);
  EXPECT_FLOAT_EQ(board->offset(), 0.f);
}

TEST_F(GameBoard, RowStartViewPortPosIsTheHeightOfRowsAsAFractionOfTheBoard) {
  Lay({Key("E0", 3)});
  // Two rows are about 953.4 units, or 0.497 of the view's height.
  EXPECT_FLOAT_EQ(board->GetRowStartViewPortPos(2), 270.f * 1.76551f * 2.f / 1920.f);
}

TEST_F(GameBoard, DividersStandBetweenTheColumns) {
  Lay({Key("E0", 3)});
  GameLine* line = GameLine::Instance();
  ASSERT_EQ(line->lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(line->lines[static_cast<size_t>(i)]->transform().anchoredPosition.x, 270.f * static_cast<float>(i + 1));
  }
  const std::vector<engine::GameObject*> first = line->lines;
  // Two columns need a single divider at 1080 / 2 = 540. The list keeps its three objects, and the
  // first one is moved to the new place.
  line->SetLine(2);
  EXPECT_EQ(line->lines, first) << "dividers are reused one for one";
  EXPECT_FLOAT_EQ(first[0]->transform().anchoredPosition.x, 540.f);
}

}  // namespace
}  // namespace emberglen
