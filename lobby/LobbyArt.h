#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace emberglen {

// The lobby's menu pictograms, white so the button tints them, committed by the art tool.
class LobbyArt {
 public:
  // A fan of three tiles: the tile list.
  static std::shared_ptr<engine::Sprite> TileList();
  // A shirt: the tile editor dresses the player's tile.
  static std::shared_ptr<engine::Sprite> Customize();
  // A prize wheel with its pointer.
  static std::shared_ptr<engine::Sprite> DailySpin();
  // Three joined nodes.
  static std::shared_ptr<engine::Sprite> Share();
  // Two players face to face.
  static std::shared_ptr<engine::Sprite> Versus();
  // A lightning bolt.
  static std::shared_ptr<engine::Sprite> Speed();
};

}  // namespace emberglen
