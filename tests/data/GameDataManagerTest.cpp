/*
 * Checks how GameDataManager turns the JSON sheets into rows, what it does with tables and rows it
 * cannot read, and a few lookups and conversions on the result. Each table test writes its sheets
 * through the fixture first and only then calls Data(), so the files are in place when the manager
 * is read. The checks compare the row maps with the lists loadProblems and requiredTableProblems
 * and with the log. Messages count rows from 0, and their wording is spelled out here, so a
 * reworded message in the loader needs a change in these tests too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/SongData.h"
#include "song/Song.h"
#include "tests/data/TableFixture.h"

namespace emberglen {
namespace {

using nlohmann::json;

class GameDataManagerTest : public testing::TableFixture {
 protected:
  // The codes 1, 0 and 0 read back as Normal, Hot and Jewel, so this row loads as long as its id
  // is new. Tests that need one faulty field replace it in this row, so that the skip they see has
  // no other cause.
  json SongRow(int id, const std::string& version) {
    return {{"id", id},
            {"songjsonname", "song_" + std::to_string(id)},
            {"difficulty", 1},
            {"tagtype", 0},
            {"unlocktype", 0},
            {"price", 60},
            {"updateversion", version}};
  }
  // longtile 2 and sort 5 differ from the 0 and -1 of the built-in entries, so a lookup shows
  // whether it returned a table row or a built-in one.
  json ItemRow(int id, int part, int unlock = -1, int price = 0) {
    return {{"id", id},       {"customizepart", part}, {"unlocktype", unlock},
            {"price", price}, {"longtile", 2},         {"sort", 5}};
  }
  // Works on its own copy of the row, so it can wrap a fresh SongRow inside a sheet's initializer
  // list. The field is replaced if the row has it and added if not.
  static json With(json row, const char* field, json value) {
    row[field] = std::move(value);
    return row;
  }
  // Call this after the sheets are written: the tests keep the reference for the rest of their
  // body and do not ask for another load.
  GameDataManager& Data() { return *GameDataManager::Instance(); }
};

TEST_F(GameDataManagerTest, BuildsTheRowsWithTheirTextsAndVersion) {
  // The required tables go first, so that a sheet written afterwards under the same name is the
  // one that gets read.
  WriteRequiredTables();
  WriteSheet("LocalizingSheet", {{{"key", "Song_Info_0"}, {"en", "Clara Vell - Lantern Waltz"}},
                                 {{"key", "Tile_Name_0"}, {"en", "Hearth"}}});
  // Version 1.2.3 becomes 1 * 100000 + 2 * 100 + 3 = 100203. The song has id 0, so its line is
  // found under Song_Info_0, and infoKey ends up holding the English text instead of the key.
  WriteSheet("SongSheet", {SongRow(0, "1.2.3")});
  WriteSheet("CustomizeItemSheet", {});
  WriteSheet("TileSheet", {{{"id", 0}, {"tagtype", 1}, {"unlocktype", 2}, {"price", 6}},
                           {{"id", 1}, {"tagtype", -1}, {"unlocktype", 1}, {"price", 3}}});

  GameDataManager& data = Data();
  ASSERT_EQ(data.songs.size(), 1u);
  const SongData& song = *data.songs.at(0);
  EXPECT_EQ(song.songJsonName, "song_0");
  EXPECT_EQ(song.infoKey, "Clara Vell - Lantern Waltz");
  EXPECT_EQ(song.difficulty, Difficulty::Normal);
  EXPECT_EQ(song.tag, TagType::Hot);
  EXPECT_EQ(song.unlock, UnlockType::Jewel);
  EXPECT_EQ(song.price, 60);
  EXPECT_EQ(song.updateVersion, 100203);

  ASSERT_EQ(data.tiles.size(), 2u);
  EXPECT_EQ(data.tiles.at(0).unlock, UnlockType::Puzzle);
  EXPECT_EQ(data.tiles.at(0).tag, TagType::New);
  EXPECT_EQ(data.tiles.at(0).nameEn, "Hearth");
  EXPECT_EQ(data.tiles.at(1).nameEn, "");  // no name row: analytics get an empty name

  EXPECT_TRUE(data.HasRequiredTables());
  // GoogleTest evaluates the streamed part only when the check fails, which is when the list has
  // an entry; front() is therefore not called on an empty vector.
  EXPECT_TRUE(data.loadProblems.empty()) << data.loadProblems.front();
  // This test does not write these three sheets itself. The values come from WriteRequiredTables,
  // so they must follow any change to the fixture's rows.
  EXPECT_EQ(data.instrumentData.at(0).name, "Piano");
  EXPECT_EQ(data.presentBoxRewards.at(RewardType::Jewel).hard, std::vector<int>{15});
  EXPECT_EQ(data.customizeItemUpdateSheetData.at(0).keytitle, "T");
}

// A version text, the number it must give and whether it is readable. The flag decides if a
// problem has to be recorded, which the tests do not infer from the number 0.
struct VersionCase {
  std::string text;
  int number;
  bool valid;
};

// GoogleTest finds this function through the argument's namespace, so it must stay beside
// VersionCase. Without it a failing case would be shown as raw bytes instead of its text.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base next
// to the one the fixture already has.
class VersionNumbers : public GameDataManagerTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionNumbers, ReadAsThreeNumbers) {
  WriteRequiredTables();
  WriteSheet("SongSheet", {SongRow(0, GetParam().text)});
  GameDataManager& data = Data();
  // A bad version is a content fault, never a reason to drop the song.
  ASSERT_EQ(data.songs.size(), 1u);
  EXPECT_EQ(data.songs.at(0)->updateVersion, GetParam().number);
  // The closing quote belongs to the prefix, so the message must quote the whole version and not
  // just begin with it.
  const std::string problem = "Sheets/SongSheet: row 0: version \"" + GetParam().text + "\"";
  const size_t recorded = std::count_if(data.loadProblems.begin(), data.loadProblems.end(),
                                        [&](const std::string& line) { return line.starts_with(problem); });
  // An unreadable version must appear once in the list and once in the log, while a readable one
  // appears in neither. The required tables still count as present because the song itself was
  // kept.
  EXPECT_EQ(recorded, GetParam().valid ? 0u : 1u);
  EXPECT_EQ(LogLinesWith(problem), GetParam().valid ? 0u : 1u);
  EXPECT_TRUE(data.HasRequiredTables());
}

INSTANTIATE_TEST_SUITE_P(All, VersionNumbers,
                         ::testing::Values(VersionCase{"1.10.5", 101005, true}, VersionCase{"1.9.99", 100999, true},
                                           VersionCase{"2.0.0", 200000, true}, VersionCase{"1.2.3.7", 100203, true},
                                           VersionCase{"1.2", 0, false}, VersionCase{"1.x.0", 0, false},
                                           VersionCase{"1..2", 0, false}, VersionCase{"", 0, false}));

// The numbers are 101005 and 100999, so 1.10.5 is the later one. Comparing the texts would give
// the opposite answer, since '1' sorts before '9'.
TEST_F(GameDataManagerTest, LaterVersionsCompareGreater) {
  WriteRequiredTables();
  WriteSheet("SongSheet", {SongRow(0, "1.10.5"), SongRow(1, "1.9.99")});
  EXPECT_GT(Data().songs.at(0)->updateVersion, Data().songs.at(1)->updateVersion);
}

TEST_F(GameDataManagerTest, PresentBoxChanceByTierBand) {
  WriteRequiredTables();
  // The four chances belong to tier bands. The second type 1 row repeats the difficulty and type
  // of the one before it with other numbers, so the result shows which of the two was used.
  WriteSheet("PresentBoxDropSheet", {{{"difficulty", 1}, {"type", 0}, {"dropprobability", {10, 20, 30, 40}}},
                                     {{"difficulty", 1}, {"type", 1}, {"dropprobability", {1, 2, 3, 4}}},
                                     {{"difficulty", 1}, {"type", 1}, {"dropprobability", {50, 60, 70, 80}}}});
  const GameDataManager& data = Data();
  // The pairs sit on both sides of each band's edge: tiers 0 to 2 use the first chance, 3 and 4
  // the second, 5 the third, and 6 and above the last. Tier 9 shows that a high tier stays on the
  // fourth entry and does not index past it.
  const std::pair<int, int> tiers[] = {{0, 10}, {2, 10}, {3, 20}, {4, 20}, {5, 30}, {6, 40}, {9, 40}};
  for (const auto& [tier, chance] : tiers) {
    // The last argument chooses the row type: false reads type 0 and true type 1. With true, tier
    // 5 takes the third entry of {1, 2, 3, 4}, which is 3.
    EXPECT_EQ(data.GetPresentBoxProbability(Difficulty::Normal, tier, false), chance) << "tier " << tier;
  }
  // The first matching row counts; a difficulty without a row never drops a box.
  EXPECT_EQ(data.GetPresentBoxProbability(Difficulty::Normal, 5, true), 3);
  EXPECT_EQ(data.GetPresentBoxProbability(Difficulty::Hard, 6, false), 0);
}

TEST_F(GameDataManagerTest, ItemMapsHoldTheBuiltInNothingWornEntries) {
  WriteRequiredTables();
  // The arguments are id, part, unlock and price. Parts 0, 1, 2 and 4 are bottom, top, hair and
  // lip. Row 4 names part 7, which does not exist, and row 5 claims id 0 of part 1; both must be
  // skipped while the rows around them load. Id 0 is allowed for part 4, because that part has no
  // built-in entry to clash with.
  WriteSheet("CustomizeItemSheet", {ItemRow(1, 0, 1, 1), ItemRow(2, 0, 0, 60), ItemRow(0, 4), ItemRow(1, 4),
                                    ItemRow(1, 7), ItemRow(0, 1), ItemRow(3, 2, 2, 4)});
  const GameDataManager& data = Data();
  EXPECT_EQ(data.customizeItemBottom.size(), 3u);  // two rows and the built-in id 0
  EXPECT_EQ(data.customizeItemLip.size(), 2u);     // Lip has no built-in entry
  EXPECT_EQ(data.customizeItemTop.size(), 1u);     // a table row may not take the built-in id 0
  EXPECT_EQ(data.customizeItemEye.size(), 1u);
  // Parts 0 to 3 each have a built-in id 0, whether or not the sheet has rows for them. Its sort
  // order of -1 is below the 5 of the table rows.
  for (int part = 0; part < 4; ++part) {
    const CustomizeItemData* none = data.GetCustomizeItemData(0, static_cast<CustomizePart>(part));
    ASSERT_NE(none, nullptr) << "part " << part;
    EXPECT_EQ(none->unlock, UnlockType::Free);
    EXPECT_EQ(none->price, 0);
    EXPECT_EQ(none->longTileNum, 0);
    EXPECT_EQ(none->sortOrder, -1);
  }
  const CustomizeItemData* hair = data.GetCustomizeItemData(3, CustomizePart::Hair);
  ASSERT_NE(hair, nullptr);
  EXPECT_EQ(hair->unlock, UnlockType::Puzzle);
  EXPECT_EQ(hair->longTileNum, 2);
  EXPECT_EQ(hair->sortOrder, 5);
  // A cast can put any small integer into the enum, so the lookups must check the part themselves.
  // A part outside the range gives null, the same answer as an unknown id in a part that exists.
  EXPECT_EQ(data.GetCustomizeItemData(1, static_cast<CustomizePart>(7)), nullptr);
  EXPECT_EQ(data.GetCustomizeItemData(1, static_cast<CustomizePart>(-1)), nullptr);
  EXPECT_EQ(data.CustomizeItems(static_cast<CustomizePart>(5)), nullptr);
  EXPECT_EQ(data.GetCustomizeItemData(9, CustomizePart::Hair), nullptr);
  EXPECT_EQ(LogLinesWith("Sheets/CustomizeItemSheet: row 4 skipped: customizepart 7"), 1u);
  EXPECT_EQ(LogLinesWith("Sheets/CustomizeItemSheet: row 5 skipped: id 0 of part 1 is the built-in"), 1u);

  const RewardInfo reward = GameDataManager::ConvertCustomizeItemReward(*hair, 2);
  EXPECT_EQ(reward.reward, RewardType::TileCustomItem);
  EXPECT_EQ(reward.amount, 2);
  EXPECT_EQ(reward.extraID, 20003);
}

// No sheet is written here, so this is the state of a manager that found no files at all: the maps
// hold the built-in entries and nothing else.
TEST_F(GameDataManagerTest, MissingTablesLeaveEmptyMapsAndNameTheRequiredOnes) {
  GameDataManager& data = Data();
  EXPECT_TRUE(data.songs.empty());
  EXPECT_TRUE(data.tiles.empty());
  EXPECT_EQ(data.customizeItemBottom.size(), 1u);
  EXPECT_TRUE(data.customizeItemLip.empty());
  for (const char* table : {"SongSheet", "TileSheet", "CustomizeItemSheet", "InstrumentSheet", "LocalizingSheet"}) {
    EXPECT_EQ(LogLinesWith(std::string("Sheets/") + table + ": missing"), 1u) << table;
  }
  EXPECT_FALSE(data.HasRequiredTables());
  // The whole vector is compared, so the order of the entries matters as well. TileSheet,
  // CustomizeItemSheet and LocalizingSheet are logged as missing but are not in this list, so
  // their absence alone does not make HasRequiredTables() false.
  EXPECT_EQ(data.requiredTableProblems,
            (std::vector<std::string>{"Sheets/SongSheet: missing", "Sheets/PresentBoxDropSheet: missing",
                                      "Sheets/PresentBoxRewardSheet: missing",
                                      "Sheets/PopularSongSheet: missing", "Sheets/DailySpinSheet: missing",
                                      "Sheets/InstrumentSheet: missing", "Sheets/CustomizeItemUpdateSheet: missing"}));
}

// A lobby with nothing to play is refused at start, like a missing required table.
TEST_F(GameDataManagerTest, ASongTableThatLosesEveryRowIsARequiredTableProblem) {
  WriteRequiredTables();
  // The file exists and is a valid table, yet both rows are skipped: one has text for its id, the
  // other an unlock type outside -1 to 2. The problem is therefore about the rows and not about a
  // missing file.
  WriteSheet("SongSheet", {{{"id", "one"}, {"songjsonname", "x"}}, With(SongRow(2, "1.0.0"), "unlocktype", 5)});
  GameDataManager& data = Data();
  EXPECT_TRUE(data.songs.empty());
  EXPECT_EQ(data.requiredTableProblems, (std::vector<std::string>{"Sheets/SongSheet: no song row could be read"}));
  EXPECT_EQ(LogLinesWith("Sheets/SongSheet: no song row could be read"), 1u);
}

TEST_F(GameDataManagerTest, MalformedTablesAndRowsAreReportedOnce) {
  WriteRequiredTables();
  // Two ways for a file to be no table: the first breaks off inside the array and cannot be
  // parsed, the second is valid JSON but an array at the top instead of an object.
  WriteFile("Sheets/TileSheet.json", "{\"dataArray\": [");
  WriteFile("Sheets/CustomizeItemSheet.json", "[1, 2]");
  // Row 0 is good and each row after it has one fault: an id that is text, an unlock type out of
  // range, and an id already taken by row 0.
  WriteSheet("SongSheet", {SongRow(0, "1.0.0"),
                           {{"id", "one"}, {"songjsonname", "x"}},
                           With(SongRow(2, "1.0.0"), "unlocktype", 5),
                           SongRow(0, "1.0.0")});
  // Both sheets are well formed but lack content the game needs: reward type 1 is not the Jewel
  // row, and the popular songs have no week.
  WriteSheet("PresentBoxRewardSheet",
             {{{"rewardtype", 1}, {"percentage", 100}, {"easy", {1}}, {"normal", {1}}, {"hard", {1}}}});
  WriteSheet("PopularSongSheet", {});

  GameDataManager& data = Data();
  EXPECT_TRUE(data.tiles.empty());
  EXPECT_EQ(LogLinesWith("Sheets/TileSheet: not a table: "), 1u);
  EXPECT_EQ(LogLinesWith("Sheets/CustomizeItemSheet: not a table: the document is not an object"), 1u);
  EXPECT_EQ(data.customizeItemBottom.size(), 1u);

  EXPECT_EQ(data.songs.size(), 1u);
  EXPECT_EQ(LogLinesWith("Sheets/SongSheet: row 1 skipped: field 'id' is not a whole number"), 1u);
  EXPECT_EQ(LogLinesWith("Sheets/SongSheet: row 2 skipped: field 'unlocktype' is 5, outside -1 to 2"), 1u);
  EXPECT_EQ(LogLinesWith("Sheets/SongSheet: row 3 skipped: id 0 is used twice"), 1u);

  EXPECT_EQ(data.requiredTableProblems, (std::vector<std::string>{"Sheets/PresentBoxRewardSheet: no Jewel row",
                                                                  "Sheets/PopularSongSheet: no week"}));
  // The total is two unreadable tables, three skipped song rows and the two required-table
  // problems. An entry reported twice would raise it above 7.
  EXPECT_EQ(data.loadProblems.size(), 7u);
}

// Hostile tables: the game still starts, a bad table is reported in one line and a bad row skipped.
TEST_F(GameDataManagerTest, HostileTablesAndRowsNeverStopTheLoad) {
  WriteRequiredTables();
  // 100000 nested arrays could exhaust the stack of a recursive reader, so the loader must stop at
  // its limit of 64 levels. The 1e400 in the next sheet is beyond the range of a double and makes
  // that whole table unreadable.
  WriteFile("Sheets/TileSheet.json", R"({"dataArray": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}");
  WriteFile("Sheets/CustomizeItemSheet.json", R"({"dataArray": [{"id": 1e400}]})");
  nlohmann::json huge = SongRow(1, "1.0.0");
  // 1e300 fits a double but no integer type. The other id, 4294967296, is 2 to the power of 32 and
  // would become 0 if cut to 32 bits, colliding with song 0; both must be skipped by a range check
  // before any narrowing.
  huge["id"] = 1e300;
  nlohmann::json wide = SongRow(2, "1.0.0");
  wide["id"] = 4294967296LL;
  WriteSheet("SongSheet", {SongRow(0, "1.0.0"), huge, wide});

  GameDataManager& data = Data();
  EXPECT_EQ(LogLinesWith("Sheets/TileSheet: not a table: nested deeper than 64 levels"), 1u);
  EXPECT_EQ(LogLinesWith("Sheets/CustomizeItemSheet: not a table: holds a number too large to read"), 1u);
  EXPECT_EQ(data.songs.size(), 1u);
  EXPECT_EQ(LogLinesWith("Sheets/SongSheet: row 1 skipped: field 'id' is not a whole number within range"), 1u);
  EXPECT_EQ(LogLinesWith("Sheets/SongSheet: row 2 skipped: field 'id' is not a whole number within range"), 1u);
}

// Places 1 to 4 earn jewels without an advert. The ranks 0 and 5 around them earn 0, but 5 with an
// advert. The advert amounts are totals with no fixed step over the plain ones: 20 becomes 30,
// while 10 becomes 15.
TEST_F(GameDataManagerTest, VersusPlaceRewards) {
  const int plain[] = {0, 20, 10, 5, 3, 0};
  const int withAd[] = {5, 30, 15, 15, 10, 5};
  for (int rank = 0; rank <= 5; ++rank) {
    EXPECT_EQ(GameDataManager::GetPVPRankRewardJewel(rank), plain[rank]) << "rank " << rank;
    EXPECT_EQ(GameDataManager::GetPVPRankAdRewardJewel(rank), withAd[rank]) << "rank " << rank;
  }
}

TEST_F(GameDataManagerTest, GetSongParsesTheChartEveryTime) {
  WriteFile("JSON/tune.json", R"({"header": {"name": "Tune", "slow": "90,5", "fast": "150,10"},
    "tracks": [{"notes": [{"name": "E0", "time": 0, "duration": 0.25}]}]})");
  const auto first = GameDataManager::GetSong("tune");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "Tune");
  // The first song is still held during this call, so a different pointer means a newly parsed
  // chart and not a shared one. A chart without a file gives null.
  EXPECT_NE(GameDataManager::GetSong("tune"), first);
  EXPECT_EQ(GameDataManager::GetSong("absent"), nullptr);
}

}  // namespace
}  // namespace emberglen
