/*
 * Plays whole classic runs in the real game scene and checks tiers, jewels, tempo, popups, pauses,
 * analytics and ads. Open writes a chart, makes its song the current one, loads the scene and
 * fetches the two managers, so it has to come before anything that uses game_ or board_.
 * TouchStartTile then starts the run in a mode, and Play touches tiles frame by frame until a
 * condition holds. What the run did is read back from the managers, the player data and the popup
 * list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/InGameStateUI.h"
#include "game/classic/SceneGame.h"
#include "game/classic/Tile.h"
#include "game/classic/TileStart.h"
#include "services/AdNetworkManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/game/MarkedChart.h"
#include "tests/support/game/ProgressListeners.h"

namespace emberglen {
namespace {

using testing::MarkedChart;

// An ad network that always has an interstitial ready.
class ReadyAdNetwork : public IAdNetwork {
 public:
  // The counter belongs to the test and is written through this pointer, so it must outlive every
  // call to ShowInterstitial.
  explicit ReadyAdNetwork(int* shown) : shown_(shown) {}
  void Init() override {}
  void ShowBannerAd() override {}
  void HideBannerAd() override {}
  // Returning true reports that an ad was shown, so the caller sees a successful interstitial each
  // time it asks.
  bool ShowInterstitial() override {
    ++*shown_;
    return true;
  }

 private:
  int* shown_;
};

// The game scene on one song, played through the real event system by touching the board's
// current tiles as they come into the lower half of the view.
class ClassicRun : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Each test gets a folder of its own, so a chart written by Open cannot be picked up by
    // another test.
    assets_ = engine::testing::MakeTempFolder("classic-run");
    std::filesystem::create_directories(assets_ / "JSON");
    engine::testing::LinkShippedArt(assets_);
    engine::Resources::SetRoot(assets_);
  }

  void TearDown() override {
    // currentSong is static and would otherwise carry this test's song over into the next one. The
    // resource root is reset before the folder is deleted, so it never points at a folder that is
    // gone.
    GameManager::currentSong.reset();
    EngineFixture::TearDown();
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(assets_);
  }

  void Open(const std::string& chart) {
    // The chart has to be on disk before the scene loads, because the song is read from this file
    // by the name given in songJsonName.
    std::ofstream(assets_ / "JSON" / "test_song.json") << chart;
    auto song = std::make_shared<SongData>();
    song->id = 0;
    song->songJsonName = "test_song";
    GameDataManager::Instance()->songs[0] = song;
    GameManager::currentSong = song;
    // A returning player, so that both start tiles are laid.
    PlayerDataManager::Instance()->isFirstPlay = false;
    // Taken before the run so that the tests can tell what it earned from what the player already
    // had.
    startJewel_ = PlayerDataManager::Instance()->GetOwnJewel();
    SceneGame::Register();
    engine::SceneManager::LoadScene(SceneGame::kSceneName);
    Step(2);  // the scene is built at the end of the first frame and starts in the second
    game_ = GameManager::Instance();
    board_ = GameBoardManager::Instance();
  }

  // The world rectangle already includes the board's movement, so the result is where a touch has
  // to land at this moment. It goes out of date with the next frame.
  static engine::Vector2 Centre(const Tile* tile) { return tile->gameObject().transform().worldRect().center(); }

  void TouchStartTile(ModeType mode) {
    for (Tile* tile : board_->GetCurrentTiles()) {
      auto* start = dynamic_cast<TileStart*>(tile);
      // Other tiles fail the cast and give null, and a start tile without a mode is passed over as
      // well. The function returns straight after the tap, since the touch removes the other start
      // tile and may change the list being walked.
      if (start && start->mode && start->mode->type == mode) {
        Tap(Centre(start));
        return;
      }
    }
    // A fatal failure leaves only this function, not the test that called it. The callers go on,
    // and their next assertion on the run fails too.
    FAIL() << "no start tile for that mode";
  }

  // Plays frames until `done` holds, touching what comes into reach unless `stopTouching` holds.
  template <typename Done, typename Skip = bool (*)()>
  bool Play(Done done, int maxFrames = 6000, Skip stopTouching = [] { return false; }) {
    // Touches made in one frame are kept here and released at the start of the next, so each press
    // lasts exactly one frame. Releasing comes before the check of done, so no finger is left down
    // when Play returns early.
    std::vector<std::pair<int, engine::Vector2>> held;
    // Ids go through 2 to 8 and then 1, so up to eight tiles pressed in the same frame get
    // different pointers.
    int nextPointer = 1;
    for (int frame = 0; frame < maxFrames; ++frame) {
      for (const auto& [id, pos] : held) Release(pos, id);
      held.clear();
      if (done()) {
        Step();
        return true;
      }
      if (!stopTouching()) {
        // The list is copied because a press can change the board's tiles while the loop is still
        // going through them.
        const std::vector<Tile*> current = board_->GetCurrentTiles();
        for (Tile* tile : current) {
          const engine::Vector2 c = Centre(tile);
          // Tiles are touched once their centre is between the bottom edge and half of the
          // 1920-unit view. Cleared ones are left out, so a tile that stays current is not pressed
          // again.
          if (tile->isClearTile || c.y > 960.f || c.y < 0.f) continue;
          const int id = nextPointer++ % 8 + 1;
          Press(c, id);
          held.emplace_back(id, c);
        }
      }
      Step();
    }
    // The last frame may have met the condition, so it is checked once more before the run counts
    // as timed out.
    return done();
  }

  // The front of createdTile is where a restart tile is put, so this is how the tests find it
  // after a pause or a continue. It is null on an empty board.
  Tile* FirstTile() const { return board_->createdTile.empty() ? nullptr : board_->createdTile.front(); }

  std::filesystem::path assets_;
  GameManager* game_ = nullptr;
  GameBoardManager* board_ = nullptr;
  int startJewel_ = 0;
};

// True gives a song whose chart file does not exist, false gives no song at all.
class RunThatCannotStart : public ClassicRun, public ::testing::WithParamInterface<bool> {};

// A scene with no run to start would leave the player with nothing to touch and no way back.
TEST_P(RunThatCannotStart, TheGameSceneGoesBackToTheLobby) {
  bool lobbyOpened = false;
  // The lobby is replaced by a scene that only sets a flag. It has to be registered before the
  // game scene loads, as that scene may go back to it by itself.
  engine::SceneManager::Register("Lobby", [&lobbyOpened] { lobbyOpened = true; });
  auto song = std::make_shared<SongData>();
  song->songJsonName = "absent";
  GameManager::currentSong = GetParam() ? song : nullptr;
  SceneGame::Register();
  engine::SceneManager::LoadScene(SceneGame::kSceneName);
  for (int frame = 0; frame < 200 && !lobbyOpened; ++frame) Step();
  EXPECT_TRUE(lobbyOpened);
  EXPECT_TRUE(LogContains("; back to the lobby"));
}

INSTANTIATE_TEST_SUITE_P(Songs, RunThatCannotStart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ChartMissing" : "NoSong";
                         });

TEST_F(ClassicRun, StarRunEndsAtTierThreeWithTwelveJewels) {
  Open(MarkedChart(24, {2.f, 5.f, 8.f}));
  ASSERT_FALSE(game_->isStartGame);
  TouchStartTile(ModeType::Star);
  ASSERT_TRUE(game_->isPlaying);
  EXPECT_FLOAT_EQ(board_->goalBPM, 120.f);

  ASSERT_TRUE(Play([&] { return game_->isEndGame; }));
  EXPECT_EQ(game_->currentTier, 3);
  EXPECT_EQ(game_->songPlayCount, 1);
  EXPECT_EQ(game_->GetRewardJewelCount(), 12);
  // The goal starts at 120 and gains 10 with each marker, giving 120 + 3 × 10 = 150.
  EXPECT_FLOAT_EQ(board_->goalBPM, 150.f) << "each of the three tiers adds ppq";
  EXPECT_EQ(PlayerDataManager::Instance()->GetSongTier(0), 3);
  EXPECT_EQ(PlayerDataManager::Instance()->GetPlayBonusPoint(), 1);
  // If the run collected 5 bonus jewels, for example, the player's total would be up by 17, and
  // taking off the 12 for the tier leaves those 5.
  EXPECT_EQ(game_->collectedJewel, PlayerDataManager::Instance()->GetOwnJewel() - startJewel_ - 12)
      << "bonus jewels are credited as collected, the tier's at the result";
  const auto& popups = PopupManager::Instance()->openedPopupList;
  // The result popup was opened first and the review request lies on top of it, so the order in
  // the list matters here.
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]->type, PopupType::PopupGameResult);
  EXPECT_EQ(popups[1]->type, PopupType::PopupGoToReview) << "three stars on the first cleared song ask for a review";
}

// The analytics learn the run's song, mode, result and tempo from the game as they report it.
TEST_F(ClassicRun, TheRunIsReportedWithItsSongModeResultAndTempo) {
  // The listeners have to be running before the scene opens, or the event for the start of the run
  // could be lost.
  testing::StartProgressListeners();
  Open(MarkedChart(24, {2.f, 5.f, 8.f}));
  TouchStartTile(ModeType::Star);
  ASSERT_TRUE(Play([&] { return game_->isEndGame; }));
  std::map<std::string, nlohmann::json> reported;
  std::ifstream sink(dataDir() / "data" / "analytics.jsonl");
  for (std::string line; std::getline(sink, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    // Records are kept by event name, so a later one of the same name replaces the earlier one.
    reported[event["event"]] = event["parameters"];
  }
  // Both names are asserted first because reading a missing key with the map's index operator
  // would insert an empty value instead of failing clearly.
  ASSERT_TRUE(reported.contains("GAME_STARTED") && reported.contains("GAME_ENDED"));
  EXPECT_EQ(reported["GAME_STARTED"]["SONG_NUMBER"], 0);
  EXPECT_EQ(reported["GAME_STARTED"]["BPM_BASE"], 120);
  const nlohmann::json& ended = reported["GAME_ENDED"];
  EXPECT_EQ(ended["SONG_TITLE"], "Test Song");
  EXPECT_EQ(ended["END_STATE"], "3 Star");
  EXPECT_EQ(ended["IS_CROWN_MODE"], "NO");
  EXPECT_EQ(ended["SCORE"], game_->currentScore);
  EXPECT_FLOAT_EQ(ended["BPM_FINAL"].get<float>(), 150.f);
  EXPECT_EQ(ended["JEWEL_REWARDED"], game_->collectedJewel + 12);
}

TEST_F(ClassicRun, CrownGainsCrownsOnlyAfterTheFirstPlayThrough) {
  Open(MarkedChart(24, {2.f, 5.f, 8.f}));
  TouchStartTile(ModeType::Crown);
  int tierAtFirstClear = -1;
  ASSERT_TRUE(Play([&] {
    // The tier is taken on the first check after the first play-through. The test for a negative
    // value keeps later crowns from overwriting it.
    if (tierAtFirstClear < 0 && game_->songPlayCount == 1) tierAtFirstClear = game_->currentTier;
    return game_->isEndGame;
  }, 12000));
  EXPECT_EQ(tierAtFirstClear, 3) << "markers passed again in the first play-through give no crown";
  EXPECT_EQ(game_->currentTier, 6);
  EXPECT_EQ(game_->songPlayCount, 2);
  EXPECT_EQ(game_->GetRewardJewelCount(), 18);
  // Six tiers at 10 BPM each raise the goal from 150 to 210. The run passes through the chart
  // twice, which is why Play gets 12000 frames instead of 6000.
  EXPECT_FLOAT_EQ(board_->goalBPM, 210.f) << "150 BPM with ppq 10 ends aiming at 210";
  EXPECT_EQ(PlayerDataManager::Instance()->GetSongTier(0), 6);
}

TEST_F(ClassicRun, AChartWithoutMarkersEndsWithoutTierRewardOrPlayBonus) {
  Open(MarkedChart(10, {}));
  TouchStartTile(ModeType::Star);
  ASSERT_TRUE(Play([&] { return game_->isEndGame; }));
  EXPECT_EQ(game_->currentTier, 0);
  EXPECT_EQ(game_->GetRewardJewelCount(), 0);
  // Finishing the song is not enough for the play bonus point, as a run that reached tier 3 gets
  // one and this run with tier 0 does not.
  EXPECT_EQ(PlayerDataManager::Instance()->GetPlayBonusPoint(), 0);
}

TEST_F(ClassicRun, GameOverResetsTheTempoButNotTheGoal) {
  Open(MarkedChart(24, {2.f, 5.f, 8.f}));
  TouchStartTile(ModeType::Star);
  bool stop = false;
  // The assignment inside the condition makes it stick. Once the first tier is reached no tile is
  // touched again, so the next one to leave the view is missed and ends the run.
  ASSERT_TRUE(Play([&] { return !game_->isPlaying; }, 3000, [&] { return stop = stop || game_->currentTier >= 1; }));
  EXPECT_EQ(game_->currentTier, 1);
  EXPECT_FLOAT_EQ(board_->currentBPM, 0.f);
  EXPECT_FLOAT_EQ(board_->goalBPM, 130.f);
  // A missed tile stops the run but does not finish it, so a continue is still possible.
  EXPECT_FALSE(game_->isEndGame);

  ASSERT_TRUE(StepUntil([&] { return PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupGameOver; },
                        400))
      << "after the slide and 2 s the continue offer opens";
  // The jewels are added before the tap, so that paying for the continue does not depend on what
  // the run happened to collect.
  PlayerDataManager::Instance()->GainJewel(20);
  Step(20);  // the offer's open animation
  Tap(PopupManager::Instance()->GetCurrentPopup()->gameObject().Find("Card/UseJewelRestartButton")->transform()
          .worldRect().center());
  ASSERT_NE(FirstTile(), nullptr);
  EXPECT_EQ(FirstTile()->type, TileType::ReStart) << "a continue lays the restart tile";
  EXPECT_EQ(game_->restartCount, 1);
  EXPECT_FALSE(game_->isPlaying) << "the run waits for the restart tile";
  Tap(Centre(FirstTile()));
  EXPECT_TRUE(game_->isPlaying);
  // 25 frames are half a second, long enough to see the tempo rise from 0 and too short for it to
  // reach the goal of 130.
  Step(25);
  EXPECT_GT(board_->currentBPM, 0.f);
  EXPECT_LT(board_->currentBPM, 130.f) << "the board accelerates back from standstill";
  EXPECT_FLOAT_EQ(board_->goalBPM, 130.f);

  ASSERT_TRUE(Play([&] { return game_->isEndGame; }));
  EXPECT_EQ(game_->currentTier, 3);
}

// The two ways a run is paused from outside it: the window losing focus and the back key.
enum class PauseBy { FocusLoss, BackKey };

// Runs the same test for both ways of pausing, since each must leave the run in the same state.
class ClassicRunPause : public ClassicRun, public ::testing::WithParamInterface<PauseBy> {
 protected:
  void Pause() {
    if (GetParam() == PauseBy::FocusLoss) {
      // The backend stays paused for one frame so that the game can notice it, and a second frame
      // after the switch back lets the pause take effect. The key is held down for one frame for
      // the same reason.
      backend().SetPaused(true);
      Step();
      backend().SetPaused(false);
    } else {
      PressKey(engine::KeyCode::Escape);
      Step();
      ReleaseKey(engine::KeyCode::Escape);
    }
    Step();
  }

  void TapTopPopup(const char* path) {
    // The button's position is read only after the animation, because the tap has to land where
    // the button finally rests. The path must exist in the popup on top, as the found object is
    // used without a check.
    Step(20);  // the popup's open animation
    Tap(PopupManager::Instance()->GetCurrentPopup()->gameObject().Find(path)->transform().worldRect().center());
  }
};

TEST_P(ClassicRunPause, LaysARestartTileAndGoesOnAtTheTempoReached) {
  Open(MarkedChart(24, {2.f, 5.f, 8.f}));
  TouchStartTile(ModeType::Star);
  // A few touched tiles give the board time to gain speed, so that a tempo kept by the pause can
  // be told from one reset to 0.
  ASSERT_TRUE(Play([&] { return game_->currentScore >= 4; }));
  const float tempo = board_->currentBPM;
  const float goal = board_->goalBPM;
  ASSERT_GT(tempo, 0.f);
  Pause();
  EXPECT_FALSE(game_->isPlaying);
  ASSERT_NE(FirstTile(), nullptr);
  EXPECT_EQ(FirstTile()->type, TileType::ReStart);
  EXPECT_FLOAT_EQ(board_->currentBPM, tempo) << "a pause does not reset the tempo";
  EXPECT_EQ(game_->restartCount, 0);
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupPause) << "the pause, no continue offer";

  // 100 frames are 2 s, the wait after which a game over opens its continue offer. If such an
  // offer came up here, it would be on top and the resume button would not be found in it.
  Step(100);
  TapTopPopup("Card/ResumeButton");
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNone);
  EXPECT_FALSE(game_->isPlaying) << "only the restart tile resumes";
  Tap(Centre(FirstTile()));
  EXPECT_TRUE(game_->isPlaying);
  EXPECT_GE(board_->currentBPM, tempo) << "on from the tempo reached, not from standstill";
  EXPECT_FLOAT_EQ(board_->goalBPM, goal);
  ASSERT_TRUE(Play([&] { return game_->isEndGame; }));
  EXPECT_EQ(game_->currentTier, 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClassicRunPause, ::testing::Values(PauseBy::FocusLoss, PauseBy::BackKey),
                         [](const auto& info) { return info.param == PauseBy::FocusLoss ? "FocusLoss" : "BackKey"; });

TEST_F(ClassicRun, ScoreLabelAndBackgroundFollowTheRun) {
  Open(MarkedChart(24, {2.f, 5.f, 8.f}));
  EXPECT_EQ(game_->ingameStateUI->textScore->text, "0");
  EXPECT_FLOAT_EQ(game_->afterBackground->color.a, 0.f);
  // The panel begins two rows up, at 2 × 476.69 / 1920 or about 0.497 of the height. That is the
  // top edge of the start tiles, which stand in row 1.
  EXPECT_NEAR(game_->selectInstrumentPanel->anchorMin.y, 1080.f / 4.f * 1.76551f * 2.f / 1920.f, 1e-3f);
  TouchStartTile(ModeType::Star);
  ASSERT_TRUE(Play([&] { return game_->currentScore >= 3; }));
  EXPECT_EQ(game_->ingameStateUI->textScore->text, std::to_string(game_->currentScore));
  // The second background fades in with the song, so its opacity equals the progress. The check
  // for more than 0 keeps the comparison from passing on two zeros.
  EXPECT_FLOAT_EQ(game_->afterBackground->color.a, board_->GetSongProgress());
  EXPECT_GT(game_->afterBackground->color.a, 0.f);
}

TEST_F(ClassicRun, InterstitialAfterEvenPlaysAndReplayFromTheResult) {
  int shown = 0;
  // The manager takes ownership of the network, and it is put in place before the scene opens so
  // that the first run already uses it.
  AdNetworkManager::Instance()->adNetwork = std::make_unique<ReadyAdNetwork>(&shown);
  Open(MarkedChart(8, {}));
  TouchStartTile(ModeType::Star);
  ASSERT_TRUE(Play([&] { return game_->isEndGame; }));
  EXPECT_EQ(shown, 0) << "the first play of the session shows no interstitial";

  Step(60);  // the result fades in
  Tap(PopupManager::Instance()->GetCurrentPopup()->gameObject().Find("Card/ReplayButton")->transform()
          .worldRect().center());
  // The run is reset by the tap itself, while the result popup is still fading out. The start tile
  // is touched only after the popup has closed, so that it cannot take the touch.
  EXPECT_FALSE(game_->isEndGame);
  EXPECT_EQ(game_->ingameStateUI->textScore->text, "0");
  ASSERT_TRUE(StepUntil([] { return PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupNone; }, 80))
      << "the result fades out and closes";
  TouchStartTile(ModeType::Star);
  ASSERT_TRUE(Play([&] { return game_->isEndGame; }));
  // The second play of the session brings the first interstitial. The count of exactly 1 also
  // shows that it was asked for just once.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(PlayerDataManager::Instance()->GetSesseionPlayCount(), 2);
}

}  // namespace
}  // namespace emberglen
