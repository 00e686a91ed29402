#pragma once

#include "engine/core/Math.h"
#include "game/classic/Tile.h"
#include "game/classic/TileFace.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace emberglen {

// Two columns wide, short.
class TileNormalBig : public Tile {
 public:
  engine::GameObject* customizeTile = nullptr;
  // The shadow under the tile, tinted with the design's shadow colour.
  engine::Image* imageShadow = nullptr;
  engine::RectTransform* touchSpace = nullptr;

 protected:
  void Awake() override;

 public:
  void Init() override;
  void SetImage() override;
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;
  void SetTilePosition(float tileWidth, float tileHeight, int col, int row) override;

 private:
  // The built face spans twice the tile's height, centred on it; a design's picture covers the tile.
  void PlacePicture();

  TileFace face_;
  engine::Color builtShadowColor_;
};

}  // namespace emberglen
