#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace emberglen::app {

// The loading step in front of the first scene: starts the interface sounds and the selected
// instrument's samples, and opens the scene once they are registered, so no touch can come before
// its note's sample exists.
class SoundLoadingStep : public engine::Behaviour {
 public:
  // Creates the step on a persistent object; it loads `scene` when the sounds are ready.
  static void Begin(std::string scene);

 protected:
  void Start() override;

 private:
  engine::Coroutine LoadThenOpen();

  std::string scene_;
};

}  // namespace emberglen::app
