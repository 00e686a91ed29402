#pragma once

#include <nlohmann/json.hpp>

#include "data/TileDataLink.h"

namespace emberglen {

// Draws the pictures of the tile designs and of the tile editor's items from the art description
// "Art/TileDataLink" (colours, patterns and shapes by id), once, when the game data is loaded.
// Every item picture is a full layer of the character on a tile-sized canvas, so the layers of a
// design stack in place.
class TileArt {
 public:
  static constexpr int kTileWidth = 96;
  static constexpr int kTileHeight = 154;  // a portrait tile, about 1 : 1.6
  static constexpr int kLongHeight = 288;  // hold tiles stretch it through its nine-slice centre
  static constexpr const char* kResource = "Art/TileDataLink";

  // The pictures the resource describes; an empty link and one log line when the resource is
  // missing or malformed.
  static TileDataLink Load();
  // Throws std::runtime_error naming the entry that is wrong. Needs a running engine.
  static TileDataLink Paint(const nlohmann::json& description);
};

}  // namespace emberglen
