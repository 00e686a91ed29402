/*
 * Loads the real game scene on a headless screen and checks that the board keeps its shape
 * whatever the screen's. SetUp writes a generated chart and makes it the current song; Open then
 * sets the screen size, loads the scene and fills in the pointers the tests use. One test measures
 * the layout on nine fixed screens and starts a run with a touch. The other lets a bot play while
 * the screen changes shape under it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneGame.h"
#include "game/classic/Tile.h"
#include "game/common/AutoPlayer.h"
#include "game/common/BoardCore.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::Rect;
using engine::Vector2;

// Sizes in canvas units, not pixels: the column should measure 1080 across on every screen.
constexpr float kColumnWidth = 1080.f;
constexpr float kDesignHeight = 1920.f;

// Short tiles a row apart for longer than the tests play.
std::string Chart() {
  // 200 steps of 0.25 s make about 50 s of play. Each step pairs a low note, E0 and C0 in turn,
  // with a C5 at the same time.
  nlohmann::json notes = nlohmann::json::array();
  for (int i = 0; i < 200; ++i) {
    notes.push_back({{"name", i % 2 ? "C0" : "E0"}, {"time", 0.25f * static_cast<float>(i)}, {"duration", 0.1}});
    notes.push_back({{"name", "C5"}, {"time", 0.25f * static_cast<float>(i)}, {"duration", 0.1}});
  }
  return nlohmann::json{{"header", {{"name", "Shapes"}, {"slow", "120,10"}, {"fast", "150,10"}}},
                        {"tracks", {{{"notes", notes}}}}}
      .dump();
}

bool Inside(const Rect& part, const Rect& area) {
  // Half a unit absorbs rounding from the canvas scale, so an edge lying right on the border still
  // counts as inside.
  constexpr float kSlack = 0.5f;
  return part.xMin() >= area.xMin() - kSlack && part.xMax() <= area.xMax() + kSlack &&
         part.yMin() >= area.yMin() - kSlack && part.yMax() <= area.yMax() + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so rectangles that merely share an edge do not overlap.
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The game scene on a chart, on a headless screen of the test's shape.
class BoardShape : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = engine::testing::MakeTempFolder("board-shape");
    std::filesystem::create_directories(assets_ / "JSON");
    engine::testing::LinkShippedArt(assets_);
    engine::Resources::SetRoot(assets_);
    // The temporary stream closes at the end of this statement, so the chart is complete on disk
    // before a scene can read it. Its name must match songJsonName below.
    std::ofstream(assets_ / "JSON" / "shapes.json") << Chart();
    auto song = std::make_shared<SongData>();
    song->songJsonName = "shapes";
    GameDataManager::Instance()->songs[0] = song;
    GameManager::currentSong = song;
    PlayerDataManager::Instance()->isFirstPlay = false;
  }

  void TearDown() override {
    // The static song pointer would outlive the test and leak into the next one. The folder goes
    // last, once the resource root no longer points at it.
    GameManager::currentSong.reset();
    EngineFixture::TearDown();
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(assets_);
  }

  // Must come first in each test, since board, game and canvas are null until then. The screen
  // size is set before loading so that the scene is built for that shape, and the two steps let
  // its objects come up before they are looked up.
  void Open(Vector2 screen) {
    backend().SetScreenSize(screen);
    SceneGame::Register();
    engine::SceneManager::LoadScene(SceneGame::kSceneName);
    Step(2);
    board = GameBoardManager::Instance();
    game = GameManager::Instance();
    canvas = Find("Game")->GetComponent<engine::Canvas>();
  }

  Rect Column() const { return Find("Game/Column")->transform().worldRect(); }
  Rect CanvasRect() const {
    const Vector2 size = canvas->canvasSize();
    return {0.f, 0.f, size.x, size.y};
  }

  // Each tile's cell and its place on the board.
  std::map<const Tile*, std::pair<std::pair<int, int>, Vector2>> Laid() const {
    // Keyed by the tile's address, so two snapshots can be compared tile by tile.
    std::map<const Tile*, std::pair<std::pair<int, int>, Vector2>> laid;
    for (const Tile* tile : board->createdTile) {
      laid[tile] = {{tile->col, tile->row}, tile->gameObject().transform().anchoredPosition};
    }
    return laid;
  }

  std::filesystem::path assets_;
  GameBoardManager* board = nullptr;
  GameManager* game = nullptr;
  engine::Canvas* canvas = nullptr;
};

class BoardOnScreen : public BoardShape, public ::testing::WithParamInterface<Vector2> {};

std::string ScreenName(const ::testing::TestParamInfo<Vector2>& info) {
  // Test names may hold only letters, digits and underscores, hence "540x960" with whole numbers
  // and an x.
  return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
}

TEST_P(BoardOnScreen, BoardIsACentredPortraitColumnWithItsLabelsApart) {
  Open(GetParam());
  const Rect screen = CanvasRect();
  const Rect column = Column();
  EXPECT_GE(screen.height, kDesignHeight - 0.5f) << "the design's whole height is in view";
  EXPECT_NEAR(column.width, kColumnWidth, 0.01f);
  EXPECT_NEAR(column.height, screen.height, 0.01f);
  EXPECT_NEAR(column.center().x, screen.center().x, 0.01f);
  EXPECT_NEAR(board->board->worldRect().x, column.x, 0.01f);

  // Four columns share the width, which makes a tile 270 units wide; the left edge of column 3 is
  // 810 units into the board.
  EXPECT_FLOAT_EQ(board->tileWidth, kColumnWidth / 4.f);
  EXPECT_FLOAT_EQ(board->tileHeight, board->tileWidth * BoardCore::tileRatio);
  EXPECT_GE(board->maxTileRow, kDesignHeight / board->tileHeight + 1.f) << "every row of the design is laid";
  for (const Tile* tile : board->createdTile) {
    const Rect cell = tile->gameObject().transform().worldRect();
    EXPECT_NEAR(cell.x, column.x + static_cast<float>(tile->col) * board->tileWidth, 0.01f);
    // The run hasn't started, so nothing has scrolled and row 0 sits on the bottom edge.
    EXPECT_NEAR(cell.y, static_cast<float>(tile->row) * board->tileHeight, 0.01f);
    // Only start tiles must be wholly visible; the rows laid ahead may reach past the top of the
    // view.
    if (tile->type == TileType::Start) {
      EXPECT_TRUE(Inside(cell, column)) << "a start tile is cut off";
    }
  }

  const Rect score = Find("Game/Column/StateUI")->transform().worldRect();
  const Rect hint = Find("Game/Column/ExtraUI/Hint")->transform().worldRect();
  EXPECT_TRUE(Inside(score, column));
  EXPECT_TRUE(Inside(hint, column));
  EXPECT_FALSE(Overlap(score, hint)) << "the hint sits on the score";

  // A finger on the Star start tile, through the screen, starts the run.
  for (const Tile* tile : board->createdTile) {
    if (tile->type != TileType::Start || tile->col != 0) continue;
    // Pointers are injected in screen pixels while tiles are measured in canvas units. Going
    // through the conversion also checks that a touch lands on the tile the player sees. Press and
    // release get a step each, so the game handles them apart.
    const Vector2 point = canvas->CanvasToScreen(tile->gameObject().transform().worldRect().center());
    backend().InjectPointer({engine::PointerEvent::Type::Down, 1, point});
    Step();
    backend().InjectPointer({engine::PointerEvent::Type::Up, 1, point});
    Step();
  }
  EXPECT_TRUE(game->isPlaying);
}

// One portrait shape at three sizes, its landscape counterpart at three, two nearly square screens
// and one extra tall.
INSTANTIATE_TEST_SUITE_P(Screens, BoardOnScreen,
                         ::testing::Values(Vector2{540.f, 960.f}, Vector2{720.f, 1280.f}, Vector2{1080.f, 1920.f},
                                           Vector2{1280.f, 720.f}, Vector2{1920.f, 1080.f}, Vector2{900.f, 700.f},
                                           Vector2{960.f, 540.f}, Vector2{700.f, 900.f}, Vector2{720.f, 1600.f}),
                         ScreenName);

TEST_F(BoardShape, ResizingMidRunKeepsTheRunAndEveryTileInItsCell) {
  Open({540.f, 960.f});
  engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
  // The resizes have to hit a board that is moving and a bot that is scoring; if 1000 steps don't
  // get there, the rest would prove nothing.
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying && game->currentScore >= 8; }, 1000));

  for (const Vector2 shape : {Vector2{1280.f, 720.f}, Vector2{720.f, 1600.f}, Vector2{900.f, 700.f}}) {
    SCOPED_TRACE(ScreenName({shape, 0}));
    const auto before = Laid();
    const float offset = board->offset();
    backend().SetScreenSize(shape);
    Step();
    for (const auto& [tile, place] : Laid()) {
      const auto it = before.find(tile);
      // A tile laid during the step has no earlier place to compare with.
      if (it == before.end()) continue;
      EXPECT_EQ(place.first, it->second.first) << "a tile changed its cell";
      // Exact equality works because scrolling changes the board's offset, not the tiles'
      // positions on it.
      EXPECT_EQ(place.second, it->second.second) << "a tile moved on the board";
    }
    // The offset falls as the board scrolls, so even a single step has to lower it.
    EXPECT_LT(board->offset(), offset) << "the board keeps scrolling";
    EXPECT_NEAR(Column().width, kColumnWidth, 0.01f);
    const int score = game->currentScore;
    Step(100);
    EXPECT_TRUE(game->isPlaying) << "the bot plays on in the new shape";
    EXPECT_GT(game->currentScore, score);
    // Measured against the board's present height, not the design's: a taller screen needs more
    // rows, plus one beyond the top edge. The 0.01 allows for rounding.
    EXPECT_GE(board->maxTileRow, board->board->rect().height / board->tileHeight + 1.f - 0.01f)
        << "tiles are laid ahead to the top of the view as it is now";
  }
}

}  // namespace
}  // namespace emberglen
