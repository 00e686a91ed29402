#pragma once

#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

// Three icons, left to right, showing a tier of the six-tier scale.
class TierUI : public engine::Behaviour {
 public:
  std::array<engine::Image*, 3> tierImages{};

  // With `showOffImage` false only the earned icons of the current step show; with true the
  // unreached ones show unlit.
  void ShowTier(int tier, bool showOffImage);

  // A row of three square icons of `iconSize` canvas units, `spacing` apart, centred in `parent`.
  static TierUI* Create(engine::GameObject* parent, float iconSize, float spacing);
};

}  // namespace emberglen
