#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace emberglen {

// The pooled icon of a reward flight: one image, anchored at the canvas's lower-left corner so
// its anchored position is a canvas position, and never hit by touches.
class EffectIconTemplate {
 public:
  static inline const char* const kName = "EffectIcon";
  static constexpr float kSize = 84.f;

  static void Register();
  // The template's own picture, shown for rewards without an icon of their own: a soft glowing
  // four-pointed sparkle.
  static std::shared_ptr<engine::Sprite> Picture();
};

}  // namespace emberglen
