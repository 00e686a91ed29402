#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

class CustomizeTileUI;
struct CustomizedTileData;
struct TileData;

// The small tile picture of the lobby and other screens: a built-in tile's short picture, or a
// player design drawn as the editor dresses it (the character in its body colour with the worn
// item layers stacked in part order), each over its shadow colour.
class TileIcon : public engine::Behaviour {
 public:
  engine::Image* imageShadow = nullptr;
  // A built-in tile's short picture.
  engine::Image* imageTile = nullptr;
  // A design's drawing.
  CustomizeTileUI* customizeTile = nullptr;

  // Built-in tile: its short picture and its shadow colour.
  void SetIcon(const TileData& tileData);
  // Design: its drawing and the shadow colour of its ClothTop item (`cutomizeShadowColor`).
  void SetIcon(const CustomizedTileData& customizedTileData);

  // Builds an icon of tile proportions `height` units high, centred on `position` in `parent`.
  static TileIcon* Create(engine::GameObject* parent, const char* name, engine::Vector2 position, float height);
};

}  // namespace emberglen
