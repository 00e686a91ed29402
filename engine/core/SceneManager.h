#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Scenes are builder functions keyed by name. A load happens at the end of the frame: every root not
// kept with DontDestroyOnLoad is destroyed, then the builder makes the new tree.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(std::string name, Builder builder);
  static bool Has(std::string_view name);
  static void LoadScene(std::string_view name);
  static const std::string& activeSceneName();
  // How many scene loads have been applied since the start (or the last Reset).
  static int loadCount();
  static bool loadPending();

  // Engine side: performs a pending load. Returns true if one happened.
  static bool ApplyPendingLoad();
  static void Reset();
};

}  // namespace engine
