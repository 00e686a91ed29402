/*
 * Checks what the back key and the pause popup's lobby button do to a classic run. The fixture
 * starts a run on a still board; the tests press the key through Back and look at the top popup,
 * the restart tiles and the run's state. Pausing stops the run, and closing the popup with the key
 * leaves it stopped, waiting on a restart tile.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/ApplicationManager.h"
#include "frame/SceneControlManager.h"
#include "lobby/SceneLobby.h"
#include "tests/game/classic/RunPopupFixture.h"
#include "tests/support/game/ProgressListeners.h"

namespace emberglen::testing {
namespace {

// A run under way on a frozen board, with the application's back key and the pause texts in place.
class RunPause : public RunPopupFixture {
 protected:
  void SetUp() override {
    RunPopupFixture::SetUp();
    // Called for its side effect: the instance has to exist for the back key to be handled.
    ApplicationManager::Instance();
    SceneLobby::Register();
    auto& texts = LocalizingStringManager::Instance()->dicStringByKey;
    texts["Popup_Pause_Title"] = "Paused";
    texts["Popup_Pause_Resume"] = "Resume";
    texts["Popup_Pause_Lobby"] = "Lobby";
    Lay({Key("E0", 4), Key("C0", 6), Key("D0", 8), Key("F0", 10)});
    StartFrozen();
  }

  void Back() {
    // One frame sees the key go down and the next sees it up, so two calls in a row are two
    // separate presses.
    PressKey(engine::KeyCode::Escape);
    Step();
    ReleaseKey(engine::KeyCode::Escape);
    Step();
  }

  int RestartTiles() const {
    int count = 0;
    for (const Tile* tile : board->createdTile) count += tile->type == TileType::ReStart;
    return count;
  }
};

TEST_F(RunPause, TheKeyClosesThePopupAndOpensItAgainOverTheSameRestartTile) {
  Back();
  ASSERT_EQ(TopType(), PopupType::PopupPause);
  EXPECT_EQ(TextOf(Top(), "Card/Title"), "Paused");
  Step(20);
  Back();
  EXPECT_EQ(TopType(), PopupType::PopupNone) << "the key on the popup resumes";
  EXPECT_FALSE(game->isPlaying);
  Back();
  EXPECT_EQ(TopType(), PopupType::PopupPause) << "a run waiting on its restart tile pauses again";
  // The second pause reuses the tile the first one left instead of adding another.
  EXPECT_EQ(RestartTiles(), 1);
}

TEST_F(RunPause, LobbyEndsTheRunUnfinishedAndLeaves) {
  StartProgressListeners();
  Back();
  TapTop("Card/LobbyButton");
  EXPECT_EQ(TopType(), PopupType::PopupNone);
  EXPECT_TRUE(SceneControlManager::Instance()->isSwitching());
  EXPECT_EQ(SceneControlManager::currentSceneType, SceneType::Lobby);
  std::ifstream sink(dataDir() / "data" / "analytics.jsonl");
  std::string endState;
  for (std::string line; std::getline(sink, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    // A later GAME_ENDED overwrites an earlier one; with none the string stays empty and the check
    // below fails.
    if (event["event"] == "GAME_ENDED") endState = event["parameters"]["END_STATE"];
  }
  EXPECT_EQ(endState, "ETC") << "reported as a run quit before its end";
}

TEST_F(RunPause, TheKeyDoesNothingWhileAMissPlaysOut) {
  // The fast scroll carries the lowest tile past untouched; the key is then pressed as soon as the
  // run stops, before the offer has opened.
  Scroll(600.f);
  ASSERT_TRUE(StepUntil([&] { return !game->isPlaying; }, 200)) << "the lowest tile goes by untouched";
  Back();
  EXPECT_EQ(TopType(), PopupType::PopupNone);
  EXPECT_EQ(RestartTiles(), 0);
  EXPECT_TRUE(StepUntil([] { return TopType() == PopupType::PopupGameOver; }, 400)) << "the continue offer comes";
}

}  // namespace
}  // namespace emberglen::testing
