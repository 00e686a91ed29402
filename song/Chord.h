#pragma once

#include <vector>

#include "song/Note.h"
#include "song/TileGenerateType.h"

namespace emberglen {

// One tile-producing event of a chart: a tile, a pair of tiles or a wide tile, and the notes its
// touch sounds.
struct Chord {
  TileGenerateType tileGenerateType = TileGenerateType::None;
  float startTime = 0.f;       // chart seconds of the tile key
  int startRow = 0;            // board row of the tile's bottom edge
  int length = 0;              // height in rows
  std::vector<Note> noteList;  // may be empty: the tile then sounds nothing
};

}  // namespace emberglen
