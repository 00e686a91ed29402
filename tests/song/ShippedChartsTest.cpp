#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/resources/Resources.h"
#include "song/SongParser.h"

namespace emberglen {
namespace {

namespace fs = std::filesystem;

TEST(ShippedCharts, AreWholeSongsWithBothTemposAndRisingMarkers) {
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
    EXPECT_LE(song->chordList.size(), 200u);
    const GameMode& star = song->modeList.at(ModeType::Star);
    const GameMode& crown = song->modeList.at(ModeType::Crown);
    EXPECT_LT(star.bpm, crown.bpm);
    EXPECT_GT(star.ppq, 0);

    // Markers rise through the song, each on a chord's row so that clearing that row raises the
    // tier: one in the first half, one in the second, the last near the end.
    const std::vector<int>& markers = song->tierUpgradeRowList;
    ASSERT_GE(markers.size(), 3u);
    std::set<int> chordRows;
    for (const Chord& chord : song->chordList) chordRows.insert(chord.startRow);
    for (size_t m = 0; m < markers.size(); ++m) {
      EXPECT_TRUE(chordRows.contains(markers[m])) << "marker " << m;
      if (m > 0) {
        EXPECT_LT(markers[m - 1], markers[m]);
      }
    }
    const float lastRow = static_cast<float>(song->chordList.back().startRow);
    EXPECT_LE(static_cast<float>(markers.front()), lastRow * 0.5f);
    EXPECT_GE(static_cast<float>(markers[1]), lastRow * 0.4f);
    EXPECT_GE(static_cast<float>(markers.back()), lastRow * 0.85f);

    // Melody on single and hold tiles, chords on pairs or wide tiles.
    std::set<TileGenerateType> kinds;
    for (const Chord& chord : song->chordList) {
      kinds.insert(chord.tileGenerateType);
      EXPECT_FALSE(chord.noteList.empty()) << "row " << chord.startRow;
    }
    EXPECT_TRUE(kinds.contains(TileGenerateType::Normal));
    EXPECT_GE(kinds.size(), 4u);
    kindsInAll.insert(kinds.begin(), kinds.end());
  }
  EXPECT_GE(charts, 30);
  EXPECT_EQ(kindsInAll.size(), 6u);
}

}  // namespace
}  // namespace emberglen
