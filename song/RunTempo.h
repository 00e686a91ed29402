#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace emberglen {

// The tempo in-run chords keep their spacing by: the board of the current scene provides it while
// it is enabled, whatever the mode.
class RunTempo : public engine::Behaviour {
 public:
  virtual float CurrentBPM() const = 0;

  // The enabled run tempo, or nullptr outside a run.
  static RunTempo* Current() { return current_.get(); }

 protected:
  void OnEnable() override { current_ = this; }
  void OnDisable() override {
    if (current_.get() == this) current_ = nullptr;
  }

 private:
  static inline engine::Ref<RunTempo> current_;
};

}  // namespace emberglen
