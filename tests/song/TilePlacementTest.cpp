#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "song/SongParser.h"

namespace emberglen {
namespace {

using Kind = TileGenerateType;

bool IsDouble(Kind kind) { return kind == Kind::Normal_Double || kind == Kind::Long_Double; }
bool IsBig(Kind kind) { return kind == Kind::Normal_Big || kind == Kind::Long_Big; }

std::vector<int> Columns(Kind kind, int col) {
  if (IsDouble(kind)) return {col, col + 2};
  if (IsBig(kind)) return {col, col + 1};
  return {col};
}

Chord MakeChord(Kind kind, int row, int length) {
  Chord chord;
  chord.tileGenerateType = kind;
  chord.startRow = row;
  chord.length = length;
  return chord;
}

// Ascending rows as charts lay them: each chord from the previous tile's top on, now and then a
// pair of short tiles in one row; every kind, holds of two to four rows.
std::vector<Chord> RandomChart(int chords) {
  static const Kind kinds[] = {Kind::Normal,        Kind::Normal,      Kind::Normal,     Kind::Long,
                               Kind::Normal_Double, Kind::Long_Double, Kind::Normal_Big, Kind::Long_Big};
  std::vector<Chord> chart;
  int row = 3;
  for (int k = 0; k < chords; ++k) {
    const Kind kind = kinds[engine::Random::Range(0, 8)];
    const bool isLong = kind == Kind::Long || kind == Kind::Long_Double || kind == Kind::Long_Big;
    const int length = isLong ? engine::Random::Range(2, 5) : 1;
    chart.push_back(MakeChord(kind, row, length));
    const bool pairNext = kind == Kind::Normal && engine::Random::Range(0, 6) == 0;
    row += pairNext ? 0 : length + (engine::Random::Range(0, 4) == 0 ? 1 : 0);
  }
  return chart;
}

// The columns still covered when chord k is placed, each with the row its covering tile ends at:
// chord k − 1 and every earlier tile that reaches past chord k − 1's row. Exact as long as no tile
// has been put on a column whose tile outlives that placement.
std::map<int, int> Covered(const std::vector<Chord>& chart, const std::vector<int>& cols, size_t k) {
  std::map<int, int> covered;
  if (k == 0) return covered;
  const int previousRow = chart[k - 1].startRow;
  for (size_t j = 0; j < k; ++j) {
    const int end = chart[j].startRow + chart[j].length;
    if (j == k - 1 || end >= previousRow + 1) {
      for (const int c : Columns(chart[j].tileGenerateType, cols[j])) covered[c] = std::max(covered[c], end);
    }
  }
  return covered;
}

bool HasFreeSpot(Kind kind, const std::map<int, int>& covered, bool nextIsBig) {
  for (int c = 0; c < 4; ++c) {
    const std::vector<int> spot = Columns(kind, c);
    if (spot.back() > 3 || (IsBig(kind) && nextIsBig && c == 1)) continue;
    bool free = true;
    for (const int s : spot) free = free && !covered.contains(s);
    if (free) return true;
  }
  return false;
}

TEST(TilePlacement, AvoidsCoveredColumnsUnlessNoSpotIsFree) {
  int checked = 0;
  int fallbacks = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    engine::Random::InitState(seed);
    const std::vector<Chord> chart = RandomChart(60);
    const std::vector<int> cols = SongParser::GetTilePosList(chart, 4);
    ASSERT_EQ(cols.size(), chart.size());
    for (size_t k = 0; k < chart.size(); ++k) {
      const Kind kind = chart[k].tileGenerateType;
      const bool nextIsBig = k + 1 < chart.size() && IsBig(chart[k + 1].tileGenerateType);
      const int col = cols[k];
      SCOPED_TRACE(testing::Message() << "seed " << seed << " chord " << k);
      // The shape holds always, fallbacks included.
      const int lowest = 0;
      const int highest = IsDouble(kind) ? 1 : IsBig(kind) ? 2 : 3;
      EXPECT_TRUE(col >= lowest && col <= highest) << ToString(kind) << " at " << col;
      EXPECT_FALSE(IsBig(kind) && nextIsBig && col == 1) << "wide before wide at 1-2";
    }
    for (size_t k = 0; k < chart.size(); ++k) {
      const std::map<int, int> covered = Covered(chart, cols, k);
      const Kind kind = chart[k].tileGenerateType;
      const bool nextIsBig = k + 1 < chart.size() && IsBig(chart[k + 1].tileGenerateType);
      bool overlaps = false;
      bool outlived = false;
      for (const int c : Columns(kind, cols[k])) {
        if (const auto it = covered.find(c); it != covered.end()) {
          overlaps = true;
          outlived = outlived || it->second >= chart[k].startRow + 1;
        }
      }
      if (!overlaps) {
        ++checked;
        continue;
      }
      ++fallbacks;
      EXPECT_FALSE(HasFreeSpot(kind, covered, nextIsBig))
          << "seed " << seed << " chord " << k << " took covered column(s) from " << cols[k] << " with a free spot";
      // A fallback onto a tile that outlives it frees that column twice later: the covered set above
      // no longer describes the free list.
      if (outlived) break;
    }
  }
  // The walk above must have judged most chords, not stopped early in each chart, and met fallbacks.
  EXPECT_GT(checked, 300 * 40);
  EXPECT_GT(fallbacks, 300);
}

TEST(TilePlacement, ConsecutiveShortTilesNeverShareAColumn) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    std::vector<Chord> chart;
    for (int k = 0; k < 50; ++k) chart.push_back(MakeChord(Kind::Normal, 3 + k / 2, 1));  // pairs share rows
    const std::vector<int> cols = SongParser::GetTilePosList(chart, 4);
    for (size_t k = 1; k < cols.size(); ++k) ASSERT_NE(cols[k], cols[k - 1]) << "seed " << seed << " chord " << k;
  }
}

TEST(TilePlacement, WideBeforeWideFallsBackToAHalfWhenOnlyTheMiddleIsFree) {
  // Two short tiles in one row, then two wide ones: when the shorts take 0 and 3 the first wide tile's
  // only free pair is 1–2, which it must leave to the halves.
  const std::vector<Chord> chart = {MakeChord(Kind::Normal, 3, 1), MakeChord(Kind::Normal, 3, 1),
                                    MakeChord(Kind::Normal_Big, 4, 1), MakeChord(Kind::Long_Big, 5, 2)};
  std::set<int> fallbackCols;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    engine::Random::InitState(seed);
    const std::vector<int> cols = SongParser::GetTilePosList(chart, 4);
    if (std::set<int>{cols[0], cols[1]} != std::set<int>{0, 3}) continue;
    ASSERT_TRUE(cols[2] == 0 || cols[2] == 2) << "seed " << seed << " wide at " << cols[2];
    fallbackCols.insert(cols[2]);
  }
  EXPECT_EQ(fallbackCols, (std::set<int>{0, 2}));
}

TEST(TilePlacement, IsRandomPerCallAndRepeatsUnderOneSeed) {
  engine::Random::InitState(5);
  const std::vector<Chord> chart = RandomChart(80);
  engine::Random::InitState(99);
  const std::vector<int> first = SongParser::GetTilePosList(chart, 4);
  const std::vector<int> second = SongParser::GetTilePosList(chart, 4);
  engine::Random::InitState(99);
  EXPECT_EQ(SongParser::GetTilePosList(chart, 4), first);
  EXPECT_NE(second, first);

  // Every column serves single tiles.
  std::set<int> used;
  for (size_t k = 0; k < chart.size(); ++k) {
    if (chart[k].tileGenerateType == Kind::Normal) used.insert(first[k]);
  }
  EXPECT_EQ(used, (std::set<int>{0, 1, 2, 3}));
}

TEST(TilePlacement, KeepsShapesOnOtherBoardWidths) {
  for (const int totalLine : {3, 5, 6}) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
      engine::Random::InitState(seed);
      const std::vector<Chord> chart = RandomChart(40);
      const std::vector<int> cols = SongParser::GetTilePosList(chart, totalLine);
      for (size_t k = 0; k < chart.size(); ++k) {
        const std::vector<int> spot = Columns(chart[k].tileGenerateType, cols[k]);
        ASSERT_GE(spot.front(), 0) << "width " << totalLine << " seed " << seed << " chord " << k;
        ASSERT_LT(spot.back(), totalLine) << "width " << totalLine << " seed " << seed << " chord " << k;
      }
    }
  }
}

}  // namespace
}  // namespace emberglen
