/*
 * Runs the data check command in-process, with string streams for its two outputs, and judges it
 * by exit code and report text. The shipped content must give 0, wrong arguments give 2, and a
 * folder with planted faults gives 1 and a line for each expected fault. The fixture writes that
 * folder as small sheets and charts and points the resource root at it. The root is static state,
 * so the fixture resets it before the folder goes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/DataCheckCommand.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct CheckRun {
  int code = 0;
  std::string out;
  std::string err;
};

CheckRun Check(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CheckRun run;
  run.code = RunDataCheckCommand(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(DataCheckCommand, ShippedContentHasNoProblems) {
  const CheckRun run = Check({"check"});
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("problems: none"), std::string::npos) << run.out;
}

TEST(DataCheckCommand, RefusesAnUnknownVerb) {
  // No verb, an unknown verb and a stray argument after a good verb all count as misuse, kept
  // apart by code 2 from the 1 that means problems were found.
  EXPECT_EQ(Check({}).code, 2);
  EXPECT_EQ(Check({"lint"}).code, 2);
  EXPECT_EQ(Check({"check", "--fast"}).code, 2);
}

// A small copy of the content with one fault of every kind the check looks for.
class BrokenContent : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = engine::testing::MakeTempFolder("emberglen-data-check");
    // Ids 0, 2 and 3 leave the gap at 1. No file is written for missing_tune, and broken_tune gets
    // a chart with an empty header, so only tune can be parsed.
    Sheet("SongSheet", {Song(0, "tune"), Song(2, "missing_tune"), Song(3, "broken_tune")});
    Sheet("TileSheet", {{{"id", 0}, {"tagtype", -1}, {"unlocktype", -1}, {"price", 0}}});
    // No rows gives an empty dataArray: the sheet exists and is readable but holds no Lip item.
    Sheet("CustomizeItemSheet", {});
    Sheet("CustomizeItemUpdateSheet", {{{"name", "U"}, {"updateversion", "1.1"}, {"keytitle", "T"}, {"keydesc", "D"}}});
    // Piano is the control that must not be reported; Kazoo is the instrument without samples.
    Sheet("InstrumentSheet", {{{"id", 0}, {"name", "Piano"}, {"unlocktype", -1}, {"price", 0}},
                              {{"id", 1}, {"name", "Kazoo"}, {"unlocktype", 0}, {"price", 10}}});
    // The two chances of wheel 0 make 60 + 30 = 90, the sum named in the expected line.
    Sheet("DailySpinSheet", {{{"spintype", 0}, {"spinno", 1}, {"rewardtype", 0}, {"prob", 60}, {"rewardamount", 10}},
                             {{"spintype", 0}, {"spinno", 2}, {"rewardtype", 1}, {"prob", 30}, {"rewardamount", 1}}});
    // One row for difficulty 0 and type 0 leaves the other pairs uncovered, among them Hard type
    // 1.
    Sheet("PresentBoxDropSheet", {{{"difficulty", 0}, {"type", 0}, {"dropprobability", {1, 2, 3, 4}}}});
    Sheet("PresentBoxRewardSheet",
          {{{"rewardtype", 0}, {"percentage", 70}, {"easy", {5}}, {"normal", {5}}, {"hard", {5}}}});
    // Song 0 exists and song 7 does not, so only the second rank is a fault.
    Sheet("PopularSongSheet", {{{"weeks", 1}, {"rank", {0, 7}}, {"rankfluctuation", {0, 1}}}});
    // The only key in the sheet, so Song_Info_2 and Tile_Name_0 are missing. Each language has its
    // one dash except th.
    Sheet("LocalizingSheet", {{{"key", "Song_Info_0"},
                               {"en", "A - B"},
                               {"ko", "A - B"},
                               {"jp", "A - B"},
                               {"zhtw", "A - B"},
                               {"vn", "A - B"},
                               {"id", "A - B"},
                               {"pt", "A - B"},
                               {"th", "No dash"}}});
    Write("JSON/tune.json", R"({"header": {"name": "Tune", "slow": "90,5", "fast": "150,10"},
      "tracks": [{"notes": [{"name": "E0", "time": 0, "duration": 0.25}]}]})");
    Write("JSON/broken_tune.json", R"({"header": {}})");
    engine::Resources::SetRoot(root_);
  }
  void TearDown() override {
    // The root is reset before the folder is deleted, so it never names a folder that is gone.
    engine::Resources::SetRoot({});
    fs::remove_all(root_);
  }

  // Songs differ only in id and chart; the shared difficulty and unlock fields are why the summary
  // puts all three under Easy and Free.
  static json Song(int id, const std::string& chart) {
    return {{"id", id},   {"songjsonname", chart},   {"difficulty", 0}, {"tagtype", -1}, {"unlocktype", -1},
            {"price", 0}, {"updateversion", "1.0.0"}};
  }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(root_ / path) << text;
  }
  void Sheet(const std::string& name, const std::vector<json>& rows) {
    json sheet = {{"SheetName", "T"}, {"WorksheetName", name}};
    sheet["dataArray"] = rows;
    Write("Sheets/" + name + ".json", sheet.dump());
  }

  fs::path root_;
};

TEST_F(BrokenContent, ListsEveryProblemAndFails) {
  const CheckRun run = Check({"check"});
  EXPECT_EQ(run.code, 1);
  const char* expected[] = {
      "Sheets/CustomizeItemUpdateSheet: row 0: version \"1.1\" is not three numbers",
      "song 2: chart JSON/missing_tune is missing",
      "song 3: Chart JSON/broken_tune",
      "SongSheet ids are not dense from 0: 1 is missing",
      "PopularSongSheet: week 1 ranks song 7, which does not exist",
      "LocalizingSheet: no key Song_Info_2",
      "LocalizingSheet: Song_Info_0 (th) needs exactly one '-'",
      "LocalizingSheet: no key Tile_Name_0",
      "tile 0: no picture in the art description",
      "CustomizeItemSheet: no Lip item",
      "DailySpinSheet: the chances of wheel 0 add up to 90",
      "PresentBoxRewardSheet: the percentages add up to 70, not 100",
      "PresentBoxDropSheet: no row for Hard type 1",
      "InstrumentSheet: \"Kazoo\" has no samples",
  };
  // Each fragment is searched in the whole report, so the order of the problems is not fixed, and
  // extra ones would not fail the test.
  for (const char* problem : expected)
    EXPECT_NE(run.out.find(problem), std::string::npos) << problem << "\n" << run.out;
  // Three songs are counted from the rows, while only tune's chart parses.
  EXPECT_NE(run.out.find("songs: 3 (Easy 3; Free 3); charts parsed: 1"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Piano\" has no samples"), std::string::npos);
}

}  // namespace
}  // namespace emberglen::app
