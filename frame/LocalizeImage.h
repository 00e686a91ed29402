#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/resources/Sprite.h"

namespace emberglen {

// A picture with text drawn into it, in one of three language versions.
class LocalizeImage : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> spriteEN;
  std::shared_ptr<engine::Sprite> spriteKO;
  std::shared_ptr<engine::Sprite> spriteZHTW;

 protected:
  void Start() override;
};

}  // namespace emberglen
