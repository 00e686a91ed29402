/*
 * Runs the Python script chartgen.py as a child process and checks its exit code, its stderr text
 * and the JSON it writes. Run starts the script, waits for it and returns a ToolRun; the tests
 * then look at the files in folder_, comparing a good chart with the stored one and passing it
 * through SongParser. The tests are skipped where /usr/bin/python3 cannot be executed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "song/SongParser.h"

// POSIX leaves this declaration to the program. It is handed to the spawn so the script gets the
// test's own environment.
extern char** environ;

namespace emberglen {
namespace {

namespace fs = std::filesystem;

const fs::path kRepo = fs::path(EMBERGLEN_ASSETS_DIR).parent_path();

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

struct ToolRun {
  // Stays -1 when the script cannot be started or is ended by a signal, so it matches no exit code
  // the tests expect.
  int exitCode = -1;
  std::string stderrText;
};

class ChartGenTest : public testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
    folder_ = fs::temp_directory_path() / ("chartgen_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // chartgen.py with these arguments; its stderr is kept in a file.
  ToolRun Run(const std::vector<std::string>& toolArgs) {
    std::vector<std::string> args = {"/usr/bin/python3", (kRepo / "tools/chartgen/chartgen.py").string()};
    args.insert(args.end(), toolArgs.begin(), toolArgs.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until the spawn.
    // The list has to end in a null pointer.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string errFile = (folder_ / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC drops the text of an earlier run, since one test may run the script several times
    // with the same file.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ToolRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      // The wait must come before stderr.txt is read, or its text could be incomplete.
      waitpid(pid, &status, 0);
      if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.stderrText = ReadFile(errFile);
    return run;
  }

  fs::path folder_;
};

TEST_F(ChartGenTest, WritesTheExpectedChartThatTheParserReadsAsWritten) {
  const fs::path data = kRepo / "tests/song/data";
  const ToolRun run = Run({"--out-dir", folder_.string(), (data / "every_token.txt").string()});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const std::string chart = ReadFile(folder_ / "every_token.json");
  EXPECT_EQ(chart, ReadFile(data / "every_token.json"));

  std::string error;
  const auto song = SongParser::ParseSong(chart, "every_token", &error);
  ASSERT_NE(song, nullptr) << error;
  EXPECT_EQ(song->name, "Every Token");
  EXPECT_EQ(song->modeList.at(ModeType::Star).bpm, 90);
  EXPECT_EQ(song->modeList.at(ModeType::Crown).ppq, 10);
  EXPECT_EQ(song->tierUpgradeRowList, std::vector<int>{8});
  // "C5 F#4+Bb3 G4~2 . * d:C4+E4 d:D4+F4~3 .~2 w:A4+C5 w:B4+D5+G5@1.5~2 x x~2 E5+C5@0.5"
  std::ostringstream chords;
  for (const Chord& chord : song->chordList) {
    chords << ToString(chord.tileGenerateType) << '@' << chord.startRow << 'x' << chord.length;
    for (const Note& note : chord.noteList) chords << ' ' << note.key << '+' << note.delay;
    chords << "; ";
  }
  // Rows add up from 3, rests included: the pair at 9 lasts 3 rows to 11, .~2 fills 12 and 13, and
  // the wide tile lands on 14.
  EXPECT_EQ(chords.str(),
            "Normal@3x1 C5+0; Normal@4x1 F#4+0 Bb3+0; Long@5x2 G4+0; Normal_Double@8x1 C4+0 E4+0; "
            "Long_Double@9x3 D4+0 F4+0; Normal_Big@14x1 A4+0 C5+0; Long_Big@15x2 B4+0 D5+0 G5+0.375; "
            "Normal@17x1; Long@18x2; Normal@20x1 E5+0 C5+0.125; ");
}

TEST_F(ChartGenTest, ShippedChartsAreUpToDateWithTheirSources) {
  std::vector<std::string> args = {"--check"};
  for (const auto& entry : fs::directory_iterator(kRepo / "tools/chartgen/songs")) {
    if (entry.path().extension() == ".txt") args.push_back(entry.path().string());
  }
  // args already holds --check, so only a size above 1 shows that a source was found; otherwise
  // the run would cover no songs.
  ASSERT_GT(args.size(), 1u);
  const ToolRun run = Run(args);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
}

TEST_F(ChartGenTest, RejectsSourcesTheChartCouldNotHold) {
  struct Bad {
    std::string body;
    std::string message;
  };
  // In G4+B4@2~2 the offset equals the tile's height of two rows, so B4 would start just where the
  // tile ends.
  const std::vector<Bad> cases = {
      {"C0 D5", "'C0' is not a note"},  // a name ending in "0" is a tile key
      {"C5 H4", "'H4' is not a note"}, {"G4+B4@2~2", "starts at or after the end"},
      {"C5~0", "height '0'"},          {"d:.", "a rest cannot be a pair"},
  };
  for (const Bad& bad : cases) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the script starts.
    std::ofstream(folder_ / "bad.txt") << "name: Bad\nslow: 90,5\nfast: 150,10\n" << bad.body << "\n";
    const ToolRun run = Run({"--out-dir", folder_.string(), (folder_ / "bad.txt").string()});
    EXPECT_EQ(run.exitCode, 2) << bad.body;
    EXPECT_NE(run.stderrText.find(bad.message), std::string::npos) << bad.body << ": " << run.stderrText;
    EXPECT_FALSE(fs::exists(folder_ / "bad.json")) << bad.body;
  }
  // The loop puts a good header before each body, so a header without its ppq needs a source of
  // its own.
  std::ofstream(folder_ / "bad.txt") << "name: Bad\nslow: 90\nfast: 150,10\nC5\n";
  EXPECT_NE(
      Run({"--out-dir", folder_.string(), (folder_ / "bad.txt").string()}).stderrText.find("'slow' must be 'bpm,ppq'"),
      std::string::npos);
}

}  // namespace
}  // namespace emberglen
