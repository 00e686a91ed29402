/*
 * Tests the shared board core on its own, with the smallest run host that can drive it. SetUp
 * builds a canvas, a board with its tile templates, the host and a bot, then loads a real chart.
 * The bot touches the start tile, the host is told and sets its playing flag, and from then on it
 * scrolls the board each frame until a miss or the end of the chart clears the flag. The checks
 * compare what the host was told with totals worked out from the chart itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/common/AutoPlayer.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardRunHost.h"
#include "game/common/BoardTemplates.h"
#include "game/common/HoldTile.h"
#include "game/common/RestartTile.h"
#include "game/common/ShortTile.h"
#include "game/common/StartTile.h"
#include "game/common/WideHoldTile.h"
#include "game/common/WideTile.h"
#include "song/Song.h"
#include "song/SongParser.h"
#include "song/SongPlayManager.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

// All a mode needs besides its differences: a run host. This one scrolls the board while playing,
// counts points and rows, and stops at a miss.
class StandInRun : public engine::Behaviour, public BoardRunHost {
 public:
  BoardCore* board = nullptr;
  float bpm = 0.f;
  // Gates the scrolling: Update moves the board only while this is true, so clearing it is enough
  // to hold the run.
  bool playing = false;
  int score = 0;
  // Kept in the order reported and with repeats, so a row passed twice shows up as an extra entry.
  std::vector<int> passedRows;
  std::optional<int> missedRow;

  bool IsPlaying() const override { return playing; }
  void ShortTileCleared() override { ++score; }
  void HoldEnded(int points, int) override { score += points; }
  void TierRowPassed(int passedRow) override { passedRows.push_back(passedRow); }
  void GameOver(int gameOverRow) override { playing = false, missedRow = gameOverRow; }
  void StartTouched(const std::optional<GameMode>&) override { playing = true, board->SetGoalBPM(bpm); }
  void ResumeTouched() override { playing = true; }

 protected:
  void Update() override {
    if (playing) board->MoveBoard();
  }
};

// The core with nothing added but the end of the chart.
class StandInBoard : public BoardCore {
 public:
  int chartEnds = 0;

 protected:
  void OnChartEnd() override {
    ++chartEnds;
    // The cast holds only because SetUp gives this board a StandInRun as its host.
    static_cast<StandInRun*>(runHost())->playing = false;
  }
};

// Board, host, bot and chart, wired together but not yet started: playing stays false until the
// bot reaches the start tile.
class BoardFromTheCore : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BoardTemplates::RegisterShared();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    board = BoardTemplates::CreateBoard<StandInBoard>(canvas);
    BoardTemplates::RegisterTile<ShortTile>(board->tileNormalPrefab, BoardTemplates::BuildShort);
    BoardTemplates::RegisterTile<WideTile>(board->tileNormalBigPrefab, BoardTemplates::BuildWide);
    BoardTemplates::RegisterTile<HoldTile>(board->tileLongPrefab, BoardTemplates::BuildHold);
    // Both hold kinds share one builder; they differ in the tile component and in the template
    // name they are registered under.
    BoardTemplates::RegisterTile<WideHoldTile>(board->tileLongBigPrefab, BoardTemplates::BuildHold);
    BoardTemplates::RegisterTile<StartTile>(board->tileStartPrefab, BoardTemplates::BuildStart);
    BoardTemplates::RegisterTile<RestartTile>(board->tileReStartPrefab, BoardTemplates::BuildRestart);
    run = engine::GameObject::Create("Run")->AddComponent<StandInRun>();
    run->board = board;
    bot = engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();

    // A shipped chart with every kind of tile: single and paired short and hold tiles, wide ones.
    song = SongParser::ParseChartFile(std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON/london_bridge.json");
    // A fatal failure here also keeps the test body from running, so the tests may use the song
    // without checking it.
    ASSERT_NE(song, nullptr);
    run->bpm = static_cast<float>(song->modeList.begin()->second.bpm);
    Step();
    board->SetRunHost(run);
    board->SetBoardData(*song, 4);
  }

  // The points a clean run earns: one per short tile, a hold's length when held to its end.
  int FullScore() const {
    int points = 0;
    for (const Chord& chord : song->chordList) {
      switch (chord.tileGenerateType) {
        case TileGenerateType::Normal_Double: points += 2; break;
        case TileGenerateType::Long: case TileGenerateType::Long_Big: points += chord.length; break;
        // Both holds of a pair count in full: a pair of length 3 is worth 6 points, a single hold
        // of that length 3.
        case TileGenerateType::Long_Double: points += 2 * chord.length; break;
        default: points += 1; break;
      }
    }
    return points;
  }

  // Chords that start on the same row collapse into one entry, matching a host that hears of a row
  // once.
  std::set<int> ChordRows() const {
    std::set<int> rows;
    for (const Chord& chord : song->chordList) rows.insert(chord.startRow);
    return rows;
  }

  StandInBoard* board = nullptr;
  StandInRun* run = nullptr;
  AutoPlayer* bot = nullptr;
  std::shared_ptr<const Song> song;
};

TEST_F(BoardFromTheCore, TheBotPlaysAWholeChartForAStandInRun) {
  EXPECT_EQ(BoardCore::Current(), board) << "the tools find the board through the core";
  ASSERT_TRUE(StepUntil([&] { return run->playing; }, 10)) << "the start tile starts the run";
  // A miss ends the wait too, so a failed run is reported at once instead of after 20000 frames.
  ASSERT_TRUE(StepUntil([&] { return board->chartEnds > 0 || run->missedRow; }, 20000));
  EXPECT_FALSE(run->missedRow.has_value());
  EXPECT_EQ(board->chartEnds, 1);
  EXPECT_EQ(run->score, FullScore());
  // Turning the reports into a set hides repeats, which is why the next check compares the plain
  // counts as well.
  EXPECT_EQ(std::set<int>(run->passedRows.begin(), run->passedRows.end()), ChordRows());
  EXPECT_EQ(run->passedRows.size(), ChordRows().size()) << "each row is reported once";
}

TEST_F(BoardFromTheCore, AMissStopsTheRunAndTheRestartTileResumesIt) {
  const int missRow = song->chordList[20].startRow;
  bot->missAtRow = missRow;
  ASSERT_TRUE(StepUntil([&] { return run->missedRow.has_value(); }, 20000));
  EXPECT_EQ(*run->missedRow, missRow);

  // What a continue does: the cleared tiles go, a restart tile below the failed row.
  board->RemoveClearedTile();
  const int row = board->GetCurrentRow();
  board->GenerateReStartTile();
  board->StartCoroutine(board->MoveBoardToRow(row - 3, 0.f, false));
  // Without this the bot would still carry the order to miss.
  bot->missAtRow.reset();
  ASSERT_TRUE(StepUntil([&] { return run->playing; }, 10)) << "the bot touches the restart tile";
  // The host never clears missedRow, so it still holds the first miss here. A miss on another row
  // changes the value and ends the wait; one on the same row would stop the run, and the wait
  // would time out.
  ASSERT_TRUE(StepUntil([&] { return board->chartEnds > 0 || run->missedRow != missRow; }, 20000));
  EXPECT_EQ(board->chartEnds, 1);
  EXPECT_EQ(*run->missedRow, missRow) << "no second miss after the restart";
}

TEST_F(BoardFromTheCore, AHeldRunTakesBackTheNotesOfItsLastTouchNotYetStarted) {
  testing::RegisterClips({"Piano_C5", "Piano_E5"});
  // The run must be moving as well as started, since the case is about a board that still has its
  // speed when it is held.
  ASSERT_TRUE(StepUntil([&] { return run->playing && board->CurrentBPM() > 0.f; }, 10));
  backend().headlessAudio().Clear();
  SongPlayManager::Instance()->PlayChord_InGame({{"C5", 0.f}, {"E5", 0.5f}});
  run->playing = false;  // the pause popup or a lost focus holds the run; the board keeps its speed
  // Long enough for the second note, due after half a second, to sound if it had not been taken
  // back.
  Step(100);
  EXPECT_EQ(testing::Names(sounds()), std::vector<std::string>{"Piano_C5"});
  EXPECT_TRUE(backend().headlessAudio().scheduled().empty());
}

}  // namespace
}  // namespace emberglen
