#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace emberglen {

// The marker of a fatal touch on empty space: blinks in the touched cell, then stays transparent.
class TileFail : public engine::Behaviour {
 public:
  engine::Image* image = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Coroutine Blink();

  engine::Color originColor_;
};

}  // namespace emberglen
