#pragma once

#include <string_view>

namespace emberglen {

// Leaves the classic run scene. A scene change empties the popup stack first, as every scene
// switch does.
class SceneSwitch {
 public:
  static void LoadScene(std::string_view sceneName);
  // The lobby when it is registered; until then, one log line and the scene the app is showing
  // is opened afresh (the run scene is the app's first scene while there is no lobby).
  static void LoadLobby();
};

}  // namespace emberglen
