#pragma once

#include "engine/core/Math.h"
#include "game/common/BoardTile.h"
#include "game/common/TileFace.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace emberglen {

class CustomizeTileUI;

// Two columns wide, short.
class WideTile : public BoardTile {
 public:
  CustomizeTileUI* customizeTile = nullptr;
  // The shadow under the tile, tinted with the design's shadow colour.
  engine::Image* imageShadow = nullptr;
  engine::RectTransform* touchSpace = nullptr;

 protected:
  void Awake() override;

 public:
  void SetImage() override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;
  int Columns() const override { return 2; }

 private:
  // The built face spans twice the tile's height, centred on it; a design's picture covers the tile.
  void PlacePicture();

  TileFace face_;
  engine::Color builtShadowColor_;
};

}  // namespace emberglen
