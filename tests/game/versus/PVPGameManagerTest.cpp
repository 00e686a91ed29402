/*
 * Plays versus matches against simulated opponents, from the waiting room to the result popup.
 * Opponents gain points or drop out when the player scores, and play on by themselves after the
 * player's miss until the player's rank can no longer change. Some tests let a bot play the chart,
 * while others set the standings or call the scoring methods directly to reach one situation
 * quickly. Time limits are written as 50 frames times seconds. The last tests cover aborted
 * matches and the events reported for a finished one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "game/common/AutoPlayer.h"
#include "game/common/BoardTile.h"
#include "game/versus/PVPWaitingPanel.h"
#include "game/versus/PopupPVPGameResult.h"
#include "tests/game/versus/VersusFixture.h"

namespace emberglen::testing {
namespace {

class VersusMatch : public VersusFixture {};

TEST_F(VersusMatch, TheRoomFillsAndCountsDownWhileNoTouchCounts) {
  Open(VersusChart(20));
  const PVPWaitingPanel& panel = *match->pvpWaitingPanel;
  EXPECT_EQ(panel.statusText->text, "Joining a room...");
  // A position of -1 means that the player has no slot yet, so Me() can be used only after the
  // wait below.
  EXPECT_EQ(match->myProfilePosition, -1);
  for (const PVPUserProfile* slot : match->userProfile) EXPECT_TRUE(slot->waitingPanel->activeSelf());

  ASSERT_TRUE(StepUntil([&] { return panel.statusText->text == "Waiting for other players..."; }, 50 * 6));
  ASSERT_GE(match->myProfilePosition, 0);
  EXPECT_TRUE(Me().isMyProfile);
  EXPECT_TRUE(Me().profilePanel->activeSelf());
  // Slots in front of the player's belong to opponents who joined earlier, so their profiles must
  // already be showing.
  for (int i = 0; i < match->myProfilePosition; ++i) {
    EXPECT_TRUE(match->userProfile[static_cast<size_t>(i)]->profilePanel->activeSelf()) << "slot " << i << " was in the room";
  }

  ASSERT_TRUE(StepUntil([&] { return panel.statusText->text == "Traditional - Versus Song"; }, 50 * 25));
  for (const PVPUserProfile* slot : match->userProfile) {
    EXPECT_FALSE(slot->waitingPanel->activeSelf());
    EXPECT_TRUE(slot->isMyProfile || (slot->customizedTileData && !slot->customizedTileData->tileName.empty()));
  }
  Step();
  EXPECT_EQ(panel.waitText->text, "3");

  // Taps on the lowest tile and on empty space during the count-down change nothing.
  const float offset = board->offset();
  BoardTile* first = board->createdTile.front();
  Tap(first->transform().worldRect().center());
  Tap({5.f, 5.f});
  Step(10);
  EXPECT_FALSE(match->isPlaying);
  EXPECT_FALSE(first->isClearTile);
  EXPECT_EQ(match->currentScore, 0);
  EXPECT_FLOAT_EQ(board->offset(), offset);
  EXPECT_FALSE(Me().isGameOver);

  UntilPlaying();
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(board->goalBPM, 150.f) << "the match runs at the Crown tempo";
  EXPECT_EQ(PlayerDataManager::Instance()->GetPvpGamePlayCount(), 1);
}

// A player who never misses outlasts everyone: the song starts over from the top of the view,
// announced, at the tempo reached, until the last opponent drops out; first place then moves the
// tier score by the song's difficulty.
class SurvivingEveryone : public VersusMatch, public ::testing::WithParamInterface<std::pair<Difficulty, int>> {};

TEST_P(SurvivingEveryone, LoopsTheSongThenTakesFirstPlace) {
  const auto [difficulty, points] = GetParam();
  // The starting score rises with the difficulty, so the three cases should end at 0 + 2 = 2, 6 +
  // 3 = 9 and 12 + 4 = 16.
  const int tierScore = difficulty == Difficulty::Easy ? 0 : difficulty == Difficulty::Normal ? 6 : 12;
  PlayerDataManager::Instance()->userData.pvpTierScore = tierScore;
  Open(VersusChart(12, 0, {3, 6, 9}), difficulty);
  engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
  UntilPlaying();

  // The wait also ends if the match does, so a match that finishes during the first pass fails at
  // the next line and does not use up the whole time limit.
  ASSERT_TRUE(StepUntil([&] { return board->songClearCount == 1 || match->isGameEnd; }, 50 * 120));
  ASSERT_EQ(board->songClearCount, 1) << "someone was still in at the end of the first pass";
  EXPECT_FLOAT_EQ(board->offset(), board->board->rect().height) << "the new pass enters from the top";
  EXPECT_GT(board->goalBPM, 150.f) << "the tiers reached keep their tempo";
  Step();
  EXPECT_EQ(match->textInfo->text, "Speed up!");
  ASSERT_TRUE(StepUntil([&] { return HasPopup(PopupType::PopupPVPGameResult); }, 50 * 600));
  EXPECT_FALSE(Me().isGameOver);
  for (const PVPUserProfile* opponent : Opponents()) EXPECT_TRUE(opponent->isGameOver);
  EXPECT_GE(board->songClearCount, 1);
  const auto* result = dynamic_cast<PopupPVPGameResult*>(PopupManager::Instance()->openedPopupList.front());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->myRank(), 1);
  EXPECT_EQ(PlayerDataManager::Instance()->userData.pvpTierScore, tierScore + points);
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, SurvivingEveryone,
                         ::testing::Values(std::pair{Difficulty::Easy, 2}, std::pair{Difficulty::Normal, 3},
                                           std::pair{Difficulty::Hard, 4}));

TEST_F(VersusMatch, WithEveryoneLeftAheadTheResultOpensTwoSecondsAfterTheMissWithoutSimulation) {
  Open(VersusChart(20));
  UntilPlaying();
  // A negative score puts that opponent out. The other two are ahead with 9 and 12, so a miss at 5
  // settles the player's rank at once.
  SetStandings(5, {9, 12, -1});
  match->GameOver(board->GetCurrentRow());
  EXPECT_FALSE(match->isPlaying);
  // 95 frames are 1.9 seconds and the 10 more make 2.1, which encloses the two-second delay. The
  // opponents' scores must not move meanwhile.
  Step(95);
  EXPECT_FALSE(HasPopup(PopupType::PopupPVPGameResult));
  Step(10);
  EXPECT_TRUE(HasPopup(PopupType::PopupPVPGameResult));
  EXPECT_EQ(Opponents()[0]->currentScore, 9);
  EXPECT_EQ(Opponents()[1]->currentScore, 12);
}

TEST_F(VersusMatch, ATiedOpponentKeepsThePlaceOpenUntilItPassesOrDropsOut) {
  Open(VersusChart(20));
  UntilPlaying();
  // One opponent is level at 5 and the others are out, so this opponent alone decides between
  // first and second place.
  SetStandings(5, {5, -1, -1});
  match->GameOver(board->GetCurrentRow());
  EXPECT_FALSE(match->IsRankConfirmed());
  PVPUserProfile& tied = *Opponents()[0];
  ASSERT_TRUE(StepUntil([&] { return HasPopup(PopupType::PopupPVPGameResult); }, 50 * 60));
  EXPECT_TRUE(tied.isGameOver || tied.currentScore > 5);
  EXPECT_EQ(match->currentScore, 5) << "the player scores nothing once out";
}

TEST_F(VersusMatch, WithoutATempoTheOpponentsStillPlayOnAfterTheMiss) {
  Open(VersusChart(20));
  UntilPlaying();
  SetStandings(5, {5, -1, -1});
  // A simulation paced by the tempo alone would stand still at zero and the result would never
  // open. The limit of 30 seconds catches that.
  board->goalBPM = 0.f;
  match->GameOver(board->GetCurrentRow());
  EXPECT_TRUE(StepUntil([&] { return HasPopup(PopupType::PopupPVPGameResult); }, 50 * 30));
}

// A chart with one tier marker gives one tier step and no more, however far the player gets.
TEST_F(VersusMatch, AChartWithOneMarkerGivesOneTierStep) {
  Open(VersusChart(20, 0, {2}));
  UntilPlaying();
  // Row 1000 is far beyond the only marker. The first call takes the single step, from 150 to 160
  // BPM, and the other three must change nothing.
  for (int i = 0; i < 4; ++i) match->UpgradeTier(1000);
  EXPECT_EQ(match->currentTier, 1);
  EXPECT_FLOAT_EQ(board->goalBPM, 160.f);
  EXPECT_FLOAT_EQ(Opponents()[0]->gameOverPercentage, 0.6f);
}

struct RankCase {
  bool meOut;
  int me;
  int opponent;  // negative: out
  bool confirmed;
};

class RankCertainty : public VersusMatch, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankCertainty, FollowsWhoIsStillIn) {
  const RankCase c = GetParam();
  Open(VersusChart(20));
  UntilPlaying();
  // The two other opponents are out in every case, so the answer depends on the player and one
  // opponent. The player is put out afterwards, with the score already set.
  SetStandings(c.me, {c.opponent, -1, -1});
  if (c.meOut) Me().GameOver();
  EXPECT_EQ(match->IsRankConfirmed(), c.confirmed);
}

// While the player is in, the rank stays open until the opponent is out. Once the player is out at
// 5, an opponent at 4 or 5 could still pass, but one at 6 is already ahead and one that is out
// cannot climb.
INSTANTIATE_TEST_SUITE_P(Cases, RankCertainty,
                         ::testing::Values(RankCase{false, 3, 2, false}, RankCase{false, 3, -1, true},
                                           RankCase{true, 5, 5, false}, RankCase{true, 5, 4, false},
                                           RankCase{true, 5, 6, true}, RankCase{true, 5, -1, true}));

// At the start value every opponent drops out at a scoring event with probability 0.005; over many
// seeded matches in which the player never misses the estimate stays within 0.0008 of it (about
// five standard errors), and no match ends while an opponent is still in.
TEST_F(VersusMatch, OpponentsSurviveEachScoringEventWithProbabilityPoint995) {
  Open(VersusChart(20));
  UntilPlaying();
  board->currentBPM = board->goalBPM = 0.f;
  long exposures = 0;
  long drops = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    engine::Random::InitState(seed);
    // Resetting covers the player's slot as well, so the player's profile has to be filled in
    // again before the next match is simulated.
    for (PVPUserProfile* slot : match->userProfile) slot->ResetProfile();
    Me().SetMyProfileData();
    int events = 0;
    // The cap stops the loop if opponents never drop out; the assertion after it then names the
    // seed.
    while (!match->IsRankConfirmed() && events < 100000) {
      // Opponents still in are counted before and after one scoring event. With three in and one
      // dropping out, exposures grow by 3 and drops by 1.
      int in = 0;
      for (const PVPUserProfile* opponent : Opponents()) in += opponent->isGameOver ? 0 : 1;
      exposures += in;
      match->AddScore_Normal(1);
      for (const PVPUserProfile* opponent : Opponents()) in -= opponent->isGameOver ? 0 : 1;
      drops += in;
      ++events;
    }
    for (const PVPUserProfile* opponent : Opponents()) ASSERT_TRUE(opponent->isGameOver) << "seed " << seed;
  }
  // Each match ends with all three opponents out, so 900 drops are certain and only the number of
  // exposures varies with the seeds.
  EXPECT_EQ(drops, 300 * 3);
  EXPECT_NEAR(1.0 - static_cast<double>(drops) / static_cast<double>(exposures), 0.995, 0.0008);
}

// Whatever the player made of a hold, every opponent scores its full length nine times in ten and
// one less otherwise.
TEST_F(VersusMatch, AHoldScoresOpponentsItsLengthOrOneLess) {
  Open(VersusChart(20));
  UntilPlaying();
  // At zero no opponent drops out, so each one scores all of the holds and the totals can be
  // compared.
  for (PVPUserProfile* opponent : Opponents()) opponent->gameOverPercentage = 0.f;
  // With no tempo the board stays where it is during the steps below, so no tile runs past the
  // player and ends the match.
  board->currentBPM = board->goalBPM = 0.f;
  constexpr int kHolds = 1000;
  for (int i = 0; i < kHolds; ++i) {
    // The player made 1 point of a hold of length 4. Opponents must get 4 or 3, whatever the first
    // number is.
    match->AddScore_Long(1, 4);
    Step();
  }
  Step(10);
  EXPECT_EQ(match->currentScore, kHolds);
  int total = 0;
  for (const PVPUserProfile* opponent : Opponents()) {
    EXPECT_GE(opponent->currentScore, 3 * kHolds);
    EXPECT_LE(opponent->currentScore, 4 * kHolds);
    total += opponent->currentScore;
  }
  // Full marks would be 3 * 4 * 1000 = 12000, and every short hold takes one point away. A total
  // of 11700 gives 300 / 3000 = 0.1.
  const double shortShare = static_cast<double>(3 * 4 * kHolds - total) / (3.0 * kHolds);
  EXPECT_NEAR(shortShare, 0.1, 0.03);
}

TEST_F(VersusMatch, AHoldReleasedAtOnceGivesThePlayerAPointAndTheOpponentsItsLength) {
  Open(VersusChart(6, 4));
  UntilPlaying();
  for (PVPUserProfile* opponent : Opponents()) opponent->gameOverPercentage = 0.f;
  BoardTile* hold = board->createdTile.front();
  ASSERT_EQ(hold->type, TileType::Long);
  ASSERT_EQ(hold->length, 4);
  // Stopping the board keeps the hold under the touch point, which is computed once and used for
  // both press and release.
  board->currentBPM = board->goalBPM = 0.f;
  const engine::Vector2 at = hold->transform().worldRect().center();
  Press(at, 3);
  Step();
  Release(at, 3);
  // The extra frames give the opponents' points time to arrive before they are read.
  Step(10);
  EXPECT_EQ(match->currentScore, 1);
  for (const PVPUserProfile* opponent : Opponents()) {
    EXPECT_TRUE(opponent->currentScore == 3 || opponent->currentScore == 4) << opponent->currentScore;
  }
}

TEST_F(VersusMatch, TheEndOfTheChartWithEveryoneOutEndsTheMatch) {
  Open(VersusChart(4));
  UntilPlaying();
  // Everyone is out before the bot starts, so reaching the end of the chart finishes the match.
  // The clear count stays 0 because no second pass begins.
  for (PVPUserProfile* opponent : Opponents()) opponent->GameOver();
  engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
  ASSERT_TRUE(StepUntil([&] { return match->isGameEnd; }, 50 * 30));
  EXPECT_EQ(board->songClearCount, 0);
  EXPECT_EQ(TopType(), PopupType::PopupPVPGameResult);
}

// Losing the network or leaving the app mid-match warns and leaves for the lobby with nothing paid.
class MatchAborted : public VersusMatch, public ::testing::WithParamInterface<bool> {};

TEST_P(MatchAborted, WarnsThenLeavesWithNothingPaid) {
  const bool byPause = GetParam();
  // An empty scene under the lobby's name is enough, as only the name of the active scene is
  // checked.
  engine::SceneManager::Register("Lobby", [] {});
  Open(VersusChart(20));
  UntilPlaying();
  PlayerDataManager* player = PlayerDataManager::Instance();
  const int jewels = player->GetOwnJewel();
  if (byPause) {
    backend().SetPaused(true);
    Step();
    backend().SetPaused(false);
  } else {
    SetNetwork(false);
  }
  Step();
  ASSERT_EQ(TopType(), PopupType::PopupWarning);
  EXPECT_FALSE(match->isPlaying);
  // Closing the warning is what starts the way to the lobby, so the test closes it by hand and
  // then waits up to five seconds.
  PopupManager::Instance()->GetCurrentPopup()->OnPopupClose();
  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::activeSceneName() == "Lobby"; }, 50 * 5));
  EXPECT_FALSE(HasPopup(PopupType::PopupPVPGameResult));
  EXPECT_EQ(player->GetOwnJewel(), jewels);
  EXPECT_EQ(player->userData.pvpTierScore, 0);
}

INSTANTIATE_TEST_SUITE_P(ByNetworkOrPause, MatchAborted, ::testing::Bool());

TEST_F(VersusMatch, TheMatchIsReportedAtItsStartAndEnd) {
  // The entry point is static and is set before the match opens, so that the start event can carry
  // it.
  PVPGameManager::enterWhere = PVPEnterWhere::INVITATION;
  Open(VersusChart(4));
  UntilPlaying();
  for (PVPUserProfile* opponent : Opponents()) opponent->GameOver();
  engine::GameObject::Create("Bot")->AddComponent<AutoPlayer>();
  ASSERT_TRUE(StepUntil([&] { return match->isGameEnd; }, 50 * 30));
  std::map<std::string, nlohmann::json> reported;
  std::ifstream sink(dataDir() / "data" / "analytics.jsonl");
  // The sink holds one JSON object per line. A later event of the same name replaces the earlier
  // one in the map.
  for (std::string line; std::getline(sink, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    reported[event["event"]] = event["parameters"];
  }
  ASSERT_TRUE(reported.contains("PVP_GAME_START") && reported.contains("PVP_GAME_END"));
  EXPECT_EQ(reported["PVP_GAME_START"]["WHERE_ENTER"], "INVITATION");
  const nlohmann::json& ended = reported["PVP_GAME_END"];
  // All opponents dropped out before the player, so the rank is 1. Score and tier count are
  // compared with the match itself, since they depend on how the bot played.
  EXPECT_EQ(ended["USER_RANK"], 1);
  EXPECT_EQ(ended["SCORE"], match->currentScore);
  EXPECT_EQ(ended["SPEEDUP_COUNT"], match->currentTier);
  EXPECT_EQ(ended["PVP_TOTAL_PLAY_COUNT"], 1);
  EXPECT_EQ(ended["USER_PVP_TIER"], 1);
}

}  // namespace
}  // namespace emberglen::testing
