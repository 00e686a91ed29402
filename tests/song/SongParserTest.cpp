/*
 * Pins down how chart JSON becomes a Song and how a chart that can't be read is refused. Good
 * charts are built by splicing entries into a small JSON frame, parsed, and flattened into one
 * line of text, so a single comparison covers kinds, rows, lengths, notes and markers. Bad charts
 * go through the parser twice, once with an error string and once without, to show that both ways
 * report the same message.
 */
#include "song/SongParser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace emberglen {
namespace {

// The pieces are pasted in as raw JSON without any check, which lets the bad-input cases pass
// broken entries or headers through the same frame. Empty notes give an empty array, not a missing
// one. The default header is valid, so a case that leaves it alone can fail only because of its
// notes.
std::string Chart(const std::string& notes,
                  const std::string& header = R"({"name": "T", "slow": "90,5", "fast": "150,10"})") {
  return R"({"header": )" + header + R"(, "tracks": [{"notes": [)" + notes + "]}]}";
}

// "Kind row length [key delay, ...]" per chord, "| markers ..." at the end: one line to compare.
std::string Describe(const Song& song) {
  // Chords and markers are written in the order the song stores them, so a wrong order fails the
  // comparison too. A chord without notes still prints its empty brackets.
  std::ostringstream text;
  for (const Chord& chord : song.chordList) {
    text << ToString(chord.tileGenerateType) << ' ' << chord.startRow << ' ' << chord.length << " [";
    for (size_t n = 0; n < chord.noteList.size(); ++n) {
      text << (n ? ", " : "") << chord.noteList[n].key << ' ' << chord.noteList[n].delay;
    }
    text << "] ";
  }
  text << "| markers";
  for (const int row : song.tierUpgradeRowList) text << ' ' << row;
  return text.str();
}

// The label serves both as the test's name suffix and as its printed form, so it has to be unique
// within the suite and use only characters that a test name allows.
struct WalkCase {
  const char* label;
  std::string notes;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase. Failures then show the label instead of the whole chart.
void PrintTo(const WalkCase& walk, std::ostream* os) { *os << walk.label; }

class SongParserWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(SongParserWalk, ReadsEntriesAsTheChartMeansThem) {
  std::string error;
  const auto song = SongParser::ParseSong(Chart(GetParam().notes), "walk", &error);
  ASSERT_NE(song, nullptr) << error;
  EXPECT_EQ(Describe(*song), GetParam().expected);
}

// A row is the rounded time × 4, plus 3: time 0 gives row 3, time 1 gives row 7, and the marker at
// time 10 gives row 43. A duration of 0.499 is 1.996 quarters, which truncates to 1 and keeps the
// tile Normal but rounds to length 2. A note's delay is its time less that of its chord, so G4 at
// 1.5 after a chord at 1.25 gets 0.25. On a shared row, the note goes to the chord listed last.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SongParserWalk,
    testing::Values(
        // Kind by truncated duration × 4, length by rounded duration × 4.
        WalkCase{"ShortPairStillTwoRowsHigh", R"({"name": "D0", "time": 0, "duration": 0.49})",
                 "Normal_Double 3 2 [] | markers"},
        WalkCase{"KindsByKeyAndDuration",
                 R"({"name": "E0", "time": 0, "duration": 0.25}, {"name": "C0", "time": 1, "duration": 0.5},
                    {"name": "D0", "time": 2, "duration": 0.75}, {"name": "F0", "time": 3, "duration": 0.25},
                    {"name": "F0", "time": 4, "duration": 1}, {"name": "C0", "time": 5, "duration": 0.499})",
                 "Normal 3 1 [] Long 7 2 [] Long_Double 11 3 [] Normal_Big 15 1 [] Long_Big 19 4 [] Normal 23 2 [] "
                 "| markers"},
        // Exact halves go to the even neighbour: 0.5→0, 1.5→2, 2.5→2, 3.5→4.
        WalkCase{"BankersRounding",
                 R"({"name": "E0", "time": 0.125, "duration": 0.125}, {"name": "E0", "time": 0.375, "duration": 0.375},
                    {"name": "E0", "time": 0.625, "duration": 0.625}, {"name": "E0", "time": 0.875, "duration": 0.875})",
                 "Normal 3 0 [] Normal 5 2 [] Long 5 2 [] Long 7 4 [] | markers"},
        WalkCase{
            "MarkerRowAndOrphanNoteSkipped",
            R"({"name": "C-1", "time": 10}, {"name": "C5", "time": 10}, {"name": "E0", "time": 11, "duration": 0.25})",
            "Normal 47 1 [] | markers 43"},
        WalkCase{
            "NotesOnlyWhileNoteNamesFollow",
            R"({"name": "E0", "time": 1, "duration": 0.25}, {"name": "C5", "time": 1}, {"name": "E5", "time": 1.125},
                    {"name": "D0", "time": 1.25, "duration": 0.25}, {"name": "G4", "time": 1.5})",
            "Normal 7 1 [C5 0, E5 0.125] Normal_Double 8 1 [G4 0.25] | markers"},
        WalkCase{
            "MarkerEndsANoteRun",
            R"({"name": "E0", "time": 0, "duration": 0.25}, {"name": "C5", "time": 0}, {"name": "G-1", "time": 0.25},
                    {"name": "E5", "time": 0.25})",
            "Normal 3 1 [C5 0] | markers 4"},
        WalkCase{"SameRowChordsAndTextNumbers",
                 R"({"name": "E0", "time": "0.5", "duration": "0.25"}, {"name": "C0", "time": 0.5, "duration": 0.25},
                    {"name": "F#4", "time": "0.5"})",
                 "Normal 5 1 [] Normal 5 1 [F#4 0] | markers"},
        WalkCase{"NoEntries", "", "| markers"}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.label); });

// Reading the modes through begin() also checks their order, with Star before Crown. The blanks
// around 132 and 8 have to be accepted. The header supplies only tempo and ppq; the line count of
// 4 and the play counts of 1 and 2 are expected without any entry for them.
TEST(SongParser, ReadsTheHeaderIntoTwoModesStarFirst) {
  const auto song = SongParser::ParseSong(Chart("", R"({"name": "Ode", "slow": "96,6", "fast": " 132 , 8 "})"));
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->name, "Ode");
  ASSERT_EQ(song->modeList.size(), 2u);
  const GameMode& star = song->modeList.begin()->second;
  const GameMode& crown = std::next(song->modeList.begin())->second;
  EXPECT_EQ(star.type, ModeType::Star);
  EXPECT_EQ((std::vector<int>{star.bpm, star.ppq, star.line, star.songPlayCount}), (std::vector<int>{96, 6, 4, 1}));
  EXPECT_EQ(crown.type, ModeType::Crown);
  EXPECT_EQ((std::vector<int>{crown.bpm, crown.ppq, crown.line, crown.songPlayCount}),
            (std::vector<int>{132, 8, 4, 2}));
}

// The E0 of the first track must leave no trace. From the last track come F0 at time 1, on row 4 +
// 3 = 7, and the marker at time 2, on row 8 + 3 = 11.
TEST(SongParser, OnlyTheLastTrackCounts) {
  const std::string header = R"({"header": {"name": "T", "slow": "90,5", "fast": "150,10"}, )";
  const auto several =
      SongParser::ParseSong(header + R"("tracks": [{"notes": [{"name": "E0", "time": 0, "duration": 0.25}]},
                             {"notes": [{"name": "F0", "time": 1, "duration": 0.25}, {"name": "C-1", "time": 2}]}]})");
  ASSERT_NE(several, nullptr);
  EXPECT_EQ(Describe(*several), "Normal_Big 7 1 [] | markers 11");

  // A chart with nothing to play is still a valid song: no tracks, a last track without notes, or
  // no "tracks" at all. In the second case the parser must not fall back to the earlier track,
  // which does have an entry.
  for (const std::string tracks :
       {R"("tracks": []})", R"("tracks": [{"notes": [{"name": "E0", "time": 0, "duration": 0.25}]}, {}]})",
        R"("x": 1})"}) {
    const auto song = SongParser::ParseSong(header + tracks);
    ASSERT_NE(song, nullptr) << tracks;
    EXPECT_EQ(Describe(*song), "| markers") << tracks;
  }
}

struct BadCase {
  const char* label;
  std::string json;
  std::string problem;  // part of the message
};

void PrintTo(const BadCase& bad, std::ostream* os) { *os << bad.label; }

class SongParserBadInput : public testing::TestWithParam<BadCase> {};

// The prefix carries the path handed to the parser, and the case's fragment has to appear
// somewhere in the same message.
TEST_P(SongParserBadInput, FailsWithOneMessageNamingFileAndProblem) {
  std::string error;
  EXPECT_EQ(SongParser::ParseSong(GetParam().json, "JSON/broken", &error), nullptr);
  EXPECT_TRUE(error.starts_with("Chart JSON/broken: ")) << error;
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;

  // Without an error sink the same message is the one log line.
  std::vector<std::string> lines;
  // The listener writes into a local vector, so it has to be removed before the test ends. Other
  // log levels are ignored, so only warnings count towards the one expected line.
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) lines.emplace_back(line);
  });
  // Stderr is silenced just around the call, because the warning is expected here and would only
  // clutter the test output.
  engine::Log::SetStderrEnabled(false);
  EXPECT_EQ(SongParser::ParseSong(GetParam().json, "JSON/broken"), nullptr);
  engine::Log::SetStderrEnabled(true);
  engine::Log::RemoveListener(listener);
  // Comparing whole vectors rules out a missing line, a second warning and any difference in
  // wording.
  EXPECT_EQ(lines, std::vector<std::string>{error});
}

// Same text as the default header of Chart, for the cases that write their own "tracks" and so
// can't use that helper.
const std::string kHeader = R"({"name": "T", "slow": "90,5", "fast": "150,10"})";

// Entries are numbered from 0 in the messages, so the unknown A0 in second place is entry 1. A
// header that is not an object is reported like a missing one. 9999999999 is a well-formed number
// but does not fit a 32-bit int, and a time of 1e30 has no row that an int could hold; both must
// be refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Charts, SongParserBadInput,
    testing::Values(
        BadCase{"NotJson", "{\"header\": ", "not JSON"}, BadCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        BadCase{"NoHeader", R"({"tracks": []})", "no \"header\""},
        BadCase{"HeaderNotObject", R"({"header": "90,5"})", "no \"header\""},
        BadCase{"NoSlow", R"({"header": {"name": "T", "fast": "150,10"}})", "\"slow\""},
        BadCase{"SlowNumber", R"({"header": {"name": "T", "slow": 90, "fast": "150,10"}})", "\"slow\""},
        BadCase{"SlowWithoutComma", Chart("", R"({"slow": "90", "fast": "150,10"})"), "\"slow\" is \"90\""},
        BadCase{"SlowThreeParts", Chart("", R"({"slow": "90,5,1", "fast": "150,10"})"), "\"slow\" is \"90,5,1\""},
        BadCase{"FastNotNumbers", Chart("", R"({"slow": "90,5", "fast": "fast,10"})"), "\"fast\" is \"fast,10\""},
        BadCase{"FastOverflows", Chart("", R"({"slow": "90,5", "fast": "9999999999,10"})"), "\"fast\""},
        BadCase{"ZeroTempo", Chart("", R"({"slow": "0,5", "fast": "150,10"})"), "\"slow\" is \"0,5\""},
        BadCase{"NameNotText", Chart("", R"({"name": 3, "slow": "90,5", "fast": "150,10"})"), "\"name\" of the header"},
        BadCase{"TracksNotArray", R"({"header": )" + kHeader + R"(, "tracks": {}})", "\"tracks\" is not an array"},
        BadCase{"NotesNotArray", R"({"header": )" + kHeader + R"(, "tracks": [{"notes": 1}]})",
                "\"notes\" of the last"},
        BadCase{"UnknownEntryName", Chart(R"({"name": "E0", "time": 0, "duration": 0.25}, {"name": "A0", "time": 1})"),
                "entry 1 of \"notes\" \"A0\" is neither"},
        BadCase{"EntryWithoutName", Chart(R"({"time": 0, "duration": 0.25})"),
                "entry 0 of \"notes\" has no text \"name\""},
        BadCase{"EntryNotObject", Chart(R"({"name": "E0", "time": 0, "duration": 0.25}, 7)"), "entry 1 of \"notes\""},
        BadCase{"TileKeyWithoutDuration", Chart(R"({"name": "E0", "time": 0})"), "no number \"duration\""},
        BadCase{"NoteTimeNotNumber",
                Chart(R"({"name": "E0", "time": 0, "duration": 0.25}, {"name": "C5", "time": "soon"})"),
                "entry 1 of \"notes\" has no number \"time\""},
        BadCase{"TimeOutOfRange", Chart(R"({"name": "C-1", "time": 1e30})"), "\"time\" out of range"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace emberglen
