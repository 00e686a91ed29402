/*
 * Checks how SongData loads its chart on demand: a parsed song is kept, a missing chart is tried
 * again, a malformed one is logged, and a chart file on disk wins over the named resource. The
 * fixture points the resource root at a temporary folder and collects log lines, so the tests can
 * change charts between calls and see what each call reported.
 */
#include "data/SongData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "song/Song.h"

namespace emberglen {
namespace {

namespace fs = std::filesystem;

class SongDataTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    root_ = fs::temp_directory_path() / ("song_data_" + std::to_string(getpid()));
    fs::create_directories(root_ / "JSON");
    engine::Resources::SetRoot(root_);
    engine::Log::SetStderrEnabled(false);
    listener_ =
        engine::Log::AddListener([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does.
    engine::Log::RemoveListener(listener_);
    engine::Log::SetStderrEnabled(true);
    engine::Resources::SetRoot({});
    fs::remove_all(root_);
  }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next GetSong call.
  void WriteChart(const std::string& name, const std::string& text) { std::ofstream(root_ / "JSON" / name) << text; }

  fs::path root_;
  int listener_ = 0;
  std::vector<std::string> lines_;
};

// A minimal chart with one track and one note, which loads as a single chord; slow and fast each
// hold a "bpm,ppq" pair.
const char* kChart = R"({"header": {"name": "Song", "slow": "90,5", "fast": "150,10"},
  "tracks": [{"notes": [{"name": "E0", "time": 0, "duration": 0.25}]}]})";

TEST_F(SongDataTest, LoadsOnFirstUseAndKeepsTheSong) {
  SongData data;
  data.songJsonName = "song_01";
  WriteChart("song_01.json", kChart);
  EXPECT_FALSE(data.isSongLoaded());
  const auto song = data.GetSong();
  ASSERT_NE(song, nullptr);
  EXPECT_TRUE(data.isSongLoaded());
  EXPECT_EQ(song->name, "Song");
  ASSERT_EQ(song->chordList.size(), 1u);

  // Parsed once: a changed file is not read again.
  WriteChart("song_01.json", "broken");
  // Compares the returned pointers, so a second parse would show even if it gave an equal song.
  EXPECT_EQ(data.GetSong(), song);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(SongDataTest, AMissingChartIsTriedAgainAtTheNextCall) {
  SongData data;
  data.songJsonName = "late";
  // A null result for a missing file is not remembered, which lets a chart that turns up later
  // load through the same SongData.
  EXPECT_EQ(data.GetSong(), nullptr);
  EXPECT_FALSE(data.isSongLoaded());
  WriteChart("late.json", kChart);
  EXPECT_NE(data.GetSong(), nullptr);
  EXPECT_TRUE(data.isSongLoaded());
}

TEST_F(SongDataTest, AMalformedChartIsNotLoadedAndLoggedOnceNamingTheFile) {
  SongData data;
  data.songJsonName = "bad";
  // Just "slow" lacks its ppq half, so the logged message must be about that field.
  WriteChart("bad.json", R"({"header": {"name": "Song", "slow": "90", "fast": "150,10"}})");
  EXPECT_EQ(data.GetSong(), nullptr);
  EXPECT_FALSE(data.isSongLoaded());
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], "Chart JSON/bad: \"slow\" is \"90\", not \"bpm,ppq\" with bpm at least 1 and ppq at least 0");
}

// The lobby asks every card: a chart that failed is not read (nor logged) again for it.
TEST_F(SongDataTest, APlayableSongHasAChartThatLoads) {
  WriteChart("good.json", kChart);
  WriteChart("bad.json", "{");
  for (const auto& [name, playable] : {std::pair{"good", true}, std::pair{"bad", false}, std::pair{"absent", false}}) {
    SCOPED_TRACE(name);
    SongData data;
    data.songJsonName = name;
    EXPECT_EQ(data.isPlayable(), playable);
    // Taken after the first call, which may log; the repeated question must add nothing.
    const size_t logged = lines_.size();
    EXPECT_EQ(data.isPlayable(), playable);
    EXPECT_EQ(lines_.size(), logged);
  }
}

TEST_F(SongDataTest, AChartFileOnDiskTakesThePlaceOfTheResource) {
  SongData data;
  data.songJsonName = "song_01";
  // The resource is broken on purpose: had it been read, the log line would name JSON/song_01 and
  // not the file on disk.
  WriteChart("song_01.json", "broken");
  data.chartFile = root_ / "elsewhere.json";
  EXPECT_EQ(data.GetSong(), nullptr);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], "Chart " + data.chartFile.string() + ": cannot be read");

  // The same object recovers once the file exists, so the failed read above was not final.
  std::ofstream(data.chartFile) << kChart;
  ASSERT_NE(data.GetSong(), nullptr);
  EXPECT_EQ(data.GetSong()->name, "Song");
}

}  // namespace
}  // namespace emberglen
