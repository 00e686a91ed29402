/*
 * Checks what happens to a stored player record whose values no longer fit. On load, counters are
 * clamped to their range, selections that name no row go back to the default, and overlong lists
 * are cut to their tables, each kind with one log line. A second group sets counters to an end of
 * int in memory and checks that the player operations stop there instead of wrapping around. The
 * load tests build the record as JSON text, load it through the fixture, and then read both the
 * player data and the log.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "data/UserDataRanges.h"
#include "engine/prefs/Preferences.h"
#include "tests/data/PlayerDataFixture.h"

namespace emberglen {
namespace {

using testing::PlayerDataFixture;

constexpr int kMax = UserDataRanges::kMaxCount;
// The stored records in these tests open with this field, so the fragments added after it can
// start with a comma.
constexpr const char* kInstalled = R"("intstallTime": "2026-01-01 00:00:00")";

class StoredRecord : public PlayerDataFixture {
 protected:
  // Counts log lines, not occurrences: a line that holds the text twice adds 1. That makes a
  // message repeated per field or per load visible.
  int LinesWith(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

TEST_F(StoredRecord, CountersOutsideTheirRangeAreClampedOnLoadWithOneLine) {
  // Ends of int and small negatives are mixed with valid values such as pvpPlayCount 12, so the
  // test also catches a clamp that touches too much.
  LoadStored(std::string("{") + kInstalled + R"(, "jewel": 2147483647, "dailyAdCount": -2147483648,
      "playBonusPoint": -5, "pvpTierScore": 2147483647, "speedChallangeScore": -3.5, "pvpPlayCount": 12,
      "colletedTileItem": [2147483647, -1, 4],
      "songUserData": [{"collectCount": -2147483648, "bestScore": 2147483647, "playCount": 2147483647},
                       {"bestScore": 30}]})");
  const UserData& u = player().userData;
  EXPECT_EQ(u.jewel, kMax);
  EXPECT_EQ(u.dailyAdCount, 0);
  EXPECT_EQ(u.playBonusPoint, 0);
  EXPECT_EQ(u.pvpTierScore, kMax);
  EXPECT_EQ(u.pvpPlayCount, 12);
  EXPECT_EQ(u.speedChallangeScore, 0.f);
  // Lists are clamped element by element and keep their length and order: 2147483647 becomes kMax,
  // -1 becomes 0, and 4 stays.
  EXPECT_EQ(u.colletedTileItem, (std::vector<int>{kMax, 0, 4}));
  EXPECT_EQ(u.songUserData[0].collectCount, 0);
  EXPECT_EQ(u.songUserData[0].bestScore, kMax);
  EXPECT_EQ(u.songUserData[0].playCount, kMax);
  EXPECT_EQ(u.songUserData[1].bestScore, 30);
  // One line covers all the clamped fields of a load, naming them inside it; a field in range,
  // such as pvpPlayCount, must not appear there.
  ASSERT_EQ(LinesWith("out-of-range values clamped"), 1);
  EXPECT_EQ(LinesWith("songUserData.collectCount"), 1);
  EXPECT_EQ(LinesWith("pvpPlayCount"), 0);

  // The log still holds the line from the first load, so a count of 1 means that this load added
  // none.
  LoadStored(std::string("{") + kInstalled + R"(, "jewel": 5})");
  EXPECT_EQ(LinesWith("out-of-range values clamped"), 1) << "a record in range is read as it is";
}

struct Saturation {
  const char* name;
  // Returns a reference, so the same accessor both plants the starting value and reads the result
  // after the operation.
  std::function<int&(PlayerDataManager&)> counter;
  int start;
  std::function<void(PlayerDataManager&)> operation;
  int expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const Saturation& c, std::ostream* out) { *out << c.name; }

class SaturatingProgress : public PlayerDataFixture, public ::testing::WithParamInterface<Saturation> {};

// A counter already at an end of int (as a record from before the range check may hold it) stays
// there: the sum stops instead of overflowing.
TEST_P(SaturatingProgress, StopsAtTheEndOfInt) {
  const Saturation& c = GetParam();
  PlayerDataManager& p = player();
  // The accessors index straight into these lists, for example colletedCustomizeItem_Hair[5], with
  // no check of their own, so the getters run before the first accessor does.
  p.GetSongUserDatas();
  p.GetColletedTileItem();
  p.GetCollectedInstrumentItem();
  p.GetColletedCustomizeItem(CustomizePart::Hair);
  // Written straight to the field, past the range check done on load, so the operation really
  // starts from the end of int.
  c.counter(p) = c.start;
  c.operation(p);
  EXPECT_EQ(c.counter(p), c.expected);
}

// Each case starts at or reaches an end of int and then pushes outward. UseJewel(INT_MIN)
// subtracts a negative amount, which would carry INT_MAX further up, and UseJewel(1) from INT_MIN
// would carry it further down. GetDailyAdRemainCount works the other way: taking INT_MIN away from
// the limit must stop at INT_MAX. The case name becomes part of the test name, so it has to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, SaturatingProgress,
    ::testing::Values(
        Saturation{"GainJewel", [](auto& p) -> int& { return p.userData.jewel; }, INT_MAX,
                   [](auto& p) { p.GainJewel(INT_MAX); }, INT_MAX},
        Saturation{"UseJewelNegative", [](auto& p) -> int& { return p.userData.jewel; }, INT_MAX,
                   [](auto& p) { p.UseJewel(INT_MIN, ConsumedBy::Continue); }, INT_MAX},
        Saturation{"UseJewelBelow", [](auto& p) -> int& { return p.userData.jewel; }, INT_MIN,
                   [](auto& p) { p.UseJewel(1, ConsumedBy::Continue); }, INT_MIN},
        Saturation{"GainSongCollect", [](auto& p) -> int& { return p.userData.songUserData[2].collectCount; },
                   INT_MAX, [](auto& p) { p.GainSongCollect(2, INT_MAX); }, INT_MAX},
        Saturation{"AddSongPlayCount", [](auto& p) -> int& { return p.userData.songUserData[0].playCount; },
                   INT_MAX, [](auto& p) { p.AddSongPlayCount(0); }, INT_MAX},
        Saturation{"GetTotalPlayCount", [](auto& p) -> int& { return p.userData.songUserData[0].playCount; },
                   INT_MAX,
                   [](auto& p) {
                     // GetTotalPlayCount changes no counter, so its result is stored in the one
                     // being watched. Songs 0 and 1 both hold INT_MAX, and their sum must stay at
                     // INT_MAX.
                     p.userData.songUserData[1].playCount = INT_MAX;
                     p.userData.songUserData[0].playCount = p.GetTotalPlayCount();
                   },
                   INT_MAX},
        Saturation{"GainTileCollect", [](auto& p) -> int& { return p.userData.colletedTileItem[3]; }, INT_MAX,
                   [](auto& p) { p.GainTileCollect(3, INT_MAX); }, INT_MAX},
        Saturation{"GainCustomItemCollect", [](auto& p) -> int& { return p.userData.colletedCustomizeItem_Hair[5]; },
                   INT_MIN, [](auto& p) { p.GainCustomItemCollect(5, CustomizePart::Hair, -1, EarnedBy::DailySpin, false); },
                   INT_MIN},
        Saturation{"GainCollectedInstrument", [](auto& p) -> int& { return p.userData.collectedInstrumentItem[1]; },
                   INT_MAX, [](auto& p) { p.GainCollectedInstrument(1, INT_MAX, EarnedBy::DailySpin); }, INT_MAX},
        Saturation{"AddPlayBonusPoint", [](auto& p) -> int& { return p.userData.playBonusPoint; }, INT_MAX,
                   [](auto& p) { p.AddPlayBonusPoint(INT_MAX); }, INT_MAX},
        Saturation{"ReducePlayBonusPoint", [](auto& p) -> int& { return p.userData.playBonusPoint; }, INT_MAX,
                   [](auto& p) { p.ReducePlayBonusPoint(INT_MIN); }, INT_MAX},
        Saturation{"ChangeRankTierScore", [](auto& p) -> int& { return p.userData.pvpTierScore; }, INT_MAX,
                   [](auto& p) { p.ChangeRankTierScore(*GameDataManager::Instance()->songs.at(2), 1); }, INT_MAX},
        Saturation{"GetDailyAdRemainCount", [](auto& p) -> int& { return p.userData.dailyAdCount; }, INT_MIN,
                   [](auto& p) { p.userData.dailyAdCount = p.GetDailyAdRemainCount(); }, INT_MAX},
        Saturation{"ViewDailyRewardAd", [](auto& p) -> int& { return p.userData.dailyAdCount; }, INT_MAX,
                   [](auto& p) { p.ViewDailyRewardAd(); }, INT_MAX},
        Saturation{"ChangeSelectedInstrument", [](auto& p) -> int& { return p.userData.totalChangeInstrumentCount; },
                   INT_MAX, [](auto& p) { p.ChangeSelectedInstrument(1); }, INT_MAX},
        Saturation{"AddDailySpinCount", [](auto& p) -> int& { return p.userData.dailySpinCount; }, INT_MAX,
                   [](auto& p) { p.AddDailySpinCount(); }, INT_MAX},
        Saturation{"AddTotalRewardAdCount", [](auto& p) -> int& { return p.userData.totalRewardAdCount; }, INT_MAX,
                   [](auto& p) { p.AddTotalRewardAdCount(); }, INT_MAX},
        Saturation{"AddTotalInterstitialAdCount", [](auto& p) -> int& { return p.userData.totalInterstitialAdCount; },
                   INT_MAX, [](auto& p) { p.AddTotalInterstitialAdCount(); }, INT_MAX},
        Saturation{"AddShareGameCount", [](auto& p) -> int& { return p.userData.shareGameCount; }, INT_MAX,
                   [](auto& p) { p.AddShareGameCount(); }, INT_MAX},
        Saturation{"AddPlayBonusReceiveCount", [](auto& p) -> int& { return p.userData.playBonusReceiveCount; },
                   INT_MAX, [](auto& p) { p.AddPlayBonusReceiveCount(); }, INT_MAX},
        Saturation{"AddPlayBonusWatchAdCount", [](auto& p) -> int& { return p.userData.playBonusWatchAdCount; },
                   INT_MAX, [](auto& p) { p.AddPlayBonusWatchAdCount(); }, INT_MAX},
        Saturation{"AddPvpGamePlayCount", [](auto& p) -> int& { return p.userData.pvpPlayCount; }, INT_MAX,
                   [](auto& p) { p.AddPvpGamePlayCount(); }, INT_MAX},
        Saturation{"AddSpeedChallengePlayCount", [](auto& p) -> int& { return p.userData.speedChallangePlayCount; },
                   INT_MAX, [](auto& p) { p.AddSpeedChallengePlayCount(); }, INT_MAX},
        Saturation{"AddOpenCustomizeCount", [](auto& p) -> int& { return p.userData.openCustomizeCount; }, INT_MAX,
                   [](auto& p) { p.AddOpenCustomizeCount(); }, INT_MAX}),
    [](const ::testing::TestParamInfo<Saturation>& info) { return std::string(info.param.name); });

struct Selection {
  const char* stored;  // the selection fields of the stored record
  int tile;
  int instrument;
  // True where the load has to replace the stored selection, which then must leave exactly one
  // line in the log.
  bool fellBack;
};

class StoredSelection : public StoredRecord, public ::testing::WithParamInterface<Selection> {};

TEST_P(StoredSelection, ASelectionThatNamesNoRowFallsBackToTheDefaultWithOneLine) {
  const Selection& c = GetParam();
  SCOPED_TRACE(c.stored);
  // Two customized tiles are stored in each case because their number decides which high tile ids
  // exist: 10001 is kept here, while 10002 is past the last one and falls back to 0.
  LoadStored(std::string("{") + kInstalled + R"(, "customizedTileData": [{"tileName": "A"}, {"tileName": "B"}], )" +
             c.stored + "}");
  EXPECT_EQ(player().GetSelectedTileID(), c.tile);
  EXPECT_EQ(player().GetSelectedInstrument(), c.instrument);
  // Checked in the fallback cases too, where the key name has to come from the default instrument.
  EXPECT_FALSE(player().GetSelectedKeyName().empty()) << "every note needs an instrument to sound with";
  EXPECT_EQ(LinesWith("; the default "), c.fellBack ? 1 : 0);
}

// Each case sets one selection field and leaves the other out, so the field left out must read as
// 0 and cannot cause the fallback line.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSelection,
    ::testing::Values(Selection{R"("selectedInstrumentNum": -1)", 0, 0, true},
                      Selection{R"("selectedInstrumentNum": 999)", 0, 0, true},
                      Selection{R"("selectedInstrumentNum": 2)", 0, 2, false},
                      Selection{R"("selectedTileNum": 99)", 0, 0, true},
                      Selection{R"("selectedTileNum": -5)", 0, 0, true},
                      Selection{R"("selectedTileNum": 3)", 3, 0, false},
                      Selection{R"("selectedTileNum": 10001)", 10001, 0, false},
                      Selection{R"("selectedTileNum": 10002)", 0, 0, true}));

// A swollen record loads its progress and saves small again.
TEST_F(StoredRecord, ListsLongerThanTheirTablesAreTrimmedOnLoad) {
  // The first song has a score of its own, 9 against 1 for the rest, to show that trimming keeps
  // the front of the list.
  std::string songs = R"({"bestScore": 9})";
  for (int i = 1; i < 200000; ++i) songs += R"(,{"bestScore": 1})";
  std::string ids = "1";
  for (int i = 1; i < 5000; ++i) ids += ",1";
  // The same 5000 ids fill three lists whose tables differ in length, so each list has to be cut
  // to its own table.
  LoadStored(std::string("{") + kInstalled + R"(, "songUserData": [)" + songs + R"(], "colletedTileItem": [)" + ids +
             R"(], "colletedCustomizeItem_Hair": [)" + ids + R"(], "collectedInstrumentItem": [)" + ids + "]}");
  const UserData& u = player().userData;
  EXPECT_EQ(u.songUserData.size(), 4u);
  EXPECT_EQ(u.colletedTileItem.size(), 5u);
  EXPECT_EQ(u.colletedCustomizeItem_Hair.size(), 6u);
  EXPECT_EQ(u.collectedInstrumentItem.size(), 3u);
  EXPECT_EQ(player().GetBestScore(0), 9);
  // Four lists are cut but the log gets one line for the whole record.
  EXPECT_EQ(LinesWith("lists trimmed to their tables"), 1);

  player().SaveData();
  // The loaded text had more than three million characters. The saved one staying below 2000 shows
  // that the trimmed lists, not the stored ones, are written back.
  EXPECT_LT(engine::Preferences::Instance().GetString(PlayerDataManager::kUserDataKey).size(), 2000u);
}

}  // namespace
}  // namespace emberglen
