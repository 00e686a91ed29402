#pragma once

#include "engine/core/Behaviour.h"

namespace emberglen {

// A label whose content is set elsewhere but which needs the language's font from the start.
class LocalizingFont : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace emberglen
