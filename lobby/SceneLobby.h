#pragma once

#include <string>

#include "engine/core/SceneManager.h"
#include "frame/SceneClass.h"

namespace emberglen {

// The lobby scene, loaded by the name "Lobby". Until the lobby's menus exist it shows the game's
// title over a plain background, with the jewel counter of the base scene.
class SceneLobby : public SceneClass {
 public:
  static inline const char* const kSceneName = "Lobby";

  SceneLobby() { sceneType = SceneType::Lobby; }

  static bool IsCurrent() { return engine::SceneManager::activeSceneName() == kSceneName; }
  static void Register();
  static void Build();

  // The lobby runs at the low frame rate.
  void OnSceneShow() override;
};

}  // namespace emberglen
