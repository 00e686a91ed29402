#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Slider;
}

namespace emberglen {

// The detail colour panel: red, green and blue sliders from 0 to 1.
class ColorSlider : public engine::Behaviour {
 public:
  std::array<engine::Slider*, 3> sliders{};

  // Sets the sliders quietly; alpha is ignored.
  void SetColorSlider(const engine::Color& color);
  // The sliders as a colour of alpha 1.
  engine::Color GetColor() const;
};

}  // namespace emberglen
