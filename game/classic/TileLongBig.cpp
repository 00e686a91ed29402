/*
 * Sizes the tile as a hold tile first, then widens the tile itself to two columns.
 */
#include "game/classic/TileLongBig.h"

namespace emberglen {

void TileLongBig::SetTileSize(float tileWidth, float tileHeight, float tileLength) {
  TileLong::SetTileSize(tileWidth, tileHeight, tileLength);
  SetSize(2.f * tileWidth, tileHeight * tileLength);
}

}  // namespace emberglen
