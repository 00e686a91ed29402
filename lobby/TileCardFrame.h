#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace emberglen {

// The chooser's card behind a tile or a design: the selection glow, the face and the button over it.
struct TileCardFrame {
  engine::GameObject* selectBack = nullptr;
  engine::Button* button = nullptr;

  // Builds the frame into `root`, which keeps its size.
  static TileCardFrame Build(engine::GameObject& root);
};

}  // namespace emberglen
