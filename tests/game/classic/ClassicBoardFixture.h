#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/classic/ClassicTemplates.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/Tile.h"
#include "song/Song.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::testing {

// One entry of a chart's note track: a tile key ("E0", "C0", "D0", "F0"), a marker ("x-1") or a
// note name.
struct Entry {
  std::string name;
  float time = 0.f;
  float duration = 0.f;
};

// A tile key at board row `row` (chart time 0 is row 3), `rows` tall.
inline Entry Key(const char* name, int row, int rows = 1) {
  return {name, static_cast<float>(row - 3) / 4.f, static_cast<float>(rows) / 4.f - 0.01f};
}
inline Entry Marker(int row) { return {"tier-1", static_cast<float>(row - 3) / 4.f, 0.f}; }

// The classic game scene as the run uses it: the board view in a reference canvas, the run
// controller, and a chart written to a temporary assets folder so the song loads the real way.
class ClassicBoardFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::testing::LinkShippedArt(dataDir() / "assets");
    engine::Resources::SetRoot(dataDir() / "assets");
    ClassicTemplates::Register();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    board = ClassicTemplates::CreateBoard(canvas);
    game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    PlayerDataManager::Instance()->isFirstPlay = false;
  }

  void TearDown() override {
    GameManager::currentSong.reset();
    EngineFixture::TearDown();
    engine::Resources::SetRoot({});
  }

  // Writes the chart and lets the run controller lay it on its first frame.
  void Lay(const std::vector<Entry>& entries, const char* slow = "120,10", const char* fast = "150,10") {
    nlohmann::json notes = nlohmann::json::array();
    for (const Entry& e : entries) notes.push_back({{"name", e.name}, {"time", e.time}, {"duration", e.duration}});
    const nlohmann::json chart = {{"header", {{"name", "Board test"}, {"slow", slow}, {"fast", fast}}},
                                  {"tracks", nlohmann::json::array({{{"notes", notes}}})}};
    std::filesystem::create_directories(dataDir() / "assets" / "JSON");
    std::ofstream(dataDir() / "assets" / "JSON" / "board_test.json") << chart.dump();
    auto song = std::make_shared<SongData>();
    song->songJsonName = "board_test";
    GameManager::currentSong = song;
    Step();
    ASSERT_NE(board->song(), nullptr) << "the chart did not load";
  }

  // Touches the Star start tile and freezes the board, so touches land where they aim.
  void StartFrozen() {
    Tap(Centre(0, 1));
    ASSERT_TRUE(game->isPlaying);
    Freeze();
  }
  void Freeze() { board->currentBPM = board->goalBPM = 0.f; }
  void Scroll(float bpm) { board->currentBPM = board->goalBPM = bpm; }

  // Canvas position of the centre of a cell as the board stands now.
  engine::Vector2 Centre(int col, int row) const {
    return {(static_cast<float>(col) + 0.5f) * board->tileWidth,
            (static_cast<float>(row) + 0.5f) * board->tileHeight + board->offset()};
  }
  engine::Vector2 Centre(const Tile& tile) const { return Centre(tile.col, tile.row); }

  // The first tile of that row and kind on the board, or nullptr.
  Tile* TileAt(int row, TileType type) const {
    for (Tile* tile : board->createdTile) {
      if (tile->row == row && tile->type == type) return tile;
    }
    return nullptr;
  }
  // A column of `row` that no tile of the board covers.
  int FreeColumn(int row) const {
    for (int col = 0; col < board->totalLine; ++col) {
      bool taken = false;
      for (const Tile* tile : board->createdTile) {
        const int width = tile->type == TileType::NormalBig || tile->type == TileType::LongBig ||
                                  tile->type == TileType::Start ? 2 : 1;
        taken |= col >= tile->col && col < tile->col + width && row >= tile->row && row < tile->row + tile->length;
      }
      if (!taken) return col;
    }
    return -1;
  }
  static float Alpha(const Tile& tile) { return tile.canvas->alpha; }

  GameBoardManager* board = nullptr;
  GameManager* game = nullptr;
};

}  // namespace emberglen::testing
