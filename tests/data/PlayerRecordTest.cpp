/*
 * Checks how PlayerDataManager loads, defaults and saves the player record, with the clock and the
 * stored text under the test's control. A test either puts JSON in place with LoadStored, or
 * changes the live record and passes it through SaveData and Relaunch, then reads the outcome
 * through player(). First-launch setup, the daily reset, table resizing and the setting aside of
 * unreadable text all show up as results of a load, so a test that depends on the date sets the
 * clock before loading. The time rules run as parameter tables whose cases sit on the boundaries.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/GlobalSetting.h"
#include "data/RecordTime.h"
#include "data/UserDataJson.h"
#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "engine/platform/Clock.h"
#include "frame/UIManager.h"
#include "tests/data/PlayerDataFixture.h"

namespace emberglen {
namespace {

using testing::kDesignName;
using testing::PlayerDataFixture;

// The fixture's clock.
constexpr const char* kNow = "2026-12-23 14:05:09";

// Adds nothing to the fixture; it gives the unparameterised tests their suite name.
class PlayerRecord : public PlayerDataFixture {};

TEST_F(PlayerRecord, FirstLaunchStartsWithJewelsInstallTimeAndOneDesign) {
  PlayerDataManager& p = player();
  EXPECT_TRUE(p.GetIsFirstPlay());
  EXPECT_EQ(p.GetOwnJewel(), 100);
  EXPECT_EQ(UIManager::Instance()->jewelText, 100) << "the counter shows the balance after the load";
  EXPECT_EQ(p.userData.intstallTime, kNow);
  // ASSERT stops the test here when the list is empty, because the next line takes element 0.
  ASSERT_EQ(p.GetCustomizedTileDatas().size(), 1u);
  const CustomizedTileData& design = p.GetCustomizedTileDatas()[0];
  EXPECT_EQ(design.tileName, kDesignName);
  EXPECT_EQ(design.bodyColor, CustomizedTileData::kDefaultBodyColor);
  EXPECT_EQ(design.clothBottom + design.clothTop + design.hair + design.eye + design.lip, 0);
  // These sizes (4 songs, 5 tile items, 3 instruments, 6 entries per part) are what a load brings
  // the tables to. FullRecord uses the same sizes, so a change in one needs the other changed too.
  EXPECT_EQ(p.GetSongUserDatas().size(), 4u);
  EXPECT_EQ(p.GetColletedTileItem().size(), 5u);
  EXPECT_EQ(p.GetCollectedInstrumentItem().size(), 3u);
  for (const CustomizePart part : {CustomizePart::ClothBottom, CustomizePart::ClothTop, CustomizePart::Hair,
                                   CustomizePart::Eye, CustomizePart::Lip}) {
    EXPECT_EQ(p.GetColletedCustomizeItem(part)->size(), 6u) << "part " << static_cast<int>(part);
  }
  // The getter returns a pointer so that a value outside the enum can be answered with null. The
  // loop above may dereference it because it passes only real parts.
  EXPECT_EQ(p.GetColletedCustomizeItem(static_cast<CustomizePart>(5)), nullptr);
}

// One stored balance and install time, with the outcome expected after the load. The name is only
// for failure messages.
struct InstallCase {
  const char* name;
  int storedJewel;
  const char* storedInstall;
  bool firstPlay;
  int jewel;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type.
void PrintTo(const InstallCase& c, std::ostream* os) { *os << c.name; }

class InstallTime : public PlayerDataFixture, public ::testing::WithParamInterface<InstallCase> {};

// The starting 100 jewels depend on two things: the install time must count as unset and the
// stored balance must be zero. A stored 40 with an empty time is a first launch that keeps 40,
// while a zero balance with a valid time stays at 0.
TEST_P(InstallTime, AnUnsetOrUnreadableInstallTimeMakesAFirstLaunch) {
  const InstallCase& c = GetParam();
  LoadStored(nlohmann::json{{"jewel", c.storedJewel}, {"intstallTime", c.storedInstall}}.dump());
  EXPECT_EQ(player().GetIsFirstPlay(), c.firstPlay);
  EXPECT_EQ(player().GetOwnJewel(), c.jewel);
  // A first launch replaces the stored text with the current time; otherwise the text stays as it
  // was, including the odd but accepted year 0027.
  EXPECT_EQ(player().userData.intstallTime, c.firstPlay ? kNow : c.storedInstall);
}

// The last two cases bracket the age limit: from 2026, year 0026 is 2000 years back and counts as
// never set, while 0027 is 1999 back and counts as set. Tests are named by index because Google
// Test allows only letters, digits and underscores there, and the case names hold spaces and
// commas.
INSTANTIATE_TEST_SUITE_P(Cases, InstallTime,
                         ::testing::Values(InstallCase{"empty, balance kept", 40, "", true, 40},
                                           InstallCase{"empty, zero balance", 0, "", true, 100},
                                           InstallCase{"another locale's form", 0, "23/12/2026 2:05:09 PM", true, 100},
                                           InstallCase{"impossible date", 0, "2026-02-30 10:00:00", true, 100},
                                           InstallCase{"set", 0, "2026-12-20 10:00:00", false, 0},
                                           InstallCase{"2000 years back counts as never", 5, "0026-05-01 00:00:00",
                                                       true, 5},
                                           InstallCase{"1999 years back is set", 5, "0027-05-01 00:00:00", false, 5}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A stored connect time, the clock at load, and whether the daily counts should drop to zero.
struct DayCase {
  const char* lastConnect;
  engine::LocalDateTime now;
  bool reset;
};

void PrintTo(const DayCase& c, std::ostream* os) {
  *os << "last " << c.lastConnect << ", now " << RecordTime::ToText(c.now);
}

class DayChange : public PlayerDataFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayChange, DailyCountsResetOnlyOnALaterCalendarDay) {
  const DayCase& c = GetParam();
  // Set before LoadStored, because the load itself compares the stored day with the clock.
  engine::Clock::SetLocal(c.now);
  // The 2020 install time keeps this from being a first launch, so a count of 0 can only come from
  // the daily reset. The counts 7 and 2 are non-zero so that a reset shows.
  LoadStored(nlohmann::json{{"dailyAdCount", 7},
                            {"dailySpinCount", 2},
                            {"lastConnectTime", c.lastConnect},
                            {"intstallTime", "2020-01-01 00:00:00"}}
                 .dump());
  EXPECT_EQ(player().userData.dailyAdCount, c.reset ? 0 : 7);
  EXPECT_EQ(player().GetDailySpinCount(), c.reset ? 0 : 2);
}

// Whole dates are compared, not elapsed hours or single fields. Nearly 24 hours within one day
// resets nothing, yet one second across midnight does. From 2025-12-31 to 2026-01-01 both month
// and day number fall though the date is later, and the reverse pair must not reset. An empty time
// counts as an earlier day.
INSTANTIATE_TEST_SUITE_P(Cases, DayChange,
                         ::testing::Values(DayCase{"2026-12-23 00:00:01", {2026, 12, 23, 23, 59, 59}, false},
                                           DayCase{"2026-12-22 23:59:59", {2026, 12, 23, 0, 0, 0}, true},
                                           DayCase{"2026-06-01 12:00:00", {2026, 12, 23, 9, 0, 0}, true},
                                           DayCase{"2025-12-31 23:00:00", {2026, 1, 1, 0, 10, 0}, true},
                                           DayCase{"2026-01-01 08:00:00", {2025, 12, 31, 9, 0, 0}, false},
                                           DayCase{"2026-12-24 10:00:00", {2026, 12, 23, 9, 0, 0}, false},
                                           DayCase{"", {2026, 12, 23, 9, 0, 0}, true}));

// The stored time is ahead of the fixture's clock, so the first call must leave it alone. Once the
// clock is one second past it, the second call moves it on. The time therefore only goes forward,
// and turning the clock back cannot win another daily reset.
TEST_F(PlayerRecord, ClockSetBackKeepsTheLastConnectTime) {
  LoadStored(
      nlohmann::json{{"lastConnectTime", "2026-12-24 10:00:00"}, {"intstallTime", "2020-01-01 00:00:00"}}.dump());
  player().SetLastConnectTime();
  EXPECT_EQ(player().userData.lastConnectTime, "2026-12-24 10:00:00");
  engine::Clock::SetLocal({2026, 12, 24, 10, 0, 1});
  player().SetLastConnectTime();
  EXPECT_EQ(player().userData.lastConnectTime, "2026-12-24 10:00:01");
}

// Minutes the clock moves after the connect time is recorded; a negative value turns it back.
struct SessionCase {
  int minutesAway;
  bool newSession;
};

class SessionLength : public PlayerDataFixture, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SessionLength, ANewSessionStartsAfterThirtyMinutesAway) {
  const SessionCase& c = GetParam();
  player().SetLastConnectTime();
  engine::Clock::Advance(std::chrono::minutes(c.minutesAway));
  EXPECT_EQ(player().IsNewSession(), c.newSession) << c.minutesAway << " minutes";
}

// Thirty minutes exactly is already a new session. The cases 65 and 3 * 24 * 60 = 4320 guard
// against reading only the minutes part of the gap, which would be 5 and 0. A clock turned back by
// 40 minutes starts no session.
INSTANTIATE_TEST_SUITE_P(Cases, SessionLength,
                         ::testing::Values(SessionCase{29, false}, SessionCase{30, true}, SessionCase{65, true},
                                           SessionCase{3 * 24 * 60, true}, SessionCase{-40, false}));

// An empty connect time has nothing to measure from, so both questions are answered yes.
TEST_F(PlayerRecord, NeverConnectedIsANewSessionAndANewDay) {
  player().userData.lastConnectTime.clear();
  EXPECT_TRUE(player().IsNewSession());
  EXPECT_TRUE(player().IsNewDay());
}

// An install time, the clock, and the day count expected between them.
struct DaysCase {
  const char* install;
  engine::LocalDateTime now;
  int days;
};

void PrintTo(const DaysCase& c, std::ostream* os) { *os << c.install << " to " << RecordTime::ToText(c.now); }

class DaysSinceInstall : public PlayerDataFixture, public ::testing::WithParamInterface<DaysCase> {};

// The time of day plays no part: 23:00 on the 1st to 01:00 on the 23rd is 22 days, although less
// than 22 full days have passed.
TEST_P(DaysSinceInstall, CountsCalendarDaysWithEveryYear365Days) {
  const DaysCase& c = GetParam();
  engine::Clock::SetLocal(c.now);
  player().userData.intstallTime = c.install;
  EXPECT_EQ(player().GetPlayerDaysSinceInstall(), c.days);
}

// Across years the count is the rest of the install year, 365 for each year between, then the day
// of the current year. The 2020 case gives 304 + 1825 + 357 = 2486, two below the true calendar
// count, since the leap days of 2020 and 2024 are not counted. An install date in the future gives
// 0, not a negative number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DaysSinceInstall,
    ::testing::Values(DaysCase{"2026-12-01 23:00:00", {2026, 12, 23, 1, 0, 0}, 22},
                      DaysCase{"2025-12-31 23:00:00", {2026, 1, 2, 1, 0, 0}, 2},
                      // 2020 is a leap year: 1 March is its 61st day; 23 December 2026 the 357th.
                      DaysCase{"2020-03-01 12:00:00", {2026, 12, 23, 12, 0, 0}, (365 - 61) + 5 * 365 + 357},
                      DaysCase{"2027-01-05 12:00:00", {2026, 12, 23, 12, 0, 0}, 0}));

TEST_F(PlayerRecord, SecondsSinceInstallFollowTheClock) {
  // Confirms that the starting point is the fixture's clock; without it the 3725 below would mean
  // nothing.
  ASSERT_EQ(player().userData.intstallTime, kNow);
  // 3725 seconds is 1 h 2 min 5 s, so a result built from the seconds part alone would give 5 and
  // fail.
  engine::Clock::Advance(std::chrono::seconds(3725));
  EXPECT_FLOAT_EQ(player().GetPlayerSecondSinceInstall(), 3725.f);
}

// Every field away from its default, so a field the save drops or renames shows.
UserData FullRecord() {
  UserData u;
  u.jewel = 1234;
  u.selectedTileNum = 10001;
  u.selectedInstrumentNum = 2;
  u.dailySpinCount = 1;
  u.dailyAdCount = 3;
  u.totalChangeInstrumentCount = 4;
  u.totalInterstitialAdCount = 5;
  u.totalRewardAdCount = 6;
  u.shareGameCount = 7;
  u.playBonusReceiveCount = 8;
  u.playBonusWatchAdCount = 9;
  u.playBonusPoint = 10;
  u.isAlreadyReview = true;
  u.isViewNewSongs = true;
  u.lastConnectVersion = 100200;
  // Same calendar day as kNow, so the load in the round trip does not reset the two daily counts
  // set above. Moving this to an earlier day would make the comparison fail.
  u.lastConnectTime = "2026-12-23 09:00:00";
  // Has to be a valid time, or the load would treat the record as a first launch and overwrite it.
  u.intstallTime = "2025-01-02 03:04:05";
  u.openCustomizeCount = 11;
  u.pvpPlayCount = 12;
  u.pvpTierScore = 13;
  u.speedChallangePlayCount = 14;
  // A fraction that binary floating point holds exactly, as are the colour parts below, so the
  // tests can compare with plain equality after the trip through text.
  u.speedChallangeScore = 12.75f;
  // The non-zero value sits at a different index in each of the five part tables, so two tables
  // swapped on save or load would show.
  u.colletedCustomizeItem_ClothTop = {0, 1, 0, 0, 0, 0};
  u.colletedCustomizeItem_ClothBottom = {0, 0, 2, 0, 0, 0};
  u.colletedCustomizeItem_Hair = {0, 0, 0, 3, 0, 0};
  u.colletedCustomizeItem_Eye = {0, 0, 0, 0, 4, 0};
  u.colletedCustomizeItem_Lip = {0, 0, 0, 0, 0, 5};
  u.colletedTileItem = {0, 100, 1, 2, 0};
  // Two filled entries and two default ones make up the full table of four, so the load neither
  // adds nor drops any.
  u.songUserData = {{true, 1, true, 6, 900, 3}, {false, 50, false, 2, 40, 1}, {}, {}};
  u.collectedInstrumentItem = {0, 2, 0};
  CustomizedTileData first("First");
  CustomizedTileData second("Second");
  second.bodyColor = {0.25f, 0.5f, 0.75f, 1.f};
  second.clothBottom = 1;
  second.clothTop = 2;
  second.hair = 3;
  second.eye = 4;
  second.lip = 5;
  u.customizedTileData = {first, second};
  u.newCustomizeItemList = {10001, 30005};
  return u;
}

TEST_F(PlayerRecord, SavedRecordLoadsBackWholeInFieldOrder) {
  const UserData record = FullRecord();
  player().userData = record;
  player().SaveData();
  Relaunch();

  // Comparing the written text covers the whole record at once. A field that Write itself left out
  // would be absent from both sides, which is why the spot checks and the key list below are also
  // needed.
  EXPECT_EQ(UserDataJson::Write(player().userData), UserDataJson::Write(record));
  EXPECT_FALSE(player().GetIsFirstPlay());
  EXPECT_EQ(player().userData.songUserData[0].bestScore, 900);
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the commas inside the braces.
  EXPECT_EQ(player().userData.customizedTileData[1].bodyColor, (engine::Color{0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_EQ(player().userData.speedChallangeScore, 12.75f);

  // ordered_json keeps the keys in the order of the text; plain nlohmann::json would sort them and
  // hide a change of order.
  const auto stored =
      nlohmann::ordered_json::parse(engine::Preferences::Instance().GetString(PlayerDataManager::kUserDataKey));
  std::vector<std::string> keys;
  for (const auto& item : stored.items()) keys.push_back(item.key());
  // These spellings are the stored format. Correcting one, such as intstallTime, would make
  // existing records load with that field missing and so at its default. A new field has to be
  // added here and in FullRecord.
  EXPECT_EQ(keys, (std::vector<std::string>{"jewel",
                                            "selectedTileNum",
                                            "selectedInstrumentNum",
                                            "dailySpinCount",
                                            "dailyAdCount",
                                            "totalChangeInstrumentCount",
                                            "totalInterstitialAdCount",
                                            "totalRewardAdCount",
                                            "shareGameCount",
                                            "playBonusReceiveCount",
                                            "playBonusWatchAdCount",
                                            "playBonusPoint",
                                            "isAlreadyReview",
                                            "isViewNewSongs",
                                            "lastConnectVersion",
                                            "lastConnectTime",
                                            "intstallTime",
                                            "openCustomizeCount",
                                            "pvpPlayCount",
                                            "pvpTierScore",
                                            "speedChallangePlayCount",
                                            "speedChallangeScore",
                                            "colletedCustomizeItem_ClothTop",
                                            "colletedCustomizeItem_ClothBottom",
                                            "colletedCustomizeItem_Hair",
                                            "colletedCustomizeItem_Eye",
                                            "colletedCustomizeItem_Lip",
                                            "colletedTileItem",
                                            "songUserData",
                                            "collectedInstrumentItem",
                                            "customizedTileData",
                                            "newCustomizeItemList"}));
  EXPECT_EQ(stored["customizedTileData"][1]["bodyColor"],
            (nlohmann::ordered_json{{"r", 0.25}, {"g", 0.5}, {"b", 0.75}, {"a", 1.0}}));
}

// Missing fields are filled at three levels: the record, a song entry and a design. The install
// time is present, so this is no first launch and the balance of 7 stands.
TEST_F(PlayerRecord, OlderDocumentTakesDefaultsForMissingFields) {
  LoadStored(R"({"jewel": 7, "intstallTime": "2026-01-01 00:00:00",
                 "songUserData": [{"bestScore": 9}], "customizedTileData": [{"tileName": "Old"}]})");
  PlayerDataManager& p = player();
  EXPECT_EQ(p.GetOwnJewel(), 7);
  EXPECT_FALSE(p.GetIsFirstPlay());
  EXPECT_EQ(p.GetBestScore(0), 9);
  EXPECT_EQ(p.GetSongPlayCount(0), 0);
  EXPECT_FALSE(p.IsFavoriteSong(0));
  EXPECT_EQ(p.GetSelectedTileID(), 0);
  EXPECT_EQ(p.userData.pvpTierScore, 0);
  ASSERT_EQ(p.GetCustomizedTileDatas().size(), 1u);
  EXPECT_EQ(p.GetCustomizedTileDatas()[0].tileName, "Old");
  EXPECT_EQ(p.GetCustomizedTileDatas()[0].bodyColor, CustomizedTileData::kDefaultBodyColor);
}

// Stored tables are fitted to the current sizes by position: two songs grow to four with entries 0
// and 1 intact, and seven tile items are cut to five.
TEST_F(PlayerRecord, AGrownTableGainsDefaultEntriesAndKeepsProgress) {
  LoadStored(R"({"intstallTime": "2026-01-01 00:00:00",
                 "songUserData": [{"bestScore": 9, "collectCount": 2}, {"isFavorite": true}],
                 "colletedTileItem": [0, 1, 2, 3, 4, 5, 6]})");
  PlayerDataManager& p = player();
  ASSERT_EQ(p.GetSongUserDatas().size(), 4u);
  EXPECT_EQ(p.GetBestScore(0), 9);
  EXPECT_EQ(p.GetSongCollect(0), 2);
  EXPECT_TRUE(p.IsFavoriteSong(1));
  EXPECT_EQ(p.GetBestScore(3), 0);
  EXPECT_EQ(p.GetColletedTileItem().size(), 5u) << "entries past the table are dropped";
}

// The parameter is the raw stored text, which may not even be JSON.
class CorruptRecord : public PlayerDataFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptRecord, IsKeptUnderItsOwnKeyAndAFirstLaunchRecordStarts) {
  const std::string text = GetParam();
  LoadStored(text);
  // The key is the prefix plus the time of the load, so it can be predicted only while the clock
  // stands at kNow.
  const std::string kept = std::string(PlayerDataManager::kUnreadableKeyPrefix) + kNow;
  EXPECT_TRUE(LogContains(kept));
  EXPECT_TRUE(player().GetIsFirstPlay());
  EXPECT_EQ(player().GetOwnJewel(), 100);

  // Reads the database through a separate store, so the check sees what reached the disk and not
  // what Preferences holds in memory. No SaveData call comes before it.
  const engine::PreferenceMap onDisk =
      engine::SqlitePreferenceStore(engine::Platform::dataFolder() / "preferences.db").Load();
  // ASSERT guards the next line, which dereferences the result of find.
  ASSERT_TRUE(onDisk.contains(kept)) << "kept and saved at once, before any record save";
  EXPECT_EQ(std::get<std::string>(onDisk.find(kept)->second), text);
}

// One bad value anywhere rejects the whole record, even when the text is valid JSON. Numbers that
// a plain conversion would quietly change are refused too: 1.5 would be cut to 1, 4294967296 is
// 2^32 and would become 0 in 32 bits, and -3000000000 lies below the 32-bit minimum. A 1 is not
// accepted for a bool.
INSTANTIATE_TEST_SUITE_P(Texts, CorruptRecord,
                         ::testing::Values("{not json", "[1, 2, 3]", "42", "null", R"({"jewel": "many"})",
                                           R"({"songUserData": {"bestScore": 1}})",
                                           R"({"customizedTileData": [{"bodyColor": [1, 0, 0, 1]}]})",
                                           R"({"jewel": 1.5})", R"({"jewel": 4294967296})",
                                           R"({"colletedTileItem": [1, -3000000000]})",
                                           R"({"songUserData": [{"isClear": 1}]})"));

// The clock does not move between the loads, so both records ask for the same key. The second gets
// the suffix .2, and the first text is not overwritten.
TEST_F(PlayerRecord, TwoUnreadableRecordsInOneSecondAreBothKept) {
  LoadStored("{first");
  LoadStored("{second");
  const std::string kept = std::string(PlayerDataManager::kUnreadableKeyPrefix) + kNow;
  EXPECT_EQ(engine::Preferences::Instance().GetString(kept), "{first");
  EXPECT_EQ(engine::Preferences::Instance().GetString(kept + ".2"), "{second");
}

TEST_F(PlayerRecord, ProgressSurvivesARestartThroughThePauseSave) {
  PlayerDataManager& p = player();
  p.GainJewel(25);
  p.SetSongTier(1, 4);
  p.SetBestScore(1, 777);
  p.AddFavoriteSong(2);
  p.AddSongPlayCount(1);
  p.SelectTile(10000);
  // The getter hands out the live list, so this edit changes the record directly and SaveData
  // picks it up.
  p.GetCustomizedTileDatas()[0].tileName = "Renamed";
  p.AddCustomizeTileSlot();
  p.ChangeSelectedInstrument(2);
  p.SetSpeedChallengeScore(3.5f);
  p.GainTileCollect(3, 1);
  p.SetLastVersionNumber();
  p.SetLastConnectTime();
  p.SaveData();

  // From 14:05:09 to 16:05:09: long enough for a new session but still the same day, as the last
  // two checks expect.
  engine::Clock::Advance(std::chrono::hours(2));
  Relaunch();
  PlayerDataManager& next = player();
  EXPECT_FALSE(next.GetIsFirstPlay());
  // This count is not among the saved keys, so a new run begins at 0, while the play count of song
  // 1 carries over.
  EXPECT_EQ(next.GetSesseionPlayCount(), 0);
  // The 100 jewels of the first launch plus the 25 gained; the second launch adds no further 100.
  EXPECT_EQ(next.GetOwnJewel(), 125);
  EXPECT_EQ(next.GetSongTier(1), 4);
  EXPECT_EQ(next.GetBestScore(1), 777);
  EXPECT_TRUE(next.IsFavoriteSong(2));
  EXPECT_EQ(next.GetSongPlayCount(1), 1);
  EXPECT_EQ(next.GetSelectedTileID(), 10000);
  ASSERT_EQ(next.GetCustomizedTileDatas().size(), 2u);
  EXPECT_EQ(next.GetCustomizedTileDatas()[0].tileName, "Renamed");
  EXPECT_EQ(next.GetSelectedInstrument(), 2);
  EXPECT_EQ(next.GetChangeInstrumentCount(), 1);
  EXPECT_EQ(next.GetSpeedChallengeScore(), 3.5f);
  EXPECT_EQ(next.GetTileCollect(3), 1);
  EXPECT_EQ(next.GetLastConnectVersion(), 100200) << "the version of assets/config.json.android";
  // Still the time recorded before the restart: loading does not move it. If it did, the
  // new-session check below would find no time away.
  EXPECT_EQ(next.userData.lastConnectTime, kNow);
  EXPECT_EQ(next.userData.intstallTime, kNow);
  EXPECT_TRUE(next.IsNewSession());
  EXPECT_FALSE(next.IsNewDay());
}

}  // namespace
}  // namespace emberglen
