#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace emberglen {

// An image coloured by a toggle's state.
class ToggleImage : public engine::Behaviour {
 public:
  engine::Image* image = nullptr;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor = engine::Color::white();

  void SetColor(bool isOn);
};

}  // namespace emberglen
