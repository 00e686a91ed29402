/*
 * Ranks bare profiles through the static RankOrder, then drives whole matches to their result
 * popup. EndAt opens the scene, waits for play, sets the scores and ends the match, and the tests
 * carry on from the popup it returns. The reward comes some steps later as a second popup over the
 * result, so the number of steps taken decides which popup is current. A replay is asked of the
 * result itself, once the reward has been closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/ArtPaths.h"
#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupManager.h"
#include "frame/SceneControlManager.h"
#include "game/versus/PVPResultUserProfile.h"
#include "game/versus/PopupPVPGameResult.h"
#include "game/versus/PopupPVPReward.h"
#include "services/AdNetworkManager.h"
#include "tests/game/versus/VersusFixture.h"
#include "tests/support/game/WatchedVideos.h"

namespace emberglen::testing {
namespace {

struct Standing {
  int score;
  bool out;
};

// Places go by score, highest first; equal scores keep their slot order, whoever is out.
class RankOrder : public engine::testing::EngineFixture,
                  public ::testing::WithParamInterface<std::pair<std::vector<Standing>, std::vector<int>>> {};

TEST_P(RankOrder, IsByScoreThenSlot) {
  const auto& [standings, expected] = GetParam();
  std::vector<PVPUserProfile*> slots;
  for (const Standing& s : standings) {
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<PVPUserProfile>();
    slot->currentScore = s.score;
    slot->isGameOver = s.out;
    slots.push_back(slot);
  }
  const std::vector<const PVPUserProfile*> order = PopupPVPGameResult::RankOrder(slots);
  std::vector<int> indices;
  for (const PVPUserProfile* slot : order) {
    // The pointer's distance from the start of the list turns it back into a slot index; a pointer
    // not in the list would give the list's size and fail the comparison.
    indices.push_back(static_cast<int>(std::find(slots.begin(), slots.end(), slot) - slots.begin()));
  }
  EXPECT_EQ(indices, expected);
}

// In the first case the scores 9, 7, 5, 3 sit in slots 1, 3, 2, 0. In the second the three fives
// stay in the order 0, 2, 3, although slot 3 alone is still in, and the 4 comes last.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankOrder,
    ::testing::Values(std::pair{std::vector<Standing>{{3, true}, {9, false}, {5, true}, {7, true}}, std::vector{1, 3, 2, 0}},
                      std::pair{std::vector<Standing>{{5, true}, {4, true}, {5, true}, {5, false}}, std::vector{0, 2, 3, 1}}));

class VersusResult : public VersusFixture {
 protected:
  // Plays to the count-down's end, puts the player out at `score` with the opponents at `scores`
  // (negative: out at minus that) and ends the match.
  PopupPVPGameResult* EndAt(int score, const std::vector<int>& scores, Difficulty difficulty = Difficulty::Easy) {
    Open(VersusChart(20), difficulty);
    // EXPECT is used because ASSERT does not compile in a function that returns a value.
    EXPECT_TRUE(StepUntil([this] { return match->isPlaying; }, 50 * 20));
    SetStandings(score, scores);
    // SetStandings puts out only the opponents with negative entries, so the player has to be put
    // out here.
    Me().GameOver();
    match->GameEnd();
    // The cast gives null when another popup is on top.
    return dynamic_cast<PopupPVPGameResult*>(PopupManager::Instance()->GetCurrentPopup());
  }
};

TEST_F(VersusResult, FourthOnAnEasySongAtTierScoreTwoLeavesZeroAndPaysThreeJewelsASecondLater) {
  PlayerDataManager* player = PlayerDataManager::Instance();
  player->userData.pvpTierScore = 2;
  const int jewels = player->GetOwnJewel();
  PopupPVPGameResult* result = EndAt(3, {-5, -6, -7});
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->myRank(), 4);
  EXPECT_EQ(player->userData.pvpTierScore, 0);
  EXPECT_TRUE(result->isWaitReward);
  // The profiles are indexed by place from zero, so entry 3 is the player's fourth place and entry
  // 0 the winner.
  EXPECT_EQ(result->resultProfiles[3]->textRankReward->text, "3");
  EXPECT_EQ(result->resultProfiles[0]->textRankReward->text, "20");

  result->GoToLobby();
  result->RestartGame();
  // Forty steps end before the payment and the fifteen after them end past it, so both sides of
  // the wait are checked.
  Step(40);
  EXPECT_FALSE(SceneControlManager::Instance()->isSwitching()) << "the buttons wait for the reward";
  EXPECT_EQ(player->GetOwnJewel(), jewels);
  Step(15);
  EXPECT_FALSE(result->isWaitReward);
  EXPECT_EQ(player->GetOwnJewel(), jewels + 3);
  ASSERT_EQ(TopType(), PopupType::PopupPVPReward);
  auto* reward = dynamic_cast<PopupPVPReward*>(PopupManager::Instance()->GetCurrentPopup());
  EXPECT_EQ(reward->textReward->text, "+3");
  EXPECT_EQ(reward->textAdReward->text, "+10");
  EXPECT_EQ(reward->imageTrophy->sprite, engine::Resources::LoadSprite(ArtPaths::kVersusTrophy[3]));

  AdNetworkManager::Instance()->adNetwork = std::make_unique<testing::WatchedVideos>();
  reward->RewardAdBonusJewel();
  Step(5);
  // The 3 for fourth place are already in, and the video adds 10, which makes 13 in both the
  // record and the text.
  EXPECT_EQ(player->GetOwnJewel(), jewels + 13);
  EXPECT_EQ(reward->textReward->text, "+13");
  EXPECT_FALSE(reward->adButton->interactable());
}

TEST_F(VersusResult, AnOpponentStillPlayingIsRankedByItsScoreAndShownAsPlaying) {
  // The scores rank as 9, 7, 5, 2, which puts the player third; only the 9 belongs to an opponent
  // who is not out.
  PopupPVPGameResult* result = EndAt(5, {9, -7, -2});
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->myRank(), 3);
  EXPECT_EQ(result->resultProfiles[0]->textScore->text, "Still playing");
  EXPECT_EQ(result->resultProfiles[1]->textScore->text, "7");
  EXPECT_EQ(result->resultProfiles[2]->textScore->text, "5");
  EXPECT_EQ(result->resultProfiles[2]->textName->color, Palette::Get(Hue::MyName));
  EXPECT_EQ(result->resultProfiles[3]->textScore->text, "2");
  EXPECT_EQ(PlayerDataManager::Instance()->userData.pvpTierScore, 0) << "third place moves nothing";
}

TEST_F(VersusResult, ReplayWithoutNetworkWarnsAndKeepsTheResult) {
  PopupPVPGameResult* result = EndAt(5, {-1, -2, -3});
  // Sixty steps are past the payment, so the reward is the current popup, and closing it brings
  // the result back on top.
  Step(60);
  PopupManager::Instance()->GetCurrentPopup()->OnPopupClose();
  SetNetwork(false);
  result->RestartGame();
  EXPECT_EQ(TopType(), PopupType::PopupWarning);
  PopupManager::Instance()->GetCurrentPopup()->OnPopupClose();
  SetNetwork(true);
  result->RestartGame();
  Step();
  EXPECT_EQ(match->myProfilePosition, -1) << "a new room fills";
  ASSERT_TRUE(StepUntil([&] { return !HasPopup(PopupType::PopupPVPGameResult); }, 80)) << "the result fades away";
  ASSERT_TRUE(StepUntil([&] { return match->isPlaying; }, 50 * 20));
  EXPECT_FALSE(match->isGameEnd);
}

}  // namespace
}  // namespace emberglen::testing
