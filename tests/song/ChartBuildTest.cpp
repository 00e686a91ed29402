/*
 * Runs the chart command's build on small text sources and checks the exit code, the error message
 * and the JSON file it leaves. A test writes its source into the fixture's scratch folder, or
 * takes one from the data folder, calls Build, then looks at err_ and the output file. Code 0
 * means success, 1 a file that cannot be read or written, and 2 a bad source or command line. One
 * result also goes through SongParser, which ties the written format to its reader.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChartCommand.h"
#include "song/SongParser.h"
#include "tests/song/ChartCommandFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;

// Steps up from the assets folder to the tree that holds the tests. The macro must not end in a
// slash, since parent_path() would then strip only the slash.
const fs::path kData = fs::path(EMBERGLEN_ASSETS_DIR).parent_path() / "tests/song/data";

// Reads raw bytes, so line endings count in comparisons. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

class ChartBuildTest : public ChartCommandFixture {
 protected:
  int Build(const std::string& source, const std::string& output) { return Run({"build", source, "-o", output}); }
};

TEST_F(ChartBuildTest, WritesTheExpectedChartThatTheParserReadsAsWritten) {
  // SetUp makes folder_ but not made/, so the build has to create the missing folder itself.
  const std::string output = (folder_ / "made/every_token.json").string();
  ASSERT_EQ(Build((kData / "every_token.txt").string(), output), 0) << err_.str();
  EXPECT_EQ(err_.str(), "");
  const std::string chart = ReadFile(output);
  EXPECT_EQ(chart, ReadFile(kData / "every_token.json"));

  std::string error;
  const auto song = SongParser::ParseSong(chart, "every_token", &error);
  ASSERT_NE(song, nullptr) << error;
  EXPECT_EQ(song->name, "Every Token");
  EXPECT_EQ(song->modeList.at(ModeType::Star).bpm, 90);
  EXPECT_EQ(song->modeList.at(ModeType::Crown).ppq, 10);
  // The * takes no row and marks the tile after it. Time 0 is row 3, so C5 and F#4 take rows 3 and
  // 4, G4~2 takes 5 and 6 and the rest takes 7, which puts the mark on row 8.
  EXPECT_EQ(song->tierUpgradeRowList, std::vector<int>{8});
  // "C5 F#4+Bb3 G4~2 . * d:C4+E4 d:D4+F4~3 .~2 w:A4+C5 w:B4+D5+G5@1.5~2 x x~2 E5+C5@0.5"
  std::ostringstream chords;
  for (const Chord& chord : song->chordList) {
    chords << ToString(chord.tileGenerateType) << '@' << chord.startRow << 'x' << chord.length;
    for (const Note& note : chord.noteList) chords << ' ' << note.key << '+' << note.delay;
    chords << "; ";
  }
  // A row is 0.25 in chart time, so an offset of 1.5 rows becomes a delay of 0.375 and one of 0.5
  // becomes 0.125. The rest .~2 fills rows 12 and 13, and x tiles carry no notes.
  EXPECT_EQ(chords.str(),
            "Normal@3x1 C5+0; Normal@4x1 F#4+0 A#3+0; Long@5x2 G4+0; Normal_Double@8x1 C4+0 E4+0; "
            "Long_Double@9x3 D4+0 F4+0; Normal_Big@14x1 A4+0 C5+0; Long_Big@15x2 B4+0 D5+0 G5+0.375; "
            "Normal@17x1; Long@18x2; Normal@20x1 E5+0 C5+0.125; ");
}

// Text as editors hold it: CRLF and U+2028 line breaks, a no-break space between tokens, comments
// only where '#' starts a word, quotes and a tab in the name, an empty "~", heights with leading
// zeros, a flat (written as the sharp the samples are named by), and an offset longer than the 28
// digits times are computed to.
TEST_F(ChartBuildTest, ReadsUnicodeTextAndWritesTimesToTwentyEightDigits) {
  // The literal is split after \xa0 because the D that follows is a hex digit and would be taken
  // into the escape.
  const std::string source = Write("odd.txt",
                                   "name: Caf\xc3\xa9 \"Tab\\\tEnd\"  # comment\r\n"
                                   "slow: 090,5\r\nfast:140,0\r\n#whole-line comment\n"
                                   "C#5\xc2\xa0"
                                   "Db4+F#4@0.5\xe2\x80\xa8x~003 . * C5~ G4+B4@1.0000000000000000000000000000001~2\n"
                                   "w:F#4+A4@1.25~2 d:C4+E4+G4+C5\n");
  const std::string output = (folder_ / "odd.json").string();
  ASSERT_EQ(Build(source, output), 0) << err_.str();
  EXPECT_EQ(ReadFile(output), R"({
  "header": {"name": "Café \"Tab\\\tEnd\"", "slow": "090,5", "fast": "140,0"},
  "tracks": [
    {"notes": [
      {"name": "E0", "time": 0, "duration": 0.25},
      {"name": "C#5", "time": 0, "duration": 0.25},
      {"name": "E0", "time": 0.25, "duration": 0.25},
      {"name": "C#4", "time": 0.25, "duration": 0.25},
      {"name": "F#4", "time": 0.375, "duration": 0.125},
      {"name": "C0", "time": 0.5, "duration": 0.75},
      {"name": "C-1", "time": 1.5, "duration": 0.25},
      {"name": "E0", "time": 1.5, "duration": 0.25},
      {"name": "C5", "time": 1.5, "duration": 0.25},
      {"name": "C0", "time": 1.75, "duration": 0.5},
      {"name": "G4", "time": 1.75, "duration": 0.5},
      {"name": "B4", "time": 2, "duration": 0.25},
      {"name": "F0", "time": 2.25, "duration": 0.5},
      {"name": "F#4", "time": 2.25, "duration": 0.5},
      {"name": "A4", "time": 2.5625, "duration": 0.1875},
      {"name": "D0", "time": 2.75, "duration": 0.25},
      {"name": "C4", "time": 2.75, "duration": 0.25},
      {"name": "E4", "time": 2.75, "duration": 0.25},
      {"name": "G4", "time": 2.75, "duration": 0.25},
      {"name": "C5", "time": 2.75, "duration": 0.25}
    ]}
  ]
}
)");
}

TEST_F(ChartBuildTest, RejectsSourcesTheChartCouldNotHoldAndWritesNothing) {
  struct Bad {
    std::string source;
    std::string message;  // after "<file>"
  };
  const std::string header = "name: Bad\nslow: 90,5\nfast: 150,10\n";
  // C5~400000001 is well formed, but that many rows of 0.25 last 100000000.25, shown as 1e+08 and
  // refused. The last two messages therefore name a chart entry or header field instead of a
  // source line.
  const std::vector<Bad> cases = {
      {"slow: 90,5\nfast: 150,10\nC5\n", ": no 'name:' line"},
      {"name: Bad\nslow: 90\nfast: 150,10\nC5\n", ":2: 'slow' must be 'bpm,ppq' with bpm above 0"},
      {"name: Bad\nslow: 90,5\nfast: 00,10\nC5\n", ":3: 'fast' must be 'bpm,ppq'"},
      {header + "C5\nC0 D5\n", ":5: 'C0' is not a note"},  // a name ending in "0" is a tile key
      {header + "C5 H4", ":4: 'H4' is not a note"},
      {header + "C5+", ":4: '' is not a note"},
      {header + "C5@", ":4: 'C5@' is not a note"},
      {header + "C5@.5", ":4: 'C5@.5' is not a note"},
      {header + "G4+B4@2~2", ":4: 'B4@2' starts at or after the end of its 2-row tile"},
      {header + "Cb1", ":4: 'Cb1' is not a note"},  // B0 would read as a tile key
      {header + "C5~0", ":4: height '0' is not a whole number of rows above 0"},
      {header + "C5~-1", ":4: height '-1'"},
      {header + "d:.", ":4: a rest cannot be a pair or wide"},
      {header + "C5 \xff", ": not UTF-8 text"},
      // Sources the chart can hold but the game cannot load or play.
      {header + "C5~400000001", ": chart entry 0: tile key \"C0\" has \"duration\" 1e+08, out of range"},
      {"name: Bad\nslow: 1,5\nfast: 150,10\nC5\n", ": \"slow\" tempo 1 lies outside 30 to 600"},
  };
  const std::string output = (folder_ / "bad.json").string();
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.source);
    const std::string source = Write("bad.txt", bad.source);
    EXPECT_EQ(Build(source, output), 2);
    EXPECT_TRUE(err_.str().starts_with(source + bad.message)) << err_.str();
    // The first newline must also be the last character, which holds the message to one line.
    EXPECT_TRUE(err_.str().ends_with("\n") && err_.str().find('\n') == err_.str().size() - 1) << err_.str();
    // All cases share this path, so a file left by one would also fail those after it.
    EXPECT_FALSE(fs::exists(output));
  }
}

TEST_F(ChartBuildTest, CommandLineAndFileErrors) {
  const std::string source = Write("good.txt", "name: Good\nslow: 90,5\nfast: 150,10\nC5\n");
  const std::string output = (folder_ / "good.json").string();

  EXPECT_EQ(Build((folder_ / "missing.txt").string(), output), 1);
  EXPECT_EQ(err_.str(), (folder_ / "missing.txt").string() + ": cannot be read\n");

  // A folder where the file should go cannot be written over.
  fs::create_directories(output);
  EXPECT_EQ(Build(source, output), 1);
  EXPECT_EQ(err_.str(), output + ": cannot be written\n");
  // Deletes the folder, which is still empty, to free the path for the checks below.
  fs::remove(output);

  // In order: no source, no -o, -o without a value, -o twice, and two sources. The first list
  // spells out its type because a bare inner list gives the loop none to deduce.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"build"},
                                               {"build", source},
                                               {"build", source, "-o"},
                                               {"build", source, "-o", output, "-o", output},
                                               {"build", source, source, "-o", output}}) {
    err_.str("");
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find("usage: emberglen chart build SOURCE -o FILE"), std::string::npos) << err_.str();
  }
  EXPECT_FALSE(fs::exists(output));

  // A failed build leaves the chart that was there.
  std::ofstream(output) << "kept";
  Write("good.txt", "name: Good\nslow: 90\nfast: 150,10\n");
  EXPECT_EQ(Build(source, output), 2);
  EXPECT_EQ(ReadFile(output), "kept");
}

}  // namespace
}  // namespace emberglen::app
