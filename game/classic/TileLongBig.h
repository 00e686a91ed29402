#pragma once

#include "game/classic/TileLong.h"

namespace emberglen {

// Two columns wide, held: a hold tile in every respect but its width.
class TileLongBig : public TileLong {
 public:
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;

 protected:
  float TileWidthFor(float tileWidth) const override { return 2.f * tileWidth; }
};

}  // namespace emberglen
