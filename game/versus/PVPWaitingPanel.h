#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class Text;
}

namespace emberglen {

// The match-making panel: a status line over the room filling up, then the count-down.
class PVPWaitingPanel : public engine::Behaviour {
 public:
  static constexpr int kCountFrom = 3;
  static constexpr const char* kGoText = "Go!!";

  engine::Text* waitText = nullptr;
  engine::Text* statusText = nullptr;

  // Shown, both texts empty at full size.
  void ResetWaitingPanel();
  // Pops in `msg`, already localised.
  void SetStatusText(const std::string& msg);
  // Starts "3", "2", "1", "Go!!" a second apart and returns the seconds it takes in all.
  int StartReadyAnimation();

 private:
  engine::Coroutine ReadyAnimation();
};

}  // namespace emberglen
