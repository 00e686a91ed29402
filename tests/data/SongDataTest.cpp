#include "data/SongData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
    root_ = fs::temp_directory_path() / ("song_data_" + std::to_string(getpid()));
    fs::create_directories(root_ / "JSON");
    engine::Resources::SetRoot(root_);
    engine::Log::SetStderrEnabled(false);
    listener_ =
        engine::Log::AddListener([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::RemoveListener(listener_);
    engine::Log::SetStderrEnabled(true);
    engine::Resources::SetRoot({});
    fs::remove_all(root_);
  }

  void WriteChart(const std::string& name, const std::string& text) { std::ofstream(root_ / "JSON" / name) << text; }

  fs::path root_;
  int listener_ = 0;
  std::vector<std::string> lines_;
};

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
  EXPECT_EQ(data.GetSong(), song);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(SongDataTest, AMissingChartIsTriedAgainAtTheNextCall) {
  SongData data;
  data.songJsonName = "late";
  EXPECT_EQ(data.GetSong(), nullptr);
  EXPECT_FALSE(data.isSongLoaded());
  WriteChart("late.json", kChart);
  EXPECT_NE(data.GetSong(), nullptr);
  EXPECT_TRUE(data.isSongLoaded());
}

TEST_F(SongDataTest, AMalformedChartIsNotLoadedAndLoggedOnceNamingTheFile) {
  SongData data;
  data.songJsonName = "bad";
  WriteChart("bad.json", R"({"header": {"name": "Song", "slow": "90", "fast": "150,10"}})");
  EXPECT_EQ(data.GetSong(), nullptr);
  EXPECT_FALSE(data.isSongLoaded());
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], "Chart JSON/bad: \"slow\" is \"90\", not \"bpm,ppq\" with bpm at least 1 and ppq at least 0");
}

// What the lobby asks to mark a song it cannot start: decided once, said once, with the reason.
TEST_F(SongDataTest, PlayableOnlyWhenTheChartLoadsAndTheBoardCanPlayIt) {
  const struct {
    const char* name;
    std::string chart;
    bool playable;
    const char* reason;
  } cases[] = {
      {"good", kChart, true, ""},
      {"missing", "", false, "the chart is missing or cannot be read"},
      {"huge_number", R"({"header": {"name": "S", "slow": "90,5", "fast": "150,10"}, "x": 1e400})", false,
       "the chart is missing or cannot be read"},
      {"racing", R"({"header": {"name": "S", "slow": "90,5", "fast": "2147483647,10"},
                    "tracks": [{"notes": [{"name": "E0", "time": 0, "duration": 0.25}]}]})",
       false, "\"fast\" tempo 2147483647 lies outside 30 to 600"},
      {"endless", R"({"header": {"name": "S", "slow": "90,5", "fast": "150,10"}, "tracks": []})", false,
       "no tile: the run would never end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.chart.empty()) WriteChart(std::string(c.name) + ".json", c.chart);
    SongData data;
    data.songJsonName = c.name;
    lines_.clear();
    EXPECT_EQ(data.IsPlayable(), c.playable);
    EXPECT_EQ(data.IsPlayable(), c.playable);
    EXPECT_EQ(data.unplayableReason(), c.reason);
    const auto said = std::count_if(lines_.begin(), lines_.end(),
                                    [](const std::string& line) { return line.find("cannot be played") != std::string::npos; });
    EXPECT_EQ(said, c.playable ? 0 : 1);
  }
}

TEST_F(SongDataTest, AChartFileOnDiskTakesThePlaceOfTheResource) {
  SongData data;
  data.songJsonName = "song_01";
  WriteChart("song_01.json", "broken");
  data.chartFile = root_ / "elsewhere.json";
  EXPECT_EQ(data.GetSong(), nullptr);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], "Chart " + data.chartFile.string() + ": cannot be read");

  std::ofstream(data.chartFile) << kChart;
  ASSERT_NE(data.GetSong(), nullptr);
  EXPECT_EQ(data.GetSong()->name, "Song");
}

}  // namespace
}  // namespace emberglen
