#pragma once

#include "engine/core/Behaviour.h"

namespace emberglen {

// Keeps the player's record aside for as long as it lives, so the runs of its scene play on a scratch
// copy that leaves with the scene (PlayerDataManager::BeginScratchRecord).
class ScratchRecord : public engine::Behaviour {
 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace emberglen
