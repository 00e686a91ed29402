#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/common/TierInfo.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace emberglen {

// Three icons, left to right, showing a tier of the six-tier scale.
class TierUI : public engine::Behaviour {
 public:
  std::array<engine::Image*, 3> tierImages{};
  // Every step's lit and unlit icon, loaded when the row is built, so a run never reads a picture.
  std::array<std::shared_ptr<engine::Sprite>, TierInfo::totalTierStep> imagesOn;
  std::array<std::shared_ptr<engine::Sprite>, TierInfo::totalTierStep> imagesOff;

  // With `showOffImage` false only the earned icons of the current step show; with true the
  // unreached ones show unlit.
  void ShowTier(int tier, bool showOffImage);

  // A row of three square icons of `iconSize` canvas units, `spacing` apart, centred in `parent`.
  static TierUI* Create(engine::GameObject* parent, float iconSize, float spacing);
};

}  // namespace emberglen
