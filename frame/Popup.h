#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "frame/PopupType.h"

namespace emberglen {

// Base of every dialog on the popup stack.
class Popup : public engine::Behaviour {
 public:
  PopupType type = PopupType::PopupNone;
  std::function<void()> closeEvent;

  virtual void OnPopupShow() {}
  // Takes this popup off the stack, then runs `closeEvent`.
  virtual void OnPopupClose();
};

}  // namespace emberglen
