#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace emberglen {

// A label coloured by a toggle's state, outlined only while on.
class ToggleText : public engine::Behaviour {
 public:
  engine::Text* text = nullptr;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor = engine::Color::white();
  // The outline drawn while on; 0 means the label has none.
  float outlineDistance = 0.f;

  void SetColor(bool isOn);
};

}  // namespace emberglen
