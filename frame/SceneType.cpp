/*
 * Turns scenes into the names they are loaded by, and recognises the active scene by comparing its
 * name with that text.
 */
#include "frame/SceneType.h"

#include "engine/core/SceneManager.h"

namespace emberglen {

const char* ToString(SceneType sceneType) {
  switch (sceneType) {
    case SceneType::None:
      return "None";
    case SceneType::Title:
      return "Title";
    case SceneType::Lobby:
      return "Lobby";
    case SceneType::Game:
      return "Game";
    case SceneType::TestSong:
      return "TestSong";
    case SceneType::PVPGame:
      return "PVPGame";
    case SceneType::SpeedChallengeGame:
      return "SpeedChallengeGame";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "None";
}

bool IsActiveScene(SceneType sceneType) { return engine::SceneManager::activeSceneName() == ToString(sceneType); }

}  // namespace emberglen
