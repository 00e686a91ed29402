#pragma once

#include "engine/core/Math.h"

namespace engine {
class Canvas;
}

namespace emberglen {

class BoardCore;
class BoardTile;

// Where the board's visible window and its tiles sit on the canvas and the screen, for the input
// that stands in for a finger (lane keys, the autoplay bot).
class BoardView {
 public:
  explicit BoardView(const BoardCore& board);

  // The visible window in canvas space: the board's rectangle as it stood before scrolling.
  engine::Rect viewRect() const;
  float columnCentreX(int column) const;
  // A point on the visible part of `tile`, low on it, where a finger would land.
  engine::Vector2 TouchPoint(const BoardTile& tile) const;
  engine::Vector2 ToScreen(engine::Vector2 canvasPoint) const;

 private:
  const BoardCore& board_;
  engine::Canvas* canvas_;
};

}  // namespace emberglen
