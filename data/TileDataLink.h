#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace emberglen {

// The pictures of one tile design.
struct TileImageData {
  std::shared_ptr<engine::Sprite> spriteTileNormal;
  std::shared_ptr<engine::Sprite> spriteTileLong;
  engine::Color colorShadow = engine::Color::black();
};

// The pictures and colours behind the tile and customise-item tables (no rows of its own).
struct TileDataLink {
  std::vector<TileImageData> tileImageData;                            // by tile id
  std::vector<engine::Color> cutomizeShadowColor;                      // by ClothTop item id
  std::vector<std::shared_ptr<engine::Sprite>> cutomizeLongTileSprite;  // by longTileNum
  std::vector<std::shared_ptr<engine::Sprite>> customizeItemBottom;     // by item id, per part
  std::vector<std::shared_ptr<engine::Sprite>> customizeItemTop;
  std::vector<std::shared_ptr<engine::Sprite>> customizeItemHair;
  std::vector<std::shared_ptr<engine::Sprite>> customizeItemEye;
  std::vector<std::shared_ptr<engine::Sprite>> customizeItemLip;
  // The character the item layers dress: white, tinted with the design's body colour.
  std::shared_ptr<engine::Sprite> customizeBody;
};

}  // namespace emberglen
