#pragma once

#include <string>

#include "engine/core/SceneManager.h"

namespace emberglen {

// The lobby scene's name, by which it is loaded; its scene object comes with the lobby itself.
class SceneLobby {
 public:
  static inline const char* const kSceneName = "Lobby";

  static bool IsCurrent() { return engine::SceneManager::activeSceneName() == kSceneName; }
};

}  // namespace emberglen
