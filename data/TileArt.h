#pragma once

#include "data/TileDataLink.h"

namespace emberglen {

// The pictures of the tile designs and of the tile editor's items, bound by id from the mapping
// "Art/TileDataLink" that the art tool writes beside them. Every item picture is a full layer of
// the character on a tile-sized canvas, so the layers of a design stack in place.
class TileArt {
 public:
  static constexpr int kTileWidth = 96;
  static constexpr int kTileHeight = 154;  // a portrait tile, about 1 : 1.6
  static constexpr int kLongHeight = 288;  // hold tiles stretch it through its nine-slice centre
  static constexpr const char* kResource = "Art/TileDataLink";

  // The pictures the mapping names; an empty link and one log line when the mapping is missing or
  // malformed. Needs a running engine.
  static TileDataLink Load();
};

}  // namespace emberglen
