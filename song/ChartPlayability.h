#pragma once

#include <optional>
#include <string>

#include "song/Song.h"

namespace emberglen {

// What the board can play, beyond what the parser can read: a chart inside the parser's limits may
// still scroll too fast to see, stand nearly still, or hold one tile for a lifetime.
struct ChartPlayability {
  // Starting tempos of either mode; the shipped charts lie between 90 and 200.
  static constexpr int kMinBpm = 30;
  static constexpr int kMaxBpm = 600;
  // Tempo added per tier: three tiers of this still stay readable.
  static constexpr int kMaxPpq = 100;
  // One tile's height and the whole chart's length, in chart seconds (four rows each).
  static constexpr float kMaxTileSeconds = 60.f;
  static constexpr float kMaxChartSeconds = 3600.f;
  static constexpr int kMaxTileRows = static_cast<int>(kMaxTileSeconds * 4.f);
  static constexpr int kMaxChartRows = static_cast<int>(kMaxChartSeconds * 4.f);

  // Why a parsed song cannot be played as a run (no tile, so the run never ends; a tempo or a
  // tile beyond the limits), or none when it can.
  static std::optional<std::string> Problem(const Song& song);
};

}  // namespace emberglen
