/*
 * Drives Log through a real file and through Log::Quote. The fixture gives a test an empty folder
 * named after the process id, mutes stderr and collects Warning lines through a listener, which is
 * how the log's complaints about its own file become visible. One test offers paths that can't be
 * logged to, and another writes enough to force several rotations and then reads the files back.
 * The quoting cases need no file and use no fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("emberglen-log-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Log::SetStderrEnabled(false);
    listener = Log::AddListener([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it is removed before the fixture goes away; the file
    // is closed before its folder is deleted.
    Log::RemoveListener(listener);
    Log::CloseFile();
    Log::SetStderrEnabled(true);
    fs::remove_all(folder);
  }

  fs::path folder;
  int listener = 0;
  std::vector<std::string> warnings;
};

TEST_F(LogFile, APipeOrAFolderInItsPlaceLeavesTheLogOnTheTerminalWithOneWarning) {
  const fs::path pipe = folder / "emberglen.log";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  Log::OpenFile(pipe);  // would block for ever on a pipe that nobody reads
  Log::Info("a line");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("not a regular file"), std::string::npos) << warnings[0];

  // The refused folder adds a warning of its own, so the count goes from 1 to 2.
  fs::create_directory(folder / "folder.log");
  Log::OpenFile(folder / "folder.log");
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(LogFile, PastItsSizeCapTheLogMovesAsideKeepingAFewOldFiles) {
  const fs::path file = folder / "emberglen.log";
  Log::OpenFile(file);
  const std::string line(1000, 'x');
  // A line counts as 1001 bytes, its 1000 letters and the line end. The division rounds down, so
  // one more line is needed to pass the cap.
  const int linesPerFile = static_cast<int>(Log::kRotateBytes / (line.size() + 1)) + 1;
  // Two files' worth beyond the number kept, so the oldest has to be dropped.
  for (int i = 0; i < linesPerFile * (Log::kKeptOldFiles + 2); ++i) Log::Info(line);
  Log::Info("the last line");
  Log::CloseFile();
  for (int n = 1; n <= Log::kKeptOldFiles; ++n) {
    EXPECT_TRUE(fs::exists(file.string() + "." + std::to_string(n))) << n;
    // The slack of one line allows for the line that crosses the cap.
    EXPECT_LE(fs::file_size(file.string() + "." + std::to_string(n)), Log::kRotateBytes + line.size() + 1);
  }
  EXPECT_FALSE(fs::exists(file.string() + "." + std::to_string(Log::kKeptOldFiles + 1)));
  std::ifstream current(file);
  std::string last, text;
  while (std::getline(current, text)) last = text;
  EXPECT_EQ(last, "the last line");
}

struct QuoteCase {
  const char* name;
  std::string outside;
  std::string logged;
};

TEST(LogQuote, OutsideTextCanNeitherForgeLinesNorFloodTheLog) {
  // A real line feed turns into a backslash and an n, while a backslash already in the text is
  // doubled, so the two stay distinguishable in the log.
  const std::vector<QuoteCase> cases = {
      {"plain", "age 12", "age 12"},
      {"forged line", "ok\nwarning: forged", "ok\\nwarning: forged"},
      {"terminal escape", "\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {"backslash", "a\\nb", "a\\\\nb"},
      {"not UTF-8", std::string("bad \xff\xfe byte"), "bad \\xff\\xfe byte"},
      {"cut UTF-8", std::string("\xe2\x82"), "\\xe2\\x82"},
      {"UTF-8 kept", "반짝반짝 ★", "반짝반짝 ★"},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(Log::Quote(c.outside), c.logged) << c.name;

  const std::string flood(64 * 1024, 'a');
  const std::string cut = Log::Quote(flood);
  EXPECT_EQ(cut.substr(0, Log::kQuotedBytes), flood.substr(0, Log::kQuotedBytes));
  EXPECT_NE(cut.find("65536 bytes"), std::string::npos) << "says how long the text was";
  // The 40 bytes leave room for the note that gives the full length, 64 * 1024 = 65536.
  EXPECT_LT(cut.size(), Log::kQuotedBytes + 40);
}

}  // namespace
}  // namespace engine
