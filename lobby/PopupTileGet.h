#pragma once

#include "frame/Popup.h"

namespace emberglen {

struct TileData;

// Announces a newly unlocked built-in tile.
class PopupTileGet : public Popup {
 public:
  int tileID = -1;  // the tile shown

  void SetData(const TileData& tileData);
};

}  // namespace emberglen
