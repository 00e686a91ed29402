#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/chart/Decimal.h"

namespace emberglen::app {

// One entry of a chart's "notes" array.
struct ChartEntry {
  std::string name;  // tile key, marker or note name
  Decimal time;      // chart seconds
  Decimal duration;  // chart seconds
};

// What a score source describes: the header texts and the entries in chart order.
struct ChartScore {
  std::string name;
  std::string slow;  // "bpm,ppq"
  std::string fast;
  std::vector<ChartEntry> entries;
};

// A source the chart could not hold; what() is "<source>:<line>: <problem>" (or "<source>: ..."
// for a missing header line).
class ChartSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the score notation of tools/scores: "name:", "slow:" and "fast:" header lines, then
// tokens on a grid of rows, a quarter of a chart second each ('#' starts a comment when it starts a
// word):
//   C5  E5+C4  G4~2        a tile with its notes ('+'), '~L' rows high (2 or more: a hold tile)
//   d:E5+C4  w:C4+E4~2     a pair of tiles in one row, one wide tile
//   G4+B4@1~2              '@R': the note sounds R rows after the tile starts (R below its height)
//   .  .~2                 a rest of one (or L) rows
//   *                      a marker: the tier rises once the next tile's row is cleared
//   x  x~2                 a silent tile
// Note names are a letter A-G, an optional '#' or 'b' and an octave 1 to 9, since the chart keeps
// names ending in "0" for tile keys and names ending in "-1" for markers. Charts spell notes with
// sharps only (Bb3 is written A#3), as the instrument samples are named.
class ChartSource {
 public:
  // `sourceName` starts every error message. Throws ChartSourceError.
  static ChartScore Parse(std::string_view text, std::string_view sourceName);
};

}  // namespace emberglen::app
