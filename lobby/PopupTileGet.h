#pragma once

#include "frame/Popup.h"

namespace engine {
class Image;
}

namespace emberglen {

struct TileData;

// Announces a newly unlocked built-in tile with its picture.
class PopupTileGet : public Popup {
 public:
  int tileID = -1;  // the tile shown
  engine::Image* imageTile = nullptr;

  void SetData(const TileData& tileData);

  static void RegisterTemplate();
};

}  // namespace emberglen
