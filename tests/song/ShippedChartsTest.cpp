#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/resources/Resources.h"
#include "song/SongParser.h"

namespace emberglen {
namespace {

namespace fs = std::filesystem;

TEST(ShippedCharts, AreWholeSongsWithBothTemposAndThreeMarkers) {
  std::set<TileGenerateType> kindsInAll;
  int charts = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(EMBERGLEN_ASSETS_DIR) / "JSON")) {
    if (entry.path().extension() != ".json") continue;
    ++charts;
    const std::string path = "JSON/" + entry.path().stem().string();
    SCOPED_TRACE(path);
    const auto text = engine::Resources::LoadText(path);
    ASSERT_TRUE(text);
    std::string error;
    const auto song = SongParser::ParseSong(*text, path, &error);
    ASSERT_NE(song, nullptr) << error;

    EXPECT_FALSE(song->name.empty());
    EXPECT_GE(song->chordList.size(), 60u);
    EXPECT_LE(song->chordList.size(), 150u);
    const GameMode& star = song->modeList.at(ModeType::Star);
    const GameMode& crown = song->modeList.at(ModeType::Crown);
    EXPECT_LT(star.bpm, crown.bpm);
    EXPECT_GT(star.ppq, 0);

    // Three markers, ascending, each on a chord's row so that clearing that row raises the tier.
    ASSERT_EQ(song->tierUpgradeRowList.size(), 3u);
    std::set<int> chordRows;
    for (const Chord& chord : song->chordList) chordRows.insert(chord.startRow);
    for (size_t m = 0; m < 3; ++m) {
      EXPECT_TRUE(chordRows.contains(song->tierUpgradeRowList[m])) << "marker " << m;
      if (m > 0) {
        EXPECT_LT(song->tierUpgradeRowList[m - 1], song->tierUpgradeRowList[m]);
      }
    }
    EXPECT_EQ(song->tierUpgradeRowList.back(), song->chordList.back().startRow);

    std::set<TileGenerateType> kinds;
    int previousRow = 0;
    for (const Chord& chord : song->chordList) {
      kinds.insert(chord.tileGenerateType);
      EXPECT_FALSE(chord.noteList.empty()) << "row " << chord.startRow;
      EXPECT_GE(chord.startRow, previousRow);
      previousRow = chord.startRow;
    }
    EXPECT_GE(kinds.size(), 5u);
    kindsInAll.insert(kinds.begin(), kinds.end());
  }
  EXPECT_GE(charts, 3);
  EXPECT_EQ(kindsInAll.size(), 6u);
}

}  // namespace
}  // namespace emberglen
