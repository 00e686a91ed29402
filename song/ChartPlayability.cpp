/*
 * Checks a parsed song against the board's limits and returns the first problem found as a
 * readable message, modes before tiles, or none when it can be played.
 */
#include "song/ChartPlayability.h"

namespace emberglen {

std::optional<std::string> ChartPlayability::Problem(const Song& song) {
  for (const auto& [type, mode] : song.modeList) {
    const std::string name = type == ModeType::Star ? "\"slow\"" : "\"fast\"";
    if (mode.bpm < kMinBpm || mode.bpm > kMaxBpm) {
      return name + " tempo " + std::to_string(mode.bpm) + " lies outside " + std::to_string(kMinBpm) + " to " +
             std::to_string(kMaxBpm);
    }
    if (mode.ppq > kMaxPpq) {
      return name + " tier step " + std::to_string(mode.ppq) + " is above " + std::to_string(kMaxPpq);
    }
  }
  if (song.chordList.empty()) return std::string("no tile: the run would never end");
  for (size_t i = 0; i < song.chordList.size(); ++i) {
    const Chord& chord = song.chordList[i];
    if (chord.length > kMaxTileRows) {
      return "tile " + std::to_string(i) + " is " + std::to_string(chord.length) + " rows high, above " +
             std::to_string(kMaxTileRows);
    }
    // Each tile's end is checked, so the list need not be sorted. The limit is 3600 * 4 = 14400
    // rows: a tile of 10 rows from row 14390 just fits, one of 11 does not.
    if (chord.startRow + chord.length > kMaxChartRows) {
      return "tile " + std::to_string(i) + " ends at row " + std::to_string(chord.startRow + chord.length) +
             ", beyond the " + std::to_string(kMaxChartRows) + " rows a run may last";
    }
  }
  return std::nullopt;
}

}  // namespace emberglen
