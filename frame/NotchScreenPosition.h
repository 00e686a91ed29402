#pragma once

#include "engine/core/Behaviour.h"

namespace emberglen {

// Moves an element down by the notch height on a notch screen, before its first frame.
class NotchScreenPosition : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace emberglen
