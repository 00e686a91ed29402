#pragma once

#include "engine/core/Behaviour.h"

namespace emberglen::app {

// For start-up timing (tools/firstframe): prints "first-frame-ns N" on stdout, N the steady clock
// in nanoseconds, right after the first frame's present returns.
class FirstFrameReport : public engine::Behaviour {
 public:
  // On a persistent object, before the first frame.
  static void Begin();

 protected:
  void OnEnable() override;

 private:
  engine::Coroutine PrintAfterPresent();
};

}  // namespace emberglen::app
