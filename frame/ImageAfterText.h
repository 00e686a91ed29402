#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace emberglen {

// An icon that follows a text of variable length: placed 10 units after the text's width.
class ImageAfterText : public engine::Behaviour {
 public:
  static constexpr float kGap = 10.f;
  engine::Text* targetText = nullptr;

 protected:
  void Start() override;
};

}  // namespace emberglen
