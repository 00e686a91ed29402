#pragma once

namespace engine {
class GameObject;
}

namespace emberglen {

// The portrait column a board plays in: the design's width, centred, the canvas's full height. The
// game canvas keeps the whole design size in view, so on a screen wider than the design the column
// has the design's proportions and the dusk sky fills the sides; elsewhere it spans the canvas.
class BoardColumn {
 public:
  // The sides' backdrop stretched over `canvas`, and the column in front of it; returns the column.
  static engine::GameObject* Build(engine::GameObject* canvas);
};

}  // namespace emberglen
