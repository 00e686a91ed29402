/*
 * Drives the player record through gains, spends, selections and random draws, and checks both the
 * stored numbers and what the rest of the game sees of them. PlayerDataFixture supplies the
 * tables, so the ids and prices here are those of its FillTables unless a test replaces rows. A
 * typical test collects units until a price is reached, then looks at sounds, popups, notices and
 * analytics events. Steps build on the balance and counts left by earlier ones, so their order
 * matters. The last group tests the present box chances on a table of its own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/GlobalSetting.h"
#include "data/UserDataJson.h"
#include "frame/UIManager.h"
#include "game/common/EffectManager.h"
#include "lobby/LobbyManager.h"
#include "tests/data/PlayerDataFixture.h"

namespace emberglen {
namespace {

using testing::MakeSong;
using testing::MakeTile;
using testing::PlayerDataFixture;

class PlayerProgress : public PlayerDataFixture {};

struct ItemCodeCase {
  int extraID;
  CustomizePart part;
  int id;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ItemCodeReward : public PlayerDataFixture, public ::testing::WithParamInterface<ItemCodeCase> {};

TEST_P(ItemCodeReward, AddsToThePartAndItemItPacks) {
  const ItemCodeCase& c = GetParam();
  player().GetReward(RewardInfo{RewardType::TileCustomItem, 2, c.extraID}, EarnedBy::GiftBox);
  for (const CustomizePart part : {CustomizePart::ClothBottom, CustomizePart::ClothTop, CustomizePart::Hair,
                                   CustomizePart::Eye, CustomizePart::Lip}) {
    // All six ids of the five parts are checked, so a reward that lands on a second item or in a
    // wrong part is caught as well.
    for (int id = 0; id < 6; ++id) {
      const int expected = part == c.part && id == c.id ? 2 : 0;
      EXPECT_EQ(player().GetCollectedCustomizeItem(id, part), expected)
          << "part " << static_cast<int>(part) << " id " << id;
    }
  }
}

// A code is part * 10000 + id: 30005 is part 3 (Eye), id 5, and plain 2 is part 0 (ClothBottom),
// id 2. Lip item 1 costs 1 ad but still ends at 2, so a gain is not cut down to the price.
INSTANTIATE_TEST_SUITE_P(Codes, ItemCodeReward,
                         ::testing::Values(ItemCodeCase{3 * 10000 + 5, CustomizePart::Eye, 5},
                                           ItemCodeCase{2, CustomizePart::ClothBottom, 2},
                                           ItemCodeCase{4 * 10000 + 1, CustomizePart::Lip, 1}));

TEST_F(PlayerProgress, RewardsWithoutATargetAddNothing) {
  PlayerDataManager& p = player();
  // This has to be a copy taken before the rewards; a reference would change along with the record
  // and always compare equal.
  const std::vector<int> tiles = p.GetColletedTileItem();
  p.GetReward(RewardInfo{RewardType::TilePiece, 1, -1}, EarnedBy::DailySpin);
  p.GetReward(RewardInfo{RewardType::SongUnlockCount, 1, -1}, EarnedBy::DailySpin);
  // The cast picks the pointer overload of GetReward, which must accept null and do nothing.
  p.GetReward(static_cast<const RewardInfo*>(nullptr), EarnedBy::DailySpin);
  EXPECT_EQ(p.GetColletedTileItem(), tiles);
  for (const SongUserData& song : p.GetSongUserDatas()) EXPECT_EQ(song.collectCount, 0);
  EXPECT_EQ(p.GetOwnJewel(), 100);
  EXPECT_TRUE(Events("TILE_UNLOCKED").empty());
  EXPECT_TRUE(Events("SONG_UNLOCKED").empty());
}

TEST_F(PlayerProgress, JewelRewardsAndSpendsAreReportedAndShown) {
  PlayerDataManager& p = player();
  p.GetReward(RewardInfo{RewardType::Jewel, 30, -1}, EarnedBy::RewardAD);
  EXPECT_EQ(UIManager::Instance()->jewelText, 130);
  // The balance goes 100 + 30 = 130, then 130 - 60 = 70, which are the before and after values
  // checked in the events.
  p.UseJewel(60, ConsumedBy::UnlockSong);
  p.UseJewel(0, ConsumedBy::Tile);
  EXPECT_EQ(p.GetOwnJewel(), 70);
  EXPECT_EQ(UIManager::Instance()->jewelText, 70);
  const auto earned = Events("JEWEL_EARNED");
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0]["PLAYER_JEWEL_BALANCE_BEFORE_EVENT"], 100);
  EXPECT_EQ(earned[0]["EARNED_BY"], "RewardAD");
  const auto spent = Events("JEWEL_CONSUMED");
  ASSERT_EQ(spent.size(), 1u) << "a spend of 0 is not reported";
  EXPECT_EQ(spent[0]["PLAYER_JEWEL_BALANCE_BEFORE_EVENT"], 130);
  EXPECT_EQ(spent[0]["PLAYER_JEWEL_BALANCE_AFTER_EVENT"], 70);

  // With a jewel flight under way, a gain changes the balance (70 + 5 = 75) but leaves the shown
  // counter at 70.
  EffectManager::Instance()->jewelEffectCount = 1;
  p.GainJewel(5);
  EXPECT_EQ(UIManager::Instance()->jewelText, 70) << "landing flights update the counter themselves";
  EXPECT_EQ(p.GetOwnJewel(), 75);
}

TEST_F(PlayerProgress, AdSongUnlocksOnTheThirdUnitWithSoundAndReports) {
  PlayerDataManager& p = player();
  // Song 2 costs 3 ads, so units 1 and 2 must leave it locked and silent, and the third one
  // unlocks it.
  for (int unit = 1; unit <= 2; ++unit) {
    p.GainSongCollect(2, 1);
    EXPECT_FALSE(p.isUnlockedSong(2));
    EXPECT_EQ(UnlockSounds(), 0) << "unit " << unit;
  }
  EXPECT_TRUE(Events("SONG_UNLOCKED").empty());
  p.GainSongCollect(2, 1);
  EXPECT_TRUE(p.isUnlockedSong(2));
  EXPECT_EQ(UnlockSounds(), 1);
  const auto unlocked = Events("SONG_UNLOCKED");
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0]["SONG_NUMBER"], 2);
  EXPECT_EQ(unlocked[0]["COST_TYPE"], "AD");
  // A song paid for with ads reports 0 jewels; its price of 3 counts ads and must not show up
  // here.
  EXPECT_EQ(unlocked[0]["COST_IN_JEWELS"], 0);
  // This is the player's first song unlock, so one funnel step is sent too, with the song id as
  // text.
  const auto funnel = Events("INITIAL_LAUNCH_FUNNEL");
  ASSERT_EQ(funnel.size(), 1u);
  EXPECT_EQ(funnel[0]["step"], "08. First Time Unlock Song");
  EXPECT_EQ(funnel[0]["parameter"], "2");
}

TEST_F(PlayerProgress, JewelSongReportsItsPrice) {
  // For a jewel song the collected count is compared with the jewel price, so 50 units unlock song
  // 1 in one go.
  player().GainSongCollect(1, 50);
  const auto unlocked = Events("SONG_UNLOCKED");
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0]["COST_TYPE"], "Jewel");
  EXPECT_EQ(unlocked[0]["COST_IN_JEWELS"], 50);
  // Free song 0 counts as unlocked in the first number and is left out of the second.
  EXPECT_EQ(player().GetUnlokedSongCount(), 2);
  EXPECT_EQ(player().GetUnlokedSongCountExcludeFree(), 1);
}

TEST_F(PlayerProgress, PuzzleTileAnnouncesEachGainAtOrPastItsPrice) {
  // The lobby has to be the current scene, or the notice would not reach LobbyManager.
  EnterScene("Lobby");
  PlayerDataManager& p = player();
  // Tile 3 costs 3 pieces: 2 stay silent and the next one completes it.
  p.GainTileCollect(3, 2);
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_FALSE(PopupTileSelect::showTileSelectNotice);
  p.GainTileCollect(3, 1);
  ASSERT_EQ(OpenPopups().size(), 1u);
  EXPECT_EQ(dynamic_cast<PopupTileGet*>(OpenPopups()[0])->tileID, 3);
  EXPECT_TRUE(PopupTileSelect::showTileSelectNotice);
  EXPECT_TRUE(LobbyManager::Instance()->tileSelectNotice);
  const auto unlocked = Events("TILE_UNLOCKED");
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0]["TILE_NUMBER"], 3);
  EXPECT_EQ(unlocked[0]["TILE_NAME"], "Tile 3");
  EXPECT_EQ(unlocked[0]["COST_TYPE"], "Puzzle");
  // The count includes the tile just unlocked: free tile 0 and tile 3 make 2.
  EXPECT_EQ(unlocked[0]["COUNT_UNLOCKED_TILES"], 2);
  // The count goes to 4, past the price of 3, and the unlock is announced again. GainTileCollect
  // does not check whether the tile was complete before.
  p.GainTileCollect(3, 1);
  EXPECT_EQ(OpenPopups().size(), 2u) << "callers give pieces only to incomplete tiles";
  EXPECT_EQ(Events("TILE_UNLOCKED").size(), 2u);
}

TEST_F(PlayerProgress, TileNoticeLeavesTheLobbyAloneElsewhere) {
  EnterScene("Elsewhere");
  player().GainTileCollect(2, 2);
  EXPECT_TRUE(PopupTileSelect::showTileSelectNotice);
  // HasInstance only asks. Calling Instance here could create the manager and spoil the check.
  EXPECT_FALSE(LobbyManager::HasInstance());
}

TEST_F(PlayerProgress, UnlockedItemCollectsNothingMore) {
  PlayerDataManager& p = player();
  // Item 0 is free and so unlocked from the start; its count stays 0. Item 3 costs 1, so the first
  // unit unlocks it and the later 4 are dropped.
  p.GainCustomItemCollect(0, CustomizePart::Hair, 5, EarnedBy::GiftBox, true);
  p.GainCustomItemCollect(3, CustomizePart::Hair, 1, EarnedBy::UseJewel, true);
  ASSERT_EQ(OpenPopups().size(), 1u);
  p.GainCustomItemCollect(3, CustomizePart::Hair, 4, EarnedBy::GiftBox, true);
  EXPECT_EQ(p.GetCollectedCustomizeItem(0, CustomizePart::Hair), 0);
  EXPECT_EQ(p.GetCollectedCustomizeItem(3, CustomizePart::Hair), 1);
  EXPECT_EQ(OpenPopups().size(), 1u);
  // Three gains lead to one event, one popup and one entry in the new list, all from the unit that
  // unlocked item 3.
  EXPECT_EQ(Events("TILE_CUSTOM_COLLECTED").size(), 1u);
  EXPECT_EQ(p.GetNewCustomizeItemList(), std::vector<int>{ItemCode(CustomizePart::Hair, 3)});
}

TEST_F(PlayerProgress, ItemUnlockWhileEditingReportsTheWornItemAndMarksItNew) {
  EnterScene("Lobby");
  PlayerDataManager& p = player();
  p.GetCustomizedTileDatas()[0].eye = 1;
  // The editor has to be on top before the gain: the event then carries a design number, where
  // without an editor it carries -1.
  PopupManager::Instance()->Open(PopupType::PopupCustomizeTile);
  p.GainCustomItemCollect(2, CustomizePart::Eye, 1, EarnedBy::RewardAD, true);
  EXPECT_EQ(OpenPopups().size(), 1u) << "one unit short of the price";
  p.GainCustomItemCollect(2, CustomizePart::Eye, 1, EarnedBy::RewardAD, true);
  // The editor is at index 0, so the announcement is expected at index 1.
  ASSERT_EQ(OpenPopups().size(), 2u);
  const auto* shown = dynamic_cast<PopupCustomizeItemGet*>(OpenPopups()[1]);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->itemData.id, 2);
  EXPECT_EQ(shown->itemData.part, CustomizePart::Eye);
  const auto collected = Events("TILE_CUSTOM_COLLECTED");
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0]["CUSTOM_TILE_NUMBER"], 1);
  EXPECT_EQ(collected[0]["PARTS_NUMBER"], 2);
  EXPECT_EQ(collected[0]["PARTS_TYPE"], "FACE");
  EXPECT_EQ(collected[0]["EARNED_BY"], "RewardAD");
  EXPECT_EQ(p.GetNewCustomizeItemList(), std::vector<int>{ItemCode(CustomizePart::Eye, 2)});
  EXPECT_TRUE(LobbyManager::Instance()->customizeNotice);
}

TEST_F(PlayerProgress, ItemUnlockWithoutPopupOnlyMarksItNew) {
  PlayerDataManager& p = player();
  // Passing false unlocks the item and marks it new, but opens no popup and sends no event. That
  // is why two unlocks below give one popup and one event.
  p.GainCustomItemCollect(1, CustomizePart::ClothTop, 1, EarnedBy::GiftBox, false);
  p.GainCustomItemCollect(4, CustomizePart::ClothTop, 1, EarnedBy::GiftBox, true);
  EXPECT_EQ(OpenPopups().size(), 1u);
  const auto collected = Events("TILE_CUSTOM_COLLECTED");
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0]["CUSTOM_TILE_NUMBER"], -1) << "no editor on top";
  // ClothTop is part 1, so items 1 and 4 become 10001 and 10004, in the order they were unlocked.
  EXPECT_EQ(p.GetNewCustomizeItemList(), (std::vector<int>{10001, 10004}));
  // The free item 0 that each part has is not counted.
  EXPECT_EQ(p.GetOwnedCustomizeItemCount(), 2);
  p.RemoveNewCustomizeItemList(1, CustomizePart::ClothTop);
  // Item 4 is still in the list, so adding it again must not create a second entry.
  p.AddNewCustomizeItemList(4, CustomizePart::ClothTop);
  EXPECT_EQ(p.GetNewCustomizeItemList(), std::vector<int>{10004});
}

TEST_F(PlayerProgress, RandomTilePiecePrefersTileThree) {
  PlayerDataManager& p = player();
  // A third puzzle tile is added so that two are left to choose from once tile 3 is complete.
  GameDataManager::Instance()->tiles[5] = MakeTile(5, UnlockType::Puzzle, 4);
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(p.GetRandomTilePiece(), 3);
  p.GainTileCollect(3, 3);
  std::set<int> drawn;
  // With two candidates, 50 draws make it very unlikely that one of them never turns up.
  for (int draw = 0; draw < 50; ++draw) drawn.insert(p.GetRandomTilePiece());
  EXPECT_EQ(drawn, (std::set<int>{4, 5}));
  p.GainTileCollect(4, 2);
  // Tile 5 gets 9 pieces for a price of 4; going past the price still takes it out of the draw.
  // With no incomplete puzzle tile left, the result is -1.
  p.GainTileCollect(5, 9);
  EXPECT_EQ(p.GetRandomTilePiece(), -1);
}

TEST_F(PlayerProgress, RandomCustomizeItemIsOnlyALockedOneAdItem) {
  PlayerDataManager& p = player();
  p.GainCustomItemCollect(1, CustomizePart::Hair, 1, EarnedBy::GiftBox, false);
  std::set<int> drawn;
  for (int draw = 0; draw < 400; ++draw) drawn.insert(p.GetRandomCustomizeItem());
  // In each of the five parts, ids 1 and 4 cost one ad, which gives ten codes. Hair item 1 (20001)
  // was unlocked above, so nine remain; the 400 draws are there to hit each of them.
  EXPECT_EQ(drawn, (std::set<int>{1, 4, 10001, 10004, 20004, 30001, 30004, 40001, 40004}));
  for (const CustomizePart part : {CustomizePart::ClothBottom, CustomizePart::ClothTop, CustomizePart::Hair,
                                   CustomizePart::Eye, CustomizePart::Lip}) {
    // Hair item 1 is already unlocked, so collecting it again here changes nothing.
    p.GainCustomItemCollect(1, part, 1, EarnedBy::GiftBox, false);
    p.GainCustomItemCollect(4, part, 1, EarnedBy::GiftBox, false);
  }
  EXPECT_EQ(p.GetRandomCustomizeItem(), -1);
}

TEST_F(PlayerProgress, RecommendationsTakeAffordableJewelSongsFirstAndStopAtTwenty) {
  auto& songs = GameDataManager::Instance()->songs;
  songs.clear();
  // Price is compared with the balance song by song, not as a running sum: twenty songs at 10 cost
  // 200, but with 100 jewels all of them are recommended.
  for (int id = 0; id < 25; ++id) songs[id] = MakeSong(id, UnlockType::Jewel, 10);
  // These two would come after the jewel songs; the limit of 20 is reached before their turn.
  songs[25] = MakeSong(25, UnlockType::AD, 1);
  songs[26] = MakeSong(26, UnlockType::Free, 0);
  std::vector<int> ids;
  for (const auto& song : player().GetRecommendedSongList()) ids.push_back(song->id);
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(ids, expected);
}

TEST_F(PlayerProgress, RecommendationPassesGoJewelThenAdThenUnplayedFree) {
  auto& songs = GameDataManager::Instance()->songs;
  songs = {{0, MakeSong(0, UnlockType::Free, 0)},    {1, MakeSong(1, UnlockType::AD, 2)},
           {2, MakeSong(2, UnlockType::Jewel, 100)}, {3, MakeSong(3, UnlockType::Jewel, 101)},
           {4, MakeSong(4, UnlockType::AD, 1)},      {5, MakeSong(5, UnlockType::Free, 0)},
           {6, MakeSong(6, UnlockType::Jewel, 10)}};
  PlayerDataManager& p = player();
  p.GainSongCollect(4, 1);
  // Collecting for song 6 spends no jewels, so the balance stays at 100. Song 2 at exactly 100 is
  // still affordable and song 3 at 101 is not.
  p.GainSongCollect(6, 10);
  // A best score is what makes a song count as played here.
  p.SetBestScore(0, 5);
  std::vector<int> ids;
  for (const auto& song : p.GetRecommendedSongList()) ids.push_back(song->id);
  EXPECT_EQ(ids, (std::vector<int>{2, 1, 5})) << "balance 100: song 3 is too dear; 4 and 6 are unlocked; 0 was played";
}

struct TierCase {
  int score;
  int tier;
};

class PvpTier : public PlayerDataFixture, public ::testing::WithParamInterface<TierCase> {};

TEST_P(PvpTier, ThresholdsAreSixAndTwelve) {
  // The score is written straight into the record, so the tier is tested without playing any
  // ranked match.
  player().userData.pvpTierScore = GetParam().score;
  EXPECT_EQ(player().GetPVPTier(), GetParam().tier) << "score " << GetParam().score;
}

// The pairs 5 and 6, and 11 and 12, sit on either side of the two thresholds. A score of 40 shows
// that there is no tier above 3.
INSTANTIATE_TEST_SUITE_P(Scores, PvpTier,
                         ::testing::Values(TierCase{0, 1}, TierCase{5, 1}, TierCase{6, 2}, TierCase{11, 2},
                                           TierCase{12, 3}, TierCase{40, 3}));

struct RankCase {
  int score;
  Difficulty difficulty;
  int rank;
  int after;
};

class RankScore : public PlayerDataFixture, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankScore, PlaceMovesTheScoreByDifficultyNeverBelowZero) {
  const RankCase& c = GetParam();
  player().userData.pvpTierScore = c.score;
  // Only the difficulty of this song matters to the score change; its id and price are fillers.
  player().ChangeRankTierScore(*MakeSong(0, UnlockType::Free, 0, c.difficulty), c.rank);
  EXPECT_EQ(player().userData.pvpTierScore, c.after);
}

// From 5, first place adds 2, 3 or 4 for Easy, Normal and Hard, while places 2 and 3 change
// nothing. Fourth place costs 2 on Normal and 1 on Hard, so a harder song gains more and loses
// less. The first case starts at 1 so that the loss is stopped at 0.
INSTANTIATE_TEST_SUITE_P(Places, RankScore,
                         ::testing::Values(RankCase{1, Difficulty::Easy, 4, 0}, RankCase{5, Difficulty::Easy, 1, 7},
                                           RankCase{5, Difficulty::Normal, 1, 8}, RankCase{5, Difficulty::Hard, 1, 9},
                                           RankCase{5, Difficulty::Normal, 2, 5}, RankCase{5, Difficulty::Hard, 3, 5},
                                           RankCase{5, Difficulty::Normal, 4, 3}, RankCase{5, Difficulty::Hard, 4, 4}));

TEST_F(PlayerProgress, PvpSongFollowsTheTierAndGivesUpWithoutAQualifyingSong) {
  PlayerDataManager& p = player();
  // The draw is random, so it is repeated. Tier 1 allows Easy songs alone, tier 2 rules out Hard
  // and tier 3 rules out Easy.
  for (int draw = 0; draw < 30; ++draw) EXPECT_EQ(p.GetPVPSong()->difficulty, Difficulty::Easy);
  p.userData.pvpTierScore = 6;
  for (int draw = 0; draw < 30; ++draw) EXPECT_NE(p.GetPVPSong()->difficulty, Difficulty::Hard);
  p.userData.pvpTierScore = 12;
  for (int draw = 0; draw < 30; ++draw) EXPECT_NE(p.GetPVPSong()->difficulty, Difficulty::Easy);

  auto& songs = GameDataManager::Instance()->songs;
  // The score is still 12, so the one Easy song does not qualify. The draw has to give up with
  // null instead of trying for ever.
  songs = {{0, MakeSong(0, UnlockType::Free, 0, Difficulty::Easy)}};
  EXPECT_EQ(p.GetPVPSong(), nullptr);
  songs.clear();
  EXPECT_EQ(p.GetPVPSong(), nullptr);
}

TEST_F(PlayerProgress, DailyAdsRunOutAtTenAndTheButtonFollows) {
  PlayerDataManager& p = player();
  for (int ad = 0; ad < 9; ++ad) p.ViewDailyRewardAd();
  EXPECT_EQ(p.GetDailyAdRemainCount(), 1);
  EXPECT_TRUE(UIManager::Instance()->jewelAdButtonEnabled);
  // Nine ads leave 1, and three more would make -2 by plain subtraction; the remaining count must
  // stop at 0.
  for (int ad = 0; ad < 3; ++ad) p.ViewDailyRewardAd();
  EXPECT_EQ(p.GetDailyAdRemainCount(), 0);
  EXPECT_FALSE(p.CanViewPopupRewardAd());
  EXPECT_EQ(UIManager::Instance()->jewelAdRemainCount, 0);
  EXPECT_FALSE(UIManager::Instance()->jewelAdButtonEnabled);
}

TEST_F(PlayerProgress, SelectingTheSameTileAgainSendsNothing) {
  EnterScene("Lobby");
  PlayerDataManager& p = player();
  // Tile 0 is the selection of a new record, so this is no change.
  p.SelectTile(0);
  EXPECT_TRUE(Events("TILE_CHANGED").empty());
  // Numbers from 10000 on stand for the player's own designs; 10000 is the first one.
  p.SelectTile(10000);
  const auto changed = Events("TILE_CHANGED");
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0]["TILE_TYPE_BEFORE"], 0);
  EXPECT_EQ(changed[0]["TILE_TYPE_NEW"], 10000);
  EXPECT_EQ(LobbyManager::Instance()->selectedTileIcon, 10000);
  // Changes the stored selection without sending an event, so the count checked below stays at 1.
  p.JustChangeSelectedTileID(2);
  EXPECT_EQ(p.GetSelectedTileID(), 2);
  EXPECT_EQ(Events("TILE_CHANGED").size(), 1u);
}

TEST_F(PlayerProgress, MostPlayedSongBreaksTiesByLowestId) {
  PlayerDataManager& p = player();
  EXPECT_EQ(p.GetMostPlayedSong()->id, 0) << "nothing played yet";
  // Song 2 reaches two plays before song 1 does, so the tie is decided by the id and not by who
  // got there first.
  p.AddSongPlayCount(2);
  p.AddSongPlayCount(2);
  p.AddSongPlayCount(1);
  p.AddSongPlayCount(1);
  p.AddSongPlayCount(3);
  EXPECT_EQ(p.GetMostPlayedSong()->id, 1);
  EXPECT_EQ(p.GetTotalPlayCount(), 5);
  EXPECT_EQ(p.GetSesseionPlayCount(), 5);
  GameDataManager::Instance()->songs.clear();
  EXPECT_EQ(p.GetMostPlayedSong(), nullptr);
}

TEST_F(PlayerProgress, UpdatedSongsAreThoseAfterTheLastVersionUpToTheRunningOneHighestIdFirst) {
  GlobalSetting::LoadConfigData();
  // The versions below are set relative to the running one, so this test keeps working when the
  // app version changes. The config must be loaded before it is read.
  const int running = GlobalSetting::ConfigData.AppVersionNumber;
  auto& songs = GameDataManager::Instance()->songs;
  songs = {{0, MakeSong(0, UnlockType::Free, 0, Difficulty::Easy, running - 200)},
           {1, MakeSong(1, UnlockType::Free, 0, Difficulty::Easy, running - 100)},
           {2, MakeSong(2, UnlockType::Free, 0, Difficulty::Easy, running)},
           {3, MakeSong(3, UnlockType::Free, 0, Difficulty::Easy, running + 100)},
           {4, MakeSong(4, UnlockType::Free, 0, Difficulty::Easy, running - 50)}};
  // The lower bound is exclusive and the upper one inclusive: song 0 equals the last version and
  // drops out, song 2 equals the running one and stays, song 3 lies ahead.
  player().userData.lastConnectVersion = running - 200;
  std::vector<int> ids;
  for (const auto& song : player().GetUpdatedSongData()) ids.push_back(song->id);
  EXPECT_EQ(ids, (std::vector<int>{4, 2, 1}));
}

TEST_F(PlayerProgress, UpdatedCustomizeItemsAnnounceTheLatestUpdateInRange) {
  GlobalSetting::LoadConfigData();
  // The sheet versions below are fixed texts, so the running version is pinned: at 100200, "1.2.0"
  // is reached and "1.3.0" is not.
  ASSERT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100200);
  GameDataManager::Instance()->customizeItemUpdateSheetData = {
      {"first", "1.0.0", "", ""}, {"second", "1.1.0", "", ""}, {"third", "1.2.0", "", ""}, {"later", "1.3.0", "", ""}};
  PlayerDataManager& p = player();
  EXPECT_EQ(p.GetUpdatedCustomizeItemName(), nullptr) << "first launch";
  // From 100000 both "second" and "third" are in range, and the newer one is announced.
  p.userData.lastConnectVersion = 100000;
  ASSERT_NE(p.GetUpdatedCustomizeItemName(), nullptr);
  EXPECT_EQ(p.GetUpdatedCustomizeItemName()->name, "third");
  p.userData.lastConnectVersion = 100200;
  EXPECT_EQ(p.GetUpdatedCustomizeItemName(), nullptr);
}

TEST_F(PlayerProgress, SelectedTileNumberPicksATileOrAPlayerDesign) {
  PlayerDataManager& p = player();
  // A new record already holds one design, so three more slots give indexes 0 to 3. Number 10003
  // means index 3, the fourth design.
  for (int slot = 0; slot < 3; ++slot) p.AddCustomizeTileSlot();
  p.GetCustomizedTileDatas()[3].tileName = "Fourth";
  p.SelectTile(10003);
  ASSERT_NE(p.GetCustomizedTileData(p.GetSelectedTileID()), nullptr);
  EXPECT_EQ(p.GetCustomizedTileData(p.GetSelectedTileID())->tileName, "Fourth");
  // With a design selected there is no table tile, so callers have to handle null here and ask
  // GetCustomizedTileData instead.
  EXPECT_EQ(p.GetSelectedTile(), nullptr);
  // Index 4 is one past the last design.
  EXPECT_EQ(p.GetCustomizedTileData(10004), nullptr);
  EXPECT_EQ(p.GetCustomizedTileData(-1), nullptr);
  p.SelectTile(3);
  ASSERT_NE(p.GetSelectedTile(), nullptr);
  EXPECT_EQ(p.GetSelectedTile()->id, 3);
}

TEST_F(PlayerProgress, NewSongsFlagRefreshesTheLobbyMarkOnlyInTheLobby) {
  PlayerDataManager& p = player();
  // Outside the lobby the flag is still stored, but no LobbyManager may be created just to refresh
  // its mark.
  p.ViewNewSongs();
  EXPECT_TRUE(p.IsViewNewSongs());
  EXPECT_FALSE(LobbyManager::HasInstance());
  EnterScene("Lobby");
  p.UpdatedNewSongs();
  EXPECT_TRUE(LobbyManager::Instance()->newSongsNotice);
  p.ViewNewSongs();
  EXPECT_FALSE(LobbyManager::Instance()->newSongsNotice);
}

TEST_F(PlayerProgress, InstrumentUnlocksOnItsLastAdWithSoundAndPopup) {
  PlayerDataManager& p = player();
  // Instrument 1 costs 2 ads, so the first unit is one short and must have no visible effect.
  p.GainCollectedInstrument(1, 1, EarnedBy::RewardAD);
  EXPECT_FALSE(p.IsUnlockedInstrument(1));
  EXPECT_EQ(UnlockSounds(), 0);
  EXPECT_TRUE(OpenPopups().empty());
  p.GainCollectedInstrument(1, 1, EarnedBy::RewardAD);
  EXPECT_TRUE(p.IsUnlockedInstrument(1));
  EXPECT_EQ(UnlockSounds(), 1);
  ASSERT_EQ(OpenPopups().size(), 1u);
  EXPECT_EQ(dynamic_cast<PopupInstrumentGet*>(OpenPopups()[0])->instrumentID, 1);
}

TEST_F(PlayerProgress, InstrumentChoiceCountsEveryValidChange) {
  PlayerDataManager& p = player();
  // Choosing the same instrument twice counts twice, while 3 and -1 lie outside the table's ids 0
  // to 2 and are ignored, which gives 2. The Harp is still locked here: the choice itself does not
  // check for that.
  p.ChangeSelectedInstrument(1);
  p.ChangeSelectedInstrument(1);
  p.ChangeSelectedInstrument(3);
  p.ChangeSelectedInstrument(-1);
  EXPECT_EQ(p.GetSelectedInstrument(), 1);
  EXPECT_EQ(p.GetChangeInstrumentCount(), 2);
  EXPECT_EQ(p.GetSelectedKeyName(), "Harp");
}

struct BadIds {
  int song, tile, instrument, item;
};

class BadId : public PlayerDataFixture, public ::testing::WithParamInterface<BadIds> {};

TEST_P(BadId, ChangesNothingAndReadsAsNeutral) {
  const BadIds& c = GetParam();
  PlayerDataManager& p = player();
  // These reads come before the snapshot so that any effect they have on the record has already
  // happened and is not mistaken for a change made by a bad id.
  p.GetSongUserDatas();
  p.GetColletedTileItem();
  p.GetCollectedInstrumentItem();
  p.GetColletedCustomizeItem(CustomizePart::Hair);
  // Comparing the record as written text covers its saved fields at once, including ones that have
  // no getter call below.
  const std::string before = UserDataJson::Write(p.userData);
  p.GainSongCollect(c.song, 5);
  p.SetBestScore(c.song, 5);
  p.SetSongTier(c.song, 5);
  p.SetSongClear(c.song);
  p.AddFavoriteSong(c.song);
  p.AddSongPlayCount(c.song);
  p.GainTileCollect(c.tile, 5);
  p.GainCollectedInstrument(c.instrument, 5, EarnedBy::ETC);
  p.ChangeSelectedInstrument(c.instrument);
  p.GainCustomItemCollect(c.item, CustomizePart::Hair, 5, EarnedBy::ETC, true);
  EXPECT_FALSE(p.isUnlockedSong(c.song));
  EXPECT_EQ(p.GetSongCollect(c.song), 0);
  EXPECT_EQ(p.GetBestScore(c.song), 0);
  // A score of 0 equals the neutral best score, yet an unknown song must not report it as a best.
  EXPECT_FALSE(p.IsBestScore(c.song, 0));
  EXPECT_EQ(p.GetSongTier(c.song), 0);
  EXPECT_FALSE(p.isClearedSong(c.song));
  EXPECT_FALSE(p.IsFavoriteSong(c.song));
  EXPECT_EQ(p.GetSongPlayCount(c.song), 0);
  EXPECT_EQ(p.GetTileCollect(c.tile), 0);
  EXPECT_FALSE(p.IsUnLockedTile(c.tile));
  EXPECT_FALSE(p.IsUnlockedInstrument(c.instrument));
  EXPECT_EQ(p.GetCollectedInstrument(c.instrument), 0);
  EXPECT_FALSE(p.IsUnlockCustomizeItem(c.item, CustomizePart::Hair));
  EXPECT_EQ(p.GetCollectedCustomizeItem(c.item, CustomizePart::Hair), 0);
  EXPECT_EQ(p.GetSesseionPlayCount(), 0);
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_EQ(UserDataJson::Write(p.userData), before);
}

// The first set is below the range and the second is the first id past each table: songs end at 3,
// tiles at 4, instruments at 2, items at 5. The third is also the number of a design, which must
// not pass as a tile id.
INSTANTIATE_TEST_SUITE_P(Ids, BadId,
                         ::testing::Values(BadIds{-1, -1, -1, -1}, BadIds{4, 5, 3, 6},
                                           BadIds{10000, 10000, 10000, 10000}));

TEST_F(PlayerProgress, UnknownPartsAndRowsReadAsNeutral) {
  PlayerDataManager& p = player();
  // The casts make part values outside the five known ones, as a damaged code could; both reads
  // and gains must ignore them.
  EXPECT_FALSE(p.IsUnlockCustomizeItem(0, static_cast<CustomizePart>(7)));
  EXPECT_EQ(p.GetCollectedCustomizeItem(0, static_cast<CustomizePart>(-1)), 0);
  p.GainCustomItemCollect(1, static_cast<CustomizePart>(7), 1, EarnedBy::ETC, true);
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_FALSE(p.IsUnLockedTile(static_cast<const TileData*>(nullptr)));
  // Written directly because ChangeSelectedInstrument would refuse an id that has no row.
  p.userData.selectedInstrumentNum = 9;
  EXPECT_EQ(p.GetSelectedKeyName(), "");
}

TEST_F(PlayerProgress, CountersClampAndRecordsOnlyRise) {
  PlayerDataManager& p = player();
  p.AddPlayBonusPoint(3);
  // Taking 5 from 3 must stop at 0 instead of going to -2.
  p.ReducePlayBonusPoint(5);
  EXPECT_EQ(p.GetPlayBonusPoint(), 0);
  p.SetSpeedChallengeScore(4.5f);
  // A lower result must not overwrite the record, and the same holds for the song tier below.
  p.SetSpeedChallengeScore(2.f);
  EXPECT_EQ(p.GetSpeedChallengeScore(), 4.5f);
  p.SetSongTier(1, 3);
  p.SetSongTier(1, 2);
  EXPECT_EQ(p.GetSongTier(1), 3);
  EXPECT_TRUE(p.isClearedSong(1));
  p.SetSongTier(0, 2);
  EXPECT_FALSE(p.isClearedSong(0)) << "cleared means a best tier above 2";
  p.SetSongClear(0);
  EXPECT_EQ(p.GetClearSongCount(), 1);
}

TEST_F(PlayerProgress, LockedAdTileExistsUntilEveryAdTileIsUnlocked) {
  PlayerDataManager& p = player();
  // Tile 2 is the only AD tile, so unlocking it is enough to turn this false. Jewel tile 1 and the
  // puzzle tiles stay locked and do not count.
  EXPECT_TRUE(p.IsLockedADTileExist());
  EXPECT_EQ(p.GetUnlokedTileCount(), 1);
  p.GainTileCollect(2, 2);
  EXPECT_FALSE(p.IsLockedADTileExist());
  EXPECT_EQ(p.GetUnlokedTileCount(), 2);
}

TEST_F(PlayerProgress, OpponentDesignWearsRealItemsAndAMadeUpName) {
  std::set<int> hair;
  for (int draw = 0; draw < 200; ++draw) {
    const CustomizedTileData design = CustomizedTileData::RandomCustomizedTileData();
    // The fixture has ids 0 to 5 for every part, and an opponent must not wear the free item 0
    // while others exist.
    for (const int id : {design.clothBottom, design.clothTop, design.hair, design.eye, design.lip}) {
      EXPECT_GE(id, 1);
      EXPECT_LT(id, 6);
    }
    hair.insert(design.hair);
    EXPECT_EQ(design.bodyColor, CustomizedTileData::kDefaultBodyColor);
    ASSERT_EQ(design.tileName.front(), 'F');
    // For "F7L12" the L is at position 2, so the text between gives 7 and the rest gives 12. The
    // search is safe because only digits come before the L.
    const size_t last = design.tileName.find('L');
    ASSERT_NE(last, std::string::npos);
    const int first = std::stoi(design.tileName.substr(1, last - 1));
    const int second = std::stoi(design.tileName.substr(last + 1));
    EXPECT_TRUE(first >= 1 && first <= 20 && second >= 1 && second <= 20) << design.tileName;
  }
  // The 200 draws are there so that every allowed hair id turns up at least once.
  EXPECT_EQ(hair, (std::set<int>{1, 2, 3, 4, 5}));
  // Only id 0 is left for the lips, so the draw has an empty range above it and must fall back to
  // 0.
  GameDataManager::Instance()->customizeItemLip = {{0, testing::MakeItem(CustomizePart::Lip, 0, UnlockType::Free, 0)}};
  EXPECT_EQ(CustomizedTileData::RandomCustomizedTileData().lip, 0) << "a part with only id 0 wears it";
}

TEST_F(PlayerProgress, DesignContainsTheItemsItWears) {
  CustomizedTileData design("Mine");
  // The other parts keep item 0, which is why the design also contains lip item 0 below. Eye item
  // 2 does not match, since the part counts as well as the id.
  design.hair = 2;
  EXPECT_TRUE(design.Contains(testing::MakeItem(CustomizePart::Hair, 2, UnlockType::AD, 2)));
  EXPECT_FALSE(design.Contains(testing::MakeItem(CustomizePart::Eye, 2, UnlockType::AD, 2)));
  EXPECT_TRUE(design.Contains(testing::MakeItem(CustomizePart::Lip, 0, UnlockType::Free, 0)));
  // An unknown part is never worn, even with id 0, the value unset parts hold.
  EXPECT_FALSE(design.Contains(testing::MakeItem(static_cast<CustomizePart>(9), 0, UnlockType::Free, 0)));
}

struct BandCase {
  int tier;
  bool played;
  int chance;
};

// Has to stay in the namespace of BandCase so that gtest finds it and failures name the tier.
void PrintTo(const BandCase& c, std::ostream* os) { *os << "tier " << c.tier << (c.played ? " played" : " new"); }

// Uses the plain engine fixture, because the tests fill the one table they need.
class PresentBoxChance : public engine::testing::EngineFixture, public ::testing::WithParamInterface<BandCase> {};

TEST_P(PresentBoxChance, BandByTierAndRowByPlayedTier) {
  GameDataManager* data = GameDataManager::Instance();
  // The second value of a row separates new songs (0) from played ones (1). The Hard row comes
  // first with 99s, so taking the first row without checking the difficulty would show up.
  data->presentBoxDropData = {{Difficulty::Hard, 0, {99, 99, 99, 99}},
                              {Difficulty::Normal, 0, {10, 20, 30, 40}},
                              {Difficulty::Normal, 1, {1, 2, 3, 4}}};
  const BandCase& c = GetParam();
  EXPECT_EQ(data->GetPresentBoxProbability(Difficulty::Normal, c.tier, c.played), c.chance);
}

// The tier picks the column: 0 to 2 the first, 3 and 4 the second, 5 the third, 6 and above the
// last. A played song at tier 5 reads the third value of row 1, which is 3 instead of 30.
INSTANTIATE_TEST_SUITE_P(Tiers, PresentBoxChance,
                         ::testing::Values(BandCase{0, false, 10}, BandCase{2, false, 10}, BandCase{3, false, 20},
                                           BandCase{4, false, 20}, BandCase{5, false, 30}, BandCase{6, false, 40},
                                           BandCase{9, false, 40}, BandCase{5, true, 3}, BandCase{2, true, 1}));

// A TEST_F on a parameterised fixture runs once and has no parameter, so GetParam must not be
// called here.
TEST_F(PresentBoxChance, NoRowForTheDifficultyMeansNoBox) {
  GameDataManager::Instance()->presentBoxDropData = {{Difficulty::Normal, 0, {10, 20, 30, 40}}};
  EXPECT_EQ(GameDataManager::Instance()->GetPresentBoxProbability(Difficulty::Easy, 3, false), 0);
}

}  // namespace
}  // namespace emberglen
