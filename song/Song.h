#pragma once

#include <map>
#include <string>
#include <vector>

#include "song/Chord.h"
#include "song/GameMode.h"

namespace emberglen {

// A parsed chart. Never changes after parsing; shared read-only by every board that plays it.
class Song {
 public:
  std::string name;  // the header's; names a chart played from a file, which has no catalogue entry
  // Star then Crown: start tiles are laid, and previews pick their tempo, in this order.
  std::map<ModeType, GameMode> modeList;
  // Marker rows in chart order: the rows at which the tier rises.
  std::vector<int> tierUpgradeRowList;
  // In chart order, which is ascending startRow in well-formed charts.
  std::vector<Chord> chordList;
};

}  // namespace emberglen
