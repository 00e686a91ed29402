#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace emberglen {

// The tutorial's own pictures, committed by the art tool.
class TutorialArt {
 public:
  // Rim thickness and glow reach of the frame, in canvas units; the frame's nine-slice border
  // covers both, so it is drawn that much larger than the window on each side.
  static constexpr float kFrameReach = 44.f;

  // A glowing rounded ring, nine-sliced so it stretches around a window of any size.
  static std::shared_ptr<engine::Sprite> Frame();
  // A fat arrow pointing down, in the accent colour with a dark rim.
  static std::shared_ptr<engine::Sprite> Arrow();
};

}  // namespace emberglen
