#pragma once

#include "engine/core/Behaviour.h"

namespace emberglen {

// Keeps a panel clear of the notch: on a notch screen, when created, its top edge comes down by
// the notch height (or, without resizeByReduction, its bottom edge goes down by it).
class NotchScreenPanel : public engine::Behaviour {
 public:
  static constexpr float kNotchHeight = 80.f;
  bool resizeByReduction = true;

 protected:
  void Awake() override;
};

}  // namespace emberglen
