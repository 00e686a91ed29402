/*
 * Runs the chart command's inspect verb on JSON written to the scratch folder and checks the
 * printed JSON, the messages and the exit codes. A good chart is compared with the parse expected
 * of it, apart from the columns, which are only held to a range and to repeating under the same
 * seed. A table of bad runs feeds one parameterised test that wants code 2, no output and a single
 * message.
 */
#include "app/ChartCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/song/ChartCommandFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;

using ChartCommandTest = ChartCommandFixture;

// Tile entries share a start time with their notes: E0 at 0 goes with C5 and E5, D0 at 0.25 with
// G4, while F0 has no note. E5 starts 0.1 after its tile, which must come out as its delay.
const char* kChart = R"({"header": {"name": "Little", "slow": "90,5", "fast": "150,10"},
  "tracks": [{"notes": [
    {"name": "E0", "time": 0, "duration": 0.25}, {"name": "C5", "time": 0}, {"name": "E5", "time": 0.1},
    {"name": "C-1", "time": 0.25},
    {"name": "D0", "time": 0.25, "duration": 0.25}, {"name": "G4", "time": 0.25},
    {"name": "F0", "time": 0.5, "duration": 0.5}]}]})";

TEST_F(ChartCommandTest, PrintsTheParsedChartWithColumns) {
  const std::string file = Write("little.json", kChart);
  ASSERT_EQ(Run({"inspect", file, "--seed", "7"}), 0) << err_.str();
  EXPECT_EQ(err_.str(), "");
  const nlohmann::json printed = nlohmann::json::parse(out_.str());

  EXPECT_EQ(printed["name"], "Little");
  EXPECT_EQ(printed["seed"], 7);
  EXPECT_EQ(printed["modeList"], nlohmann::json::parse(R"([
    {"type": "Star", "bpm": 90, "ppq": 5, "line": 4, "songPlayCount": 1},
    {"type": "Crown", "bpm": 150, "ppq": 10, "line": 4, "songPlayCount": 2}])"));
  // C-1 stands at 0.25. With time 0 on row 3 and 0.25 to a row, that is row 4.
  EXPECT_EQ(printed["tierUpgradeRowList"], nlohmann::json::parse("[4]"));

  const nlohmann::json& chords = printed["chordList"];
  ASSERT_EQ(chords.size(), 3u);
  // Columns aside, the chords are exactly the parse; floats print in their shortest form.
  nlohmann::json withoutColumns = chords;
  for (auto& chord : withoutColumns) chord.erase("column");
  EXPECT_EQ(withoutColumns, nlohmann::json::parse(R"([
    {"tileGenerateType": "Normal", "startTime": 0, "startRow": 3, "length": 1,
     "noteList": [{"key": "C5", "delay": 0}, {"key": "E5", "delay": 0.1}]},
    {"tileGenerateType": "Normal_Double", "startTime": 0.25, "startRow": 4, "length": 1,
     "noteList": [{"key": "G4", "delay": 0}]},
    {"tileGenerateType": "Long_Big", "startTime": 0.5, "startRow": 5, "length": 2, "noteList": []}])"));
  const int single = chords[0]["column"];
  const int pair = chords[1]["column"];
  const int wide = chords[2]["column"];
  // The test does not rely on which column seed 7 yields, only on the range: a single tile may
  // take any of the four lines, while pairs and wide tiles have fewer places.
  EXPECT_TRUE(single >= 0 && single <= 3);
  EXPECT_TRUE(pair == 0 || pair == 1);
  EXPECT_TRUE(wide >= 0 && wide <= 2);

  // The same seed gives the same columns.
  const std::string first = out_.str();
  // This run empties out_, hence the copy taken before it.
  ASSERT_EQ(Run({"inspect", file, "--seed", "7"}), 0);
  EXPECT_EQ(out_.str(), first);
}

// The extra arguments follow the file name on the command line, and message need only appear
// somewhere in err_.
struct BadRun {
  const char* label;
  std::string chart;  // written to a file unless empty
  std::vector<std::string> extra;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadRun's namespace;
// without it, a failure would print the parameter as raw bytes.
void PrintTo(const BadRun& run, std::ostream* os) { *os << run.label; }

class ChartCommandBadInput : public ChartCommandTest, public testing::WithParamInterface<BadRun> {};

TEST_P(ChartCommandBadInput, ExitsTwoWithOneMessage) {
  const BadRun& bad = GetParam();
  // With an empty chart no file is written, so inspect meets a missing path. That exits with 2
  // here, while build exits with 1 for a source it cannot read.
  const std::string file = bad.chart.empty() ? (folder_ / "missing.json").string() : Write("bad.json", bad.chart);
  std::vector<std::string> args = {"inspect", file};
  args.insert(args.end(), bad.extra.begin(), bad.extra.end());
  EXPECT_EQ(Run(args), 2);
  EXPECT_EQ(out_.str(), "");
  const std::string message = err_.str();
  EXPECT_NE(message.find(bad.message), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Charts, ChartCommandBadInput,
    testing::Values(
        BadRun{"Missing", "", {}, "missing.json: cannot be read"},
        BadRun{"NotJson", "not a chart", {}, "bad.json: not JSON"},
        BadRun{"NoHeader", R"({"tracks": []})", {}, "bad.json: no \"header\""},
        BadRun{"MalformedSlow", R"({"header": {"slow": "90;5", "fast": "150,10"}})", {}, "\"slow\" is \"90;5\""},
        BadRun{"MalformedFast", R"({"header": {"slow": "90,5", "fast": "150"}})", {}, "\"fast\" is \"150\""},
        BadRun{"UnknownEntryName",
               R"({"header": {"slow": "90,5", "fast": "150,10"}, "tracks": [{"notes": [{"name": "B0", "time": 0}]}]})",
               {},
               "\"B0\" is neither"},
        BadRun{"BadSeed", kChart, {"--seed", "x"}, "--seed needs a whole number"},
        BadRun{"SeedWithoutValue", kChart, {"--seed"}, "--seed needs a value"},
        BadRun{"UnknownOption", kChart, {"--fast"}, "unexpected '--fast'"}),
    [](const testing::TestParamInfo<BadRun>& info) { return std::string(info.param.label); });

TEST_F(ChartCommandTest, WrongVerbShowsUsage) {
  // No verb and an unknown verb get the whole usage text; a known verb without its file, tried
  // after the loop, gets only its own line.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"show", "a.json"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_EQ(err_.str(),
              "usage: emberglen chart inspect FILE [--seed N]\n"
              "       emberglen chart build SOURCE -o FILE\n"
              "       emberglen chart lint FILE...\n");
  }
  EXPECT_EQ(Run({"inspect"}), 2);
  EXPECT_EQ(err_.str(), "usage: emberglen chart inspect FILE [--seed N]\n");
}

}  // namespace
}  // namespace emberglen::app
