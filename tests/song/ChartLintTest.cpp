/*
 * Checks the chart linter twice over: by direct calls to ChartLinter::Lint, and through the "lint"
 * command with its printed lines and exit codes. Each broken case assembles a small JSON chart
 * around one flaw or a few, lints it, and compares the problems in order by entry index and by a
 * part of their text. The same text then goes to SongParser, because a lint problem and a refusal
 * to load are separate outcomes: many charts with problems still load. The expected messages rest
 * on four tile rows per second, with time 0 at row 3.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChartCommand.h"
#include "app/chart/ChartLinter.h"
#include "tests/song/ChartCommandFixture.h"
#include "song/SongParser.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;

// A tempo is written as "bpm,ppq" text. This string has to be defined above kGoodChart, which is
// built from it during start-up: strings of one source file are initialised in the order they are
// written.
const std::string kHeader = R"({"name": "Lint", "slow": "90,5", "fast": "150,10"})";

// Three markers, each before the tile on its row; a pair with a note at its second row, a silent
// tile, and a note time written as text, which the parser reads too.
const std::string kGoodChart = R"({"header": )" + kHeader + R"(, "tracks": [{"notes": [
  {"name": "C-1", "time": 0, "duration": 0.25},
  {"name": "E0", "time": 0, "duration": 0.25}, {"name": "C5", "time": 0, "duration": 0.25},
  {"name": "C-1", "time": 0.25},
  {"name": "D0", "time": 0.25, "duration": 0.5}, {"name": "C4", "time": 0.25}, {"name": "G#4", "time": 0.5},
  {"name": "E0", "time": 0.75, "duration": 0.25},
  {"name": "C-1", "time": 1},
  {"name": "F0", "time": 1, "duration": 1}, {"name": "A4", "time": "1.5"}]}]})";

// Three markers and a tile after every broken case's own entries, so that its entries keep their
// indices and the marker count stays out of the way.
const std::string kClosingEntries =
    R"({"name": "C-1", "time": 100}, {"name": "C-1", "time": 100}, {"name": "C-1", "time": 100},
       {"name": "E0", "time": 100, "duration": 0.25})";

// One expected problem. Cases list them in the order the linter must report them.
struct Expected {
  // Index in the notes of the last track, counted from 0 with markers and tiles included; nullopt
  // marks a problem of the chart as a whole, shown as "-" in failure output.
  std::optional<size_t> entry = std::nullopt;
  std::string text = "";  // part of the problem's text
};

// One chart and what the linter must say about it. The cases fill the fields by position, so a new
// field belongs at the end, and a case that sets a late field has to spell out the defaults before
// it.
struct Broken {
  const char* label = "";
  std::string notes = "";  // entries of the last track, before kClosingEntries
  std::vector<Expected> problems = {};
  bool unloadable = false;  // SongParser rejects the chart
  std::string header = kHeader;
  std::string tracks = "";  // the whole "tracks" value, in place of one track of `notes`
  std::string chart = "";   // the whole chart text, in place of all of the above
  // Turned off where the case is about the markers or tiles themselves: the closing entries would
  // bring the marker count to three and put a tile after a dangling marker.
  bool closingEntries = true;

  // Builds the JSON from the most specific field that is set: `chart` wins over everything, then
  // `tracks` over `notes`; the header applies in both of the latter cases.
  std::string Text() const {
    if (!chart.empty()) return chart;
    // The comma is added only after entries of the case's own, since JSON allows none at the start
    // of an array. Empty notes without closing entries give an empty array, which is what NoTile
    // needs.
    const std::string entries = closingEntries ? notes + (notes.empty() ? "" : ", ") + kClosingEntries : notes;
    return R"({"header": )" + header + R"(, "tracks": )" +
           (tracks.empty() ? R"([{"notes": [)" + entries + "]}]" : tracks) + "}";
  }
};

// GoogleTest finds this by its name and argument type, and prints the label instead of a dump of
// the object's bytes.
void PrintTo(const Broken& broken, std::ostream* os) { *os << broken.label; }

class ChartLintBroken : public testing::TestWithParam<Broken> {};

// Lints the text and loads the same text, so each case pins down both the problems and whether the
// parser accepts the chart.
TEST_P(ChartLintBroken, ReportsEachProblemAtItsEntry) {
  const Broken& broken = GetParam();
  const std::string text = broken.Text();
  const std::vector<LintProblem> problems = ChartLinter::Lint(text);
  // The full problem list accompanies every failure, because a wrong count alone would not show
  // which problem is extra or absent.
  std::ostringstream all;
  for (const LintProblem& problem : problems)
    all << (problem.entry ? std::to_string(*problem.entry) : "-") << ": " << problem.text << "\n";
  // This has to stop the test on a mismatch, as the loop below uses one index for both lists.
  ASSERT_EQ(problems.size(), broken.problems.size()) << all.str();
  for (size_t p = 0; p < problems.size(); ++p) {
    EXPECT_EQ(problems[p].entry, broken.problems[p].entry) << all.str();
    // A part of the text is enough, so wording outside the quoted part can change without touching
    // the case.
    EXPECT_NE(problems[p].text.find(broken.problems[p].text), std::string::npos) << all.str();
  }
  std::string error;
  // Compares two truths: "parsing gave nothing" must equal `unloadable`, so a broken chart that
  // loads unexpectedly fails as well.
  EXPECT_EQ(SongParser::ParseSong(text, broken.label, &error) == nullptr, broken.unloadable) << error;
}

// The labels become test names, so they must be unique and made of letters, digits and
// underscores. Rows explain many of the numbers: a duration of 0.1 is 0.4 rows and rounds to 0,
// 0.49 is 1.96 and rounds to 2, and times 0.5 and 1 fall on rows 5 and 7. A tile's span excludes
// its end, so a note at 0.25 lies outside a tile from 0 to 0.25. In NotJson the text is 10 bytes
// long, and byte 11 is where more was expected. A tempo of 2147483647 fits an int and loads, while
// 3000000000 does not.
INSTANTIATE_TEST_SUITE_P(
    Charts, ChartLintBroken,
    testing::Values(
        Broken{"NoteBeforeAnyTile",
               R"({"name": "C5", "time": 0}, {"name": "E0", "time": 0, "duration": 0.25})",
               {{0, "note \"C5\" follows no tile key"}}},
        Broken{
            "NoteAfterMarker",
            R"({"name": "E0", "time": 0, "duration": 0.25}, {"name": "C-1", "time": 0.25}, {"name": "C5", "time": 0.25})",
            {{2, "note \"C5\" follows no tile key"}}},
        Broken{"MarkerWithNoTileAfter",
               R"({"name": "C-1", "time": 0}, {"name": "C-1", "time": 0}, {"name": "E0", "time": 0, "duration": 0.25},
                  {"name": "C5", "time": 0}, {"name": "C-1", "time": 1})",
               {{4, "marker is followed by no tile key"}},
               false,
               kHeader,
               "",
               "",
               false},
        Broken{"FewerThanThreeMarkers",
               R"({"name": "C-1", "time": 0}, {"name": "E0", "time": 0, "duration": 0.25})",
               {{std::nullopt, "1 marker: the classic run raises its tier at three"}},
               false,
               kHeader,
               "",
               "",
               false},
        Broken{"NameEndingInZeroThatIsNoTileKey",
               R"({"name": "A0", "time": 0, "duration": 0.25})",
               {{0, "\"A0\" is neither a tile key (E0, C0, D0, F0), a marker"}},
               true},
        Broken{"EntryWithoutName", R"({"time": 0})", {{0, "no text \"name\""}}, true},
        Broken{"TileWithoutTime", R"({"name": "E0", "duration": 0.25})", {{0, "no number \"time\""}}, true},
        Broken{"TileWithoutDuration", R"({"name": "E0", "time": 0})", {{0, "no number \"duration\""}}, true},
        Broken{"TimeOutOfRange", R"({"name": "E0", "time": 1e9, "duration": 0.25})", {{0, "out of range"}}, true},
        Broken{"ZeroDuration", R"({"name": "E0", "time": 0, "duration": 0})", {{0, "rounds to 0 rows"}}},
        Broken{"TooShortToHaveARow", R"({"name": "E0", "time": 0, "duration": 0.1})", {{0, "rounds to 0 rows"}}},
        Broken{"NegativeDuration", R"({"name": "C0", "time": 0, "duration": -0.5})", {{0, "rounds to -2 rows"}}},
        Broken{"ShortByKindTwoRowsHigh",
               R"({"name": "D0", "time": 0, "duration": 0.49})",
               {{0, "a short tile by its kind, but 2 rows high"}}},
        Broken{"NoteAfterItsTileEnds",
               R"({"name": "E0", "time": 0, "duration": 0.25}, {"name": "C5", "time": 0.25})",
               {{1, "outside its tile's span from 0 to 0.25 (entry 0)"}}},
        Broken{"NoteBeforeItsTile",
               R"({"name": "E0", "time": 0.5, "duration": 0.25}, {"name": "C5", "time": 0.25})",
               {{1, "outside its tile's span"}}},
        Broken{"NotesOutOfOrder",
               R"({"name": "C0", "time": 0, "duration": 1}, {"name": "C5", "time": 0.5}, {"name": "E5", "time": 0.25})",
               {{2, "comes after a note at 0.5 (entry 1): it sounds late"}}},
        Broken{"FlatHasNoSample",
               R"({"name": "E0", "time": 0, "duration": 0.25}, {"name": "Bb3", "time": 0})",
               {{1, "note \"Bb3\" has no instrument sample"}}},
        Broken{"TileRowFallsBack",
               R"({"name": "E0", "time": 1, "duration": 0.25}, {"name": "E0", "time": 0.5, "duration": 0.25})",
               {{1, "at row 5 comes before row 7 of entry 0"}}},
        Broken{"MarkerRowFallsBack",
               R"({"name": "E0", "time": 1, "duration": 0.25}, {"name": "C-1", "time": 0.5})",
               {{1, "marker \"C-1\" at row 5 comes before row 7"}}},
        Broken{"OnTheStartTilesRows",
               R"({"name": "E0", "time": -0.5, "duration": 0.25})",
               {{0, "falls on row 1, among the start tiles' rows"}}},
        Broken{"SeveralProblemsInEntryOrder",
               R"({"name": "C5", "time": 0}, {"name": "E0", "time": 0, "duration": 0}, {"name": "Bb3", "time": 0})",
               {{std::nullopt, "\"slow\" is \"0,5\""},
                {0, "follows no tile key"},
                {1, "rounds to 0"},
                {2, "no instrument sample"}},
               true,
               R"({"slow": "0,5", "fast": "150,10"})"},
        Broken{"MalformedSlow",
               "",
               {{std::nullopt, "\"slow\" is \"90;5\""}},
               true,
               R"({"slow": "90;5", "fast": "150,10"})"},
        Broken{"TempoBeyondAnInt",
               "",
               {{std::nullopt, "\"fast\" is \"3000000000,1\""}},
               true,
               R"({"slow": "90,5", "fast": "3000000000,1"})"},
        Broken{"MissingFast", "", {{std::nullopt, "no text \"fast\""}}, true, R"({"slow": "90,5"})"},
        Broken{"NameNotText",
               "",
               {{std::nullopt, "\"name\" of the header is not text"}},
               true,
               R"({"name": 5, "slow": "90,5", "fast": "150,10"})"},
        Broken{"NoHeader", "", {{std::nullopt, "no \"header\" object"}}, true, "[]"},
        Broken{"EarlierTracksAreIgnored",
               "",
               {{std::nullopt, "2 tracks: only the last one is read"}},
               false,
               kHeader,
               R"([{"notes": []}, {"notes": [)" + kClosingEntries + "]}]"},
        Broken{"TracksNotAnArray",
               "",
               {{std::nullopt, "\"tracks\" is not an array"}, {std::nullopt, "0 markers"}},
               true,
               kHeader,
               "{}"},
        Broken{"NotJson", "", {{std::nullopt, "not JSON near byte 11"}}, true, kHeader, "", "{\"header\":"},
        // Charts the parser reads but no run can play.
        Broken{"TileOfTwentyFiveMillionSeconds",
               R"({"name": "E0", "time": 0, "duration": 25000000})",
               {{std::nullopt, "tile 0 is 100000000 rows high, above 240: the game cannot play"}}},
        Broken{"TempoOfIntMax", "", {{std::nullopt, "\"slow\" tempo 2147483647 lies outside 30 to 600"}}, false,
               R"({"name": "Lint", "slow": "2147483647,5", "fast": "150,10"})"},
        Broken{"TempoOfOne", "", {{std::nullopt, "\"fast\" tempo 1 lies outside 30 to 600"}}, false,
               R"({"name": "Lint", "slow": "90,5", "fast": "1,10"})"},
        Broken{"NoTile", "", {{std::nullopt, "0 markers"}, {std::nullopt, "no tile: the run would never end"}}, false,
               kHeader, "", "", false},
        // Hostile texts: refused in our own words, the file's bytes shown escaped.
        Broken{"NumberBeyondADouble", "", {{std::nullopt, "holds a number too large to read"}}, true, kHeader, "",
               R"({"header": {"name": "Lint", "slow": "90,5", "fast": "150,10"}, "tracks": [{"notes": [
                   {"name": "E0", "time": 1e400, "duration": 1}]}]})"},
        Broken{"DeepNesting", "", {{std::nullopt, "nested deeper than 16 levels"}}, true, kHeader, "",
               std::string(5000, '[') + std::string(5000, ']')},
        Broken{"ControlBytesInAName", R"({"name": "\u001b[2J0", "time": 0})",
               {{0, "\"\\x1b[2J0\" is neither a tile key"}}, true}),
    [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.label); });

class ChartLintCommandTest : public ChartCommandFixture {
 protected:
  // Takes the files by value so that the subcommand can be put in front of them; the result is the
  // command's exit code.
  int Lint(std::vector<std::string> files) {
    files.insert(files.begin(), "lint");
    return Run(files);
  }
};

TEST_F(ChartLintCommandTest, GoodChartIsOkAndLoads) {
  // The good chart must satisfy both linter and parser, otherwise the broken cases would be
  // measured against a chart with flaws of its own.
  EXPECT_TRUE(ChartLinter::Lint(kGoodChart).empty());
  std::string error;
  EXPECT_NE(SongParser::ParseSong(kGoodChart, "good", &error), nullptr) << error;

  const std::string good = Write("good.json", kGoodChart);
  EXPECT_EQ(Lint({good}), 0);
  // Exact comparison: a chart without problems gives one line and nothing on the error stream.
  EXPECT_EQ(out_.str(), good + ": ok\n");
  EXPECT_EQ(err_.str(), "");
}

// Exit codes rank as 0 for no problems, 1 for problems found and 2 for a file that cannot be read
// or wrong usage; the highest one among the files is returned.
TEST_F(ChartLintCommandTest, PrintsProblemsPerFileAndExitsByTheWorstOutcome) {
  const std::string good = Write("good.json", kGoodChart);
  std::string brokenText = kGoodChart;
  // The lengths include the quotes: 4 characters for "C5" and 6 for "90,5". C5 is entry 2 of the
  // good chart, after a marker and a tile, and the message expected below names that index;
  // reordering kGoodChart's entries would change it.
  brokenText.replace(brokenText.find("\"C5\""), 4, "\"Bb3\"");
  brokenText.replace(brokenText.find("\"90,5\""), 6, "\"90\"");
  const std::string broken = Write("broken.json", brokenText);

  EXPECT_EQ(Lint({broken, good}), 1);
  // Files appear in argument order, and within a file the header's problem comes before those of
  // entries. Each problem line repeats the path.
  EXPECT_EQ(out_.str(), broken + ": \"slow\" is \"90\", not \"bpm,ppq\": two whole numbers, bpm at least 1: the game cannot load the chart\n" + broken +
                            ": entry 2: note \"Bb3\" has no instrument sample: note names are a letter A-G, an "
                            "optional '#' and an octave (MIDI 0 to 127)\n" +
                            good + ": ok\n");

  const std::string missing = (folder_ / "missing.json").string();
  // The unreadable file comes first, to show that it neither stops the run nor lets the later 1
  // replace the 2.
  EXPECT_EQ(Lint({missing, broken, good}), 2);
  EXPECT_EQ(err_.str(), missing + ": cannot be read\n");
  EXPECT_NE(out_.str().find(good + ": ok\n"), std::string::npos) << "the other files are still linted";

  // A folder exists but is not a chart file, and gives the same code as a missing one.
  EXPECT_EQ(Lint({folder_.string()}), 2);
  EXPECT_EQ(Lint({}), 2);
  // Exact equality here, after earlier calls that wrote errors, relies on the error text starting
  // afresh with each run.
  EXPECT_EQ(err_.str(), "usage: emberglen chart lint FILE...\n");
}

}  // namespace
}  // namespace emberglen::app
