#include <gtest/gtest.h>

#include <memory>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

class PlayerProgress : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    for (int id = 0; id < 2; ++id) {
      auto song = std::make_shared<SongData>();
      song->id = id;
      GameDataManager::Instance()->songs[id] = song;
    }
    player_ = PlayerDataManager::Instance();
  }

  PlayerDataManager* player_ = nullptr;
};

TEST_F(PlayerProgress, SongTierOnlyRisesAndIgnoresUnknownSongs) {
  player_->SetSongTier(1, 3);
  player_->SetSongTier(1, 2);
  EXPECT_EQ(player_->GetSongTier(1), 3);
  EXPECT_TRUE(player_->isClearedSong(1));
  player_->SetSongTier(2, 5);
  player_->SetSongTier(-1, 5);
  EXPECT_EQ(player_->GetSongTier(2), 0);
  EXPECT_EQ(player_->GetSongTier(-1), 0);
  EXPECT_EQ(player_->userData.songUserData.size(), 2u) << "the list follows the song table";
}

TEST_F(PlayerProgress, PlayCountsTheSongAndTheSession) {
  player_->AddSongPlayCount(0);
  player_->AddSongPlayCount(0);
  player_->AddSongPlayCount(7);
  EXPECT_EQ(player_->GetSongPlayCount(0), 2);
  EXPECT_EQ(player_->GetSesseionPlayCount(), 2) << "an unknown song starts no counted play";
}

TEST_F(PlayerProgress, RecordSurvivesSaveAndLoadButTheSessionDoesNot) {
  player_->GetReward(RewardInfo{RewardType::Jewel, 12, -1}, EarnedBy::GameReward);
  player_->SetSongTier(0, 4);
  player_->SetBestScore(0, 321);
  player_->SetSongClear(0);
  player_->AddPlayBonusPoint(1);
  player_->AddSongPlayCount(0);
  player_->SaveData();

  player_->LoadData();
  player_->sessionPlayCount = 0;
  EXPECT_EQ(player_->GetOwnJewel(), 12);
  EXPECT_EQ(player_->GetSongTier(0), 4);
  EXPECT_EQ(player_->GetBestScore(0), 321);
  EXPECT_FALSE(player_->IsBestScore(0, 321));
  EXPECT_TRUE(player_->IsBestScore(0, 322));
  EXPECT_EQ(player_->GetPlayBonusPoint(), 1);
  EXPECT_EQ(player_->GetSongPlayCount(0), 1);
  EXPECT_TRUE(player_->userData.songUserData[0].isClear);
}

TEST_F(PlayerProgress, UnreadableRecordStartsANewOne) {
  engine::Preferences::Instance().SetString(PlayerDataManager::kUserDataKey, "{not json");
  player_->LoadData();
  EXPECT_EQ(player_->GetOwnJewel(), 0);
  EXPECT_TRUE(LogContains("player record unreadable"));
}

struct BandCase {
  int tier;
  bool played;
  int chance;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << "tier " << c.tier << (c.played ? " played" : " new"); }

class PresentBoxChance : public engine::testing::EngineFixture, public ::testing::WithParamInterface<BandCase> {};

TEST_P(PresentBoxChance, BandByTierAndRowByPlayedTier) {
  GameDataManager* data = GameDataManager::Instance();
  data->presentBoxDropData = {{Difficulty::Hard, 0, {99, 99, 99, 99}},
                              {Difficulty::Normal, 0, {10, 20, 30, 40}},
                              {Difficulty::Normal, 1, {1, 2, 3, 4}}};
  const BandCase& c = GetParam();
  EXPECT_EQ(data->GetPresentBoxProbability(Difficulty::Normal, c.tier, c.played), c.chance);
}

INSTANTIATE_TEST_SUITE_P(Tiers, PresentBoxChance,
                         ::testing::Values(BandCase{0, false, 10}, BandCase{2, false, 10}, BandCase{3, false, 20},
                                           BandCase{4, false, 20}, BandCase{5, false, 30}, BandCase{6, false, 40},
                                           BandCase{9, false, 40}, BandCase{5, true, 3}, BandCase{2, true, 1}));

TEST_F(PresentBoxChance, NoRowForTheDifficultyMeansNoBox) {
  GameDataManager::Instance()->presentBoxDropData = {{Difficulty::Normal, 0, {10, 20, 30, 40}}};
  EXPECT_EQ(GameDataManager::Instance()->GetPresentBoxProbability(Difficulty::Easy, 3, false), 0);
}

}  // namespace
}  // namespace emberglen
