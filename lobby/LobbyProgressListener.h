#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoSingleton.h"

namespace emberglen {

// The lobby's side of the player's progress: its notices and tile icon while it shows (the editor
// notice also as the editor opens), the tile-select notice, and the tile and instrument unlock
// popups wherever the gain happens (an instrument gained in a run also refreshes the run's
// instrument buttons). Lives in the persistent set.
class LobbyProgressListener : public engine::MonoSingleton<LobbyProgressListener> {
 protected:
  void Awake() override;

 private:
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace emberglen
