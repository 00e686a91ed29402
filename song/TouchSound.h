#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace emberglen {

// Gives the button on its object its own click sound.
class TouchSound : public engine::Behaviour {
 public:
  // Most buttons click; the rest set their own clip name.
  std::string soundKey = "qorv_common_click";

 protected:
  void Awake() override;
  // The button may join the object after this component.
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen();

  engine::Ref<engine::Button> button_;
  int listenerId_ = 0;
};

}  // namespace emberglen
