/*
 * Plays whole speed-challenge runs in the real scene, with songs written to a temporary asset
 * folder and a bot doing the touching. A test adds its songs first, then opens the scene, which
 * picks a Hard song, and then lets the bot start and play. Most checks wait on the run manager's
 * state and then read the board, the result popup or the stored player data. The current song is
 * static and the asset root is global, so teardown resets both for the next test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/ApplicationManager.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "game/classic/GameManager.h"
#include "game/common/AutoPlayer.h"
#include "game/common/HoldTile.h"
#include "game/common/StartTile.h"
#include "game/speed/PopupSpeedChallengeResult.h"
#include "game/speed/SceneSpeedChallengeGame.h"
#include "game/speed/SpeedChallengeGameBoardManager.h"
#include "game/speed/SpeedChallengeGameManager.h"
#include "game/speed/SpeedChallengeTemplates.h"
#include "game/speed/SpeedChallengeUI.h"
#include "lobby/SceneLobby.h"
#include "services/AdNetworkManager.h"
#include "song/Song.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/game/MarkedChart.h"
#include "tests/support/game/WatchedVideos.h"

namespace emberglen {
namespace {

using testing::MarkedChart;

// The speed-challenge scene over a catalogue of Hard test songs, played by the autoplay bot.
class SpeedRun : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_ = engine::testing::MakeTempFolder("speed-run");
    std::filesystem::create_directories(assets_ / "JSON");
    engine::testing::LinkShippedArt(assets_);
    // The shipped texts, without the shipped catalogue: the songs are the test's.
    std::filesystem::create_directories(assets_ / "Sheets");
    std::filesystem::create_symlink(std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "Sheets" / "LocalizingSheet.json",
                                    assets_ / "Sheets" / "LocalizingSheet.json");
    // The root must point at the finished temporary folder before a scene loads, since charts and
    // texts are looked up beneath it.
    engine::Resources::SetRoot(assets_);
    PlayerDataManager::Instance()->isFirstPlay = false;
    // Leaving the mode loads the lobby, so its scene has to be known even to tests that never open
    // it themselves.
    SceneLobby::Register();
  }

  void TearDown() override {
    // Static state outlives the engine, so a song left here would carry over into the next test.
    // The folder goes last, once the root no longer points into it.
    SpeedChallengeGameManager::currentSong.reset();
    EngineFixture::TearDown();
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(assets_);
  }

  // Writes the chart and lists the song under the same file name. Call it before Open, because the
  // scene chooses its song while starting.
  void AddSong(int id, Difficulty difficulty, const std::string& chart) {
    const std::string name = "song_" + std::to_string(id);
    std::ofstream(assets_ / "JSON" / (name + ".json")) << chart;
    auto song = std::make_shared<SongData>();
    song->id = id;
    song->songJsonName = name;
    song->difficulty = difficulty;
    GameDataManager::Instance()->songs[id] = song;
  }

  // Loads the scene and fetches the managers again, so a second call in one test replaces pointers
  // into the scene that was left.
  void Open() {
    SceneSpeedChallengeGame::Register();
    engine::SceneManager::LoadScene(SceneSpeedChallengeGame::kSceneName);
    Step(2);  // built at the end of the first frame, started in the second
    run_ = SpeedChallengeGameManager::Instance();
    board_ = SpeedChallengeGameBoardManager::Instance();
  }

  // Created on first use, because a bot present on the ready screen would touch the start tile. It
  // survives scene loads, so the cached pointer stays usable when the scene changes.
  AutoPlayer& Bot() {
    if (!bot_) {
      engine::GameObject* holder = engine::GameObject::Create("Bot");
      engine::DontDestroyOnLoad(holder);
      bot_ = holder->AddComponent<AutoPlayer>();
    }
    return *bot_;
  }

  // Looks only at the popup opened last and gives null when there is none or when it is of another
  // type.
  PopupSpeedChallengeResult* Result() const {
    const auto& popups = PopupManager::Instance()->openedPopupList;
    return popups.empty() ? nullptr : dynamic_cast<PopupSpeedChallengeResult*>(popups.back());
  }

  // Plays until the result opens, the bot leaving the first tile of `missRow`.
  bool PlayUntilTheResult(int missRow, int maxFrames = 20000) {
    Bot().missAtRow = missRow;
    return StepUntil([&] { return run_->isEndGame && Result(); }, maxFrames);
  }

  std::filesystem::path assets_;
  SpeedChallengeGameManager* run_ = nullptr;
  SpeedChallengeGameBoardManager* board_ = nullptr;
  AutoPlayer* bot_ = nullptr;
};

TEST_F(SpeedRun, TheReadyScreenLaysOneTwoColumnStartTileWithoutATempo) {
  AddSong(0, Difficulty::Hard, MarkedChart(24, {2.f, 5.f, 8.f}));
  Open();
  std::vector<BoardTile*> starts;
  for (BoardTile* tile : board_->createdTile) {
    if (tile->type == TileType::Start) starts.push_back(tile);
  }
  ASSERT_EQ(starts.size(), 1u);
  const auto* start = dynamic_cast<StartTile*>(starts.front());
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->StartMode().has_value());
  // Column 1 with a width of two tiles covers columns 1 and 2.
  EXPECT_EQ(start->col, 1);
  EXPECT_EQ(start->row, 1);
  EXPECT_FLOAT_EQ(start->transform().sizeDelta.x, 2.f * board_->tileWidth) << "the two middle columns";
  EXPECT_TRUE(run_->homeButton->activeSelf());
  EXPECT_TRUE(run_->scorePanel->activeSelf());

  Step(5);
  // The bot arrives only after the ready screen has been checked, and its touch starts the run.
  Bot();
  ASSERT_TRUE(StepUntil([&] { return run_->isPlaying; }));
  EXPECT_FLOAT_EQ(board_->goalBPM, 150.f) << "every song is played at its Crown tempo";
  EXPECT_FALSE(run_->homeButton->activeSelf());
  EXPECT_EQ(PlayerDataManager::Instance()->GetSpeedChallengePlayCount(), 1);
}

// The next song follows on the same board at the tempo reached, after one empty screen.
TEST_F(SpeedRun, AFinishedChartBringsTheNextSongAfterOneEmptyScreen) {
  AddSong(0, Difficulty::Hard, MarkedChart(16, {2.f, 3.f, 4.f}));
  // The Easy song is in the catalogue to show that it is passed over: the Hard one has to come
  // round again.
  AddSong(1, Difficulty::Easy, MarkedChart(4, {}));
  Open();
  Bot();
  std::set<TileType> kinds;
  int clears = 0;
  float goalBefore = 0.f;
  float currentBefore = 0.f;
  // Both tempos are saved on every frame before the clear, and the early return keeps the clearing
  // frame from overwriting them. They therefore hold the values of the last frame of the finished
  // song.
  ASSERT_TRUE(StepUntil(
      [&] {
        for (const BoardTile* tile : board_->createdTile) kinds.insert(tile->type);
        if (run_->songCompleteCount > clears) return true;
        goalBefore = board_->goalBPM;
        currentBefore = board_->currentBPM;
        return false;
      },
      6000));
  clears = run_->songCompleteCount;
  EXPECT_EQ(clears, 1) << "one clear for one finished chart";
  EXPECT_TRUE(board_->createdTile.empty());
  EXPECT_FLOAT_EQ(board_->goalBPM, goalBefore) << "the tempo carries over";
  EXPECT_GE(board_->currentBPM, currentBefore * 0.99f);
  EXPECT_TRUE(run_->isPlaying);
  EXPECT_EQ(SpeedChallengeGameManager::currentSong->id, 0) << "the only Hard song, again";

  const float changedAt = board_->board->anchoredPosition.y;
  // How far the board moves in one frame: at 150 BPM that is 4 * 150 / 120 = 5 tiles a second, or
  // 0.1 tile in each of 50 frames.
  const float lastStep = board_->tileHeight * 4.f * board_->currentBPM / 120.f / 50.f;
  ASSERT_TRUE(StepUntil([&] { return !board_->createdTile.empty(); }, 2000));
  const auto chart = SpeedChallengeGameManager::currentSong->GetSong();
  // The gap is one full board height plus the empty rows before the first chord. Tiles can appear
  // only on a whole frame, hence the tolerance of one and a half frame steps.
  const float expected = board_->board->rect().height + static_cast<float>(chart->chordList.front().startRow) * board_->tileHeight;
  EXPECT_NEAR(changedAt - board_->board->anchoredPosition.y, expected, 1.5f * lastStep);
  EXPECT_EQ(run_->songCompleteCount, 1);

  // The kinds were gathered on every frame of the first song, so a bonus tile that came and went
  // would still be noticed.
  EXPECT_FALSE(kinds.contains(TileType::Bonus));
  EXPECT_FALSE(kinds.contains(TileType::PresentBox));
  EXPECT_FALSE(GameManager::HasInstance()) << "no classic run behind the board";
}

// Past the third tier row of the first song, the steps wrap to its first row: every further fully
// cleared row gains a tier and a tempo step.
TEST_F(SpeedRun, AfterTheThirdTierRowEveryClearedRowStepsTheTempo) {
  AddSong(0, Difficulty::Hard, MarkedChart(16, {2.f, 3.f, 4.f}));
  Open();
  Bot();
  ASSERT_TRUE(StepUntil([&] { return run_->songCompleteCount == 1; }, 6000));
  const auto chart = SpeedChallengeGameManager::currentSong->GetSong();
  ASSERT_EQ(chart->tierUpgradeRowList.size(), 3u);
  int rowsAfter = 0;
  // Counts the chords that start beyond the third marker. Each should add one tier to the three
  // from the markers, and each tier adds 10 BPM to 150: one such row gives tier 4 and a goal of
  // 190.
  for (const Chord& chord : chart->chordList) rowsAfter += chord.startRow > chart->tierUpgradeRowList[2] ? 1 : 0;
  ASSERT_GT(rowsAfter, 0);
  EXPECT_EQ(run_->currentTier, 3 + rowsAfter);
  EXPECT_FLOAT_EQ(board_->goalBPM, 150.f + 10.f * static_cast<float>(run_->currentTier));
}

// The pairs sit on both sides of each change: 4 to 5, 9 to 10 and 14 to 15. Tier 40 shows that the
// step stops growing at 4.
TEST(SpeedUpStep, FourBands) {
  for (const auto& [tier, step] : {std::pair{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 4}, {40, 4}}) {
    EXPECT_EQ(SpeedChallengeGameManager::SpeedUpStep(tier), step) << tier;
  }
}

TEST_F(SpeedRun, AnEarlyMissPaysTwoJewelsAndSixWithTheAdvert) {
  AddSong(0, Difficulty::Hard, MarkedChart(24, {6.f, 8.f, 10.f}));
  // The network is replaced before the scene opens, so the advert request later in the test is
  // answered by the test's own videos.
  AdNetworkManager::Instance()->adNetwork = std::make_unique<testing::WatchedVideos>();
  Open();
  const int jewels = PlayerDataManager::Instance()->GetOwnJewel();
  // The miss at row 5 comes before the first tier step, which keeps the run at tier 0 and at the
  // smallest reward.
  ASSERT_TRUE(PlayUntilTheResult(5));
  EXPECT_EQ(run_->currentTier, 0);
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), jewels + 2);
  EXPECT_LT(run_->GetScore(), 1.f);
  EXPECT_FLOAT_EQ(PlayerDataManager::Instance()->GetSpeedChallengeScore(), run_->GetScore());
  PopupSpeedChallengeResult& result = *Result();
  EXPECT_EQ(result.textJewelCount->text, "+2");
  EXPECT_EQ(result.textBonusJewelCount->text, "+4");

  // The advert adds 4 to the 2 already paid, which makes 6 in all and not 2 plus 6. The button is
  // then hidden.
  result.GetRewardTwiceByAds();
  Step(3);
  EXPECT_EQ(PlayerDataManager::Instance()->GetOwnJewel(), jewels + 6);
  EXPECT_FALSE(result.bonusJewelButton->gameObject().activeSelf());
}

// The badge marks a best equalled or beaten (stored before the popup opens); the comment shows
// only without it.
TEST_F(SpeedRun, TheBestBadgeShowsForAnEqualOrBetterScore) {
  AddSong(0, Difficulty::Hard, MarkedChart(24, {6.f, 8.f, 10.f}));
  Open();
  ASSERT_TRUE(PlayUntilTheResult(5));
  PopupSpeedChallengeResult& result = *Result();
  const float score = run_->GetScore();
  // SetData runs again on the open popup with a changed stored best. The equal pair is what a new
  // record looks like, since the score is already stored by then; 0.01 either way tests the limit.
  for (const auto& [stored, best] : {std::pair{score, true}, {score - 0.01f, true}, {score + 0.01f, false}}) {
    PlayerDataManager::Instance()->userData.speedChallangeScore = stored;
    result.SetData();
    EXPECT_EQ(result.tagBest->activeSelf(), best) << stored;
    EXPECT_EQ(result.textComment->gameObject().activeSelf(), !best) << stored;
  }
}

TEST_F(SpeedRun, TheWorldRecordNeverShowsLessThanTheOwnBest) {
  AddSong(0, Difficulty::Hard, MarkedChart(24, {2.f, 5.f, 8.f}));
  // A best of 3.5 leaves the displayed record at 18.18, while 25.25 exceeds it and is shown
  // instead. Open loads the scene anew each time, so the text is built from the best just set.
  for (const auto& [best, shown] : {std::pair{3.5f, "18.18"}, {25.25f, "25.25"}}) {
    PlayerDataManager::Instance()->userData.speedChallangeScore = best;
    Open();
    EXPECT_NE(run_->speedChallengeUI->textWorldRecord->text.find(shown), std::string::npos)
        << run_->speedChallengeUI->textWorldRecord->text;
  }
}

TEST_F(SpeedRun, BackFromTheResultLeavesForTheLobby) {
  AddSong(0, Difficulty::Hard, MarkedChart(24, {6.f, 8.f, 10.f}));
  Open();
  ApplicationManager::Instance();  // the back key's reader
  ASSERT_TRUE(PlayUntilTheResult(5));
  PressKey(engine::KeyCode::Escape);
  Step();
  ReleaseKey(engine::KeyCode::Escape);
  Step();
  // The scene type already reads Lobby while the switch is still running, so both are checked on
  // the same frame.
  EXPECT_TRUE(SceneControlManager::Instance()->isSwitching());
  EXPECT_EQ(SceneControlManager::currentSceneType, SceneType::Lobby);
}

// Paused in the empty screen between two songs, the run resumes at the next song's first rows:
// the restart tile lies on the board and the score stays.
TEST_F(SpeedRun, APauseBetweenTwoSongsResumesAtTheNextSong) {
  AddSong(0, Difficulty::Hard, MarkedChart(16, {2.f, 3.f, 4.f}));
  Open();
  Bot();
  ASSERT_TRUE(StepUntil([&] { return run_->songCompleteCount == 1; }, 6000));
  const float score = run_->GetScore();
  // With the bot off, nothing touches the restart tile while the paused state is inspected. It is
  // switched on again below to resume the run.
  Bot().SetEnabled(false);
  backend().SetPaused(true);
  Step();
  backend().SetPaused(false);
  ASSERT_FALSE(run_->isPlaying);
  // The pause falls where the board is empty, so the restart tile is the only tile. Its row must
  // not be negative, which would put it before the song's start.
  ASSERT_EQ(board_->createdTile.size(), 1u);
  const BoardTile& restart = *board_->createdTile.front();
  EXPECT_EQ(restart.type, TileType::ReStart);
  EXPECT_GE(restart.row, 0);
  Bot().SetEnabled(true);
  ASSERT_TRUE(StepUntil([&] { return run_->isPlaying; }, 200)) << "the bot touches the restart tile";
  // Progress above zero shows that the next song is really being played and that the run did not
  // just leave its paused state.
  ASSERT_TRUE(StepUntil([&] { return run_->songPercentage > 0.f; }, 2000));
  EXPECT_GE(run_->GetScore(), score);
}

// An Easy song alone is not enough. The mode logs the reason and heads for the lobby without
// starting a run.
TEST_F(SpeedRun, WithoutAHardSongTheModeGoesBackToTheLobby) {
  AddSong(3, Difficulty::Easy, MarkedChart(8, {1.f, 2.f, 3.f}));
  Open();
  EXPECT_TRUE(LogContains("no Hard song"));
  EXPECT_EQ(SceneControlManager::currentSceneType, SceneType::Lobby);
}

// Ids 7 and 40 are neither consecutive nor zero based, so a choice that treats ids as positions
// from 0 to the song count would miss the Hard song.
TEST_F(SpeedRun, AHardSongAmongGappedIdsIsFound) {
  AddSong(7, Difficulty::Easy, MarkedChart(8, {1.f, 2.f, 3.f}));
  AddSong(40, Difficulty::Hard, MarkedChart(8, {1.f, 2.f, 3.f}));
  Open();
  ASSERT_NE(SpeedChallengeGameManager::currentSong, nullptr);
  EXPECT_EQ(SpeedChallengeGameManager::currentSong->id, 40);
}

TEST_F(SpeedRun, HoldTilesDressFromTheBottomCloth) {
  // No scene is opened here, so the templates have to be registered by hand before they can be
  // instantiated.
  SpeedChallengeTemplates::Register();
  for (const char* name : {SpeedChallengeTemplates::kTileLong, SpeedChallengeTemplates::kTileLongBig}) {
    engine::GameObject* tile = engine::Templates::Instantiate(name, nullptr);
    ASSERT_NE(tile, nullptr) << name;
    EXPECT_EQ(tile->GetComponent<HoldTile>()->longPictureItem, LongPictureItem::ClothBottom) << name;
  }
}

}  // namespace
}  // namespace emberglen
